#include "Grafo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "Saida.h"
#include "Temporario.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A heap-allocated, zero-filled graph: the record is 80 KB.
std::unique_ptr<Grafo> GrafoVazio() { return std::make_unique<Grafo>(); }

std::unique_ptr<Grafo> GrafoCom(const std::vector<std::vector<std::int32_t>>& linhas) {
  auto g = GrafoVazio();
  g->nVertices = static_cast<std::int32_t>(linhas.size());
  for (std::size_t i = 0; i < linhas.size(); ++i)
    for (std::size_t j = 0; j < linhas[i].size(); ++j) g->matrizAdj[i][j] = linhas[i][j];
  return g;
}

std::string Repete(const std::string& texto, std::size_t vezes) {
  std::string s;
  for (std::size_t i = 0; i < vezes; ++i) s += texto;
  return s;
}

std::string Adjacencias(const Grafo& g) {
  return CapturaSaida([&] { g.ImprimeMatrizAdjacencias(); });
}

std::string Incidencias(Grafo& g) {
  return CapturaSaida([&] { g.SalvaMatrizINC("GrafoADJ.txt"); });
}

TEST(GrafoRegistro, ZeroFilledRecordIsAPlainEmptyGraph) {
  static_assert(std::is_trivial_v<Grafo>, "a global Grafo must need no constructor");
  static_assert(std::is_standard_layout_v<Grafo>);
  // The fields in their order: the two matrices, then the two counts.
  static_assert(offsetof(Grafo, matrizAdj) == 0);
  static_assert(offsetof(Grafo, matrizInc) == 100 * 100 * 4);
  static_assert(offsetof(Grafo, nVertices) == 2 * 100 * 100 * 4);
  static_assert(offsetof(Grafo, nArestas) == offsetof(Grafo, nVertices) + 4);
  auto g = GrafoVazio();
  EXPECT_EQ(g->getNVertices(), 0);
  EXPECT_EQ(g->getNArestas(), 0);
  EXPECT_EQ(Adjacencias(*g), "");
  EXPECT_EQ(Incidencias(*g), "");
}

