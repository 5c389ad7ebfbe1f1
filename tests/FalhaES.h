#ifndef GRAFO_TESTS_FALHAES_H
#define GRAFO_TESTS_FALHAES_H

// Control of the read(2) and write(2) wrappers linked with -Wl,--wrap=read
// and -Wl,--wrap=write into the output tests and into a copy of the
// program. Only calls from objects linked into that binary pass through
// them: the library's and the test's, never the C library's own (stdio
// calls its internal names).
//
// A program arms them from its environment: with GRAFO_FALHA_READ=k the
// k-th call to read fails with EIO, and with GRAFO_FALHA_WRITE=k the k-th
// call to write does; every other call goes through.
#include <cstddef>
#include <vector>

// What one call to write does: fails with `erro` when it is not 0; returns
// 0, writing nothing and setting no errno, when `nada`; otherwise writes at
// most `maximo` bytes (0: all it is given).
struct Escrita {
  int erro = 0;
  std::size_t maximo = 0;
  bool nada = false;
};

// The next calls to write do what `plano` says, one entry a call, in order;
// once it is used up, every call goes through.
void PlanejaEscritas(std::vector<Escrita> plano);

// How many calls to write were made since the last plan.
std::size_t EscritasFeitas();

// From now on, right after the `k`-th call to read (1: the next one; 0:
// none) has been made, `depois` runs in the thread that called it, errno
// kept, before that call returns.
void AposLeitura(unsigned long k, void (*depois)());

// How many calls to read were made since the last AposLeitura.
unsigned long LeiturasFeitas();

#endif  // GRAFO_TESTS_FALHAES_H
