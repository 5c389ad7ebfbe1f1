// Out-of-memory behaviour of the list, with malloc made to fail on request.
// As SQLite does it: run a fixed sequence of insertions again and again,
// failing the first allocation, then the second, and so on, once with a
// single failure and once with every allocation from that one on failing;
// after each insertion the list must hold exactly what succeeded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FalhaMalloc.h"
#include "Lista.h"
#include "ListaSE.h"
#include "Saida.h"

namespace {

const std::vector<std::pair<Onde, std::int32_t>> kInsercoes = {
    {Onde::Fim, 1},  {Onde::Inicio, 2}, {Onde::Fim, 3},    {Onde::Fim, -4},
    {Onde::Inicio, 5}, {Onde::Inicio, 5}, {Onde::Fim, 2147483647}, {Onde::Inicio, -2147483647 - 1},
};

TEST(ListaSEMemoria, EachInsertionSurvivesAFailedAllocation) {
  for (const bool persistente : {false, true}) {
    // Each insertion allocates exactly once, so the k-th allocation is the
    // k-th insertion; k one past the end is the run where nothing fails.
    for (std::size_t k = 1; k <= kInsercoes.size() + 1; ++k) {
      SCOPED_TRACE(testing::Message() << "allocation " << k << (persistente ? " and later" : "") << " fails");
      ListaSE lista{};
      lista.CriaLista();
      std::vector<std::int32_t> modelo;
      ArmaFalhaDeAlocacao(k, persistente);
      for (std::size_t i = 1; i <= kInsercoes.size(); ++i) {
        const auto [onde, valor] = kInsercoes[i - 1];
        const bool falha = persistente ? i >= k : i == k;
        std::int32_t r = -1;
        const std::string saida = CapturaSaida([&] { r = Insere(lista, onde, valor); });
        if (falha) {
          EXPECT_EQ(r, 0) << "insertion " << i;
          EXPECT_EQ(saida, "Erro de alocacao\n") << "insertion " << i;
        } else {
          EXPECT_EQ(r, 1) << "insertion " << i;
          EXPECT_EQ(saida, "") << "insertion " << i;
          modelo.insert(onde == Onde::Inicio ? modelo.begin() : modelo.end(), valor);
        }
        EXPECT_EQ(Valores(lista), modelo) << "after insertion " << i;
      }
      DesarmaFalhaDeAlocacao();
      lista.LiberaLista();
    }
  }
}

// A failure on an empty list must leave it empty at both ends.
TEST(ListaSEMemoria, FailureOnAnEmptyList) {
  for (const Onde onde : {Onde::Inicio, Onde::Fim}) {
    ListaSE lista{};
    ArmaFalhaDeAlocacao(1, false);
    std::int32_t r = -1;
    EXPECT_EQ(CapturaSaida([&] { r = Insere(lista, onde, 9); }), "Erro de alocacao\n");
    DesarmaFalhaDeAlocacao();
    EXPECT_EQ(r, 0);
    EXPECT_EQ(lista.inicio, nullptr);
  }
}

}  // namespace
