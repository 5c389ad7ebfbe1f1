#ifndef GRAFO_ESCRITA_H
#define GRAFO_ESCRITA_H

#include <cstddef>

// The program's output: everything goes through C stdio's stdout, the stream
// that the list's printf uses too, so that all printouts come out in order.
// A write that fails is never taken for success: the first failure is kept,
// every later write is skipped, and EncerraSaida reports it.

/// Writes `tamanho` bytes of `dados` on stdout and flushes them, as one unit.
/// Returns false when this or an earlier write failed; nothing more is
/// written after a failure.
bool Escreve(const char* dados, std::size_t tamanho);

/// Ends the program's output: flushes and closes stdout, and checks that
/// everything reached it. When something was lost, writes one line on stderr,
/// "Problemas na escrita: " and the reason, and returns EXIT_FAILURE;
/// otherwise returns EXIT_SUCCESS. Nothing may be written on stdout after it.
int EncerraSaida();

#endif  // GRAFO_ESCRITA_H
