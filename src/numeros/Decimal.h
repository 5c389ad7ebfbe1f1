#ifndef GRAFO_NUMEROS_DECIMAL_H
#define GRAFO_NUMEROS_DECIMAL_H

// Integers in plain decimal, as the matrix printers write them: a minus
// sign for negative values, no leading zeros, no spaces. Inline, as the
// scalar row formatter calls it for every value, and the vector ones
// (numeros/vetorial/Formato.h) for the values at a row's end that they do
// not take four at a time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeros/Palavra.h"
#include "numeros/Potencias.h"

namespace grafo::interno::numeros {

/// The most bytes a value takes: "-2147483648".
constexpr std::size_t kMaiorNumero = 11;

/// How many bytes past the end of the number FormataInteiro may write over:
/// it stores a number of two to eight digits as one word of eight bytes,
/// and the next write covers what lies past the digits.
constexpr std::size_t kRespingo = 6;

// Division by a constant, by multiplying and shifting, for the small
// quotients below (each exact over the range it is used on):
//   n / 100 = (n * 10486) >> 20   for n < 10^4  (10486 = ceil(2^20 / 100))
//   n / 10  = (n * 103) >> 10     for n < 100   (103 = ceil(2^10 / 10))
// Each product stays inside its lane: 10^4 * 10486 < 2^32, 100 * 103 < 2^16.
constexpr std::uint64_t kPorCem = 10486;
constexpr unsigned kDeslocaCem = 20;
constexpr std::uint64_t kPorDez = 103;
constexpr unsigned kDeslocaDez = 10;
static_assert(9999 * kPorCem < (std::uint64_t{1} << 32U) && 99 * kPorDez < (1U << 16U));
// A quotient below 100 takes 7 bits of its 32-bit lane; one below 10, 4 of
// its 16-bit lane.
constexpr std::uint64_t kQuocientesDeCem = 0x0000007F0000007FU;
constexpr std::uint64_t kQuocientesDeDez = 0x000F000F000F000FU;

// The eight digits of `v` < 10^8, leading zeros included, as byte values 0
// to 9, the first digit lowest (CarregaPalavra's order). The number is split
// into halves of four digits, one a 32-bit lane, then each lane into pairs,
// then each pair into digits: all lanes at once.
inline std::uint64_t OitoDigitos(std::uint32_t v) {
  std::uint64_t x = v / kDezMil | std::uint64_t{v % kDezMil} << 32U;
  std::uint64_t q = ((x * kPorCem) >> kDeslocaCem) & kQuocientesDeCem;
  x = q | (x - q * 100) << 16U;
  q = ((x * kPorDez) >> kDeslocaDez) & kQuocientesDeDez;
  return q | (x - q * 10) << 8U;
}

// The most that the digits above a value's last eight come to: a
// magnitude is at most 2^31 = 2147483648, and 2^31 / 10^8 is 21.
constexpr std::uint32_t kMaiorAlto = 21;

// The digits of 0 to kMaiorAlto, each as the two bytes written for it: "10"
// to "21", and for a lone digit that digit, then a byte the next write
// covers.
constexpr std::string_view kParesDeDigitos = "0_1_2_3_4_5_6_7_8_9_101112131415161718192021";
static_assert(kParesDeDigitos.size() == 2 * (std::size_t{kMaiorAlto} + 1));

/// Writes `valor` in plain decimal at `destino`, which must have room for
/// its digits and sign and kRespingo bytes more (kMaiorNumero + kRespingo
/// in all will always do), and returns one past its last digit.
/// A pure function: a lone digit costs a store; ten digits a few dozen
/// instructions, with two divisions by constants and no loop.
inline char* FormataInteiro(char* destino, std::int32_t valor) {
  std::uint32_t v = static_cast<std::uint32_t>(valor);
  if (valor < 0) {
    *destino++ = '-';
    v = 0U - v;  // the magnitude, -2147483648 included
  }
  if (v < 10) {  // the common case in adjacency matrices
    *destino = static_cast<char>('0' + v);
    return destino + 1;
  }
  if (v < kCemMilhoes) {
    // Up to eight digits: drop the leading zeros, the lowest bytes, and
    // store the rest, with zeros after it that the next write covers.
    const std::uint64_t digitos = OitoDigitos(v);
    const auto zeros = static_cast<unsigned>(__builtin_ctzll(digitos)) / 8;
    GuardaPalavra(destino, (digitos >> (8 * zeros)) + kZeroEmCadaByte);
    return destino + (8 - zeros);
  }
  // Nine or ten digits: the first one or two (v / 10^8 is at most
  // kMaiorAlto), from a table of the digit pairs, then eight.
  const std::uint32_t alto = v / kCemMilhoes;
  const char* par = kParesDeDigitos.data() + 2 * std::size_t{alto};
  destino[0] = par[0];
  destino[1] = par[1];
  destino += alto >= 10 ? 2 : 1;
  GuardaPalavra(destino, OitoDigitos(v % kCemMilhoes) + kZeroEmCadaByte);
  return destino + 8;
}

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_DECIMAL_H
