#ifndef GRAFO_VARREDURA_H
#define GRAFO_VARREDURA_H

// The reader's scanners: pure functions that read numbers out of one chunk
// of bytes already in memory. They do no I/O and keep no state; the reader
// (Leitor.cpp) hands them chunks and deals with what a chunk's end cuts.
//
// Every scanner has one signature, Varredor. Both are compiled into every
// build on x86-64; kVarredorPadrao, below, is the one place that chooses,
// and GRAFO_SIMD sets it. A new fast path goes into a scanner of its own
// with this signature, handing every form it does not take to the scalar
// step (escalar::LeItem), and joins Varredores() so that the tests run it
// against `>>` and the other scanners.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include <grafo/Leitor.h>

#include "Vetorial.h"

namespace grafo::interno {

/// A chunk: the bytes [inicio, fim) of the source, followed by kFolga bytes
/// of zeros that may be read and are not data. A 0 is neither whitespace
/// nor a digit nor a sign, so every scan of a run stops at fim without
/// comparing positions; each scanner states, with a static_assert, how far
/// past fim its loads may reach. What comes after fim is not known: a
/// number that runs up to it may go on in the next chunk. Two pointers, so
/// that it travels in registers.
struct Trecho {
  static constexpr std::size_t kFolga = Leitor::Folga;

  const char* inicio;
  const char* fim;
};

/// Why a scan stopped.
enum class Parada : std::uint8_t {
  Completo,     ///< every number asked for is stored
  FimDoTrecho,  ///< the chunk ran out: the position is at fim, or at the
                ///< start of a number (or a sign) that its end cuts
  Invalido,     ///< at the position is no number (a letter, a lone sign),
                ///< or one outside 32 bits
};

/// The most numbers one scan is asked for, so that the count it stored
/// fits 32 bits.
constexpr std::size_t kMaiorVarredura = std::numeric_limits<std::uint32_t>::max();

/// Where a scan stopped, how many numbers it stored, and why. On a 64-bit
/// target that is 16 bytes, which its ABI returns in two registers; a
/// 32-bit one returns it in memory whatever its size.
struct Varredura {
  const char* posicao;
  std::uint32_t guardados;
  Parada parada;
};
static_assert(sizeof(void*) != 8 || sizeof(Varredura) == 16, "returned in two registers");

/// Reads up to `quantos` (at most kMaiorVarredura) numbers from the chunk,
/// starting at `posicao` (inicio <= posicao <= fim), into destino[0]
/// onwards.
using Varredor = Varredura (*)(Trecho trecho, const char* posicao, std::int32_t* destino,
                               std::size_t quantos);

/// Plain C++, a word of eight bytes at a time for digits: every target.
Varredura VarreEscalar(Trecho trecho, const char* posicao, std::int32_t* destino,
                       std::size_t quantos);

#if GRAFO_SSE2
/// Eight lone digits, or a number one whitespace byte after the last, with
/// 16-byte loads; every other form through the scalar step.
Varredura VarreSSE2(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos);
#endif

/// The scanner that readers use unless told otherwise.
#if GRAFO_SSE2 && GRAFO_SIMD
inline constexpr Varredor kVarredorPadrao = VarreSSE2;
#else
inline constexpr Varredor kVarredorPadrao = VarreEscalar;
#endif

/// A scanner with the name the tests print.
struct VarredorComNome {
  const char* nome;
  Varredor varre;
};

/// Every scanner built for this target, for the tests and the fuzzer.
inline constexpr std::array<VarredorComNome, GRAFO_SSE2 ? 2 : 1> kVarredores = {{
    {"scalar", VarreEscalar},
#if GRAFO_SSE2
    {"sse2", VarreSSE2},
#endif
}};

/// Lets the tests read with a scanner of their choosing.
class ComVarredor {
 public:
  static void Usa(Leitor& leitor, Varredor varre) { leitor.varredor_ = varre; }
};

}  // namespace grafo::interno

#endif  // GRAFO_VARREDURA_H
