#ifndef GRAFO_NUMEROS_VARREDURA_H
#define GRAFO_NUMEROS_VARREDURA_H

// What every scanner of the reader takes and gives: a scanner is a pure
// function that reads numbers out of one chunk of bytes already in memory.
// It does no I/O and keeps no state; the reader (Leitor.cpp) hands it
// chunks and mends what a chunk's end cuts. Each implementation has one
// (escalar::Varre, sse2::Varre), listed in Implementacoes.h.
#include <cstddef>
#include <cstdint>
#include <limits>

#include <grafo/Leitor.h>

namespace grafo::numeros {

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

/// How far a scan got: where it stopped, how many numbers it stored, and
/// why. On a 64-bit target that is 16 bytes, which its ABI returns in two
/// registers; a 32-bit one returns it in memory whatever its size.
struct Avanco {
  const char* posicao;
  std::uint32_t guardados;
  Parada parada;
};
static_assert(sizeof(void*) != 8 || sizeof(Avanco) == 16, "returned in two registers");

/// A scanner: reads up to `quantos` (at most kMaiorVarredura) numbers from
/// the chunk, starting at `posicao` (inicio <= posicao <= fim), into
/// destino[0] onwards.
using Varredor = Avanco (*)(Trecho trecho, const char* posicao, std::int32_t* destino,
                            std::size_t quantos);

}  // namespace grafo::numeros

#endif  // GRAFO_NUMEROS_VARREDURA_H
