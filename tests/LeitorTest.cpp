// The reader: a table that pins where each number ends, what is left after
// it and the text it hands over; then, through the loader, against `>>`.
// Every input is read with buffers of several sizes, so that numbers and
// whitespace straddle refills in every possible place.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Entradas.h"
#include "Memoria.h"
#include "ReferenciaCarga.h"
#include "Sinais.h"
#include <grafo/Leitor.h>

namespace {

using grafo::Leitor;
using grafo::ResultadoCarga;
using R = Leitor::Resultado;

using namespace std::string_literals;

const std::string kMarcaDeOrdem = "\xEF\xBB\xBF";  // UTF-8's byte-order mark

// What a reader reads from.
enum class Fonte { Arquivo, Descritor };

// A text as a C stream in memory, or as a file in memory, which can seek as
// a regular file does, read through its descriptor.
class Origem {
 public:
  Origem(Fonte fonte, std::string texto) : texto_(std::move(texto)) {
    if (fonte == Fonte::Arquivo) {
      arquivo_ = FluxoDeTexto(texto_);
    } else {
      memfd_.emplace(texto_);
    }
  }
  ~Origem() {
    if (arquivo_ != nullptr) std::fclose(arquivo_);
  }
  Origem(const Origem&) = delete;
  Origem& operator=(const Origem&) = delete;

  std::FILE* arquivo() const { return arquivo_; }
  int descritor() const { return memfd_ ? memfd_->descritor() : -1; }

  // Where the source stands now.
  std::size_t Posicao() const {
    const long posicao =
        arquivo_ != nullptr ? std::ftell(arquivo_) : lseek(descritor(), 0, SEEK_CUR);
    return static_cast<std::size_t>(posicao);
  }

