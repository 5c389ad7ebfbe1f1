#ifndef GRAFO_NUMEROS_PALAVRA_H
#define GRAFO_NUMEROS_PALAVRA_H

// Eight bytes as one 64-bit word, the first byte in memory the lowest, on
// any byte order: the reader's and the formatter's word-at-a-time code
// counts on that order, not on the machine's. On a little-endian machine
// each is a single load or store.
#include <cstdint>
#include <cstring>

namespace grafo::interno::numeros {

/// Bytes in a word, and bits in a byte.
constexpr unsigned kBytesPorPalavra = 8;
constexpr unsigned kBitsPorByte = 8;

/// 1 in each of a word's eight bytes: kUmPorByte * b puts b in every byte.
constexpr std::uint64_t kUmPorByte = 0x0101010101010101U;

/// '0' in each byte: added to eight digit values, their text; XOR-ed with
/// eight digits' text, their values.
constexpr std::uint64_t kZeroEmCadaByte = '0' * kUmPorByte;

/// The eight bytes at `p`, the first lowest.
inline std::uint64_t CarregaPalavra(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) w = __builtin_bswap64(w);
  return w;
}

/// Stores `w` as eight bytes at `p`, its lowest byte first.
inline void GuardaPalavra(char* p, std::uint64_t w) {
  if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) w = __builtin_bswap64(w);
  std::memcpy(p, &w, sizeof w);
}

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_PALAVRA_H
