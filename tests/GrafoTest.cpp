#include <grafo/Grafo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ReferenciaCarga.h"
#include "Saida.h"
#include "Temporario.h"

namespace {

using grafo::Leitor;
using grafo::ResultadoCarga;

using namespace std::string_literals;
using Linhas = std::vector<std::vector<std::int32_t>>;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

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

// Each graph keeps the printout of the rows it loaded, and prints a row from
// there only while the row still holds the values it was loaded with. Each
// case loads `texto` into a graph, takes `passos` (given that graph and a
// second one), and prints the graph they return.
TEST(Impressao, TheMemoOfALoadNeverPrintsStaleRows) {
  using Passos = std::function<const Grafo&(Grafo & g, Grafo & outro)>;
  struct Caso {
    const char* descricao;
    std::string texto;
    Passos passos;
    std::string impressao;
  };
  const std::string k3x3 = "3\n1 2 3\n4 5 6\n7 8 9\n";
  const std::string kImpressao3x3 = "1,2,3,\n4,5,6,\n7,8,9,\n";
  const Passos nada = [](Grafo& g, Grafo&) -> const Grafo& { return g; };
  const Caso casos[] = {
      {"as loaded", k3x3, nada, kImpressao3x3},
      {"cut to fewer vertices", "2\n10 -20\n30 40\n",
       [](Grafo& g, Grafo&) -> const Grafo& {
         g.nVertices = 1;
         return g;
       },
       "10,\n"},
      {"grown past the rows loaded", "1 5",
       [](Grafo& g, Grafo&) -> const Grafo& {
         g.nVertices = 2;
         return g;
       },
       "5,0,\n0,0,\n"},
      {"an edited entry", k3x3,
       [](Grafo& g, Grafo&) -> const Grafo& {
         g.matrizAdj[1][2] = -6;
         return g;
       },
       "1,2,3,\n4,5,-6,\n7,8,9,\n"},
      {"an entry edited and put back", k3x3,
       [](Grafo& g, Grafo&) -> const Grafo& {
         g.matrizAdj[0][0] = 0;
         g.matrizAdj[0][0] = 1;
         return g;
       },
       kImpressao3x3},
      {"another graph loaded since", k3x3,
       [](Grafo& g, Grafo& outro) -> const Grafo& {
         EXPECT_EQ(Carrega(outro, "3 9 8 7 6 5 4 3 2 1"), ResultadoCarga::Carregado);
         return g;
       },
       kImpressao3x3},
      {"a failed load into another graph", k3x3,
       [](Grafo& g, Grafo& outro) -> const Grafo& {
         EXPECT_EQ(Carrega(outro, "2 1 2 x"), ResultadoCarga::EntradaInvalida);
         return g;
       },
       kImpressao3x3},
      {"a failed load into the same graph", k3x3,
       [](Grafo& g, Grafo&) -> const Grafo& {
         EXPECT_EQ(Carrega(g, "2 1 2 x"), ResultadoCarga::EntradaInvalida);
         return g;
       },
       kImpressao3x3},
      {"a failed load that read a whole row", k3x3,
       [](Grafo& g, Grafo&) -> const Grafo& {
         EXPECT_EQ(Carrega(g, "3 1 2 4 x"), ResultadoCarga::EntradaInvalida);
         return g;
       },
       kImpressao3x3},
      // "+1" is not copied, so "2," lands where "1," stood, in a row that still
      // holds the values 1 2 3.
      {"a failed load that rewrote a row's text", k3x3,
       [](Grafo& g, Grafo&) -> const Grafo& {
         EXPECT_EQ(Carrega(g, "3 +1 2 x"), ResultadoCarga::EntradaInvalida);
         return g;
       },
       kImpressao3x3},
      {"a copy", k3x3, [](Grafo& g, Grafo& outro) -> const Grafo& { return outro = g; },
       kImpressao3x3},
      {"a copy, edited", k3x3,
       [](Grafo& g, Grafo& outro) -> const Grafo& {
         outro = g;
         outro.matrizAdj[2][0] = 70;
         return outro;
       },
       "1,2,3,\n4,5,6,\n70,8,9,\n"},
      {"the original of an edited copy", k3x3,
       [](Grafo& g, Grafo& outro) -> const Grafo& {
         outro = g;
         outro.matrizAdj[2][0] = 70;
         return g;
       },
       kImpressao3x3},
      {"tokens not in plain form", "2 +1 02\n-0 007", nada, "1,2,\n0,7,\n"},
      {"plain and other tokens in one row", "2 -1 +2\n0 -2147483648", nada,
       "-1,2,\n0,-2147483648,\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    auto g = std::make_unique<Grafo>();
    auto outro = std::make_unique<Grafo>();
    ASSERT_EQ(Carrega(*g, caso.texto), ResultadoCarga::Carregado);
    EXPECT_EQ(Adjacencias(caso.passos(*g, *outro)), caso.impressao);
  }
}

// What CarregaMatrizADJ makes of a whole input: the count, how many entries
// it takes, and what each failure is. How a number is read is the reader's,
// tested in LeitorTest.cpp.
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
      {"anything after the last entry", "1 4 abc\0\xff 99999999999"s, ResultadoCarga::Carregado,
       {{4}}},
      {"count not a number", "x 1", ResultadoCarga::ContagemInvalida, {}},
      {"count negative", "-1 5", ResultadoCarga::ContagemInvalida, {}},
      {"count one past capacity", "101", ResultadoCarga::ContagemInvalida, {}},
      {"count past 32 bits", "4294967296", ResultadoCarga::ContagemInvalida, {}},
      {"too few entries", "2 0 1 1", ResultadoCarga::EntradaInvalida, {}},
      {"entries written with commas", "2\n0,1\n1,0\n", ResultadoCarga::EntradaInvalida, {}},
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
    EXPECT_TRUE(referencia::MesmoConteudo(*g, *esperado));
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
        EXPECT_TRUE(referencia::MesmoConteudo(*g, *antes));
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

// A FIFO, as a terminal or a pipe would, delivers the file in pieces and
// may stay open: the load is over once the last entry and the byte after it
// have come, without waiting for the writer to close. The writer here holds
// its end open for five seconds after writing, or until the load is over.
TEST(LeMatrizADJ, TakesDataAsItComes) {
  using namespace std::chrono_literals;
  const std::vector<std::vector<std::string>> entregas = {
      {"2 1 2 3 4\n"},
      {"2 1", " 2 3", " 4 "},
      {"2 1 2 3 4", "\n"},  // only the line break tells that 4 is whole
  };
  for (const auto& pedacos : entregas) {
    SCOPED_TRACE(testing::PrintToString(pedacos));
    const DiretorioTemporario temporario;
    const std::string fifo = (temporario.caminho() / "GrafoADJ.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::promise<void> carregado;
    std::thread escritor([&fifo, &pedacos, fim = carregado.get_future()] {
      const int arquivo = open(fifo.c_str(), O_WRONLY);  // waits for the reader
      for (const std::string& pedaco : pedacos) {
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(write(arquivo, pedaco.data(), pedaco.size()),
                  static_cast<ssize_t>(pedaco.size()));
      }
      fim.wait_for(5s);
      close(arquivo);
    });
    auto g = std::make_unique<Grafo>();
    const auto inicio = std::chrono::steady_clock::now();
    g->LeMatrizADJ(fifo);
    const auto duracao = std::chrono::steady_clock::now() - inicio;
    carregado.set_value();
    escritor.join();
    EXPECT_LT(duracao, 3s);
    EXPECT_EQ(Adjacencias(*g), "1,2,\n3,4,\n");
  }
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
  EXPECT_TRUE(referencia::MesmoConteudo(*g, *antes));
  EXPECT_EQ(LeArquivo(existente), "1 5\n");
  EXPECT_FALSE(std::filesystem::exists(ausente));
}

}  // namespace
