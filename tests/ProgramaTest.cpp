// End-to-end: each case lays out a fresh working directory, runs the built
// grafo in it with no input and checks, byte for byte, what it printed, its
// exit status, that standard error stayed empty, and that the directory was
// left exactly as it was found.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Temporario.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const char* const kAbertura = "Problemas na abertura!";
const char* const kLeitura = "Problemas na leitura!";

struct Execucao {
  std::string saida, erros;
  int status;
};

// Runs grafo in `trabalho` with `argumentos`, stdin from /dev/null, and its
// stdout and stderr caught in files under `capturas`.
Execucao Executa(const fs::path& trabalho, const fs::path& capturas,
                 const std::vector<std::string>& argumentos) {
  const fs::path saida = capturas / "stdout", erros = capturas / "stderr";
  std::vector<std::string> textos = {GRAFO_EXE};
  textos.insert(textos.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (std::string& t : textos) argv.push_back(t.data());
  argv.push_back(nullptr);

  const pid_t filho = fork();
  if (filho == 0) {
    const int entrada = open("/dev/null", O_RDONLY);
    const int out = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (entrada < 0 || out < 0 || err < 0 || chdir(trabalho.c_str()) != 0 ||
        dup2(entrada, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
      _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int estado = 0;
  waitpid(filho, &estado, 0);
  const int status = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  return {LeArquivo(saida), LeArquivo(erros), status};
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
  Caso caso{"a full 100 x 100 matrix", Arquivo::Texto, "100\n", "", 0};
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) {
      const std::string valor = std::to_string((i - 50) * 100000 + j);
      caso.conteudo += valor + " ";
      caso.saida += valor + ",";
    }
    caso.conteudo += "\n";
    caso.saida += "\n";
  }
  caso.saida += std::string(100, '\n');
  return caso;
}

std::vector<Caso> Casos() {
  const std::string exemplo = "0,1,1,\n1,0,0,\n1,0,0,\n\n\n\n";
  return {
      {"the shipped example", Arquivo::Texto, "3\n0 1 1\n1 0 0\n1 0 0\n", exemplo, 0},
      {"the example on one line", Arquivo::Texto, "3 0 1 1 1 0 0 1 0 0", exemplo, 0},
      {"one entry per line, CRLF", Arquivo::Texto, "3\r\n0\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1\r\n0\r\n0\r\n", exemplo, 0},
      {"no line break after the last entry", Arquivo::Texto, "1\n7", "7,\n\n", 0},
      {"signs, leading zeros and limits", Arquivo::Texto, "2\n-5 +007\n-0 -2147483648\n",
       "-5,7,\n0,-2147483648,\n\n\n", 0},
      {"numbers glued together", Arquivo::Texto, "2\n1-1 0+0", "1,-1,\n0,0,\n\n\n", 0},
      {"every kind of whitespace", Arquivo::Texto, "\v\f 1\t\r\n 9", "9,\n\n", 0},
      {"letters and binary after the last entry", Arquivo::Texto, "1 4 abc\0\xff\x01 ,,"s, "4,\n\n", 0},
      {"a one-vertex printout read back", Arquivo::Texto, "1\n5,\n", "5,\n\n", 0},
      {"count 0", Arquivo::Texto, "0\n", "", 0},
      {"count 0 with junk after it", Arquivo::Texto, "0 junk", "", 0},
      {"empty file", Arquivo::Texto, "", "", 0},
      {"whitespace only", Arquivo::Texto, " \n\t\n", "", 0},
      CasoCapacidade(),
      // Opening problems.
      {"no file", Arquivo::Ausente, "", kAbertura, 1},
      {"a directory in its place", Arquivo::Diretorio, "", kAbertura, 1},
      // Bad entries.
      {"too few entries", Arquivo::Texto, "2\n0 1\n1\n", kLeitura, 1},
      {"entries separated by commas", Arquivo::Texto, "2\n0,1\n1,0\n", kLeitura, 1},
      {"a letter among the entries", Arquivo::Texto, "2 1 2 x 4", kLeitura, 1},
      {"an entry past 32 bits", Arquivo::Texto, "1 2147483648", kLeitura, 1},
      {"an entry below 32 bits", Arquivo::Texto, "1 -2147483649", kLeitura, 1},
      // Bad counts: all refused before any entry is read.
      {"count past 32 bits", Arquivo::Texto, "2147483648 1", kLeitura, 1},
      {"count below 32 bits", Arquivo::Texto, "-2147483649", kLeitura, 1},
      {"negative count", Arquivo::Texto, "-1\n", kLeitura, 1},
      {"count one past capacity", Arquivo::Texto, "101\n", kLeitura, 1},
      {"count is a letter", Arquivo::Texto, "a 1", kLeitura, 1},
      {"count is a comma", Arquivo::Texto, ",", kLeitura, 1},
      {"count behind a byte-order mark", Arquivo::Texto, "\xEF\xBB\xBF" "1 1", kLeitura, 1},
      {"count is a NUL byte", Arquivo::Texto, "\0"s, kLeitura, 1},
  };
}

TEST(Programa, TableOfInputFiles) {
  const std::vector<std::vector<std::string>> argumentos = {
      {}, {"GrafoADJ.txt"}, {"--help", "outro.txt", ""}};
  for (const Caso& caso : Casos()) {
    for (const auto& args : argumentos) {
      SCOPED_TRACE(testing::Message() << caso.descricao << ", " << args.size() << " arguments");
      const DiretorioTemporario raiz;
      const fs::path trabalho = raiz.caminho() / "trabalho";
      fs::create_directory(trabalho);
      const fs::path arquivo = trabalho / "GrafoADJ.txt";
      if (caso.tipo == Arquivo::Texto) {
        std::ofstream(arquivo, std::ios::binary) << caso.conteudo;
      } else if (caso.tipo == Arquivo::Diretorio) {
        fs::create_directory(arquivo);
      }
      const auto antes = Conteudo(trabalho);

      const Execucao r = Executa(trabalho, raiz.caminho(), args);

      EXPECT_EQ(r.saida, caso.saida);
      EXPECT_EQ(r.status, caso.status);
      EXPECT_EQ(r.erros, "");
      EXPECT_EQ(Conteudo(trabalho), antes);
      if (caso.tipo == Arquivo::Texto) {
        EXPECT_EQ(LeArquivo(arquivo), caso.conteudo);
      }
    }
  }
}

}  // namespace
