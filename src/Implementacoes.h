#ifndef GRAFO_IMPLEMENTACOES_H
#define GRAFO_IMPLEMENTACOES_H

// The implementations of number I/O, in one table: each is a folder of its
// own under numeros/ with its scanner (Varredura.h) and its row formatter
// (Formato.h), behind the signatures of numeros/Varredor.h and
// numeros/Formatador.h, built on the base (numeros/) and, for the vector
// ones, on numeros/vetorial/. Every implementation this target can run is
// built and listed; the tests and the fuzzer run each against the
// reference. The library reads and prints with one of them, kPredefinida,
// chosen when it is compiled.
//
// A new implementation is a folder numeros/<name>/ with its Varredura.h,
// Varredura.cpp and Formato.h, its unit in CMakeLists.txt, and its row
// below.
#include <array>
#include <cstddef>

#include "numeros/Formatador.h"
#include "numeros/Varredor.h"
#include "numeros/escalar/Formato.h"
#include "numeros/escalar/Varredura.h"
#include "numeros/neon/Formato.h"
#include "numeros/neon/Varredura.h"
#include "numeros/sse2/Formato.h"
#include "numeros/sse2/Varredura.h"

namespace grafo::interno::numeros {

/// One implementation: its name, as the tests print it, its scanner and
/// its row formatter, and whether it uses the processor's vector unit.
struct Implementacao {
  const char* nome;
  Varredor varre;
  Formatador formata;
  bool vetorial;
};

/// Every implementation built for this target.
inline constexpr std::array kImplementacoes = {
    Implementacao{"scalar", escalar::Varre, escalar::FormataLinha, false},
#if GRAFO_SSE2
    Implementacao{"sse2", sse2::Varre, sse2::FormataLinha, true},
#endif
#if GRAFO_NEON
    Implementacao{"neon", neon::Varre, neon::FormataLinha, true},
#endif
};

/// How many of them use the vector unit: one at most on any target. Raw
/// loops here and below, as C++17's algorithms are not constexpr.
constexpr std::size_t Vetoriais() {
  std::size_t n = 0;
  // cppcheck-suppress useStlAlgorithm
  for (const Implementacao& i : kImplementacoes) n += i.vetorial ? 1 : 0;
  return n;
}
static_assert(Vetoriais() <= 1, "one vector implementation a target");

/// The implementation that the library uses: the vector one, where the
/// target has one and GRAFO_SIMD is on; otherwise the scalar one.
constexpr Implementacao Predefinida() {
  const bool vetorial = GRAFO_SIMD && Vetoriais() == 1;
  for (const Implementacao& i : kImplementacoes) {
    // cppcheck-suppress useStlAlgorithm
    if (i.vetorial == vetorial) return i;
  }
  return {};
}
inline constexpr Implementacao kPredefinida = Predefinida();
static_assert(kPredefinida.nome != nullptr, "every target has the scalar implementation");

}  // namespace grafo::interno::numeros

#endif  // GRAFO_IMPLEMENTACOES_H
