// The scanners, where they live: the grammar's one definition against the
// C library and against every classification that a scanner makes with
// words or vectors, byte by byte; then a table of chunks that every scanner
// must read alike, pinning what each stores, where it stops and why. How
// they read across refills, and against `>>`, is tested at the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Entradas.h"
#include "Executaveis.h"
#include "Implementacoes.h"
#include "numeros/Gramatica.h"
#include "numeros/UmNumero.h"

namespace {

using namespace std::string_literals;
using grafo::interno::numeros::Parada;
using grafo::interno::numeros::Trecho;

TEST(Gramatica, EveryByteIsClassifiedAlikeEverywhere) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char c = static_cast<char>(b);
    const bool espaco = grafo::interno::numeros::EhEspaco(c);
    const bool digito = grafo::interno::numeros::EhDigito(c);
    EXPECT_EQ(espaco, std::isspace(b) != 0);  // the C locale, which the tests run in
    EXPECT_EQ(digito, std::isdigit(b) != 0);
    EXPECT_EQ(grafo::interno::numeros::EhSinal(c), c == '-' || c == '+');
    // A word whose first byte is `c`, then digits, then a non-digit.
    char palavra[grafo::interno::numeros::kBytesPorPalavra] = {c,   '1', '2', 'x',
                                                               '3', '4', '5', '6'};
    const unsigned k = grafo::interno::numeros::DigitosIniciaisNaPalavra(
        grafo::interno::numeros::Valores(palavra));
    EXPECT_EQ(k, digito ? 3U : 0U) << "the word's digit scan";
#if GRAFO_SSE2
    char registro[grafo::interno::numeros::x86::kLargura];
    std::fill(std::begin(registro), std::end(registro), c);
    const __m128i bytes = grafo::interno::numeros::x86::CarregaRegistro(registro);
    EXPECT_EQ(_mm_movemask_epi8(grafo::interno::numeros::x86::Espacos(bytes)), espaco ? 0xFFFF : 0);
    EXPECT_EQ(_mm_movemask_epi8(grafo::interno::numeros::x86::Digitos(bytes)), digito ? 0xFFFF : 0);
#endif
#if GRAFO_NEON
    const uint8x16_t bytes = vdupq_n_u8(static_cast<std::uint8_t>(b));
    EXPECT_EQ(grafo::interno::numeros::neon::Mascara(grafo::interno::numeros::neon::Espacos(bytes)),
              espaco ? UINT64_MAX : 0);
    EXPECT_EQ(grafo::interno::numeros::neon::Mascara(grafo::interno::numeros::neon::Digitos(bytes)),
              digito ? UINT64_MAX : 0);
#endif
  }
}

// `texto` as a reader holds a chunk: its bytes, then the zeros.
std::vector<char> ComoTrecho(const std::string& texto) {
  // One allocation of just this size, so that AddressSanitizer sees a
  // read past the zeros (a resize of a vector may leave room after them).
  std::vector<char> bytes(texto.size() + grafo::interno::numeros::kZerosAposOTrecho, '\0');
  std::copy(texto.begin(), texto.end(), bytes.begin());
  return bytes;
}

struct Caso {
  std::string texto;  // the chunk's bytes
  std::size_t quantos;
  std::vector<std::int32_t> valores;  // what is stored
  Parada parada;
  std::size_t posicao;  // where the scan stops, from the chunk's start
};

