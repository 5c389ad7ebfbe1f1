#ifndef GRAFO_NUMEROS_VARREDOR_H
#define GRAFO_NUMEROS_VARREDOR_H

// What every scanner of the reader takes and gives: a scanner is a pure
// function that reads numbers out of one chunk of bytes already in memory.
// It does no I/O and keeps no state; the reader (Leitor.cpp) hands it
// chunks and mends what a chunk's end cuts. Each implementation has one
// (escalar::Varre, sse2::Varre, neon::Varre), listed in Implementacoes.h.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "numeros/Trecho.h"

namespace grafo::interno::numeros {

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

/// How far a scan got: where it stopped, how many numbers it stored, and
/// why. 16 bytes on a 64-bit target, which the x86-64, arm64, ppc64el and
/// riscv64 ABIs return in two registers; s390x's, and 32-bit targets',
/// return it through memory.
struct Avanco {
  const char* posicao;
  std::uint32_t guardados;
  Parada parada;
};
static_assert(sizeof(void*) != 8 || sizeof(Avanco) == 16, "two words on a 64-bit target");

/// A scanner: reads up to `quantos` (at most kMaiorVarredura) numbers from
/// `trecho`, which kZerosAposOTrecho zeros follow, starting at `posicao`
/// (inicio <= posicao <= fim), into destino[0] onwards. What comes after
/// fim is not known: a number that runs up to it may go on in the next
/// chunk. Each scanner states, with a static_assert, how far past fim its
/// loads may reach.
using Varredor = Avanco (*)(Trecho trecho, const char* posicao, std::int32_t* destino,
                            std::size_t quantos);

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_VARREDOR_H
