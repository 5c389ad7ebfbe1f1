#ifndef GRAFO_ESCRITA_H
#define GRAFO_ESCRITA_H

#include <cstddef>

namespace grafo {

// The program's output: everything goes through C stdio's stdout, the stream
// that the list's printf uses too, so that all printouts come out in order.
// A write that fails is never taken for success: the first failure and its
// reason are kept, every later write is skipped, and EncerraSaida reports
// it. Safe to call from several threads at once: each write holds stdout's
// lock, and the first failure is kept atomically.

/// Writes `tamanho` bytes of `dados` on stdout and flushes them, as one unit
/// that no other thread's output can split. Returns false when this or an
/// earlier write failed; nothing more is written after a failure.
bool Escreve(const char* dados, std::size_t tamanho);

/// printf on stdout, checked as Escreve is, without the flush: a failure is
/// kept with its reason, and nothing is printed after one. Returns false
/// when this or an earlier write failed.
bool EscreveFormatado(const char* formato, ...) __attribute__((format(printf, 1, 2)));

/// Ends the program's output: flushes and closes stdout, and checks that
/// everything reached it. When something was lost, writes one line on stderr,
/// "Problemas na escrita: " and the reason, and returns EXIT_FAILURE;
/// otherwise returns EXIT_SUCCESS. Nothing may be written on stdout after it.
int EncerraSaida();

}  // namespace grafo

#endif  // GRAFO_ESCRITA_H