TEST(Varredura, EveryScannerStopsAlike) {
  const std::string soltos = " 0 1 0 1 0 1 0 1 0 1 1 0 1 0 1 0 1";  // 17 lone digits
  const std::vector<std::int32_t> valoresSoltos = {0, 1, 0, 1, 0, 1, 0, 1, 0,
                                                   1, 1, 0, 1, 0, 1, 0, 1};
  const std::string longos =
      "                 -2147483648 2147483647 +15 -0";  // far from the start
  // Laid out a row a case, by hand.
  // clang-format off
  std::vector<Caso> casos = {
      {"1 2 3", 3, {1, 2}, Parada::FimDoTrecho, 4},   // "3" may go on
      {"1 2 3 ", 3, {1, 2, 3}, Parada::Completo, 5},
      {"1 2 3", 2, {1, 2}, Parada::Completo, 3},
      {" 12 \n", 2, {12}, Parada::FimDoTrecho, 5},    // only whitespace left
      {"", 1, {}, Parada::FimDoTrecho, 0},
      {"-", 1, {}, Parada::FimDoTrecho, 0},           // a sign may go on
      {"- ", 1, {}, Parada::Invalido, 0},
      {" + 1", 1, {}, Parada::Invalido, 1},
      {"5 x", 2, {5}, Parada::Invalido, 2},
      {"7 2147483648 ", 2, {7}, Parada::Invalido, 2},
      {"-2147483649 ", 1, {}, Parada::Invalido, 0},
      {"1\0 2"s, 2, {1}, Parada::Invalido, 1},         // a 0 inside the data is data
      {" 00000000000000000042 ", 1, {42}, Parada::Completo, 21},
      {" \n5 7", 2, {5}, Parada::FimDoTrecho, 4},          // a lone digit after two spaces
      {" \n5", 1, {}, Parada::FimDoTrecho, 2},
      {soltos + " ", 17, valoresSoltos, Parada::Completo, 34},
      {soltos, 17, {valoresSoltos.begin(), valoresSoltos.end() - 1}, Parada::FimDoTrecho, 33},
      {soltos + " : ", 18, valoresSoltos, Parada::Invalido, 35},
      {soltos + " / ", 18, valoresSoltos, Parada::Invalido, 35},
      {longos + " ", 4, {-2147483647 - 1, 2147483647, 15, 0}, Parada::Completo, 46},
      {longos, 4, {-2147483647 - 1, 2147483647, 15}, Parada::FimDoTrecho, 44},
  };
  // clang-format on
  for (const auto& [nome, varre, formata, vetorial, requer] : Executaveis()) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(testing::Message()
                   << nome << " scanner, " << testing::PrintToString(caso.texto));
      const std::vector<char> bytes = ComoTrecho(caso.texto);
      const Trecho trecho{bytes.data(), bytes.data() + caso.texto.size()};
      std::vector<std::int32_t> destino(caso.quantos, -99);
      const auto v = varre(trecho, trecho.inicio, destino.data(), destino.size());
      destino.resize(v.guardados);
      EXPECT_EQ(destino, caso.valores);
      EXPECT_EQ(v.parada, caso.parada);
      EXPECT_EQ(static_cast<std::size_t>(v.posicao - trecho.inicio), caso.posicao);
    }
  }
}

// What a scanner made of a whole chunk, called again from where it stopped
// for as long as it reads all it was asked for: the values, and where and
// why the last call stopped.
struct Varrido {
  std::vector<std::int32_t> valores;
  Parada parada;
  std::size_t posicao;
  bool operator==(const Varrido& o) const {
    return valores == o.valores && parada == o.parada && posicao == o.posicao;
  }
};

std::ostream& operator<<(std::ostream& os, const Varrido& l) {
  return os << l.valores.size() << " values, stop " << static_cast<int>(l.parada) << " at "
            << l.posicao;
}

// How many numbers LeTudo asks for a call: not a multiple of 4, 8 or 16.
constexpr std::size_t kPorChamada = 37;

Varrido LeTudo(grafo::interno::numeros::Varredor varre, const std::string& texto,
               std::size_t quantos) {
  const std::vector<char> bytes = ComoTrecho(texto);
  const Trecho trecho{bytes.data(), bytes.data() + texto.size()};
  Varrido l{std::vector<std::int32_t>(quantos, -99), Parada::Completo, 0};
  const char* posicao = trecho.inicio;
  std::size_t lidos = 0;
  // Asked for a few at a time, so that calls also begin inside a run.
  while (l.parada == Parada::Completo && lidos < quantos) {
    const std::size_t pedidos = std::min(quantos - lidos, kPorChamada);
    const auto v = varre(trecho, posicao, l.valores.data() + lidos, pedidos);
    lidos += v.guardados;
    l.parada = v.guardados == pedidos ? Parada::Completo : v.parada;
    posicao = v.posicao;
  }
  l.valores.resize(lidos);
  l.posicao = static_cast<std::size_t>(posicao - trecho.inicio);
  return l;
}

