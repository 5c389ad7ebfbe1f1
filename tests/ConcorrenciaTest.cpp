// Different graphs and lists used from different threads at once: each
// thread loads, edits, prints and frees its own, and everything must come
// out as if it ran alone. Under ThreadSanitizer this also shows any state
// that the objects share unseen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Lista.h"
#include "ReferenciaCarga.h"
#include <grafo/Grafo.h>
#include <grafo/ListaSE.h>

namespace {

using grafo::ResultadoCarga;

constexpr int kLinhas = 4;
constexpr int kRodadas = 30;
constexpr std::int32_t kPorLinha = 1000000;  // a value's thread: |value| / kPorLinha

// The file of thread `t`: 20 + 10t vertices, every value telling its thread
// apart, some negative and some written with a '+', which prints without it.
std::string TextoDa(int t, std::vector<std::int32_t>& valores) {
  const int n = 20 + 10 * t;
  std::string texto = std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const std::int32_t v = (t + 1) * kPorLinha + i * 1000 + j;
      valores.push_back(j % 2 == 0 ? v : -v);
      texto += (j % 14 == 4 ? "+" : "") + std::to_string(valores.back()) + " ";
    }
    texto += "\n";
  }
  return texto;
}

// What one thread does with its own graph and list; returns the printout it
// expects of its graph over all its rounds.
std::string Trabalha(int t) {
  std::vector<std::int32_t> valores;
  const std::string texto = TextoDa(t, valores);
  const auto n = static_cast<std::int32_t>(20 + 10 * t);
  auto g = std::make_unique<Grafo>();
  std::string esperado;
  for (int rodada = 0; rodada < kRodadas; ++rodada) {
    EXPECT_EQ(referencia::Carrega(*g, texto).resultado, ResultadoCarga::Carregado);
    std::vector<std::int32_t> lidos;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      lidos.insert(lidos.end(), g->matrizAdj[i].begin(), g->matrizAdj[i].begin() + n);
    }
    EXPECT_EQ(lidos, valores) << "thread " << t << ", round " << rodada;
    std::vector<std::int32_t> impressos = valores;
    if (rodada % 2 == 1) {  // an edited graph prints as it is now
      g->matrizAdj[1][1] = (t + 1) * kPorLinha + 999;
      impressos[static_cast<std::size_t>(n + 1)] = g->matrizAdj[1][1];
    }
    g->ImprimeMatrizAdjacencias();
    g->SalvaMatrizINC("GrafoADJ.txt");
    esperado += referencia::ImpressaoEsperada(impressos, n);

    ListaSE lista{};
    lista.CriaLista();
    std::vector<std::int32_t> modelo;
    for (std::int32_t v = 0; v < 50; ++v) {
      EXPECT_EQ(Insere(lista, v % 3 == 0 ? Onde::Inicio : Onde::Fim, t * 100 + v), 1);
      modelo.insert(v % 3 == 0 ? modelo.begin() : modelo.end(), t * 100 + v);
    }
    EXPECT_EQ(lista.RemoveDado(t * 100 + 7), 1);
    modelo.erase(std::find(modelo.begin(), modelo.end(), t * 100 + 7));
    EXPECT_EQ(Valores(lista), modelo);
    lista.LiberaLista();
  }
  return esperado;
}

TEST(Concorrencia, GraphsAndListsInDifferentThreads) {
  std::vector<std::string> esperados(kLinhas);
  testing::internal::CaptureStdout();
  {
    std::vector<std::thread> linhas;
    for (int t = 0; t < kLinhas; ++t)
      linhas.emplace_back(
          [&esperados, t] { esperados[static_cast<std::size_t>(t)] = Trabalha(t); });
    for (std::thread& linha : linhas) linha.join();
  }
  std::fflush(stdout);
  std::istringstream saida(testing::internal::GetCapturedStdout());

  // Rows come out whole, each thread's in its own order; the incidence
  // printouts are the empty lines.
  std::vector<std::string> obtidos(kLinhas);
  std::size_t vazias = 0;
  for (std::string linha; std::getline(saida, linha);) {
    if (linha.empty()) {
      ++vazias;
      continue;
    }
    const long t = std::labs(std::strtol(linha.c_str(), nullptr, 10)) / kPorLinha - 1;
    ASSERT_GE(t, 0) << linha;
    ASSERT_LT(t, kLinhas) << linha;
    obtidos[static_cast<std::size_t>(t)] += linha + "\n";
  }
  std::size_t vaziasEsperadas = 0;
  for (int t = 0; t < kLinhas; ++t) {
    EXPECT_EQ(obtidos[static_cast<std::size_t>(t)], esperados[static_cast<std::size_t>(t)])
        << "thread " << t;
    vaziasEsperadas += static_cast<std::size_t>(kRodadas * (20 + 10 * t));
  }
  EXPECT_EQ(vazias, vaziasEsperadas);
}

}  // namespace
