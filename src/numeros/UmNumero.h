#ifndef GRAFO_NUMEROS_UMNUMERO_H
#define GRAFO_NUMEROS_UMNUMERO_H

// The one-number step that every scanner and the reader share: LeUmNumero reads
// one number of a chunk, with the eight-bytes-a-word digit code below.
// Inline, so that a scanner hands it every form it does not take itself at
// no cost of a call.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "numeros/Gramatica.h"
#include "numeros/Palavra.h"
#include "numeros/Potencias.h"
#include "numeros/Trecho.h"
#include "numeros/Varredor.h"

namespace grafo::interno::numeros {

// --- Eight bytes at a time -------------------------------------------------
//
// A word holds eight bytes of a chunk, the first lowest (CarregaPalavra).
// XOR-ed with '0' (0x30) in each byte, a digit becomes its value 0 to 9,
// and any other byte a value of 10 or more: XOR touches each byte alone,
// where a subtraction would borrow across bytes.

// Added to a byte value of 0 to 127, 0x80 - 10 sets its top bit exactly when
// the value is 10 or more; OR-ing the value itself in flags 128 to 255.
constexpr std::uint64_t kAcimaDeNove = (0x80 - 10) * kUmPorByte;
constexpr std::uint64_t kBitsAltos = 0x80 * kUmPorByte;

// The digit values of eight digits, d0 the first (lowest byte), become one
// number in three multiplies, each folding neighbours together: with
// x * (m << s | 1), the lane above each pair gets m * low + high.
//   pairs:      m = 10,    s = 8:   byte 2i+1 holds 10 d(2i) + d(2i+1)
//   quadruples: m = 100,   s = 16:  then each 32-bit lane holds four digits
//   all eight:  m = 10000, s = 32:  the top 32 bits hold the whole number
constexpr std::uint64_t kJuntaPares = 10U << 8U | 1U;
constexpr std::uint64_t kJuntaQuadras = 100U << 16U | 1U;
constexpr std::uint64_t kJuntaOito = std::uint64_t{kDezMil} << 32U | 1U;
constexpr std::uint64_t kFaixasDePares = 0x00FF00FF00FF00FFU;    // a pair in each 16-bit lane
constexpr std::uint64_t kFaixasDeQuadras = 0x0000FFFF0000FFFFU;  // four in each 32-bit lane
static_assert(kJuntaPares == 2561 && kJuntaQuadras == 6553601 && kJuntaOito == 42949672960001U);

/// The eight bytes at `p` as digit values.
inline std::uint64_t Valores(const char* p) { return CarregaPalavra(p) ^ kZeroEmCadaByte; }

/// How many of the bytes of `x` (digit values, as Valores gives them), from
/// the first, are digits: 0 to 8. A carry out of a byte may spoil the bytes
/// after the first non-digit, never those before it, and only the first
/// non-digit counts.
inline unsigned DigitosIniciaisNaPalavra(std::uint64_t x) {
  const std::uint64_t naoDigitos = ((x + kAcimaDeNove) | x) & kBitsAltos;
  return naoDigitos == 0 ? kBytesPorPalavra
                         : static_cast<unsigned>(__builtin_ctzll(naoDigitos)) / kBitsPorByte;
}

/// The number written by the eight digit values of `x`, the first the most
/// significant.
inline std::uint64_t ValorDeOito(std::uint64_t x) {
  x = (x * kJuntaPares) >> 8U;
  x = ((x & kFaixasDePares) * kJuntaQuadras) >> 16U;
  return ((x & kFaixasDeQuadras) * kJuntaOito) >> 32U;
}

/// The number written by the first `k` values of `x`, all digits, 1 <= k <=
/// 8: moved to the top of the word, they have zero bytes below them, which
/// count as leading zeros, and the bytes after them are gone. A lone digit,
/// the common case in adjacency matrices, needs no multiply.
inline std::uint64_t ValorDe(std::uint64_t x, unsigned k) {
  if (k == 1) return x & 0xFFU;
  return ValorDeOito(x << (kBitsPorByte * (kBytesPorPalavra - k)));
}

// --- One number -------------------------------------------------------------

/// How far past a chunk's end LeUmNumero reads: a word loaded at the end.
constexpr std::size_t kLidoAlemDoFim = kBytesPorPalavra;
static_assert(kZerosAposOTrecho >= kLidoAlemDoFim, "a word loaded at fim stays in the zeros");

/// Reads one number at `p` in `trecho`, whitespace before it skipped, into
/// `destino`. Completo: stored, `p` right after its digits. Otherwise `p`
/// is at the start of what stopped the read (see numeros::Parada), and
/// nothing is stored. A lone digit between whitespace bytes, the most
/// common item, costs about two dozen instructions, call and store
/// included, as callgrind counts the scalar scanner on a 0/1 matrix.
inline Parada LeUmNumero(Trecho trecho, const char*& p, std::int32_t& destino) {
  // The common case: a whitespace byte, a digit, a whitespace byte. The
  // last is data, as the zeros after fim are not whitespace, so the number
  // ends there; it is left for the next read.
  if (EhEspaco(p[0]) && EhDigito(p[1]) && EhEspaco(p[2])) {
    destino = static_cast<std::int32_t>(p[1] - '0');
    p += 2;
    return Parada::Completo;
  }
  // The same after two whitespace bytes, as at the start of a row whose
  // line ends with a space.
  if (EhEspaco(p[1]) && EhDigito(p[2]) && EhEspaco(p[3]) && EhEspaco(p[0])) {
    destino = static_cast<std::int32_t>(p[2] - '0');
    p += 3;
    return Parada::Completo;
  }
  while (EhEspaco(*p)) ++p;
  if (p == trecho.fim) return Parada::FimDoTrecho;

  const char* const item = p;
  const bool negativo = *p == '-';
  if (EhSinal(*p)) ++p;
  std::uint64_t magnitude = 0;
  unsigned digitos = 0;
  for (;;) {
    const std::uint64_t x = Valores(p);
    const unsigned k = DigitosIniciaisNaPalavra(x);
    if (k == 0) break;
    magnitude = std::min(magnitude * kPotenciasDeDez[k] + ValorDe(x, k), kForaDeAlcance);
    p += k;
    digitos += k;
    if (k < kBytesPorPalavra) break;
  }
  // Cut by the chunk's end, the digits, or the sign, may go on.
  if (p == trecho.fim) {
    p = item;
    return Parada::FimDoTrecho;
  }
  if (digitos == 0 || !GuardaSeCabe(magnitude, negativo, destino)) {
    p = item;
    return Parada::Invalido;
  }
  return Parada::Completo;
}

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_UMNUMERO_H
