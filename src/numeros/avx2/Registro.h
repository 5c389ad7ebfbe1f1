#ifndef GRAFO_NUMEROS_AVX2_REGISTRO_H
#define GRAFO_NUMEROS_AVX2_REGISTRO_H

// One AVX2 register's worth of bytes: the loads, stores and byte classes
// that the AVX2 scanner and formatter are built from. Not every x86-64
// processor has AVX2, so the units are compiled for the baseline like the
// rest, and only the functions that use AVX2 carry GRAFO_ALVO_AVX2, the
// attribute that lets the compiler use it in them: an inline function of
// the base that they call stays baseline code, whichever unit's copy the
// linker keeps. The library runs them only where the processor and the
// system have AVX2 (Implementacoes.h); GRAFO_COM_AVX2=0, the build option
// GRAFO_AVX2=OFF, leaves them out.
#include <cstddef>
#include <cstdint>

#include "numeros/x86/Registro.h"

// Macros, not constants: they choose code with #if, which on a target
// without AVX2 must not see the intrinsics at all.
#if GRAFO_SSE2 && GRAFO_COM_AVX2
#define GRAFO_AVX2 1                                     // NOLINT(cppcoreguidelines-macro-usage)
#define GRAFO_ALVO_AVX2 __attribute__((target("avx2")))  // NOLINT(cppcoreguidelines-macro-usage)
#include <immintrin.h>
#else
#define GRAFO_AVX2 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

namespace grafo::interno::numeros::avx2 {

/// Bytes in one AVX2 register.
constexpr std::size_t kLargura = 32;

#if GRAFO_AVX2

// Unaligned loads and stores of 32 bytes, anywhere.
GRAFO_ALVO_AVX2 inline __m256i CarregaRegistro(const void* p) {
  return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}
GRAFO_ALVO_AVX2 inline void GuardaRegistro(void* p, __m256i x) {
  _mm256_storeu_si256(static_cast<__m256i*>(p), x);
}

// `x` in each 16-bit lane, as a value the compiler cannot see, as
// x86::Opaco: a multiply by it stays one instruction.
GRAFO_ALVO_AVX2 inline __m256i Opaco(std::int16_t x) {
  __m256i v = _mm256_set1_epi16(x);
  asm("" : "+x"(v));
  return v;
}

// 0xFF in each byte of `x` that lies from `minimo` to `minimo + alcance`,
// as unsigned bytes, as x86::Entre.
GRAFO_ALVO_AVX2 inline __m256i Entre(__m256i x, char minimo, char alcance) {
  const __m256i deslocado = _mm256_sub_epi8(x, _mm256_set1_epi8(minimo));
  return _mm256_cmpeq_epi8(_mm256_min_epu8(deslocado, _mm256_set1_epi8(alcance)), deslocado);
}

GRAFO_ALVO_AVX2 inline __m256i Digitos(__m256i x) { return Entre(x, '0', 9); }

// The classic locale's whitespace, ' ' and '\t' to '\r', by one pshufb:
// the table holds, at each low nibble, the one whitespace byte with that
// nibble, or 0, and a byte is whitespace where the table gives it back.
// Bytes with the top bit set get 0 from pshufb, and 0 itself gets ' ', so
// neither is.
GRAFO_ALVO_AVX2 inline __m256i Espacos(__m256i x) {
  const __m256i tabela =
      _mm256_setr_epi8(' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0, ' ', 0, 0,
                       0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0);
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(tabela, x), x);
}

#endif  // GRAFO_AVX2

}  // namespace grafo::interno::numeros::avx2

#endif  // GRAFO_NUMEROS_AVX2_REGISTRO_H
