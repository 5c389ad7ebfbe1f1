#ifndef GRAFO_NUMEROS_X86_REGISTRO_H
#define GRAFO_NUMEROS_X86_REGISTRO_H

// One SSE2 register's worth of bytes: the loads, stores and byte classes
// that the x86-64 implementations, SSE2's and AVX2's, are built from. SSE2
// is on every x86-64 processor: GRAFO_SSE2 is 1 there, and the SSE2
// implementation is then built, whatever GRAFO_SIMD says, so that the
// tests compare it with the scalar one. Which one the library uses is
// Implementacoes.h's choice.
#include <cstddef>
#include <cstdint>

// A macro, not a constant: it chooses code with #if, which on a target
// without SSE2 must not see the intrinsics at all.
#if defined(__SSE2__) && defined(__x86_64__)
#define GRAFO_SSE2 1  // NOLINT(cppcoreguidelines-macro-usage)
#include <emmintrin.h>
#else
#define GRAFO_SSE2 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

namespace grafo::interno::numeros::x86 {

/// Bytes in one SSE2 register.
constexpr std::size_t kLargura = 16;

#if GRAFO_SSE2

// SSE2 exists only on x86, which is little-endian: the lowest byte of each
// lane is the first in memory, which the shifts below count on.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "SSE2 lanes are little-endian");

// Unaligned loads and stores of 16 bytes, anywhere: the intrinsics take
// register pointers, which need no alignment in their unaligned forms.
inline __m128i CarregaRegistro(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void GuardaRegistro(void* p, __m128i x) { _mm_storeu_si128(static_cast<__m128i*>(p), x); }
// The first 8 bytes of `x`, stored at `p`.
inline void GuardaOitoBytes(void* p, __m128i x) { _mm_storel_epi64(static_cast<__m128i*>(p), x); }
// The 8 bytes at `p` in a register's first half, the second half clear.
inline __m128i CarregaOito(const void* p) {
  return _mm_loadl_epi64(static_cast<const __m128i*>(p));
}

// `x` in each 16-bit lane, as a value the compiler cannot see. A multiply
// by a constant it sees, gcc makes into shifts and adds, four or five
// instructions in place of one.
inline __m128i Opaco(std::int16_t x) {
  __m128i v = _mm_set1_epi16(x);
  asm("" : "+x"(v));
  return v;
}

// The divisions by 100 and by 10 that the x86 formatters make in 16-bit
// lanes, as the high half of a product (pmulhuw) and a shift:
//   m / 100 = (m * 5243) >> 19   for m < 10^4
//   m / 10  = (m * 6554) >> 16   for m < 100
constexpr std::uint16_t kPorCemNaFaixa = 5243;
constexpr unsigned kDeslocaCemNaFaixa = 19 - 16;  // after the high half of the product
constexpr std::uint16_t kPorDezNaFaixa = 6554;

// 0xFF in each byte of `x` that lies from `minimo` to `minimo + alcance`,
// as unsigned bytes: x - minimo, wrapping, is at most alcance just there.
inline __m128i Entre(__m128i x, char minimo, char alcance) {
  const __m128i deslocado = _mm_sub_epi8(x, _mm_set1_epi8(minimo));
  return _mm_cmpeq_epi8(_mm_min_epu8(deslocado, _mm_set1_epi8(alcance)), deslocado);
}

inline __m128i Digitos(__m128i x) { return Entre(x, '0', 9); }

// The classic locale's whitespace: ' ', and '\t' to '\r'.
inline __m128i Espacos(__m128i x) {
  return _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), Entre(x, '\t', '\r' - '\t'));
}

#endif  // GRAFO_SSE2

}  // namespace grafo::interno::numeros::x86

#endif  // GRAFO_NUMEROS_X86_REGISTRO_H
