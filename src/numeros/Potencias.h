#ifndef GRAFO_NUMEROS_POTENCIAS_H
#define GRAFO_NUMEROS_POTENCIAS_H

// Powers of ten, named once for the reader's and the printer's digit code.
#include <array>
#include <cstdint>

namespace grafo::interno::numeros {

/// 10^k for k from 0 to 8: the reader takes at most a word of eight
/// digits at a time.
constexpr std::array<std::uint64_t, 9> kPotenciasDeDez = [] {
  std::array<std::uint64_t, 9> p{};
  std::uint64_t v = 1;
  for (std::uint64_t& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}();

/// 10^4: four digits, half of a word's eight.
constexpr std::uint32_t kDezMil = 10000;
/// 10^8: eight digits, one word of them.
constexpr std::uint32_t kCemMilhoes = 100000000;
static_assert(kPotenciasDeDez[4] == kDezMil && kPotenciasDeDez[8] == kCemMilhoes);

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_POTENCIAS_H
