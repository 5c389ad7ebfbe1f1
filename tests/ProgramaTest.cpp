// End-to-end: each case lays out a fresh working directory, runs the built
// grafo in it with no input and an empty environment, and checks, byte for
// byte, what it printed on stdout and stderr, its exit status, and that the
// directory and the input file were left exactly as they were found.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Entradas.h"
#include "Temporario.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const char* const kAbertura = "Problemas na abertura!";
const char* const kLeitura = "Problemas na leitura!";

// Where the program's standard output goes.
enum class Saida {
  Arquivo,        // a file, read back afterwards
  Cheia,          // /dev/full
  Fechada,        // no descriptor 1 at all
  SoLeitura,      // a file opened for reading only
  PipeSemLeitor,  // a pipe whose reading end is closed, SIGPIPE ignored
  Limitada,       // a file, under a file-size limit, SIGXFSZ ignored
};

struct Ambiente {
  const char* programa = GRAFO_EXE;
  Saida saida = Saida::Arquivo;
  rlim_t limiteDoArquivo = 0;          // for Saida::Limitada
  rlim_t pilha = 0;                    // a stack limit in bytes; 0 leaves it alone
  std::vector<std::string> variaveis;  // the whole environment
  bool entradaFechada = false;         // no descriptor 0, rather than /dev/null
  const char* precarga = "";           // a library to preload, if any
};

// The program with its faults armed as `variaveis` say: a copy of the
// program that has them linked in (`copia`), or, for a dynamic program, the
// program itself with the library of those faults (`biblioteca`) preloaded.
Ambiente ComFalhas(const char* copia, const char* biblioteca, std::vector<std::string> variaveis) {
  Ambiente ambiente;
  ambiente.variaveis = std::move(variaveis);
  if (*biblioteca != '\0') {
    ambiente.precarga = biblioteca;
  } else {
    ambiente.programa = copia;
  }
  return ambiente;
}

// The program whose read(2) or write(2) fails with EIO at the k-th call,
// as `variavel` (GRAFO_FALHA_READ or GRAFO_FALHA_WRITE) says.
Ambiente ComFalha(const char* variavel, int k) {
  return ComFalhas(GRAFO_FALHA_ES_EXE, GRAFO_FALHA_ES_SO,
                   {std::string(variavel) + "=" + std::to_string(k)});
}

// Standard output sent to `saida`, with `limiteDoArquivo` for Saida::Limitada.
Ambiente Com(Saida saida, rlim_t limiteDoArquivo = 0) {
  Ambiente ambiente;
  ambiente.saida = saida;
  ambiente.limiteDoArquivo = limiteDoArquivo;
  return ambiente;
}

