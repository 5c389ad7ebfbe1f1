#include "Grafo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ReferenciaCarga.h"
#include "Saida.h"
#include "Temporario.h"

namespace {

using namespace std::string_literals;
using Linhas = std::vector<std::vector<std::int32_t>>;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
const std::string kMarcaDeOrdem = "\xEF\xBB\xBF";  // UTF-8's byte-order mark

std::string Repete(const std::string& texto, std::size_t vezes) {
  std::string s;
  for (std::size_t i = 0; i < vezes; ++i) s += texto;
  return s;
}

// Writes `linhas` into the top-left corner of `matriz`.
void Coloca(Grafo::Matriz& matriz, const Linhas& linhas) {
  for (std::size_t i = 0; i < linhas.size(); ++i)
    for (std::size_t j = 0; j < linhas[i].size(); ++j) matriz[i][j] = linhas[i][j];
}

std::string Adjacencias(const Grafo& g) {
  return CapturaSaida([&] { g.ImprimeMatrizAdjacencias(); });
}

std::string Incidencias(Grafo& g) {
  return CapturaSaida([&] { g.SalvaMatrizINC("GrafoADJ.txt"); });
}

// Loads `texto` into `g` through a reader with the program's buffer size.
ResultadoCarga Carrega(Grafo& g, const std::string& texto) {
  return referencia::Carrega(g, texto).resultado;
}

TEST(Grafo, ZeroFilledRecordIsAnEmptyGraph) {
  const auto g = std::make_unique<Grafo>();
  EXPECT_EQ(g->getNVertices(), 0);
  EXPECT_EQ(g->getNArestas(), 0);
  EXPECT_EQ(Adjacencias(*g), "");
  EXPECT_EQ(Incidencias(*g), "");
}

// Both printers on graphs whose matrices hold 9 outside the given corner,
// so that anything printed from outside the counted block shows.
TEST(Impressao, TableOfGraphs) {
  struct Caso {
    const char* descricao;
    Linhas adj;
    std::int32_t vertices;
    Linhas inc;
    std::int32_t arestas;
    std::string adjacencias, incidencias;
  };
  // Laid out a row a case, by hand.
  // clang-format off
  const Caso casos[] = {
      {"the example", {{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}, 3, {}, 0,
       "0,1,1,\n1,0,0,\n1,0,0,\n", "\n\n\n"},
      {"plain decimal", {{-5, 0, 7}, {kMin, kMax, 10}, {-1, 100, 0}}, 3, {}, 0,
       "-5,0,7,\n-2147483648,2147483647,10,\n-1,100,0,\n", "\n\n\n"},
      {"only the top-left block", {{1}}, 2, {}, 0, "1,9,\n9,9,\n", "\n\n"},
      {"incidence values each followed by a space", {}, 2, {{1, -1}, {0, 1}}, 2,
       "9,9,\n9,9,\n", "1 -1 \n0 1 \n"},
      {"no vertices: nothing, whatever the edges", {}, 0, {}, 5, "", ""},
      {"a negative count prints nothing", {}, -3, {}, 2, "", ""},
      {"the most negative counts", {}, kMin, {}, kMin, "", ""},
      {"a negative edge count gives empty lines", {}, 1, {}, -1, "9,\n", "\n"},
      {"counts past capacity are read as 100", {}, kMax, {}, kMax,
       Repete(Repete("9,", 100) + "\n", 100), Repete(Repete("9 ", 100) + "\n", 100)},
  };
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    auto g = std::make_unique<Grafo>();
    for (auto& linha : g->matrizAdj) linha.fill(9);
    for (auto& linha : g->matrizInc) linha.fill(9);
    Coloca(g->matrizAdj, caso.adj);
    Coloca(g->matrizInc, caso.inc);
    g->nVertices = caso.vertices;
    g->nArestas = caso.arestas;
    EXPECT_EQ(Adjacencias(*g), caso.adjacencias);
    EXPECT_EQ(Incidencias(*g), caso.incidencias);
  }
}

TEST(Impressao, FullRowsOfTheWidestValueFit) {
  auto g = std::make_unique<Grafo>();
  for (auto& linha : g->matrizAdj) linha.fill(kMin);
  g->nVertices = Grafo::MaxVertices;
  EXPECT_EQ(Adjacencias(*g), Repete(Repete("-2147483648,", 100) + "\n", 100));
}

// The loader prepares the printout as it reads; what is printed must follow
// the matrix as it is now, whatever was loaded last.
TEST(Impressao, FollowsTheMatrixAfterALoad) {
  auto g = std::make_unique<Grafo>();
  ASSERT_EQ(Carrega(*g, "2\n10 -20\n+30 40\n"), ResultadoCarga::Carregado);
  EXPECT_EQ(Adjacencias(*g), "10,-20,\n30,40,\n");

  g->matrizAdj[1][0] = 31;
  EXPECT_EQ(Adjacencias(*g), "10,-20,\n31,40,\n");

  auto outro = std::make_unique<Grafo>();
  ASSERT_EQ(Carrega(*outro, "2 55 66 77 88"), ResultadoCarga::Carregado);
  EXPECT_EQ(Adjacencias(*g), "10,-20,\n31,40,\n");
  EXPECT_EQ(Adjacencias(*outro), "55,66,\n77,88,\n");

  g->nVertices = 1;  // a smaller count than the one loaded
  EXPECT_EQ(Adjacencias(*g), "10,\n");
  // After a failed load no row counts as loaded: the graph prints as it is.
  ASSERT_EQ(Carrega(*outro, "2 1 2 3 x"), ResultadoCarga::EntradaInvalida);
  EXPECT_EQ(Adjacencias(*outro), "55,66,\n77,88,\n");
}

// What CarregaMatrizADJ makes of a whole input. The differential tests in
// LeitorTest.cpp cover the reading itself; these rows pin the outcomes.
TEST(CarregaMatrizADJ, TableOfInputs) {
  struct Caso {
    const char* descricao;
    std::string entrada;
    ResultadoCarga resultado;
    Linhas matriz;  // when loaded
  };
  // Laid out a row a case, by hand.
  // clang-format off
  const Caso casos[] = {
      {"the example", "3\n0 1 1\n1 0 0\n1 0 0\n", ResultadoCarga::Carregado,
       {{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}},
      {"lines mean nothing", "3 0 1 1 1 0 0\n1\n0\n0", ResultadoCarga::Carregado,
       {{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}},
      // The graph held one vertex: a missing count empties it.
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
      {"count behind a UTF-8 byte-order mark", kMarcaDeOrdem + "1 1", ResultadoCarga::ContagemInvalida, {}},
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
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    auto g = referencia::GrafoPreenchido();
    g->nVertices = 1;
    const auto antes = std::make_unique<Grafo>(*g);

    ASSERT_EQ(Carrega(*g, caso.entrada), caso.resultado);

    // Failures leave the graph as it was; loads touch only the count and
    // the top-left block.
    auto esperado = std::make_unique<Grafo>(*antes);
    if (caso.resultado == ResultadoCarga::Carregado) {
      esperado->nVertices = static_cast<std::int32_t>(caso.matriz.size());
      Coloca(esperado->matrizAdj, caso.matriz);
    }
    EXPECT_EQ(std::memcmp(g.get(), esperado.get(), sizeof(Grafo)), 0);
    EXPECT_EQ(g->getNVertices(), esperado->nVertices);
  }
}

// A stream that gives `texto` and then fails with EIO, like a file on a
// failing disk.
std::FILE* FalhaDepoisDe(std::string& texto) {
  static const cookie_io_functions_t funcoes = {
      [](void* c, char* destino, std::size_t n) -> ssize_t {
        auto* resto = static_cast<std::string*>(c);
        if (resto->empty()) {
          errno = EIO;
          return -1;
        }
        const std::size_t k = std::min(n, resto->size());
        std::memcpy(destino, resto->data(), k);
        resto->erase(0, k);
        return static_cast<ssize_t>(k);
      },
      nullptr, nullptr, nullptr};
  return fopencookie(&texto, "r", funcoes);
}

// A source that fails is never mistaken for one that ended: unless all the
// entries came before the error, the load fails and the graph is left as it
// was.
TEST(CarregaMatrizADJ, FailingSources) {
  struct Caso {
    const char* descricao;
    std::string texto;  // what the stream gives before failing
    bool jaFalhou;      // the stream's error flag is set before the load
    ResultadoCarga resultado;
  };
  const Caso casos[] = {
      {"a stream that failed before the load", "1 5", true, ResultadoCarga::ErroDeLeitura},
      {"a read error before anything", "", false, ResultadoCarga::ErroDeLeitura},
      {"a read error after the count", "2 ", false, ResultadoCarga::ErroDeLeitura},
      // The last number might go on: its end was never seen.
      {"a read error right after the last digit", "2 1 2 3 4", false,
       ResultadoCarga::ErroDeLeitura},
      // Everything needed came before the error.
      {"a read error after the last entry", "2 1 2 3 4\n", false, ResultadoCarga::Carregado},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    std::string texto = caso.texto;
    std::FILE* arquivo =
        caso.jaFalhou ? fmemopen(texto.data(), texto.size(), "r") : FalhaDepoisDe(texto);
    ASSERT_NE(arquivo, nullptr);
    if (caso.jaFalhou) {
      std::fputc('x', arquivo);  // writing to a read-only stream sets its error flag
      ASSERT_TRUE(std::ferror(arquivo));
    }
    for (const std::size_t tamanho : referencia::kTamanhosDeBuffer) {
      auto g = referencia::GrafoPreenchido();
      const auto antes = referencia::GrafoPreenchido();
      std::vector<char> buffer(tamanho);
      Leitor leitor(arquivo, buffer.data(), buffer.size());
      EXPECT_EQ(g->CarregaMatrizADJ(leitor), caso.resultado) << "buffer of " << tamanho;
      if (caso.resultado != ResultadoCarga::Carregado) {
        EXPECT_EQ(std::memcmp(g.get(), antes.get(), sizeof(Grafo)), 0);
      }
      if (!caso.jaFalhou) break;  // the stream is used up
    }
    std::fclose(arquivo);
  }
}

// A reader whose buffer has no room beyond its spare bytes cannot read.
TEST(CarregaMatrizADJ, ABufferTooSmallIsAReadError) {
  auto g = referencia::GrafoPreenchido();
  EXPECT_EQ(referencia::Carrega(*g, "1 5", Leitor::Folga).resultado, ResultadoCarga::ErroDeLeitura);
}

TEST(CarregaMatrizADJ, ADirectoryIsAReadError) {
  const DiretorioTemporario temporario;
  std::FILE* arquivo = std::fopen(temporario.caminho().c_str(), "r");
  ASSERT_NE(arquivo, nullptr);
  auto g = referencia::GrafoPreenchido();
  char buffer[Leitor::Folga + 1];
  Leitor leitor(arquivo, buffer, sizeof buffer);
  EXPECT_EQ(g->CarregaMatrizADJ(leitor), ResultadoCarga::ErroDeLeitura);
  std::fclose(arquivo);
}

// The three placeholders must leave both the graph and the named file alone.
TEST(Grafo, PlaceholdersTouchNeitherGraphNorFile) {
  const DiretorioTemporario temporario;
  const auto& dir = temporario.caminho();
  const auto existente = (dir / "GrafoADJ.txt").string();
  const auto ausente = (dir / "novo.txt").string();
  { std::ofstream(existente) << "1 5\n"; }

  auto g = referencia::GrafoPreenchido();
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
