#ifndef GRAFO_TESTS_FALHAMALLOC_H
#define GRAFO_TESTS_FALHAMALLOC_H

// Control of the malloc wrapper linked with -Wl,--wrap=malloc into the
// out-of-memory tests, and into a copy of the program. Only calls to malloc
// from objects linked into that binary pass through it: in a static program
// the C library's own, in a test the library's and the test's, but not the
// shared C++ runtime's. Every block it hands out is filled with 0xA5 bytes.
//
// A program armed from its environment: with GRAFO_FALHA_MALLOC=k, the k-th
// call once the C library has started, and every later one, return null;
// with GRAFO_FALHA_MALLOC_MARCA=path too, the program writes at exit in the
// file `path` how many calls it made since then and how many failed, as
// "<calls> <failures> ".
//
// Built with GRAFO_FALHA_INTERPOSTA, into a library preloaded into a
// dynamic program, it is that program's malloc instead, its C library's
// calls included.

// From now on, the `n`-th call to malloc (1: the next one) returns null; with
// `persistente`, so does every call after it. Calls before it, and every call
// once disarmed, go to the real malloc.
void ArmaFalhaDeAlocacao(unsigned long n, bool persistente);

// Lets every later call through.
void DesarmaFalhaDeAlocacao();

// Linked with -Wl,--wrap=free too (not when preloaded): how many blocks the
// wrapper handed out that free has not taken back. Blocks of the shared
// C++ runtime's pass neither.
long BlocosVivos();

#endif  // GRAFO_TESTS_FALHAMALLOC_H