// Runs of whitespace of every length from 1 to 40, of each kind, between
// numbers and at the chunk's end, where the vector scanners pass them over
// sixteen bytes a load: every scanner reads the same numbers and stops at
// the same place.
TEST(Varredura, EveryScannerPassesRunsOfWhitespaceAlike) {
  const auto implementacoes = Executaveis();
  for (const std::string espaco : {" ", "\t", "\r\n", " \t\v\f"}) {
    for (std::size_t comprimento = 1; comprimento <= 40; ++comprimento) {
      std::string corrida;
      while (corrida.size() < comprimento) corrida += espaco;
      corrida.resize(comprimento);
      const std::string texto = corrida + "1" + corrida + "22" + corrida + "-333" + corrida + "0" +
                                corrida + "7" + corrida;
      for (const auto& implementacao : implementacoes) {
        SCOPED_TRACE(testing::Message()
                     << implementacao.nome << " scanner, " << testing::PrintToString(texto));
        const Varrido v = LeTudo(implementacao.varre, texto, 6);
        EXPECT_EQ(v.valores, (std::vector<std::int32_t>{1, 22, -333, 0, 7}));
        EXPECT_EQ(v.parada, Parada::FimDoTrecho);
        EXPECT_EQ(v.posicao, texto.size());
      }
    }
  }
}

// The vector scanners' edges, where they hand over to the one-number step:
// runs of lone digits one whitespace byte apart, as the rows of a 0/1
// matrix of 12 or 13 vertices make them (eight in one 16-byte load, then
// four or five; sixteen in one 32-byte load, then the last five of a call
// by a load that ends with them); lone digits between longer runs of
// whitespace (many a load, or 48 and 64 bytes a pass); numbers of one to
// four digits and a sign after runs of one, two or three bytes (one a
// load, or many), and of every length, two a pass; numbers of one and two
// digits after runs of one byte or four (many a load). Each is broken at
// every position of its first three calls' bytes by a byte or a number
// that does not fit the run, a digit replaced by a byte beside the
// digits, any other byte by a digit or a byte beside the space, or a run
// that simply stops. Every implementation reads each chunk as the scalar
// one does.
TEST(Varredura, EveryScannerReadsBrokenRunsAlike) {
  const auto implementacoes = Executaveis();
  if (implementacoes.size() == 1) GTEST_SKIP() << "one implementation on this target";
  std::vector<std::string> corridas;
  for (const int lado : {12, 13}) {
    const int n = lado * lado;
    for (const std::string separador : {" ", "\t", "  ", " \t\n "}) {
      std::string digitos;
      for (int k = 0; k < n; ++k) digitos += separador + static_cast<char>('0' + (k * 7) % 10);
      corridas.push_back(digitos);
    }
    for (const std::string separador : {" ", "  ", " \t "}) {
      std::string numeros;
      for (int k = 0; k < n; ++k) numeros += separador + std::to_string((k * 7919) % 19999 - 9999);
      corridas.push_back(numeros);
    }
    // Numbers of every length, which are read two a pass.
    for (const std::string separador : {" ", "  ", " \t "}) {
      std::string grandes;
      for (std::int64_t k = 0; k < n; ++k) {
        grandes += separador + std::to_string(k * 1000000007 % 4294967296 - 2147483648);
      }
      corridas.push_back(grandes);
    }
    for (const std::string separador : {" ", " \t\n "}) {
      std::string pequenos;
      for (int k = 0; k < n; ++k) pequenos += separador + std::to_string((k * 37) % 100);
      corridas.push_back(pequenos);
    }
  }
  // Every kind of byte that ends a kernel's form, and numbers just outside
  // 32 bits, which end the scan where they start.
  const std::string quebras[] = {"x",  " ",  "\t",  "\r", "\n", "  ",         "-1",         "+1",
                                 "10", "07", "\0"s, "/",  ":",  "2147483648", "-2147483649"};
  std::vector<std::string> textos;
  for (const std::string& corrida : corridas) {
    for (std::size_t posicao = 0; posicao <= 3 * kPorChamada; ++posicao) {
      for (const std::string& quebra : quebras) {
        textos.push_back(corrida);
        textos.back().insert(posicao, quebra);
      }
      if (grafo::interno::numeros::EhDigito(corrida[posicao])) {
        for (const char vizinho : {'/', ':'}) {
          textos.push_back(corrida);
          textos.back()[posicao] = vizinho;
        }
      } else {
        // In place, so that the bytes after it keep their places: a digit,
        // and the bytes beside the space.
        for (const char outro : {'5', '!', '\x1f'}) {
          textos.push_back(corrida);
          textos.back()[posicao] = outro;
        }
      }
      textos.push_back(corrida.substr(0, posicao) + " 1");
      textos.push_back(corrida.substr(0, posicao) + "\n");
    }
  }
  const auto escalar =
      std::find_if(implementacoes.begin(), implementacoes.end(),
                   [](const auto& implementacao) { return !implementacao.vetorial; });
  ASSERT_NE(escalar, implementacoes.end());
  for (const std::string& texto : textos) {
    const Varrido esperada = LeTudo(escalar->varre, texto, 13 * 13);
    for (const auto& implementacao : implementacoes) {
      EXPECT_EQ(LeTudo(implementacao.varre, texto, 13 * 13), esperada)
          << implementacao.nome << " scanner, " << testing::PrintToString(texto);
    }
  }
}

