#ifndef GRAFO_NUMEROS_IMPLEMENTACOES_H
#define GRAFO_NUMEROS_IMPLEMENTACOES_H

// The implementations of number I/O, in one table: each is a folder of
// its own under numeros/ with its scanner (Varredura.h) and its row
// formatter (Formato.h), both behind the signatures of numeros/Varredor.h
// and numeros/Formatador.h, built on the base alone. Every implementation
// this target can run is built; the tests and the fuzzer run each against
// the others and the reference, and the benchmark measures the build of
// each default. One choice, at compile time, picks the default of both
// (kPredefinida): the printers call its formatter directly, and a reader
// starts with its scanner, which it calls through the table, as a test may
// have picked another (ImplementacaoDoLeitor.h).
//
// A new implementation is a folder numeros/<name>/ with its Varredura.h,
// Varredura.cpp and Formato.h, its unit in CMakeLists.txt, its name and its
// row below, and, if it is to be the default, its condition in the choice.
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

namespace grafo::numeros {

/// The implementations' names, as the tests print them, in the table's
/// order: a table of its own, so that a test of the shared library, which
/// keeps the scanners and formatters to itself and so may not take their
/// addresses through the table, can still name each row it picks
/// (ImplementacaoDoLeitor.h). The scalar one first, which every target has.
inline constexpr std::array kNomesDasImplementacoes = {
    "scalar",
#if GRAFO_SSE2
    "sse2",
#endif
#if GRAFO_NEON
    "neon",
#endif
};

/// How many implementations there are, as a plain constant.
inline constexpr std::size_t kQuantasImplementacoes = kNomesDasImplementacoes.size();

/// One implementation: its name, its scanner and its row formatter.
struct Implementacao {
  const char* nome;
  Varredor varre;
  Formatador formata;
};

/// Every implementation built for this target, each named from the list
/// above.
inline constexpr std::array kImplementacoes = {
    Implementacao{kNomesDasImplementacoes[0], escalar::Varre, escalar::FormataLinha},
#if GRAFO_SSE2
    Implementacao{kNomesDasImplementacoes[1], sse2::Varre, sse2::FormataLinha},
#endif
#if GRAFO_NEON
    Implementacao{kNomesDasImplementacoes[1], neon::Varre, neon::FormataLinha},
#endif
};
static_assert(kImplementacoes.size() == kQuantasImplementacoes, "a row for every name");

/// Which row of the table readers and printers use: the vector one where
/// the target has one (SSE2 on x86-64, NEON on arm64; never both) and
/// GRAFO_SIMD is on, the scalar one otherwise.
static_assert(!(GRAFO_SSE2 && GRAFO_NEON), "one vector implementation a target");
#if (GRAFO_SSE2 || GRAFO_NEON) && GRAFO_SIMD
inline constexpr std::size_t kIndicePredefinido = 1;
#else
inline constexpr std::size_t kIndicePredefinido = 0;
#endif
inline constexpr Implementacao kPredefinida = kImplementacoes[kIndicePredefinido];

static_assert(kQuantasImplementacoes <= 256, "a reader keeps its implementation in a byte");

}  // namespace grafo::numeros

#endif  // GRAFO_NUMEROS_IMPLEMENTACOES_H
