#ifndef GRAFO_NUMEROS_TRECHO_H
#define GRAFO_NUMEROS_TRECHO_H

// A chunk of the source, as the reader hands it to a scanner.
#include <cstddef>

namespace grafo::interno::numeros {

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
/// same number (Leitura.cpp checks).
constexpr std::size_t kZerosAposOTrecho = 16;

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_TRECHO_H
