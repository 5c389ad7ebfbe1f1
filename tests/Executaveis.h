#ifndef GRAFO_TESTS_EXECUTAVEIS_H
#define GRAFO_TESTS_EXECUTAVEIS_H

// The implementations of number I/O that the tests run: every row of the
// library's table that this processor runs, in the table's order. On an
// x86-64 without AVX2 that is all but the AVX2 one.
#include <vector>

#include "Implementacoes.h"

inline std::vector<grafo::interno::numeros::Implementacao> Executaveis() {
  std::vector<grafo::interno::numeros::Implementacao> executaveis;
  for (const auto& implementacao : grafo::interno::numeros::kImplementacoes) {
    if (grafo::interno::numeros::Executavel(implementacao)) executaveis.push_back(implementacao);
  }
  return executaveis;
}

#endif  // GRAFO_TESTS_EXECUTAVEIS_H
