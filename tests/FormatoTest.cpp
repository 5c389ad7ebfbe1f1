// The formatter against std::to_chars, at every boundary of its paths: each
// power of ten and the value before it, with either sign, and both ends of
// int32; then a run of random values. Each value is written into a row with
// exactly the room the formatter asks for, right after another value, so a
// write past that room, or over the one before, shows.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Executaveis.h"
#include "Implementacoes.h"
#include "numeros/Decimal.h"

namespace {

std::string Esperado(std::int32_t v) {
  std::array<char, 16> texto{};
  return {texto.data(), std::to_chars(texto.data(), texto.data() + texto.size(), v).ptr};
}

// Formats "7" then `v`, in a buffer with the room stated for `v` and
// nothing more, which AddressSanitizer guards.
std::string Formata(std::int32_t v) {
  std::vector<char> texto(1 + Esperado(v).size() + grafo::interno::numeros::kRespingo);
  char* fim = grafo::interno::numeros::FormataInteiro(texto.data(), 7);
  fim = grafo::interno::numeros::FormataInteiro(fim, v);
  return {texto.data(), fim};
}

// 0, both ends of int32, and each power of ten with its neighbours, with
// either sign: where a formatter's paths meet.
std::vector<std::int32_t> ValoresDeBorda() {
  std::vector<std::int32_t> valores = {0, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min() + 1};
  for (std::int64_t p = 10; p <= std::numeric_limits<std::int32_t>::max(); p *= 10) {
    for (const std::int64_t v : {p - 1, p, p + 1}) {
      valores.push_back(static_cast<std::int32_t>(v));
      valores.push_back(static_cast<std::int32_t>(-v));
    }
  }
  return valores;
}

TEST(FormataInteiro, AtEveryPowerOfTenAndBothEnds) {
  for (const std::int32_t v : ValoresDeBorda()) EXPECT_EQ(Formata(v), "7" + Esperado(v)) << v;
}

TEST(FormataInteiro, MatchesToCharsOnRandomValues) {
  std::mt19937 gerador(20261223);
  std::uniform_int_distribution<std::int32_t> qualquer(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
  // Every length equally often, not only the ten-digit values.
  const std::int64_t modulos[] = {10,      100,      1000,      10000,      100000,
                                  1000000, 10000000, 100000000, 1000000000, INT64_C(1) << 32};
  std::uniform_int_distribution<std::size_t> largura(0, std::size(modulos) - 1);
  for (int i = 0; i < 100000; ++i) {
    const auto v = static_cast<std::int32_t>(qualquer(gerador) % modulos[largura(gerador)]);
    ASSERT_EQ(Formata(v), "7" + Esperado(v)) << v;
  }
}

// Every row formatter, with each separator the printers use, on rows of
// the values that matter: each power of ten and its neighbours, with either
// sign, both ends of int32, each multiple of 10^8 and its neighbours (where
// the division splits a value), values of one and two digits, and random
// values; at every length up to
// 20 and at 100, and after runs of lone digits, which the vector formatters
// write sixteen or thirty-two at a time. Each row is formatted in a buffer of exactly the
// stated size, which AddressSanitizer guards, and compared with
// std::to_chars.
TEST(FormataLinha, EveryFormatterMatchesToChars) {
  namespace numeros = grafo::interno::numeros;
  std::vector<std::int32_t> valores = ValoresDeBorda();
  for (std::int64_t k = 1; k <= 21; ++k) {
    for (const std::int64_t v : {k * 100000000 - 1, k * 100000000, k * 100000000 + 1}) {
      if (v > std::numeric_limits<std::int32_t>::max()) continue;
      valores.push_back(static_cast<std::int32_t>(v));
      valores.push_back(static_cast<std::int32_t>(-v));
    }
  }
  // A stretch of values from 0 to 99, each of them, one digit or two as the
  // bits of (i / 4) % 16 say, so that groups of four come in every mix:
  // rows made wholly of them, which the vector formatters write forward.
  for (int i = 0; i < 256; ++i) {
    const bool umDigito = ((i / 4) % 16 >> (i % 4) & 1) != 0;
    valores.push_back(umDigito ? (i * 7) % 10 : 10 + (i * 37) % 90);
  }
  valores.push_back(100);  // the rows that end with it are not such rows
  for (int i = 0; i < 24; ++i) valores.push_back(i % 9);
  std::mt19937 gerador(20261225);
  std::uniform_int_distribution<std::int32_t> qualquer(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 2000; ++i) valores.push_back(qualquer(gerador));

  std::vector<std::size_t> larguras;
  for (std::size_t n = 0; n <= 20; ++n) larguras.push_back(n);
  larguras.push_back(numeros::kMaisValores);
  const auto executaveis = Executaveis();
  // The adjacency printer's separator and the incidence printer's.
  for (const char separador : {',', ' '}) {
    for (const std::size_t soltos :
         {std::size_t{0}, std::size_t{16}, std::size_t{32}, std::size_t{48}}) {
      for (const std::size_t largura : larguras) {
        if (soltos + largura > numeros::kMaisValores) continue;
        for (std::size_t inicio = 0; inicio + largura <= valores.size(); inicio += largura + 1) {
          std::vector<std::int32_t> linha(soltos, 7);
          linha.insert(linha.end(), valores.begin() + static_cast<long>(inicio),
                       valores.begin() + static_cast<long>(inicio + largura));
          std::string esperado;
          for (const std::int32_t v : linha) esperado += Esperado(v) + separador;
          esperado += "\n";
          for (const numeros::Implementacao& f : executaveis) {
            std::vector<char> buffer(numeros::kBuffer);
            const numeros::LinhaFormatada texto =
                f.formata(linha.data(), linha.size(), separador, buffer.data());
            ASSERT_EQ(std::string(texto.inicio, texto.fim), esperado)
                << f.nome << ", separator '" << separador << "', " << soltos
                << " lone digits, then " << largura << " values from " << inicio;
          }
          if (largura == 0) break;
        }
      }
    }
  }
}

}  // namespace