TEST(ImprimeMatrizAdjacencias, PrintsEveryValueWithACommaAndOneLinePerRow) {
  auto g = GrafoCom({{0, 1, 1}, {1, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(Adjacencias(*g), "0,1,1,\n1,0,0,\n1,0,0,\n");
  EXPECT_EQ(Incidencias(*g), "\n\n\n");
}

TEST(ImprimeMatrizAdjacencias, WritesPlainDecimal) {
  auto g = GrafoCom({{-5, 0, 7}, {kMin, kMax, 10}, {-1, 100, 0}});
  EXPECT_EQ(Adjacencias(*g), "-5,0,7,\n-2147483648,2147483647,10,\n-1,100,0,\n");
}

TEST(ImprimeMatrizAdjacencias, ShowsOnlyTheTopLeftBlock) {
  auto g = GrafoVazio();
  for (auto& linha : g->matrizAdj) linha.fill(9);
  g->nVertices = 2;
  g->matrizAdj[0][0] = 1;
  EXPECT_EQ(Adjacencias(*g), "1,9,\n9,9,\n");
}

TEST(ImprimeMatrizAdjacencias, FullRowsOfTheWidestValueFit) {
  auto g = GrafoVazio();
  for (auto& linha : g->matrizAdj) linha.fill(kMin);
  g->nVertices = Grafo::MaxVertices;
  EXPECT_EQ(Adjacencias(*g), Repete(Repete("-2147483648,", 100) + "\n", 100));
}

// Counts that no load can produce but a user can store in the public fields.
TEST(Impressao, CountsOutsideTheMatricesAreClamped) {
  struct Caso {
    std::int32_t vertices, arestas;
    std::size_t linhas, colunasInc;  // what gets printed
  };
  const Caso casos[] = {
      {0, 5, 0, 0},        // no vertices: nothing, whatever the edges
      {-3, 2, 0, 0},       // negative count prints nothing
      {kMin, kMin, 0, 0},  // most negative counts
      {2, -1, 2, 0},       // negative edge count: empty lines
      {101, 0, 100, 0},    // one past capacity
      {kMax, kMax, 100, 100},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.vertices << " vertices, " << c.arestas << " edges");
    auto g = GrafoVazio();
    g->nVertices = c.vertices;
    g->nArestas = c.arestas;
    EXPECT_EQ(Adjacencias(*g), Repete(Repete("0,", c.linhas) + "\n", c.linhas));
    EXPECT_EQ(Incidencias(*g), Repete(Repete("0 ", c.colunasInc) + "\n", c.linhas));
  }
}

TEST(SalvaMatrizINC, PrintsEachValueFollowedByASpace) {
  auto g = GrafoCom({{0, 0}, {0, 0}});
  g->nArestas = 2;
  g->matrizInc[0][0] = 1;
  g->matrizInc[0][1] = -1;
  g->matrizInc[1][1] = 1;
  g->matrizInc[0][2] = 7;  // outside the 2 x 2 block
  EXPECT_EQ(Incidencias(*g), "1 -1 \n0 1 \n");
}

// What CarregaMatrizADJ should make of a whole input.
struct CasoCarga {
  const char* descricao;
  std::string entrada;
  ResultadoCarga resultado;
  std::vector<std::vector<std::int32_t>> matriz;  // when loaded
};

using namespace std::string_literals;
const CasoCarga kCasosCarga[] = {
    {"the example", "3\n0 1 1\n1 0 0\n1 0 0\n", ResultadoCarga::Carregado,
     {{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}},
    {"lines mean nothing", "3 0 1 1 1 0 0\n1\n0\n0", ResultadoCarga::Carregado,
     {{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}},
    {"empty input is an empty graph", "", ResultadoCarga::Carregado, {}},
    {"whitespace only is an empty graph", " \t\r\n\v\f", ResultadoCarga::Carregado, {}},
    {"count 0", "0", ResultadoCarga::Carregado, {}},
    {"count 0 ignores what follows", "0 x y", ResultadoCarga::Carregado, {}},
    {"signs, zeros, limits", "2 -5 +007 -0 2147483647", ResultadoCarga::Carregado,
     {{-5, 7}, {0, kMax}}},
    {"numbers glued together", "2 1-1+2-2147483648", ResultadoCarga::Carregado,
     {{1, -1}, {2, kMin}}},
    {"CRLF lines", "2\r\n1 0\r\n0 1\r\n", ResultadoCarga::Carregado, {{1, 0}, {0, 1}}},
    {"anything after the last entry", "1 4 abc\0\xff 99999999999"s, ResultadoCarga::Carregado,
     {{4}}},
    {"a decimal point ends the last entry", "1 1.5", ResultadoCarga::Carregado, {{1}}},
    {"count not a number", "x 1", ResultadoCarga::ContagemInvalida, {}},
    {"count is a comma", ",", ResultadoCarga::ContagemInvalida, {}},
    {"count behind a UTF-8 byte-order mark", "\xEF\xBB\xBF" "1 1", ResultadoCarga::ContagemInvalida, {}},
    {"count is a NUL byte", "\0 1"s, ResultadoCarga::ContagemInvalida, {}},
    {"count is a lone sign", "-", ResultadoCarga::ContagemInvalida, {}},
    {"count negative", "-1 5", ResultadoCarga::ContagemInvalida, {}},
    {"count one past capacity", "101", ResultadoCarga::ContagemInvalida, {}},
    {"count past 32 bits", "4294967296", ResultadoCarga::ContagemInvalida, {}},
    {"count below 32 bits", "-99999999999", ResultadoCarga::ContagemInvalida, {}},
    {"too few entries", "2 0 1 1", ResultadoCarga::EntradaInvalida, {}},
    {"entries written with commas", "2\n0,1\n1,0\n", ResultadoCarga::EntradaInvalida, {}},
    {"entry is a letter", "1 a", ResultadoCarga::EntradaInvalida, {}},
    {"entry is a lone sign", "1 +", ResultadoCarga::EntradaInvalida, {}},
    {"entry past 32 bits", "1 2147483648", ResultadoCarga::EntradaInvalida, {}},
    {"entry below 32 bits", "1 -2147483649", ResultadoCarga::EntradaInvalida, {}},
};

TEST(CarregaMatrizADJ, TableOfInputs) {
  for (const CasoCarga& caso : kCasosCarga) {
    SCOPED_TRACE(caso.descricao);
    // A graph that already holds something shows what a load writes.
    auto g = GrafoVazio();
    g->nVertices = 1;
    for (auto& linha : g->matrizAdj) linha.fill(-7);
    for (auto& linha : g->matrizInc) linha.fill(3);
    const auto antes = std::make_unique<Grafo>(*g);

    std::istringstream entrada(caso.entrada);
    ASSERT_EQ(g->CarregaMatrizADJ(entrada), caso.resultado);

    auto esperado = std::make_unique<Grafo>(*antes);
    if (caso.resultado == ResultadoCarga::Carregado) {
      esperado->nVertices = static_cast<std::int32_t>(caso.matriz.size());
      for (std::size_t i = 0; i < caso.matriz.size(); ++i)
        for (std::size_t j = 0; j < caso.matriz.size(); ++j)
          esperado->matrizAdj[i][j] = caso.matriz[i][j];
    }
    // Failures leave the graph as it was; loads touch only the count and
    // the top-left block.
    EXPECT_EQ(std::memcmp(g.get(), esperado.get(), sizeof(Grafo)), 0);
    EXPECT_EQ(g->getNVertices(), esperado->nVertices);
  }
}

TEST(CarregaMatrizADJ, LoadsAtCapacity) {
  std::string texto = "100\n";
  for (int k = 0; k < 100 * 100; ++k) texto += std::to_string(k - 5000) + (k % 100 == 99 ? "\n" : " ");
  std::istringstream entrada(texto);
  auto g = GrafoVazio();
  ASSERT_EQ(g->CarregaMatrizADJ(entrada), ResultadoCarga::Carregado);
  EXPECT_EQ(g->nVertices, 100);
  for (int k = 0; k < 100 * 100; ++k) ASSERT_EQ(g->matrizAdj[k / 100][k % 100], k - 5000) << k;
}

TEST(CarregaMatrizADJ, StopsReadingAfterTheLastEntry) {
  std::istringstream entrada("2 1 2 3 4 rest of the file");
  auto g = GrafoVazio();
  ASSERT_EQ(g->CarregaMatrizADJ(entrada), ResultadoCarga::Carregado);
  std::string resto(std::istreambuf_iterator<char>(entrada.rdbuf()), {});
  EXPECT_EQ(resto, " rest of the file");
}

TEST(CarregaMatrizADJ, MissingCountEmptiesAGraphThatHeldOne) {
  auto g = GrafoCom({{1, 2}, {3, 4}});
  std::istringstream entrada("  \n");
  ASSERT_EQ(g->CarregaMatrizADJ(entrada), ResultadoCarga::Carregado);
  EXPECT_EQ(g->nVertices, 0);
}

// The three placeholders must leave both the graph and the named file alone.
TEST(Grafo, PlaceholdersTouchNeitherGraphNorFile) {
  const DiretorioTemporario temporario;
  const auto& dir = temporario.caminho();
  const auto existente = (dir / "GrafoADJ.txt").string();
  const auto ausente = (dir / "novo.txt").string();
  { std::ofstream(existente) << "1 5\n"; }

  auto g = GrafoCom({{5}});
  const auto antes = std::make_unique<Grafo>(*g);
  const std::string saida = CapturaSaida([&] {
    for (const auto& nome : {existente, ausente}) {
      g->LeMatrizINC(nome);
      g->SalvaMatrizADJ(nome);
    }
    g->ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias();
  });
  EXPECT_EQ(saida, "");
  EXPECT_EQ(std::memcmp(g.get(), antes.get(), sizeof(Grafo)), 0);
  EXPECT_EQ(LeArquivo(existente), "1 5\n");
  EXPECT_FALSE(std::filesystem::exists(ausente));
}

}  // namespace
