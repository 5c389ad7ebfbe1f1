#include <grafo/ListaSE.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Lista.h"
#include "ModeloLista.h"
#include "Saida.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Nodo, EachAccessorTouchesOnlyItsField) {
  Nodo a{}, b{}, n{};
  n.setInfo(-42);
  EXPECT_EQ(n.info, -42);
  EXPECT_EQ(n.prox, nullptr);
  EXPECT_EQ(n.prev, nullptr);
  n.setProx(&a);
  EXPECT_EQ(n.getProx(), &a);
  EXPECT_EQ(n.getPrev(), nullptr);
  n.setPrev(&b);
  EXPECT_EQ(n.getPrev(), &b);
  EXPECT_EQ(n.getProx(), &a);
  EXPECT_EQ(n.getInfo(), -42);
}

TEST(ListaSE, ZeroFilledHeaderIsEmpty) {
  ListaSE lista{};
  EXPECT_EQ(lista.inicio, nullptr);
  EXPECT_EQ(CapturaSaida([&] { lista.ImprimeLista(); }), "--- Lista Vazia\n");
}

using ListaSETest = ComLista;

TEST_F(ListaSETest, InsertionOrders) {
  struct Caso {
    const char* descricao;
    std::vector<std::pair<Onde, std::int32_t>> insercoes;
    std::vector<std::int32_t> esperado;
  };
  const Caso casos[] = {
      {"front reverses", {{Onde::Inicio, 1}, {Onde::Inicio, 2}, {Onde::Inicio, 3}}, {3, 2, 1}},
      {"back keeps order", {{Onde::Fim, 1}, {Onde::Fim, 2}, {Onde::Fim, 3}}, {1, 2, 3}},
      {"back into an empty list", {{Onde::Fim, 5}}, {5}},
      {"both ends mixed",
       {{Onde::Inicio, 1}, {Onde::Fim, 2}, {Onde::Inicio, 3}, {Onde::Fim, 4}},
       {3, 1, 2, 4}},
      {"extreme values",
       {{Onde::Inicio, kMin}, {Onde::Fim, kMax}, {Onde::Inicio, -1}, {Onde::Fim, 0}},
       {-1, kMin, kMax, 0}},
      {"equal values", {{Onde::Fim, 7}, {Onde::Fim, 7}, {Onde::Inicio, 7}}, {7, 7, 7}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    lista.LiberaLista();
    for (const auto& insercao : caso.insercoes) {
      EXPECT_EQ(CapturaSaida([&] { EXPECT_EQ(Insere(lista, insercao.first, insercao.second), 1); }),
                "");
    }
    EXPECT_EQ(Valores(lista), caso.esperado);
  }
}

// A removal, as a table row names it.
struct Remocao {
  bool doInicio;
  std::int32_t valor;  // for RemoveDado

  std::int32_t Aplica(ListaSE& lista) const {
    return doInicio ? lista.RemoveDoInicio() : lista.RemoveDado(valor);
  }
};
constexpr Remocao RemoveDoInicio() { return {true, 0}; }
constexpr Remocao RemoveDado(std::int32_t valor) { return {false, valor}; }

TEST_F(ListaSETest, Removals) {
  struct Caso {
    const char* descricao;
    std::vector<std::int32_t> antes;
    Remocao remocao;
    std::int32_t resultado;
    std::vector<std::int32_t> depois;
  };
  const Caso casos[] = {
      {"first of equal values only", {2, 5, 2}, RemoveDado(2), 1, {5, 2}},
      {"a middle node", {1, 2, 3}, RemoveDado(2), 1, {1, 3}},
      {"the last node", {1, 2, 3}, RemoveDado(3), 1, {1, 2}},
      {"the only node", {4}, RemoveDado(4), 1, {}},
      {"an absent value", {1}, RemoveDado(9), 0, {1}},
      {"from an empty list", {}, RemoveDado(0), 0, {}},
      {"the smallest value", {kMax, kMin}, RemoveDado(kMin), 1, {kMax}},
      {"the front", {4, 5}, RemoveDoInicio(), 1, {5}},
      {"the front of a one-node list", {4}, RemoveDoInicio(), 1, {}},
      {"the front of an empty list", {}, RemoveDoInicio(), 0, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    lista.LiberaLista();
    Preenche(caso.antes);
    std::int32_t r = -1;
    const std::string saida = CapturaSaida([&] { r = caso.remocao.Aplica(lista); });
    EXPECT_EQ(r, caso.resultado);
    EXPECT_EQ(saida, "");
    // Walking the whole list also proves the new last node ends in null:
    // a dangling prox would be a use after free.
    EXPECT_EQ(Valores(lista), caso.depois);
  }
}

TEST_F(ListaSETest, SearchReturnsTheFirstMatchOrNull) {
  EXPECT_EQ(lista.BuscaDado(4), nullptr);
  Preenche({4, 7, 4});
  EXPECT_EQ(lista.BuscaDado(4), lista.inicio);
  EXPECT_EQ(lista.BuscaDado(7), lista.inicio->prox);
  EXPECT_EQ(lista.BuscaDado(9), nullptr);
  EXPECT_EQ(Valores(lista), (std::vector<std::int32_t>{4, 7, 4}));
}

TEST_F(ListaSETest, Printing) {
  EXPECT_EQ(CapturaSaida([&] { lista.ImprimeLista(); }), "--- Lista Vazia\n");
  Preenche({3, -2, kMin, kMax});
  EXPECT_EQ(CapturaSaida([&] { lista.ImprimeLista(); }),
            "Info = 3\nInfo = -2\nInfo = -2147483648\nInfo = 2147483647\n"
            "--- fim da lista ---\n\n");
  lista.LiberaLista();
  Preenche({1});
  ASSERT_EQ(lista.RemoveDado(1), 1);
  EXPECT_EQ(CapturaSaida([&] { lista.ImprimeLista(); }), "--- Lista Vazia\n");
}

// The printout is gathered in blocks of BlocoDaImpressao bytes: lists
// whose text ends at and on either side of where a block fills, so that the
// closing line falls into the block, just fits it or must start the next,
// all print in full.
TEST_F(ListaSETest, PrintoutsThatEndAroundABlock) {
  constexpr std::size_t kBloco = ListaSE::BlocoDaImpressao;
  const std::string fim = "--- fim da lista ---\n\n";
  // A line "Info = 1\n" is 9 bytes; the first value's width shifts the
  // total by 0 to 8 bytes more.
  for (std::size_t linhas = (kBloco - 60) / 9; linhas <= (kBloco + 20) / 9; ++linhas) {
    for (std::int32_t primeiro = 1; primeiro <= 100000000; primeiro *= 10) {
      lista.LiberaLista();
      Preenche({primeiro});
      std::string esperado = "Info = " + std::to_string(primeiro) + "\n";
      for (std::size_t k = 1; k < linhas; ++k) {
        ASSERT_EQ(lista.InsereNoFim(1), 1);
        esperado += "Info = 1\n";
      }
      esperado += fim;
      SCOPED_TRACE(testing::Message() << esperado.size() << " bytes");
      const auto [texto, escrito] =
          CapturaEmMemoria([this](std::FILE* f) { return lista.ImprimeLista(f); });
      EXPECT_TRUE(escrito);
      EXPECT_EQ(texto, esperado);
    }
  }
}

TEST_F(ListaSETest, CriaListaForgetsButDoesNotFreeOldNodes) {
  Preenche({1, 2});
  Nodo* antigos = lista.inicio;
  lista.CriaLista();
  EXPECT_EQ(lista.inicio, nullptr);
  // Still ours to free: a double free here would mean CriaLista freed them.
  while (antigos != nullptr) {
    Nodo* proximo = antigos->prox;
    std::free(antigos);
    antigos = proximo;
  }
}

TEST_F(ListaSETest, LiberaListaFreesEveryNodeAndEmptiesTheList) {
  lista.LiberaLista();  // harmless on an empty list
  Preenche({1, 2, 3, 2});
  lista.LiberaLista();
  EXPECT_EQ(lista.inicio, nullptr);
  EXPECT_EQ(CapturaSaida([&] { lista.ImprimeLista(); }), "--- Lista Vazia\n");
  EXPECT_EQ(lista.InsereNoFim(8), 1);  // still usable
  EXPECT_EQ(Valores(lista), (std::vector<std::int32_t>{8}));
}

// Many random operations against a std::vector doing the same, comparing
// results and the whole list after every step.
TEST(ListaSEModelo, RandomOperationsMatchAVector) {
  std::mt19937 gerador(1222);
  std::uniform_int_distribution<int> operacao(0, 9);
  std::uniform_int_distribution<std::int32_t> pequeno(-3, 3);  // many repeats
  modelo::Par par;
  for (int passo = 0; passo < 5000; ++passo) {
    const std::int32_t v = passo % 97 == 0 ? kMin : pequeno(gerador);
    // Mostly insertions and removals; now and then the whole list goes.
    const int o = operacao(gerador);
    const auto op = o == 9 && passo % 4 == 0 ? modelo::Operacao::LiberaLista
                                             : static_cast<modelo::Operacao>(o % 5);
    ASSERT_EQ(par.Aplica(op, v), "") << "step " << passo;
  }
}

}  // namespace
