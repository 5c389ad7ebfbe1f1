#ifndef GRAFO_NUMEROS_TRECHO_H
#define GRAFO_NUMEROS_TRECHO_H

// The span of bytes that number I/O passes around: a chunk of the source
// that a scanner reads, or a row's text that a formatter made.
#include <cstddef>

namespace grafo::numeros {

/// The bytes [inicio, fim). Two pointers, so that it travels in registers.
struct Trecho {
  const char* inicio;
  const char* fim;
};

/// How many bytes of zeros follow a chunk that a scanner is handed: they
/// may be read and are not data. A 0 is neither whitespace nor a digit nor
/// a sign, so every scan of a run stops at the chunk's end without
/// comparing positions. The reader keeps them after its buffer; the public
/// Leitor::Folga, which tells its users how much room that takes, is the
/// same number (Leitor.cpp checks).
constexpr std::size_t kZerosAposOTrecho = 16;

}  // namespace grafo::numeros

#endif  // GRAFO_NUMEROS_TRECHO_H
