#include <grafo/Grafo.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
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
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ReferenciaCarga.h"
#include "Saida.h"
#include "Sinais.h"
#include "Temporario.h"

namespace {

using grafo::Leitor;
using grafo::ResultadoCarga;

using namespace std::string_literals;
using Linhas = std::vector<std::vector<std::int32_t>>;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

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
TEST(ImprimeMatriz, TableOfGraphs) {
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

TEST(ImprimeMatriz, FullRowsOfTheWidestValueFit) {
  auto g = std::make_unique<Grafo>();
  for (auto& linha : g->matrizAdj) linha.fill(kMin);
  g->nVertices = Grafo::MaxVertices;
  EXPECT_EQ(Adjacencias(*g), Repete(Repete("-2147483648,", 100) + "\n", 100));
}

// Rows of lone digits print sixteen values at a time: a full graph whose
// row i holds a value that is not a lone digit at column i, so that the
// hand-over to the value-at-a-time code falls at every position.
TEST(ImprimeMatriz, RowsOfLoneDigitsBrokenAtEveryColumn) {
  for (const std::int32_t intruso : {10, -1, kMax, kMin, -10}) {
    SCOPED_TRACE(intruso);
    auto g = std::make_unique<Grafo>();
    g->nVertices = Grafo::MaxVertices;
    std::vector<std::int32_t> valores;
    for (std::size_t i = 0; i < 100; ++i) {
      for (std::size_t j = 0; j < 100; ++j) {
        g->matrizAdj[i][j] = i == j ? intruso : static_cast<std::int32_t>((i * 3 + j) % 10);
        valores.push_back(g->matrizAdj[i][j]);
      }
    }
    EXPECT_EQ(Adjacencias(*g), referencia::ImpressaoEsperada(valores, 100));
  }
}

// A graph is its public fields and nothing else: however it was made, it
// prints what they hold. Each case makes a graph in `memoria`, room for one
// Grafo that holds whatever was there before (malloc's bytes, which memcheck
// sees as uninitialised, or an earlier graph's), and prints it. CI runs this
// under valgrind, which reports any read of a byte that no case set.
TEST(Construcao, EveryWayOfMakingAGraphPrintsItsFields) {
  using Constroi = std::function<const Grafo&(void* memoria)>;
  struct Caso {
    const char* descricao;
    Constroi constroi;
    std::string impressao;
  };
  const std::string k3x3 = "3\n1 2 3\n4 5 6\n7 8 9\n";
  const std::string kImpressao3x3 = "1,2,3,\n4,5,6,\n7,8,9,\n";
  // Default-initialised, so holding what the memory held, then filled by hand.
  const auto aMao = [](void* memoria) -> Grafo& {
    auto* g = new (memoria) Grafo;  // NOLINT(cppcoreguidelines-owning-memory)
    g->nVertices = 2;
    g->matrizAdj[0][0] = 0;
    g->matrizAdj[0][1] = -1;
    g->matrizAdj[1][0] = 2147483647;
    g->matrizAdj[1][1] = 10;
    return *g;
  };
  // Value-initialised, then loaded from `texto`.
  const auto carregado = [](void* memoria, const std::string& texto) -> Grafo& {
    auto* g = new (memoria) Grafo{};  // NOLINT(cppcoreguidelines-owning-memory)
    EXPECT_EQ(Carrega(*g, texto), ResultadoCarga::Carregado);
    return *g;
  };
  const Caso casos[] = {
      {"zero-filled static storage",
       [](void*) -> const Grafo& {
         static Grafo global;
         return global;
       },
       ""},
      {"value-initialised", [](void* m) -> const Grafo& { return *new (m) Grafo{}; }, ""},
      {"default-initialised and filled by hand", aMao, "0,-1,\n2147483647,10,\n"},
      {"filled by hand over a graph that was loaded and printed",
       [&](void* m) -> const Grafo& {
         EXPECT_EQ(Adjacencias(carregado(m, k3x3)), kImpressao3x3);
         return aMao(m);
       },
       "0,-1,\n2147483647,10,\n"},
      {"a copy of a loaded graph",
       [&](void* m) -> const Grafo& {
         Grafo original{};
         EXPECT_EQ(Carrega(original, k3x3), ResultadoCarga::Carregado);
         return *new (m) Grafo(original);
       },
       kImpressao3x3},
      {"loaded, then edited",
       [&](void* m) -> const Grafo& {
         Grafo& g = carregado(m, k3x3);
         g.matrizAdj[1][2] = -6;
         return g;
       },
       "1,2,3,\n4,5,-6,\n7,8,9,\n"},
      {"loaded, then cut to fewer vertices",
       [&](void* m) -> const Grafo& {
         Grafo& g = carregado(m, k3x3);
         g.nVertices = 1;
         return g;
       },
       "1,\n"},
      {"loaded, then a failed load",
       [&](void* m) -> const Grafo& {
         Grafo& g = carregado(m, k3x3);
         EXPECT_EQ(Carrega(g, "3 +1 2 x"), ResultadoCarga::EntradaInvalida);
         return g;
       },
       kImpressao3x3},
      {"entries not in plain form",
       [&](void* m) -> const Grafo& { return carregado(m, "2 +1 02\n-0 -007"); }, "1,2,\n0,-7,\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    void* memoria = std::malloc(sizeof(Grafo));
    ASSERT_NE(memoria, nullptr);
    EXPECT_EQ(Adjacencias(caso.constroi(memoria)), caso.impressao);
    std::free(memoria);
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
    for (const auto& [nome, implementacao] : referencia::Leitores()) {
      SCOPED_TRACE(testing::Message() << caso.descricao << ", " << nome);
      auto g = referencia::GrafoPreenchido();
      g->nVertices = 1;
      const auto antes = std::make_unique<Grafo>(*g);

      ASSERT_EQ(referencia::Carrega(*g, caso.entrada, Leitor::Capacidade, implementacao).resultado,
                caso.resultado);

      // Failures leave the graph as it was; loads touch only the count and
      // the top-left block.
      auto esperado = std::make_unique<Grafo>(*antes);
      if (caso.resultado == ResultadoCarga::Carregado) {
        esperado->nVertices = static_cast<std::int32_t>(caso.matriz.size());
        Coloca(esperado->matrizAdj, caso.matriz);
      }
      EXPECT_EQ(referencia::Diferenca(*g, *esperado), "");
      EXPECT_EQ(g->getNVertices(), esperado->nVertices);
    }
  }
}

// A stream without a descriptor that gives `fonte->texto` and then fails
// with EIO, like a file on a failing disk; with `fonte->interrompida`, its
// first read is interrupted by a signal (EINTR) and its end is a plain end.
struct FonteDeTeste {
  std::string texto;
  bool interrompida;
};

std::FILE* Abre(FonteDeTeste& fonte) {
  static const cookie_io_functions_t funcoes = {
      [](void* c, char* destino, std::size_t n) -> ssize_t {
        auto* f = static_cast<FonteDeTeste*>(c);
        if (f->interrompida) {
          f->interrompida = false;
          errno = EINTR;
          return -1;
        }
        if (f->texto.empty()) {
          errno = EIO;
          return -1;
        }
        const std::size_t k = std::min(n, f->texto.size());
        std::memcpy(destino, f->texto.data(), k);
        f->texto.erase(0, k);
        return static_cast<ssize_t>(k);
      },
      nullptr, nullptr, nullptr};
  return fopencookie(&fonte, "r", funcoes);
}

// A source that fails is never mistaken for one that ended: unless all the
// entries came before the error, the load fails and the graph is left as it
// was. One whose read is interrupted is read again, with or without a
// descriptor to wait on.
TEST(CarregaMatrizADJ, FailingSources) {
  struct Caso {
    const char* descricao;
    std::string texto;  // what the stream gives before failing
    bool jaFalhou;      // the stream's error flag is set before the load
    bool interrompida;  // the first read is interrupted
    ResultadoCarga resultado;
  };
  const Caso casos[] = {
      {"a stream that failed before the load", "1 5", true, false, ResultadoCarga::ErroDeLeitura},
      {"a read error before anything", "", false, false, ResultadoCarga::ErroDeLeitura},
      {"a read error after the count", "2 ", false, false, ResultadoCarga::ErroDeLeitura},
      // The last number might go on: its end was never seen.
      {"a read error right after the last digit", "2 1 2 3 4", false, false,
       ResultadoCarga::ErroDeLeitura},
      // Everything needed came before the error.
      {"a read error after the last entry", "2 1 2 3 4\n", false, false, ResultadoCarga::Carregado},
      {"an interrupted read", "2 1 2 3 4\n", false, true, ResultadoCarga::Carregado},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    FonteDeTeste fonte{caso.texto, caso.interrompida};
    std::FILE* arquivo = caso.jaFalhou ? FluxoDeTexto(fonte.texto) : Abre(fonte);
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
        EXPECT_EQ(referencia::Diferenca(*g, *antes), "");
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

// The load from a file name returns its outcome, with errno saying why it
// failed, and leaves the graph as it was unless it loaded.
TEST(CarregaMatrizADJ, FromAFileName) {
  const DiretorioTemporario temporario;
  const auto& dir = temporario.caminho();
  { std::ofstream(dir / "bom.txt") << "2 1 2 3 4"; }
  { std::ofstream(dir / "ruim.txt") << "2 1 2 3 x"; }
  struct Caso {
    const char* descricao;
    std::string nome;
    ResultadoCarga resultado;
    int erro;  // errno afterwards, for the failures that have one
    // Standard input closed, so that the file opens as descriptor 0, with
    // errno left at EINTR by some earlier call: one open, and the
    // descriptor closed after.
    bool semEntrada = false;
  };
  const Caso casos[] = {
      {"a good file", (dir / "bom.txt").string(), ResultadoCarga::Carregado, 0},
      {"a bad entry", (dir / "ruim.txt").string(), ResultadoCarga::EntradaInvalida, 0},
      {"no such file", (dir / "nada.txt").string(), ResultadoCarga::FalhaNaAbertura, ENOENT},
      {"a directory", dir.string(), ResultadoCarga::ErroDeLeitura, EISDIR},
      {"a good file as descriptor 0", (dir / "bom.txt").string(), ResultadoCarga::Carregado, 0,
       true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    auto g = referencia::GrafoPreenchido();
    const auto antes = std::make_unique<Grafo>(*g);
    const int entrada = caso.semEntrada ? dup(0) : -1;
    if (caso.semEntrada) close(0);
    errno = caso.semEntrada ? EINTR : 0;
    EXPECT_EQ(g->CarregaMatrizADJ(caso.nome), caso.resultado);
    if (caso.semEntrada) {
      EXPECT_EQ(fcntl(0, F_GETFD), -1) << "the file was left open";
      dup2(entrada, 0);
      close(entrada);
    }
    if (caso.erro != 0) {
      EXPECT_EQ(errno, caso.erro);
    }
    if (caso.resultado == ResultadoCarga::Carregado) {
      EXPECT_EQ(Adjacencias(*g), "1,2,\n3,4,\n");
    } else {
      EXPECT_EQ(referencia::Diferenca(*g, *antes), "");
    }
  }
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

// Opening a FIFO waits for its writer; signals that interrupt the wait
// (a handler installed without SA_RESTART) do not make it a failure.
TEST(CarregaMatrizADJ, AFifoWhoseWriterComesLate) {
  using namespace std::chrono_literals;
  const DiretorioTemporario temporario;
  const std::string fifo = (temporario.caminho() / "GrafoADJ.txt").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread escritor = SemAlarmes([&fifo] {
    std::this_thread::sleep_for(100ms);
    // Without blocking, so that a reader that gave up leaves no writer
    // waiting: ENXIO while there is no reader, for at most two seconds.
    int arquivo = -1;
    for (int vez = 0; vez < 200 && arquivo < 0; ++vez) {
      arquivo = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (arquivo < 0) std::this_thread::sleep_for(10ms);
    }
    if (arquivo < 0) return;
    const std::string texto = "2 1 2 3 4\n";
    EXPECT_EQ(write(arquivo, texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
    close(arquivo);
  });
  auto g = std::make_unique<Grafo>();
  {
    const AlarmesSemReinicio alarmes(5000);
    EXPECT_EQ(g->CarregaMatrizADJ(fifo), ResultadoCarga::Carregado);
    EXPECT_GT(alarmes.recebidos(), 0) << "no signal came";
  }
  escritor.join();
  EXPECT_EQ(Adjacencias(*g), "1,2,\n3,4,\n");
}

// A session leader without a terminal that loads from a terminal does not
// gain it as its controlling terminal, whose hangup would kill it.
TEST(CarregaMatrizADJ, ATerminalNeverBecomesTheControllingOne) {
  const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(mestre, 0);
  ASSERT_EQ(grantpt(mestre), 0);
  ASSERT_EQ(unlockpt(mestre), 0);
  const std::string escravo = ptsname(mestre);
  const std::string teclas = "1 5\n";
  ASSERT_EQ(write(mestre, teclas.data(), teclas.size()), static_cast<ssize_t>(teclas.size()));
  const pid_t filho = fork();
  if (filho == 0) {
    if (setsid() < 0) _exit(10);
    Grafo g{};
    if (g.CarregaMatrizADJ(escravo) != ResultadoCarga::Carregado) _exit(11);
    // With no controlling terminal, /dev/tty does not open.
    _exit(open("/dev/tty", O_RDWR) < 0 && errno == ENXIO ? 0 : 12);
  }
  ASSERT_GT(filho, 0);
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  close(mestre);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "10: setsid, 11: the load, 12: a controlling terminal";
}

// A library user's LeMatrizADJ that fails ends the process and reports a
// lost message with the reason of the write that lost it, never whatever
// errno held before: when stdout had failed already, no reason is known.
TEST(LeMatrizADJ, ALostMessageIsReportedWithItsOwnReason) {
  struct Caso {
    const char* descricao;
    bool falhouAntes;   // stdout's indicator set by an earlier write
    const char* linha;  // on stderr
  };
  const Caso casos[] = {
      {"stdout on a full device", false, "^Problemas na escrita: No space left on device\n$"},
      {"stdout had failed already", true, "^Problemas na escrita!\n$"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    EXPECT_EXIT(
        {
          if (std::freopen("/dev/full", "w", stdout) == nullptr) std::abort();
          if (caso.falhouAntes) {
            std::fputs("antes", stdout);
            std::fflush(stdout);
          }
          errno = ENOENT;  // as an unrelated failed call leaves it
          Grafo g{};
          g.LeMatrizADJ("/nonexistent/GrafoADJ.txt");
        },
        testing::ExitedWithCode(EXIT_FAILURE), caso.linha);
  }
}

// Every result has a text of its own, and a value outside them one too.
TEST(Descricao, EveryResultHasItsOwnText) {
  const ResultadoCarga resultados[] = {
      ResultadoCarga::Carregado,       ResultadoCarga::ContagemInvalida,
      ResultadoCarga::EntradaInvalida, ResultadoCarga::ErroDeLeitura,
      ResultadoCarga::FalhaNaAbertura, ResultadoCarga::SemMemoria,
  };
  std::set<std::string> textos;
  for (const ResultadoCarga r : resultados) textos.insert(grafo::Descricao(r));
  EXPECT_EQ(textos.size(), std::size(resultados));
  EXPECT_EQ(textos.count(""), 0U);
  EXPECT_STREQ(grafo::Descricao(ResultadoCarga::FalhaNaAbertura), "the file would not open");
  EXPECT_STREQ(grafo::Descricao(static_cast<ResultadoCarga>(99)), "unknown result");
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
  EXPECT_EQ(referencia::Diferenca(*g, *antes), "");
  EXPECT_EQ(LeArquivo(existente), "1 5\n");
  EXPECT_FALSE(std::filesystem::exists(ausente));
}

}  // namespace
