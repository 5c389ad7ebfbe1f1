// Which implementation the library uses, and which ones the tests run:
// told apart from the library's own answers by the compiler's CPU check,
// which asks the processor itself.
#include <gtest/gtest.h>

#include <iostream>

#include "Implementacoes.h"

namespace {

namespace numeros = grafo::interno::numeros;

#if defined(__x86_64__)
bool TemAvx2() { return __builtin_cpu_supports("avx2") != 0; }
#else
bool TemAvx2() { return false; }
#endif

// Each row counts as one the processor runs exactly when it has what the
// row needs; where the build cannot ask glibc, at most then.
TEST(Implementacoes, ARowRunsWhereTheProcessorHasWhatItNeeds) {
  for (const numeros::Implementacao& implementacao : numeros::kImplementacoes) {
    const bool roda = implementacao.requer == numeros::Requisito::Nada ||
                      (implementacao.requer == numeros::Requisito::Avx2 && TemAvx2());
    if (GRAFO_ESCOLHA_NA_PARTIDA) {
      EXPECT_EQ(numeros::Executavel(implementacao), roda) << implementacao.nome;
    } else {
      EXPECT_TRUE(roda || !numeros::Executavel(implementacao)) << implementacao.nome;
    }
  }
}

// The library reads and prints with the preferred implementation where the
// build chooses at start-up and the processor runs it, and with the one
// every processor of the target runs otherwise.
TEST(Implementacoes, TheLibraryUsesTheBestOneTheProcessorRuns) {
  const numeros::Implementacao& esperada =
      numeros::kEscolheNaPartida && TemAvx2() ? *numeros::kMelhor : *numeros::kPredefinida;
  const numeros::Escolha escolhida = numeros::Escolhida();
  EXPECT_EQ(escolhida.varre, esperada.varre) << "expected " << esperada.nome;
  EXPECT_EQ(escolhida.formata, esperada.formata) << "expected " << esperada.nome;
  std::cout << "the library reads and prints with " << esperada.nome << "\n";
}

}  // namespace
