#ifndef GRAFO_VETORIAL_H
#define GRAFO_VETORIAL_H

// The SSE2 building blocks of the reader's vector scanner and of the
// printer, for the two kinds of row that adjacency matrices mostly have:
// lone digits one whitespace byte apart, and full-range numbers. SSE2 is on
// every x86-64 processor, so no dispatch is needed. GRAFO_SSE2 is 1 on
// x86-64: the vector scanner is then built, whatever GRAFO_SIMD
// says. GRAFO_VETORIAL is 1 where the vector paths are also used by
// default (GRAFO_SIMD on): the printer's, and the reader's default scanner.
//
// OitoDigitosEntreEspacos, QuatroDigitosEntreEspacos, OitoDigitosSoltos
// and FormataDezesseisDigitos check the form they take
// and say when the bytes or values do not have it. DigitosIniciaisNoRegistro
// and ValorAte do not check: their caller has. None reads outside the bytes
// it names.
#include <array>
#include <cstddef>
#include <cstdint>

#include "Potencias.h"

// Macros, not constants: they choose code with #if, which on a target
// without SSE2 must not see the intrinsics at all.
#if defined(__SSE2__) && defined(__x86_64__)
#define GRAFO_SSE2 1  // NOLINT(cppcoreguidelines-macro-usage)
#include <emmintrin.h>
#else
#define GRAFO_SSE2 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif
#if GRAFO_SSE2 && GRAFO_SIMD
#define GRAFO_VETORIAL 1  // NOLINT(cppcoreguidelines-macro-usage)
#else
#define GRAFO_VETORIAL 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

namespace grafo::vetorial {

/// Bytes in one SSE2 register.
constexpr std::size_t kLargura = 16;

#if GRAFO_SSE2

// SSE2 exists only on x86, which is little-endian: the lowest byte of each
// lane is the first in memory, which the shifts below count on.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "SSE2 lanes are little-endian");

// Unaligned loads and stores of 16 bytes, anywhere: the intrinsics take
// register pointers, which need no alignment in their unaligned forms.
inline __m128i Carrega(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Guarda(void* p, __m128i x) { _mm_storeu_si128(static_cast<__m128i*>(p), x); }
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

// Stores eight digit values, one in the high byte of each 16-bit lane of
// `pares` (the low bytes clear), as eight int32_t at `destino`.
inline void GuardaOito(__m128i pares, std::int32_t* destino) {
  const __m128i valores = _mm_srli_epi16(pares, 8);
  const __m128i zero = _mm_setzero_si128();
  Guarda(destino, _mm_unpacklo_epi16(valores, zero));
  Guarda(destino + 4, _mm_unpackhi_epi16(valores, zero));
}

/// Reads the 16 bytes at `p` as eight lone digits each followed by one
/// space ("0 1 0 1 1 0 0 1 "), the form most adjacency files have: stores
/// their values at `destino` and returns true; returns false, storing
/// nothing, for any other form. The caller has checked that p[-1] is
/// whitespace; the space after the last digit, p[15], ends it. Less "0 " in
/// each 16-bit lane, a lane of that form holds a digit value and 0, and no
/// other lane is at most (9, 0): one subtraction and one comparison check
/// all eight. Reads p[0] to p[15].
inline bool OitoDigitosEntreEspacos(const char* p, std::int32_t* destino) {
  const __m128i valores =
      _mm_sub_epi8(Carrega(p), _mm_set1_epi16(static_cast<short>(' ' << 8 | '0')));
  const __m128i teto = _mm_set1_epi16(9);  // 9 in the digit's byte, 0 in the space's
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(valores, teto), teto)) != 0xFFFF) {
    return false;
  }
  const __m128i zero = _mm_setzero_si128();
  Guarda(destino, _mm_unpacklo_epi16(valores, zero));
  Guarda(destino + 4, _mm_unpackhi_epi16(valores, zero));
  return true;
}

/// The same for the four lone digits in the 8 bytes at `p` (" 0 1 0 1"),
/// as at the end of a row whose length is not a multiple of eight: stores
/// their values at `destino` and returns true, or returns false, storing
/// nothing. The caller checks that p[8] ends the last digit. Reads p[0] to
/// p[7].
inline bool QuatroDigitosEntreEspacos(const char* p, std::int32_t* destino) {
  const __m128i menos =
      _mm_sub_epi8(CarregaOito(p), _mm_set1_epi16(static_cast<short>('0' << 8 | ' ')));
  const __m128i teto = _mm_set1_epi16(9 << 8);
  constexpr int kOitoBytes = 0xFF;
  if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(menos, teto), teto)) & kOitoBytes) !=
      kOitoBytes) {
    return false;
  }
  Guarda(destino, _mm_unpacklo_epi16(_mm_srli_epi16(menos, 8), _mm_setzero_si128()));
  return true;
}

