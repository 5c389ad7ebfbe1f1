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
#include "Saida.h"
#include <grafo/ListaSE.h>

namespace {

using Insercoes = std::vector<std::pair<Onde, std::int32_t>>;

// Two sequences, so that a failure on an empty list is met at both ends.
// Laid out a row a case, by hand.
// clang-format off
const Insercoes kSequencias[] = {
    {{Onde::Fim, 1}, {Onde::Inicio, 2}, {Onde::Fim, 3}, {Onde::Fim, -4},
     {Onde::Inicio, 5}, {Onde::Inicio, 5}, {Onde::Fim, 2147483647}, {Onde::Inicio, -2147483647 - 1}},
    {{Onde::Inicio, 9}, {Onde::Fim, 8}, {Onde::Inicio, 7}},
};
// clang-format on

TEST(ListaSEMemoria, EachInsertionSurvivesAFailedAllocation) {
  for (const Insercoes& insercoes : kSequencias) {
    for (const bool persistente : {false, true}) {
      // Each insertion allocates exactly once, so the k-th allocation is the
      // k-th insertion; k one past the end is the run where nothing fails.
      for (std::size_t k = 1; k <= insercoes.size() + 1; ++k) {
        SCOPED_TRACE(testing::Message() << "sequence of " << insercoes.size() << ", allocation "
                                        << k << (persistente ? " and later" : "") << " fails");
        ListaSE lista{};
        lista.CriaLista();
        std::vector<std::int32_t> modelo;
        ArmaFalhaDeAlocacao(k, persistente);
        for (std::size_t i = 1; i <= insercoes.size(); ++i) {
          const Onde onde = insercoes[i - 1].first;
          const std::int32_t valor = insercoes[i - 1].second;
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
}

// A node that the list hands out says it has no previous node, whatever
// the memory it was made from held.
TEST(ListaSEMemoria, NewNodesHaveNoPrevious) {
  for (const Onde onde : {Onde::Inicio, Onde::Fim}) {
    ListaSE lista{};
    ASSERT_EQ(Insere(lista, onde, 1), 1);
    ASSERT_EQ(Insere(lista, onde, 2), 1);
    for (const std::int32_t valor : {1, 2}) {
      const Nodo* nodo = lista.BuscaDado(valor);
      ASSERT_NE(nodo, nullptr);
      EXPECT_EQ(nodo->getPrev(), nullptr) << "value " << valor;
    }
    lista.LiberaLista();
  }
}

}  // namespace
