#ifndef GRAFO_TESTS_FALHAMALLOC_H
#define GRAFO_TESTS_FALHAMALLOC_H

// Control of the malloc wrapper linked into the out-of-memory tests with
// -Wl,--wrap=malloc. Only calls to malloc from objects linked into the test
// binary (the library's, the test's) pass through it; the C++ runtime's own
// allocations do not. Every block it hands out is filled with 0xA5 bytes.

// From now on, the `n`-th call to malloc (1: the next one) returns null; with
// `persistente`, so does every call after it. Calls before it, and every call
// once disarmed, go to the real malloc.
void ArmaFalhaDeAlocacao(unsigned long n, bool persistente);

// Lets every later call through.
void DesarmaFalhaDeAlocacao();

#endif  // GRAFO_TESTS_FALHAMALLOC_H
