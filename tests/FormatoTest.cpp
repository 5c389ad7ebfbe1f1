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

#include "Formato.h"

namespace {

std::string Esperado(std::int32_t v) {
  std::array<char, 16> texto{};
  return {texto.data(), std::to_chars(texto.data(), texto.data() + texto.size(), v).ptr};
}

// Formats "7" then `v`, in a buffer with the room stated for `v` and
// nothing more, which AddressSanitizer guards.
std::string Formata(std::int32_t v) {
  std::vector<char> texto(1 + Esperado(v).size() + grafo::kRespingo);
  char* fim = grafo::FormataInteiro(texto.data(), 7);
  fim = grafo::FormataInteiro(fim, v);
  return {texto.data(), fim};
}

TEST(FormataInteiro, AtEveryPowerOfTenAndBothEnds) {
  std::vector<std::int32_t> valores = {0, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max(),
                                       std::numeric_limits<std::int32_t>::min() + 1};
  for (std::int64_t p = 10; p <= std::numeric_limits<std::int32_t>::max(); p *= 10) {
    for (const std::int64_t v : {p - 1, p, p + 1}) {
      valores.push_back(static_cast<std::int32_t>(v));
      valores.push_back(static_cast<std::int32_t>(-v));
    }
  }
  for (const std::int32_t v : valores) EXPECT_EQ(Formata(v), "7" + Esperado(v)) << v;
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

}  // namespace