// Rows of lone digits between runs of whitespace, two spaces apart, with
// runs of every kind mixed, and with runs of one byte after longer ones,
// as 0/1 matrices are written: asked for every count from 1 to 100, from
// the start or a few bytes on, each implementation stores what the scalar
// one does, stops where it does, and writes nothing past the count (the
// vector kernels store a register's worth at a time, and at a row's end
// only what fits).
TEST(Varredura, EveryScannerStoresOnlyWhatItIsAskedFor) {
  const auto implementacoes = Executaveis();
  if (implementacoes.size() == 1) GTEST_SKIP() << "one implementation on this target";
  std::vector<std::vector<std::string>> layouts = {
      {"  "}, {" ", "\t", "  ", " \t ", "\t\t", "\r\n", "   "}};
  // Runs of one byte after lone digits between longer runs: slots of two
  // bytes, each with its digit, a register of them at a time.
  layouts.emplace_back(24, " ");
  layouts.back().insert(layouts.back().begin(), 2, "  ");
  constexpr std::size_t kDepois = 16;  // slots past the count that must stay as they were
  const auto escalar =
      std::find_if(implementacoes.begin(), implementacoes.end(),
                   [](const auto& implementacao) { return !implementacao.vetorial; });
  ASSERT_NE(escalar, implementacoes.end());
  for (const auto& corridas : layouts) {
    std::string texto;
    for (std::size_t k = 0; k < 160; ++k) {
      texto += corridas[k % corridas.size()] + static_cast<char>('0' + (k * 7 + k / 5) % 10);
    }
    texto += "\n";
    const std::vector<char> bytes = ComoTrecho(texto);
    const Trecho trecho{bytes.data(), bytes.data() + texto.size()};
    for (std::size_t inicio = 0; inicio < 4; ++inicio) {
      for (std::size_t quantos = 1; quantos <= 100; ++quantos) {
        std::vector<std::int32_t> esperados(quantos + kDepois, -99);
        const auto e = escalar->varre(trecho, trecho.inicio + inicio, esperados.data(), quantos);
        for (const auto& implementacao : implementacoes) {
          SCOPED_TRACE(testing::Message()
                       << implementacao.nome << " scanner, " << quantos << " from byte " << inicio
                       << " of " << testing::PrintToString(texto));
          std::vector<std::int32_t> destino(quantos + kDepois, -99);
          const auto v =
              implementacao.varre(trecho, trecho.inicio + inicio, destino.data(), quantos);
          EXPECT_EQ(destino, esperados);
          EXPECT_EQ(v.guardados, e.guardados);
          EXPECT_EQ(v.posicao - trecho.inicio, e.posicao - trecho.inicio);
        }
      }
    }
  }
}

}  // namespace