/// The same for eight lone digits each after any whitespace byte: slower,
/// for files whose runs have tabs or line breaks in them. Reads p[0] to
/// p[15].
inline bool OitoDigitosSoltos(const char* p, std::int32_t* destino) {
  const __m128i bytes = Carrega(p);
  const __m128i pares = _mm_set1_epi16(0x00FF);  // 0xFF in the even bytes, the whitespace's
  const __m128i forma =
      _mm_or_si128(_mm_and_si128(pares, Espacos(bytes)), _mm_andnot_si128(pares, Digitos(bytes)));
  if (_mm_movemask_epi8(forma) != 0xFFFF) return false;
  // Less '0' in the digits' bytes and with the whitespace's cleared, each
  // lane holds its digit's value in its high byte.
  GuardaOito(_mm_andnot_si128(pares, _mm_sub_epi8(bytes, _mm_set1_epi8('0'))), destino);
  return true;
}

/// How many of the 16 bytes at `p`, from the first, are digits: 0 to 16.
inline unsigned DigitosIniciaisNoRegistro(const char* p) {
  const auto digitos = static_cast<unsigned>(_mm_movemask_epi8(Digitos(Carrega(p))));
  return static_cast<unsigned>(__builtin_ctz(~digitos));  // bit 16 of ~digitos is set
}

/// 16 zero bytes, then 16 of 0xFF: loaded at kMascaraDoFim + k, the last k
/// lanes of a register are set, the others clear, for k from 0 to 16.
alignas(2 * kLargura) inline constexpr std::array<std::uint8_t, 2 * kLargura> kMascaraDoFim = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

/// The number written by the `k` digits (1 to 15) that end right before
/// `fim`, read from the 16 bytes before it, whatever comes before the
/// digits. Loaded so that the digits end the register, they have fixed
/// places, and so fixed weights: the bytes before them are cleared, as
/// leading zeros, by a mask from a table, then neighbours are folded, twice
/// as wide each time: 10 a + b within each 16-bit lane, then by pmaddwd
/// 100 a + b and 10^4 a + b.
/// Exact for all 15 digits.
inline std::uint64_t ValorAte(const char* fim, unsigned k) {
  const __m128i doNumero = Carrega(kMascaraDoFim.data() + k);
  const __m128i digitos =
      _mm_and_si128(_mm_sub_epi8(Carrega(fim - kLargura), _mm_set1_epi8('0')), doNumero);
  // Each 16-bit lane holds two digits, the first in its low byte: 10 a + b.
  const __m128i pares =
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(digitos, _mm_set1_epi16(0x00FF)), Opaco(10)),
                    _mm_srli_epi16(digitos, 8));
  const __m128i quadras = _mm_madd_epi16(pares, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  const __m128i metades = _mm_madd_epi16(_mm_packs_epi32(quadras, quadras),
                                         _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  // The first eight digits times 10^8, plus the last eight, in 64 bits.
  const __m128i produto = _mm_mul_epu32(metades, _mm_set1_epi32(static_cast<int>(kCemMilhoes)));
  return static_cast<std::uint64_t>(
      _mm_cvtsi128_si64(_mm_add_epi64(produto, _mm_srli_epi64(metades, 32))));
}

/// Writes the 16 values at `valores`, each followed by `separador`, as 32
/// bytes at `texto`, when every one is a lone digit, 0 to 9, and returns
/// true; otherwise writes nothing and returns false.
inline bool FormataDezesseisDigitos(const std::int32_t* valores, char separador, char* texto) {
  // To 16 bits, saturating: a value outside them stays outside 0 to 9.
  const __m128i primeiros = _mm_packs_epi32(Carrega(valores), Carrega(valores + 4));
  const __m128i ultimos = _mm_packs_epi32(Carrega(valores + 8), Carrega(valores + 12));
  const __m128i menos1 = _mm_set1_epi16(-1);
  const __m128i dez = _mm_set1_epi16(10);
  const __m128i soltos = _mm_packs_epi16(
      _mm_and_si128(_mm_cmpgt_epi16(primeiros, menos1), _mm_cmplt_epi16(primeiros, dez)),
      _mm_and_si128(_mm_cmpgt_epi16(ultimos, menos1), _mm_cmplt_epi16(ultimos, dez)));
  if (_mm_movemask_epi8(soltos) != 0xFFFF) return false;
  const __m128i digitos = _mm_add_epi8(_mm_packus_epi16(primeiros, ultimos), _mm_set1_epi8('0'));
  const __m128i separadores = _mm_set1_epi8(separador);
  Guarda(texto, _mm_unpacklo_epi8(digitos, separadores));
  Guarda(texto + kLargura, _mm_unpackhi_epi8(digitos, separadores));
  return true;
}

#endif  // GRAFO_SSE2

}  // namespace grafo::vetorial

#endif  // GRAFO_VETORIAL_H