// The words of the cross toolchain's emulator, joined by '|'; none for a
// native build.
std::vector<std::string> Emulador() {
  std::vector<std::string> palavras;
  const std::string texto = GRAFO_EMULADOR;
  for (std::size_t inicio = 0; inicio < texto.size();) {
    const std::size_t fim = std::min(texto.find('|', inicio), texto.size());
    palavras.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return palavras;
}

// The command line and the environment that start `ambiente`'s program
// with `argumentos`: through the emulator, if any, and with the preloaded
// library, if any. qemu-user is given the program's environment with -E
// and none of its own, so that a preloaded library of the target never
// reaches qemu itself.
std::pair<std::vector<std::string>, std::vector<std::string>> Linha(
    const Ambiente& ambiente, const std::vector<std::string>& argumentos) {
  std::vector<std::string> variaveis = ambiente.variaveis;
  if (*ambiente.precarga != '\0') {
    variaveis.push_back(std::string("LD_PRELOAD=") + ambiente.precarga);
    // A sanitizer's runtime would refuse to come after the preloaded
    // library.
    if (GRAFO_SANITIZADO) variaveis.emplace_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
  std::vector<std::string> linha = Emulador();
  const bool qemu =
      !linha.empty() && std::filesystem::path(linha[0]).filename().string().rfind("qemu-", 0) == 0;
  if (qemu) {
    for (const std::string& v : variaveis) linha.insert(linha.end(), {"-E", v});
    variaveis.clear();
  }
  linha.emplace_back(ambiente.programa);
  linha.insert(linha.end(), argumentos.begin(), argumentos.end());
  return {linha, variaveis};
}

struct Execucao {
  std::string saida, erros;
  int status;  // the exit status, or 128 + the signal that ended the run
};

// Runs the program in `trabalho` with `argumentos`, stdin from /dev/null,
// stdout as `ambiente` says (a file under `capturas` when it is one) and
// stderr through a pipe, read until the program ends.
Execucao Executa(const fs::path& trabalho, const fs::path& capturas,
                 const std::vector<std::string>& argumentos, const Ambiente& ambiente = {}) {
  const fs::path arquivoDeSaida = capturas / "stdout";
  auto [textos, variaveis] = Linha(ambiente, argumentos);
  std::vector<char*> argv;
  for (std::string& t : textos) argv.push_back(t.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& v : variaveis) envp.push_back(v.data());
  envp.push_back(nullptr);

  int erros[2];
  if (pipe(erros) != 0) return {"", "pipe failed", -1};
  const pid_t filho = fork();
  if (filho == 0) {
    int saida = -1;
    switch (ambiente.saida) {
      case Saida::Arquivo:
      case Saida::Limitada:
        saida = open(arquivoDeSaida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
      case Saida::Cheia:
        saida = open("/dev/full", O_WRONLY);
        break;
      case Saida::Fechada:
        break;
      case Saida::SoLeitura:
        saida = open(arquivoDeSaida.c_str(), O_RDONLY | O_CREAT, 0600);
        break;
      case Saida::PipeSemLeitor: {
        int tubo[2];
        if (pipe(tubo) != 0) _exit(126);
        close(tubo[0]);
        saida = tubo[1];
        signal(SIGPIPE, SIG_IGN);
        break;
      }
    }
    if (ambiente.saida == Saida::Limitada) {
      const rlimit limite{ambiente.limiteDoArquivo, ambiente.limiteDoArquivo};
      if (setrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(126);
      signal(SIGXFSZ, SIG_IGN);
    }
    if (ambiente.pilha != 0) {
      const rlimit limite{ambiente.pilha, ambiente.pilha};
      if (setrlimit(RLIMIT_STACK, &limite) != 0) _exit(126);
    }
    const int entrada = open("/dev/null", O_RDONLY);
    if (entrada < 0 || chdir(trabalho.c_str()) != 0 || dup2(entrada, 0) < 0 ||
        dup2(erros[1], 2) < 0) {
      _exit(126);
    }
    if (ambiente.entradaFechada) close(0);
    if (ambiente.saida == Saida::Fechada) {
      close(1);
    } else if (saida < 0 || dup2(saida, 1) < 0) {
      _exit(126);
    }
    execvpe(argv[0], argv.data(), envp.data());  // the emulator may be a bare name
    _exit(127);
  }
  close(erros[1]);
  std::string textoDeErros;
  char pedaco[4096];
  for (ssize_t n; (n = read(erros[0], pedaco, sizeof pedaco)) > 0;) {
    textoDeErros.append(pedaco, static_cast<std::size_t>(n));
  }
  close(erros[0]);
  int estado = 0;
  waitpid(filho, &estado, 0);
  const int status = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  const bool lida = ambiente.saida == Saida::Arquivo || ambiente.saida == Saida::Limitada;
  return {lida ? LeArquivo(arquivoDeSaida) : "", textoDeErros, status};
}

std::set<std::string> Conteudo(const fs::path& dir) {
  std::set<std::string> nomes;
  for (const auto& e : fs::directory_iterator(dir)) nomes.insert(e.path().filename().string());
  return nomes;
}

enum class Arquivo { Texto, Ausente, Diretorio };

struct Caso {
  const char* descricao;
  Arquivo tipo;
  std::string conteudo;  // of GrafoADJ.txt, for Arquivo::Texto
  std::string saida;
  int status;
};

// A 100 x 100 file of distinct values and what the program prints for it.
Caso CasoCapacidade() {
  Caso caso{"a full 100 x 100 matrix", Arquivo::Texto, Matriz100(Amplo), "", 0};
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) caso.saida += std::to_string(Amplo(i, j)) + ",";
    caso.saida += "\n";
  }
  caso.saida += std::string(100, '\n');
  return caso;
}

const std::string kExemplo = "3\n0 1 1\n1 0 0\n1 0 0\n";
const std::string kSaidaDoExemplo = "0,1,1,\n1,0,0,\n1,0,0,\n\n\n\n";

// How a number is read is tested at the reader, and what the load makes of
// the count and the entries at the loader; these rows are about what the
// program adds: the file, the output, the messages and the exit status.
std::vector<Caso> Casos() {
  return {
      {"the shipped example", Arquivo::Texto, kExemplo, kSaidaDoExemplo, 0},
      {"count 0", Arquivo::Texto, "0\n", "", 0},
      {"empty file", Arquivo::Texto, "", "", 0},
      CasoCapacidade(),
      // Opening problems.
      {"no file", Arquivo::Ausente, "", kAbertura, 1},
      {"a directory in its place", Arquivo::Diretorio, "", kAbertura, 1},
      // Reading problems, in the entries and in the count.
      {"too few entries", Arquivo::Texto, "2\n0 1\n1\n", kLeitura, 1},
      {"entries separated by commas", Arquivo::Texto, "2\n0,1\n1,0\n", kLeitura, 1},
      {"an entry outside 32 bits", Arquivo::Texto, "2\n0 1\n1 -2147483649\n", kLeitura, 1},
      {"negative count", Arquivo::Texto, "-1\n", kLeitura, 1},
      {"count one past capacity", Arquivo::Texto, "101\n", kLeitura, 1},
      {"count is a letter", Arquivo::Texto, "a 1", kLeitura, 1},
  };
}

// A fresh working directory holding GrafoADJ.txt as `caso` has it, and a
// place for the captures beside it.
class Cena {
 public:
  explicit Cena(const Caso& caso) : trabalho_(raiz_.caminho() / "trabalho") {
    fs::create_directory(trabalho_);
    if (caso.tipo == Arquivo::Texto) {
      std::ofstream(arquivo(), std::ios::binary) << caso.conteudo;
    } else if (caso.tipo == Arquivo::Diretorio) {
      fs::create_directory(arquivo());
    }
    antes_ = Conteudo(trabalho_);
  }

  Execucao Executa(const std::vector<std::string>& argumentos,
                   const Ambiente& ambiente = {}) const {
    return ::Executa(trabalho_, raiz_.caminho(), argumentos, ambiente);
  }

  fs::path arquivo() const { return trabalho_ / "GrafoADJ.txt"; }

  // A directory beside the working one, for the test's own files.
  const fs::path& capturas() const { return raiz_.caminho(); }

  // Nothing was created, removed or written in the working directory.
  void ConfereIntacta(const Caso& caso) const {
    EXPECT_EQ(Conteudo(trabalho_), antes_);
    if (caso.tipo == Arquivo::Texto) {
      EXPECT_EQ(LeArquivo(arquivo()), caso.conteudo);
    }
  }

 private:
  DiretorioTemporario raiz_;
  fs::path trabalho_;
  std::set<std::string> antes_;
};

TEST(Programa, TableOfInputFiles) {
  const std::vector<std::vector<std::string>> argumentos = {
      {}, {"GrafoADJ.txt"}, {"--help", "outro.txt", ""}};
  for (const Caso& caso : Casos()) {
    for (const auto& args : argumentos) {
      SCOPED_TRACE(testing::Message() << caso.descricao << ", " << args.size() << " arguments");
      const Cena cena(caso);
      const Execucao r = cena.Executa(args);
      EXPECT_EQ(r.saida, caso.saida);
      EXPECT_EQ(r.status, caso.status);
      EXPECT_EQ(r.erros, "");
      cena.ConfereIntacta(caso);
    }
  }
}

// Output that cannot be written is a failure: status 1 and one line on
// stderr that says why, for the matrices and the messages alike.
TEST(Programa, LostOutputIsAFailure) {
  const Caso exemplo{"the example", Arquivo::Texto, kExemplo, kSaidaDoExemplo, 0};
  const Caso ausente{"no file", Arquivo::Ausente, "", kAbertura, 1};
  const Caso ruim{"a bad entry", Arquivo::Texto, "1 x", kLeitura, 1};
  const Caso vazio{"an empty graph", Arquivo::Texto, "0", "", 0};
  const Caso grande = CasoCapacidade();
  struct Falha {
    const char* descricao;
    const Caso& caso;
    Ambiente ambiente;
    std::string saida;  // what reached the file, for the file cases
    std::string erros;
    int status;
  };
  const Falha falhas[] = {
      {"stdout on a full device", exemplo, Com(Saida::Cheia), "",
       "Problemas na escrita: No space left on device\n", 1},
      {"stdout closed", exemplo, Com(Saida::Fechada), "",
       "Problemas na escrita: Bad file descriptor\n", 1},
      {"stdout open for reading only", exemplo, Com(Saida::SoLeitura), "",
       "Problemas na escrita: Bad file descriptor\n", 1},
      {"a pipe with no reader, SIGPIPE ignored", exemplo, Com(Saida::PipeSemLeitor), "",
       "Problemas na escrita: Broken pipe\n", 1},
      {"a file-size limit of 0, SIGXFSZ ignored", exemplo, Com(Saida::Limitada, 0), "",
       "Problemas na escrita: File too large\n", 1},
      // The limit falls inside a row: what fits is written, then it fails.
      {"a file-size limit reached halfway", grande, Com(Saida::Limitada, 4096),
       grande.saida.substr(0, 4096), "Problemas na escrita: File too large\n", 1},
      {"the opening message on a full device", ausente, Com(Saida::Cheia), "",
       "Problemas na escrita: No space left on device\n", 1},
      {"the reading message with stdout closed", ruim, Com(Saida::Fechada), "",
       "Problemas na escrita: Bad file descriptor\n", 1},
      // A failed write is not made again: the row that failed is lost,
      // and so is the run. The limit lets the adjacency matrix through,
      // and the incidence matrix's first row fails.
      {"the fourth row's write fails", exemplo, Com(Saida::Limitada, 21),
       "0,1,1,\n1,0,0,\n1,0,0,\n", "Problemas na escrita: File too large\n", 1},
      // Nothing to write, so nothing was lost.
      {"an empty graph with stdout closed", vazio, Com(Saida::Fechada), "", "", 0},
  };
  for (const Falha& falha : falhas) {
    SCOPED_TRACE(falha.descricao);
    const Cena cena(falha.caso);
    const Execucao r = cena.Executa({}, falha.ambiente);
    EXPECT_EQ(r.saida, falha.saida);
    EXPECT_EQ(r.erros, falha.erros);
    EXPECT_EQ(r.status, falha.status);
    cena.ConfereIntacta(falha.caso);
  }
}

// What the program makes of a source that fails and of a closed standard
// input: a read error among the entries is an opening problem, not a bad
// entry; a program started without descriptor 0 gets it for the file.
TEST(Programa, InputFaults) {
  // Larger than one refill, so that the count and the first entries come
  // before the read that fails.
  Caso grande = CasoCapacidade();
  Ambiente fechada;
  fechada.entradaFechada = true;
  struct Falha {
    const char* descricao;
    const Caso& caso;
    Ambiente ambiente;
    std::string saida;
    int status;
  };
  const Falha falhas[] = {
      {"a read error among the entries", grande, ComFalha("GRAFO_FALHA_READ", 2), kAbertura, 1},
      {"a read error before the count", grande, ComFalha("GRAFO_FALHA_READ", 1), kAbertura, 1},
      {"standard input closed", grande, fechada, grande.saida, 0},
  };
  for (const Falha& falha : falhas) {
    SCOPED_TRACE(falha.descricao);
    const Cena cena(falha.caso);
    const Execucao r = cena.Executa({}, falha.ambiente);
    EXPECT_EQ(r.saida, falha.saida);
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(r.status, falha.status);
    cena.ConfereIntacta(falha.caso);
  }
}

// The sanitizer runtimes need a larger stack of their own.
TEST(Programa, RunsOnASmallStack) {
  if (GRAFO_SANITIZADO) GTEST_SKIP() << "a sanitizer's runtime needs more stack";
  for (const Caso& caso : {Casos()[0], CasoCapacidade()}) {
    SCOPED_TRACE(caso.descricao);
    const Cena cena(caso);
    Ambiente ambiente;
    ambiente.pilha = 64 * 1024;
    const Execucao r = cena.Executa({}, ambiente);
    EXPECT_EQ(r.saida, caso.saida);
    EXPECT_EQ(r.erros, "");
    EXPECT_EQ(r.status, 0);
  }
}

// The allocations that the seam counts (from its constructor on) and that
// are not the program's own: without optimisation, the block that
// libstdc++'s emergency exception pool takes in a static constructor before
// main, whose failure libstdc++ allows (an optimised link leaves it out);
// with the portable writer, whose fwrite goes through stdio, the buffer
// that stdio takes for stdout, and does without when it cannot (the direct
// writer never asks for it).
#ifdef __OPTIMIZE__
constexpr long kAlocacoesAntesDoMain = 0;
#else
constexpr long kAlocacoesAntesDoMain = 1;
#endif
constexpr long kAlocacoesDoStdio = GRAFO_ESCRITA_DIRETA ? 0 : 1;

// With every allocation from the k-th on failing, C library's included, a
// run works as usual: the program allocates nothing of its own, and stdio
// does without a buffer for stdout. The marker shows what was called: no
// more than the allocations above, and every one from the k-th on failed.
TEST(Programa, FailedAllocationsChangeNothing) {
  if (GRAFO_SANITIZADO) GTEST_SKIP() << "a sanitizer's runtime owns malloc";
  const Caso ausente{"no file", Arquivo::Ausente, "", kAbertura, 1};
  for (const Caso& caso : {Casos()[0], CasoCapacidade(), ausente}) {
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE(testing::Message()
                   << caso.descricao << ", allocation " << k << " and later fail");
      const Cena cena(caso);
      const fs::path marca = cena.capturas() / "alocacoes";
      const Ambiente ambiente = ComFalhas(GRAFO_FALHA_MALLOC_EXE, GRAFO_FALHA_MALLOC_SO,
                                          {"GRAFO_FALHA_MALLOC=" + std::to_string(k),
                                           "GRAFO_FALHA_MALLOC_MARCA=" + marca.string()});
      const Execucao r = cena.Executa({}, ambiente);
      EXPECT_EQ(r.saida, caso.saida);
      EXPECT_EQ(r.erros, "");
      EXPECT_EQ(r.status, caso.status);
      cena.ConfereIntacta(caso);
      // "<calls> <failures> ": every call from the k-th on failed.
      std::istringstream contagem(LeArquivo(marca));
      long chamadas = -1;
      long falhas = -1;
      contagem >> chamadas >> falhas;
      ASSERT_GE(chamadas, 0) << "the program wrote no count of its allocations";
      EXPECT_LE(chamadas, kAlocacoesAntesDoMain + kAlocacoesDoStdio) << "the program allocates";
      EXPECT_EQ(falhas, std::max(0L, chamadas - (k - 1)));
    }
  }
}

}  // namespace