 private:
  std::string texto_;
  std::FILE* arquivo_ = nullptr;
  std::optional<ArquivoEmMemoria> memfd_;
};

using referencia::Implementacao;
using referencia::LeitorEmTeste;

// A reader of `origem`, through its stream or its descriptor as `fonte`
// says, over `buffer`, made in `leitor`, reading with `implementacao`
// (null: the public Leitor).
void Abre(std::optional<LeitorEmTeste>& leitor, Fonte fonte, const Origem& origem,
          std::vector<char>& buffer, const Implementacao* implementacao) {
  leitor.emplace(implementacao, origem.descritor(),
                 fonte == Fonte::Arquivo ? origem.arquivo() : nullptr, buffer.data(),
                 buffer.size());
}

// One row: reading `valores.size()` numbers from `entrada` gives `valores`
// and leaves `resto` unread; the read after them gives `depois`.
struct Linha {
  std::string entrada;
  std::vector<std::int32_t> valores;
  std::string resto;
  Leitor::Resultado depois;
};

// The rows for every width of a run of significant digits, 1 to 12, with
// and without ten leading zeros and with each sign, each ended by each of
// the bytes that matter: '/' and ':' stand on either side of the digits.
// A number comes first, since the first read of a reader always refills;
// the one under test is then read from a buffer already filled. A number
// outside 32 bits is not read: the read after the first one finds it.
std::vector<Linha> LinhasDeLargura() {
  const std::string digitos = "123456789012";
  std::vector<Linha> linhas;
  for (const std::string zeros : {"", "0000000000"}) {
    for (std::size_t largura = 1; largura <= digitos.size(); ++largura) {
      for (const char fim : {'/', ':', ' ', 'a', '-', '\0'}) {
        // After the end, a digit and then not: either may be misread as
        // part of the number. More follows, so no misread end meets the
        // buffer's.
        for (const std::string depoisDoFim : {"7 8", " 8"}) {
          for (const std::string sinal : {"", "-", "+"}) {
            const std::string numero = digitos.substr(0, largura);
            const std::string texto = sinal + zeros + numero;
            const std::string resto = fim + depoisDoFim;
            const long long valor = std::stoll((sinal == "-" ? "-" : "") + numero);
            if (valor < INT32_MIN || valor > INT32_MAX) {
              linhas.push_back({"5 " + texto + resto, {5}, " " + texto + resto, R::Invalido});
              continue;
            }
            const bool haNumero = fim == ' ' || (fim == '-' && depoisDoFim[0] == '7');
            linhas.push_back({"5 " + texto + resto,
                              {5, static_cast<std::int32_t>(valor)},
                              resto,
                              haNumero ? R::Numero : R::Invalido});
          }
        }
      }
    }
  }
  return linhas;
}

TEST(Leitor, TableOfNumberEnds) {
  // clang-format off
  std::vector<Linha> linhas = {
      {"0 7", {0}, " 7", R::Numero},
      {"-0 7", {0}, " 7", R::Numero},
      {"+5 7", {5}, " 7", R::Numero},
      {"007:", {7}, ":", R::Invalido},
      {"0000000001/", {1}, "/", R::Invalido},
      {"000000000000002147483647 ", {2147483647}, " ", R::Fim},
      {"2147483647:", {2147483647}, ":", R::Invalido},
      {"-2147483648/", {-2147483647 - 1}, "/", R::Invalido},
      {"+2147483647 ", {2147483647}, " ", R::Fim},
      {"2147483648", {}, "2147483648", R::Invalido},
      {"+2147483648", {}, "+2147483648", R::Invalido},
      {"-2147483649", {}, "-2147483649", R::Invalido},
      {"-000000000002147483649", {}, "-000000000002147483649", R::Invalido},
      {"1-1+1", {1, -1, 1}, "", R::Fim},
      {" \t\n\v\f\r12\r\n", {12}, "\r\n", R::Fim},
      {"1 22 333 4444 55555", {1, 22, 333, 4444, 55555}, "", R::Fim},
      {"-", {}, "-", R::Invalido},
      {"+ 1", {}, "+ 1", R::Invalido},
  };
  // clang-format on
  for (Linha& linha : LinhasDeLargura()) linhas.push_back(std::move(linha));

  for (const Linha& linha : linhas) {
    for (const auto& [nome, implementacao] : referencia::Leitores()) {
      for (const Fonte fonte : {Fonte::Arquivo, Fonte::Descritor}) {
        for (const std::size_t tamanho : referencia::kTamanhosDeBuffer) {
          SCOPED_TRACE(testing::Message()
                       << nome << ", " << testing::PrintToString(linha.entrada) << ", buffer of "
                       << tamanho << (fonte == Fonte::Arquivo ? ", stream" : ""));
          Origem origem(fonte, linha.entrada);
          std::vector<char> buffer(tamanho);
          std::optional<LeitorEmTeste> leitor;
          Abre(leitor, fonte, origem, buffer, implementacao);

          std::vector<std::int32_t> valores(linha.valores.size(), -99);
          EXPECT_EQ(leitor->LeInteiros(valores.data(), valores.size()), R::Numero);
          EXPECT_EQ(valores, linha.valores);

          leitor->DevolveNaoLido();
          EXPECT_EQ(linha.entrada.substr(origem.Posicao()), linha.resto);
          std::int32_t proximo = 0;
          EXPECT_EQ(leitor->LeInteiro(proximo), linha.depois);
        }
      }
    }
  }
}

// LeInteiros says how many numbers it stored, whatever stopped it, with
// numbers cut by refills too.
TEST(Leitor, SaysHowManyItStored) {
  struct Caso {
    std::string entrada;
    std::size_t quantos;
    R resultado;
    std::size_t guardados;
  };
  const Caso casos[] = {
      {"1 22 -333 4444", 4, R::Numero, 4},
      {"1 22 -333 4444", 2, R::Numero, 2},
      {"1 22 x 4444", 4, R::Invalido, 2},
      {"1 22 -333", 4, R::Fim, 3},
      {"", 3, R::Fim, 0},
      {"7", 0, R::Numero, 0},
  };
  for (const Caso& caso : casos) {
    for (const auto& [nome, implementacao] : referencia::Leitores()) {
      for (const std::size_t tamanho : referencia::kTamanhosDeBuffer) {
        SCOPED_TRACE(testing::Message()
                     << nome << ", " << caso.entrada << ", buffer of " << tamanho);
        Origem origem(Fonte::Descritor, caso.entrada);
        std::vector<char> buffer(tamanho);
        std::optional<LeitorEmTeste> leitor;
        Abre(leitor, Fonte::Descritor, origem, buffer, implementacao);
        std::vector<std::int32_t> valores(caso.quantos);
        std::size_t guardados = 99;
        EXPECT_EQ(leitor->LeInteiros(valores.data(), valores.size(), guardados), caso.resultado);
        EXPECT_EQ(guardados, caso.guardados);
      }
    }
  }
}

// Erro belongs to the source: a descriptor that cannot be read (write-only,
// EBADF) gives it to every read that needs a byte of it, while a read of no
// numbers needs none and gives Numero.
TEST(Leitor, AReadErrorIsTheSources) {
  const int descritor = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(descritor, 0);
  for (const auto& [nome, implementacao] : referencia::Leitores()) {
    SCOPED_TRACE(nome);
    std::vector<char> buffer(Leitor::Capacidade);
    LeitorEmTeste leitor(implementacao, descritor, nullptr, buffer.data(), buffer.size());
    std::int32_t valor = 0;
    EXPECT_EQ(leitor.LeInteiro(valor), R::Erro);
    EXPECT_EQ(leitor.LeInteiros(&valor, 0), R::Numero);
    EXPECT_EQ(leitor.LeInteiro(valor), R::Erro);
  }
  close(descritor);
}

// What six reads in a row of one number each give: each result, and the
// value where it is a number.
std::vector<std::pair<R, std::int32_t>> Leituras(Fonte fonte, const std::string& entrada,
                                                 std::size_t tamanho,
                                                 const Implementacao* implementacao) {
  Origem origem(fonte, entrada);
  std::vector<char> buffer(tamanho);
  std::optional<LeitorEmTeste> leitor;
  Abre(leitor, fonte, origem, buffer, implementacao);
  std::vector<std::pair<R, std::int32_t>> leituras;
  for (int i = 0; i < 6; ++i) {
    std::int32_t valor = 0;
    const R r = leitor->LeInteiro(valor);
    leituras.emplace_back(r, r == R::Numero ? valor : 0);
  }
  return leituras;
}

// A failed read is final, as a stream's failed state is: once one read is
// Invalido, so is every later one, and the same bytes give the same
// results whether a refill takes one byte, 48 or the whole input, so
// wherever a refill cuts the number that failed.
TEST(Leitor, AFailureIsFinalWhateverTheRefills) {
  const std::string entradas[] = {
      "7 99999999999 5 ",
      "7 - 5 ",
      "7 + 5 ",
      "7 2147483648 5 ",
      "7 -2147483649 5 ",
      "7 12345678901234567890123456 5 ",
      "7 -00000000000000000000000000000002147483649 5",
      "7 x 5",
      "7 5x 6",
      "-",
      "+ 3",
      "1 2147483648",
  };
  for (const std::string& entrada : entradas) {
    for (const auto& [nome, implementacao] : referencia::Leitores()) {
      for (const Fonte fonte : {Fonte::Arquivo, Fonte::Descritor}) {
        SCOPED_TRACE(nome);
        const auto inteiro = Leituras(fonte, entrada, Leitor::Capacidade, implementacao);
        const auto falha = std::find_if(inteiro.begin(), inteiro.end(),
                                        [](const auto& l) { return l.first == R::Invalido; });
        ASSERT_NE(falha, inteiro.end()) << entrada;
        EXPECT_TRUE(std::all_of(falha, inteiro.end(), [](const auto& l) {
          return l.first == R::Invalido;
        })) << testing::PrintToString(entrada);
        for (std::size_t recarga = 1; recarga <= 48; ++recarga) {
          SCOPED_TRACE(testing::Message()
                       << testing::PrintToString(entrada) << ", refills of " << recarga
                       << (fonte == Fonte::Arquivo ? ", stream" : ""));
          EXPECT_EQ(Leituras(fonte, entrada, recarga + Leitor::Folga, implementacao), inteiro);
        }
      }
    }
  }
}

void ComparaComAReferencia(const std::string& texto) {
  for (const std::size_t tamanho : referencia::kTamanhosDeBuffer) {
    EXPECT_EQ(referencia::Confere(texto, tamanho), "")
        << "input \"" << testing::PrintToString(texto) << "\", buffer of " << tamanho;
  }
}

TEST(Leitor, MatchesFormattedExtractionOnTrickyNumbers) {
  // Laid out a row a case, by hand.
  // clang-format off
  const std::string numeros[] = {
      "",  " \t\n",  "0",  "-0",  "+0",  "007",  "0009", "+7",  // empty, zeros, signs
      "-", "+", "--1", "+-5", "-+1", "- 1", "+ ",              // signs without digits
      "1-1", "1+1", "12abc", "3,4", "1.5", ".5", "1e5",         // what ends a number
      "0x1A", "0X", "00x5",                                     // no hexadecimal
      "12345678", "123456789", "1234567890", "12345678901",     // around eight digits a word
      "2147483647", "2147483648", "-2147483648", "-2147483649",  // 32-bit limits
      "4294967296", "-4294967296", "9999999999", "18446744073709551616",
      "000000000000000000000002147483647",                      // long but in range
      "00000000000000000000002147483648",                       // long and out of range
      "\v\f\r\n\t 12 \n",                                       // every whitespace kind
      "\0 1"s, "1\0 2"s, "\xff"s + "1", kMarcaDeOrdem + "1",    // bytes that are not text
  };
  // clang-format on
  for (const std::string& numero : numeros) {
    // As the count, as the only entry, and among entries.
    ComparaComAReferencia(numero);
    ComparaComAReferencia("1 " + numero);
    ComparaComAReferencia("2 " + numero + " " + numero + " 7 -8");
  }
}

// 4,000 random inputs in eight shards, each its own test, so that they run
// side by side.
class LeitorAleatorio : public testing::TestWithParam<unsigned> {};

TEST_P(LeitorAleatorio, MatchesFormattedExtractionOnRandomInputs) {
  const std::string alfabeto = "0123456789012345678999999+- \t\n\v\f\rax.,\0\xff"s;
  const std::string prefixos[] = {"", "0 ", "1 ", "2 ", "3 "};
  std::mt19937 gerador(20261222 + GetParam());
  std::uniform_int_distribution<std::size_t> tamanho(0, 40);
  std::uniform_int_distribution<std::size_t> letra(0, alfabeto.size() - 1);
  std::uniform_int_distribution<std::size_t> prefixo(0, std::size(prefixos) - 1);
  for (int i = 0; i < 500; ++i) {
    std::string texto(tamanho(gerador), ' ');
    for (char& c : texto) c = alfabeto[letra(gerador)];
    ComparaComAReferencia(prefixos[prefixo(gerador)] + texto);
  }
}

INSTANTIATE_TEST_SUITE_P(Leitor, LeitorAleatorio, testing::Range(0U, 8U));

// Numbers of every length, signs and leading zeros included, well inside
// the buffer and ended by each byte that matters, and ending at or around
// the end of the first refill, where a scanner's 16-byte loads run past
// what is in the buffer and the reader mends the number the refill cut.
// (How each scanner reads runs of lone digits is tested at the scanners.)
// A shard a number, each its own test, so that they run side by side.
class LeitorNaRecarga : public testing::TestWithParam<const char*> {};

TEST_P(LeitorNaRecarga, NumbersAroundTheEndOfARefill) {
  const std::string prefixos[] = {"", "-", "+", "000000", "-00000000000000", "0000000000000000"};
  const std::string numero = GetParam();
  for (const std::string& prefixo : prefixos) {
    const std::string item = prefixo + numero;
    // Well inside the buffer, among numbers like it, and ended by each
    // byte that matters.
    for (const std::string fim : {" ", "\n", ":", "/", "-", "x"}) {
      const std::string entre = "3 11 -22 33 44 55 66 ";
      ComparaComAReferencia(entre + item + fim + "7 8 9" + std::string(20, ' '));
    }
    // The item ends `desvio` bytes from the end of the first refill,
    // after a run of whitespace, or one whitespace byte after a run of
    // lone digits, which makes 46 x 46 entries with what follows.
    for (int desvio = -17; desvio <= 17; ++desvio) {
      const auto fim = static_cast<long>(Leitor::Bloco) + desvio;
      const auto espacos = fim - static_cast<long>(item.size()) - 2;
      if (espacos < 1) continue;
      const std::string texto =
          "1" + std::string(static_cast<std::size_t>(espacos), ' ') + " " + item;
      EXPECT_EQ(referencia::Confere(texto, Leitor::Capacidade), "")
          << texto.substr(texto.size() - 30);
      EXPECT_EQ(referencia::Confere(texto + " 9", Leitor::Capacidade), "");

      const auto pares = static_cast<std::size_t>(espacos - 1) / 2;
      std::string seguidos = "46" + std::string(static_cast<std::size_t>(espacos - 1) % 2, ' ');
      for (std::size_t k = 0; k < pares; ++k) seguidos += " 5";
      seguidos += " " + item;
      for (std::size_t k = pares + 1; k < 46 * 46; ++k) seguidos += " 7";
      EXPECT_EQ(referencia::Confere(seguidos, Leitor::Capacidade), "")
          << "one space apart: " << item << ", " << desvio;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Leitor, LeitorNaRecarga,
                         testing::Values("1", "12", "123", "1234", "12345", "123456", "1234567",
                                         "12345678", "123456789", "1234567890", "2147483647",
                                         "2147483648", "12345678901"));

// Inputs longer than a refill of the program's own buffer.
TEST(Leitor, RunsLongerThanTheBuffer) {
  const std::size_t maisQueUmBuffer = Leitor::Capacidade + 1000;
  ComparaComAReferencia("1 " + std::string(maisQueUmBuffer, '0') + "7");  // leading zeros
  ComparaComAReferencia("1 " + std::string(maisQueUmBuffer, '9'));        // out of range
  ComparaComAReferencia(std::string(3 * Leitor::Capacidade, ' ') + "1 7");
  ComparaComAReferencia(std::string(3 * Leitor::Capacidade, '\n'));
  ComparaComAReferencia("1 " + std::string(maisQueUmBuffer, '-'));
}

// The layouts people write, on values of each width: one space, two,
// columns right-aligned as printf("%*d") pads them, tabs, CRLF line ends,
// mixed runs of spaces and tabs, and whitespace at both ends of each row;
// on 12 x 12 matrices, every buffer size, every way to read.
TEST(Leitor, EveryLayoutMatchesTheReference) {
  const std::int32_t limites[][2] = {{0, 1}, {0, 99}, {-999, 9999}, {INT32_MIN, INT32_MAX}};
  // A row: `inicio`, each entry as `entrada` writes the k-th, then `fim`.
  struct Forma {
    const char* nome;
    const char* inicio;
    std::string (*entrada)(std::size_t k, const std::string& valor);
    const char* fim;
  };
  using S = const std::string&;
  const Forma formas[] = {
      {"one space", "", [](std::size_t, S v) { return v + " "; }, "\n"},
      {"two spaces", "", [](std::size_t, S v) { return v + "  "; }, "\n"},
      {"columns", "", [](std::size_t, S v) { return std::string(12 - v.size(), ' ') + v; }, "\n"},
      {"tabs", "", [](std::size_t, S v) { return v + "\t"; }, "\n"},
      {"CRLF", "", [](std::size_t, S v) { return v + " "; }, "\r\n"},
      {"mixed runs", "", [](std::size_t k, S v) { return v + (k % 3 == 0 ? " \t" : "\t   "); },
       "\n"},
      {"both ends", "   ", [](std::size_t, S v) { return v + " "; }, "  \t\n"},
  };
  std::mt19937 gerador(20270104);
  for (const auto& [menor, maior] : limites) {
    std::uniform_int_distribution<std::int32_t> valor(menor, maior);
    for (const Forma& forma : formas) {
      SCOPED_TRACE(testing::Message() << forma.nome << ", " << menor << " to " << maior);
      std::string texto = "12\n";
      for (int i = 0; i < 12; ++i) {
        texto += forma.inicio;
        for (std::size_t k = 0; k < 12; ++k)
          texto += forma.entrada(k, std::to_string(valor(gerador)));
        texto += forma.fim;
      }
      ComparaComAReferencia(texto);
    }
  }
}

// A full matrix of full-range values, mixed with numbers that are not in
// plain form, which the printout must still show plainly.
TEST(Leitor, MatchesAtCapacity) {
  std::mt19937 gerador(7);
  std::uniform_int_distribution<std::int32_t> valor(INT32_MIN, INT32_MAX);
  ComparaComAReferencia(Matriz100([&](int i, int j) {
    const int k = i * 100 + j;
    const std::int32_t v = valor(gerador);
    return (k % 97 == 0 ? "+" + std::to_string(v < 0 ? -(v / 2) : v) : std::to_string(v)) +
           (k % 7 == 0 ? "\t" : "");
  }));
}

// Sources that make the reader wait: a terminal, whose typed end of file is
// final even though more is typed after it; a pipe whose reads are
// interrupted by signals (EINTR); and a non-blocking pipe, which has nothing
// to give until the writer comes (EAGAIN). Neither of the last two is an
// error. Each is read through its descriptor and as a C stream.
TEST(Leitor, SourcesThatWait) {
  using namespace std::chrono_literals;
  enum class Tipo { Terminal, Interrompida, NaoBloqueante };
  struct Caso {
    const char* descricao;
    Tipo tipo;
    ResultadoCarga resultado;
  };
  const Caso casos[] = {
      // "1", Ctrl-D twice, then " 5" and Return: the count 1, then the end.
      {"a terminal, after its end", Tipo::Terminal, ResultadoCarga::EntradaInvalida},
      {"a pipe whose reads are interrupted", Tipo::Interrompida, ResultadoCarga::Carregado},
      {"a non-blocking pipe", Tipo::NaoBloqueante, ResultadoCarga::Carregado},
  };
  for (const Caso& caso : casos) {
    for (const Fonte fonte : {Fonte::Descritor, Fonte::Arquivo}) {
      SCOPED_TRACE(testing::Message()
                   << caso.descricao << (fonte == Fonte::Arquivo ? ", stream" : ""));
      int leitura = -1;
      int outro = -1;  // the terminal's master, or the pipe's writing end
      std::thread escritor;
      if (caso.tipo == Tipo::Terminal) {
        outro = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(outro, 0);
        ASSERT_EQ(grantpt(outro), 0);
        ASSERT_EQ(unlockpt(outro), 0);
        leitura = open(ptsname(outro), O_RDONLY | O_NOCTTY);
        ASSERT_GE(leitura, 0);
        const std::string teclas = "1\x04\x04 5\n";
        ASSERT_EQ(write(outro, teclas.data(), teclas.size()), static_cast<ssize_t>(teclas.size()));
      } else {
        int tubo[2];
        ASSERT_EQ(pipe(tubo), 0);
        leitura = tubo[0];
        if (caso.tipo == Tipo::NaoBloqueante) {
          ASSERT_EQ(fcntl(leitura, F_SETFL, O_NONBLOCK), 0);
        }
        escritor = SemAlarmes([fd = tubo[1]] {
          for (const std::string pedaco : {"2 1", " 2 3", " 4\n"}) {
            std::this_thread::sleep_for(30ms);
            EXPECT_EQ(write(fd, pedaco.data(), pedaco.size()), static_cast<ssize_t>(pedaco.size()));
          }
          close(fd);
        });
      }

      std::FILE* arquivo = fonte == Fonte::Arquivo ? fdopen(leitura, "r") : nullptr;
      std::vector<char> buffer(Leitor::Capacidade);
      std::optional<Leitor> leitor;
      if (arquivo != nullptr) {
        leitor.emplace(arquivo, buffer.data(), buffer.size());
      } else {
        leitor.emplace(leitura, buffer.data(), buffer.size());
      }
      auto g = referencia::GrafoPreenchido();
      {
        std::optional<AlarmesSemReinicio> alarmes;
        if (caso.tipo == Tipo::Interrompida) alarmes.emplace(2000);
        EXPECT_EQ(g->CarregaMatrizADJ(*leitor), caso.resultado);
        if (alarmes) {
          EXPECT_GT(alarmes->recebidos(), 0) << "no signal came";
        }
      }
      if (caso.resultado == ResultadoCarga::Carregado) {
        EXPECT_EQ(referencia::ImpressaoDe(*g), "1,2,\n3,4,\n");
      }

      if (escritor.joinable()) escritor.join();
      if (arquivo != nullptr) {
        std::fclose(arquivo);
      } else {
        close(leitura);
      }
      if (caso.tipo == Tipo::Terminal) close(outro);
    }
  }
}

}  // namespace
