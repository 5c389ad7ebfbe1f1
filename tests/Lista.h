#ifndef GRAFO_TESTS_LISTA_H
#define GRAFO_TESTS_LISTA_H

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ModeloLista.h"
#include <grafo/ListaSE.h>

// The values of `lista`, front to back; fails the test on a cycle.
inline std::vector<std::int32_t> Valores(const ListaSE& lista) {
  std::vector<std::int32_t> valores;
  if (!modelo::Percorre(lista, valores)) ADD_FAILURE() << "the list runs on: a cycle?";
  return valores;
}

// Where an insertion goes.
enum class Onde { Inicio, Fim };

inline std::int32_t Insere(ListaSE& lista, Onde onde, std::int32_t valor) {
  return onde == Onde::Inicio ? lista.InsereNoInicio(valor) : lista.InsereNoFim(valor);
}

// A list that is empty at the start of each test and freed at its end, so
// that LeakSanitizer sees any node an operation forgot to free.
class ComLista : public testing::Test {
 protected:
  void SetUp() override { lista.CriaLista(); }
  void TearDown() override { lista.LiberaLista(); }

  void Preenche(const std::vector<std::int32_t>& valores) {
    for (std::int32_t v : valores) ASSERT_EQ(lista.InsereNoFim(v), 1);
  }

  ListaSE lista{};
};

#endif  // GRAFO_TESTS_LISTA_H
