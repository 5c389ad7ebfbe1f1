#ifndef GRAFO_NUMEROS_VETORIAL_CORRIDAS_H
#define GRAFO_NUMEROS_VETORIAL_CORRIDAS_H

// What the vector scanners share for numbers between runs of whitespace
// longer than one byte, as in columns, indentation, files two spaces
// apart or with tabs and spaces mixed: lone digits read a register at a
// time from two masks of it (LeSoltosNaJanela), and other numbers one
// after each run (LeNumerosAposEspacos). Each implementation builds its
// kernels from these, inline, with its own loads.
#include <cstddef>
#include <cstdint>

#include "numeros/Gramatica.h"
#include "numeros/Trecho.h"
#include "numeros/vetorial/Varredura.h"

namespace grafo::interno::numeros::vetorial {

/// A register's bytes by class: for each byte, kBits bits (1 on x86, 4 on
/// NEON, as each builds its masks), the first byte's lowest, set in each
/// mask that the byte belongs to.
struct Classes {
  std::uint64_t digitos;
  std::uint64_t espacos;
};

/// Reads the lone digits of the kBytes bytes at onde.p, whose classes are
/// `classes`, into onde.guardado onwards, up to `fim`: each digit with
/// whitespace on both sides inside them, in order, up to the first byte
/// that is neither whitespace nor such a digit (a number of two digits, a
/// sign, any other byte). onde.p must be whitespace. Returns where it got
/// to, the whitespace byte after the last digit stored, or `onde` itself
/// when it stored none.
///
/// The bytes may run past the chunk's end into the zeros after it, which
/// are neither whitespace nor digits: a digit they end is not taken.
template <std::size_t kBytes, unsigned kBits>
inline Onde LeSoltosNaJanela(const Classes& classes, Onde onde, const std::int32_t* fim) {
  constexpr unsigned kTotal = kBytes * kBits;
  static_assert(kTotal <= 64, "the masks are 64-bit words");
  static_assert(kBits == 1 || kBits == 4, "a bit or a nibble a byte");
  constexpr std::uint64_t kCheio =
      kTotal == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << kTotal) - 1;
  // The lowest bit of each byte's kBits.
  constexpr std::uint64_t kUmBitPorByte = kBits == 1 ? kCheio : 0x1111111111111111U & kCheio;

  const std::uint64_t espacos = classes.espacos;
  if ((espacos & 1U) == 0) return onde;
  // Lone digits: whitespace before and after each.
  const std::uint64_t unicos = classes.digitos & (espacos << kBits) & (espacos >> kBits);
  // The lone digits before the first byte that is neither whitespace nor
  // one of them.
  const std::uint64_t outros = kCheio & ~(espacos | unicos);
  const std::uint64_t antes = outros == 0 ? kCheio : (outros & (0 - outros)) - 1;
  std::uint64_t soltos = unicos & antes & kUmBitPorByte;
  if (soltos == 0) return onde;
  const char* const p = onde.p;
  std::int32_t* guardado = onde.guardado;
  unsigned i = 0;  // the last digit stored
  const auto Guarda = [p, &guardado, &soltos, &i] {
    i = static_cast<unsigned>(__builtin_ctzll(soltos)) / kBits;
    *guardado++ = static_cast<std::int32_t>(p[i] - '0');
    soltos &= soltos - 1;
  };
  // The bytes hold at most kBytes / 2 lone digits: where there is room for
  // that many, the count needs no check.
  if (fim - guardado >= static_cast<std::ptrdiff_t>(kBytes / 2)) {
    do Guarda();
    while (soltos != 0);
  } else {
    if (guardado == fim) return onde;
    do Guarda();
    while (soltos != 0 && guardado != fim);
  }
  return {p + i + 1, guardado};
}

/// Lone digits from `onde`, a window at a time while one takes some:
/// `Janela(onde, fim)` reads the lone digits of the bytes at onde.p, as
/// LeSoltosNaJanela does with an implementation's loads.
template <auto Janela>
inline Onde JanelaAJanela(Onde onde, const std::int32_t* fim) {
  for (;;) {
    const Onde depois = Janela(onde, fim);
    if (depois.p == onde.p) return onde;
    onde = depois;
  }
}

/// How many numbers one whitespace byte after the last LeNumerosAposEspacos
/// reads in a row: runs of both kinds mixed stay with it, and a row of
/// numbers one whitespace byte apart goes back to the kernel for them
/// after these.
constexpr unsigned kSimplesSeguidos = 2;

/// Numbers each after a run of whitespace, from `onde`, up to `fim`, one a
/// pass, from three steps of an implementation's:
///   unsigned Corrida(const char* p)
///     how many whitespace bytes begin at p, which is data; 0, or more
///     than kMaisCorrida, where it cannot tell;
///   bool Forma(Trecho trecho, const char* ultimo, Numero& numero)
///     whether a number of the form it reads comes after the whitespace
///     byte `ultimo`, and where: numero.fim, numero.digitos and
///     numero.negativo, at least;
///   bool Guarda(const Numero& numero, std::int32_t& destino)
///     its value into `destino`, or false, storing nothing, outside 32
///     bits.
/// Runs of one byte are taken up to kSimplesSeguidos in a row; a lone
/// digit right after another is left to the lone digits' kernels, which
/// read them cheaper. Returns where it stopped.
template <typename Numero, unsigned kMaisCorrida, auto Corrida, auto Forma, auto Guarda>
inline Onde LeNumerosAposEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  auto [p, guardado] = onde;
  bool solto = false;
  unsigned simples = 0;
  while (guardado != fim) {
    const unsigned corrida = Corrida(p);
    simples = corrida == 1 ? simples + 1 : 0;
    if (corrida == 0 || corrida > kMaisCorrida || simples > kSimplesSeguidos) break;
    Numero numero{};
    if (!Forma(trecho, p + corrida - 1, numero)) break;
    const bool outroSolto = numero.digitos == 1 && !numero.negativo;
    if ((solto && outroSolto) || !Guarda(numero, *guardado)) break;
    solto = outroSolto;
    ++guardado;
    p = numero.fim;
  }
  return {p, guardado};
}

}  // namespace grafo::interno::numeros::vetorial

#endif  // GRAFO_NUMEROS_VETORIAL_CORRIDAS_H
