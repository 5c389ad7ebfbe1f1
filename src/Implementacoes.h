#ifndef GRAFO_IMPLEMENTACOES_H
#define GRAFO_IMPLEMENTACOES_H

// The implementations of number I/O, in one table: each is a folder of its
// own under numeros/ with its scanner (Varredura.h) and its row formatter
// (Formato.h), behind the signatures of numeros/Varredor.h and
// numeros/Formatador.h, built on the base (numeros/) and, for the vector
// ones, on numeros/vetorial/. Every implementation this target can run is
// built and listed; the tests and the fuzzer run each one the processor
// runs against the reference. The library reads and prints with one of
// them, Escolhida(): fixed when it is compiled, or, on x86-64 with glibc,
// chosen once as the program starts by what the processor has.
//
// A new implementation is a folder numeros/<name>/ with its Varredura.h,
// Varredura.cpp and Formato.h, its units in CMakeLists.txt, and its row
// below.
#include <array>
#include <cstddef>
#include <cstdint>

#include "numeros/Formatador.h"
#include "numeros/Varredor.h"
#include "numeros/avx2/Formato.h"
#include "numeros/avx2/Varredura.h"
#include "numeros/escalar/Formato.h"
#include "numeros/escalar/Varredura.h"
#include "numeros/neon/Formato.h"
#include "numeros/neon/Varredura.h"
#include "numeros/sse2/Formato.h"
#include "numeros/sse2/Varredura.h"

// Whether the build lets the library choose at start-up: CMake sets it
// where the toolchain has ifuncs and glibc's CPU features (2.33 on).
#ifndef GRAFO_ESCOLHA_NA_PARTIDA
#define GRAFO_ESCOLHA_NA_PARTIDA 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

namespace grafo::interno::numeros {

/// What a processor needs, beyond the target's baseline, to run an
/// implementation.
enum class Requisito : std::uint8_t { Nada, Avx2 };

/// One implementation: its name, as the tests print it, its scanner and
/// its row formatter, whether it uses the processor's vector unit, and
/// what it needs.
struct Implementacao {
  const char* nome;
  Varredor varre;
  Formatador formata;
  bool vetorial;
  Requisito requer;
};

/// Every implementation built for this target, a vector one after those
/// it is preferred to.
inline constexpr std::array kImplementacoes = {
    Implementacao{"scalar", escalar::Varre, escalar::FormataLinha, false, Requisito::Nada},
#if GRAFO_SSE2
    Implementacao{"sse2", sse2::Varre, sse2::FormataLinha, true, Requisito::Nada},
#endif
#if GRAFO_AVX2
    Implementacao{"avx2", avx2::Varre, avx2::FormataLinha, true, Requisito::Avx2},
#endif
#if GRAFO_NEON
    Implementacao{"neon", neon::Varre, neon::FormataLinha, true, Requisito::Nada},
#endif
};

/// Whether every processor the build's code runs on has what `requisito`
/// names: AVX2 where the compiler's flags (-mavx2, -march=haswell) let it
/// use it everywhere.
constexpr bool NaBase(Requisito requisito) {
#ifdef __AVX2__
  return requisito == Requisito::Nada || requisito == Requisito::Avx2;
#else
  return requisito == Requisito::Nada;
#endif
}

/// The preferred implementation whose needs pass `aceita`: the last
/// vector one where GRAFO_SIMD is on; otherwise the scalar one. Raw loops
/// here, as C++17's algorithms are not constexpr.
template <typename Aceita>
constexpr const Implementacao* Preferida(Aceita aceita) {
  const Implementacao* preferida = kImplementacoes.data();
  for (const Implementacao& i : kImplementacoes) {
    if (GRAFO_SIMD && i.vetorial && aceita(i.requer)) preferida = &i;
  }
  return preferida;
}

/// The implementation every processor of the target runs.
inline constexpr const Implementacao* kPredefinida = Preferida(NaBase);
/// The one preferred to it where the processor has what it needs.
inline constexpr const Implementacao* kMelhor = Preferida([](Requisito) { return true; });
static_assert(kPredefinida->requer == Requisito::Nada || NaBase(kPredefinida->requer));

/// Whether the library chooses between the two at start-up.
inline constexpr bool kEscolheNaPartida = GRAFO_ESCOLHA_NA_PARTIDA && kMelhor != kPredefinida;

/// Whether this processor, and its system, run `implementacao`. Asks
/// glibc where the build chooses at start-up; otherwise the answer is the
/// build's.
bool Executavel(const Implementacao& implementacao);

/// What the library reads and prints with: an implementation's scanner and
/// formatter.
struct Escolha {
  Varredor varre;
  Formatador formata;
};

/// Those of kMelhor where the processor runs it and kEscolheNaPartida,
/// otherwise kPredefinida's. The choice is made once, when the program
/// starts, by an ifunc: the dynamic loader, or a static program's own
/// start-up, calls its resolver, which reads the features that glibc
/// found, and binds every call to the function that gives that pair.
Escolha Escolhida();

}  // namespace grafo::interno::numeros

#endif  // GRAFO_IMPLEMENTACOES_H
