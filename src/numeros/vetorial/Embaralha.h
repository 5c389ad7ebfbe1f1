#ifndef GRAFO_NUMEROS_VETORIAL_EMBARALHA_H
#define GRAFO_NUMEROS_VETORIAL_EMBARALHA_H

// The byte-shuffle tables that AVX2's and NEON's kernels index by a mask
// (pshufb, tbl): which bytes of a register to put together, in order, so
// that one store writes them. Built at compile time, read-only.
#include <array>
#include <cstddef>
#include <cstdint>

namespace grafo::interno::numeros::vetorial {

/// An index that makes a zero byte on both shuffles: pshufb's for its top
/// bit, tbl's for being out of range.
constexpr std::uint8_t kByteZero = 0x80;

/// A quarter of a 32-byte window: AVX2 and NEON put the values of the
/// numbers that end in each quarter together with one byte shuffle (pshufb,
/// tbl) and store them at once.
constexpr std::size_t kQuarto = 8;

/// For each mask of a quarter's bytes, the shuffle's indices that put the
/// bytes whose bits are set first, in order; kByteZero after them. 2 KiB.
constexpr std::size_t kMascarasDeUmQuarto = std::size_t{1} << kQuarto;
using Marcados = std::array<std::array<std::uint8_t, kQuarto>, kMascarasDeUmQuarto>;
constexpr Marcados kJuntaOsMarcados = [] {
  Marcados t{};
  for (unsigned mascara = 0; mascara != t.size(); ++mascara) {
    unsigned j = 0;
    for (unsigned i = 0; i < kQuarto; ++i) {
      if ((mascara >> i & 1U) != 0) t[mascara][j++] = static_cast<std::uint8_t>(i);
    }
    while (j < kQuarto) t[mascara][j++] = kByteZero;
  }
  return t;
}();

/// A 32-byte window's quarters' stores write 8 int32_t each from where the
/// quarter's numbers go, so up to 8 past the last number before the last
/// quarter, and at most 12 numbers end in the first three quarters (each a
/// digit and the whitespace after it, after the whitespace byte the window
/// starts with): room for 20 lets them store without a check.
constexpr std::ptrdiff_t kEspacoParaQuartos = 3 * kQuarto / 2 + kQuarto;

/// For the formatters' rows of values from 0 to 99, written forward, each
/// value's text made in a 4-byte lane (tens, units, the separator, a byte
/// not written) and four lanes put together by one shuffle, which leaves
/// out the tens of values below 10: for each mask of which of four values
/// are below 10 (bit i for the i-th), the shuffle's indices, and how many
/// bytes it makes. 272 bytes.
struct JuntaQuatro {
  std::array<std::array<std::uint8_t, 16>, 16> indices;
  std::array<std::uint8_t, 16> bytes;
};
constexpr JuntaQuatro kJuntaQuatro = [] {
  JuntaQuatro t{};
  for (unsigned mascara = 0; mascara < 16; ++mascara) {
    unsigned n = 0;
    for (unsigned i = 0; i < 4; ++i) {
      const bool abaixoDe10 = (mascara >> i & 1U) != 0;
      for (unsigned b = abaixoDe10 ? 1 : 0; b < 3; ++b) {
        t.indices[mascara][n++] = static_cast<std::uint8_t>(4 * i + b);
      }
    }
    t.bytes[mascara] = static_cast<std::uint8_t>(n);
    while (n < 16) t.indices[mascara][n++] = kByteZero;
  }
  return t;
}();

}  // namespace grafo::interno::numeros::vetorial

#endif  // GRAFO_NUMEROS_VETORIAL_EMBARALHA_H
