#ifndef GRAFO_NUMEROS_NEON_FORMATO_H
#define GRAFO_NUMEROS_NEON_FORMATO_H

// The NEON row formatter: numeros/vetorial/Formato.h's, with its kernels
// in NEON lanes: sixteen lone digits, zipped with their separators into
// two stores, and four values' digits at a time, from one split at 100
// where a row's values have at most four digits; a row whose values are
// all from 0 to 99 written forward, four a tbl and a store. Inline, as the
// printout calls it for every row. Built where the target has Advanced SIMD.
#include <array>
#include <cstddef>
#include <cstdint>

#include "numeros/Formatador.h"
#include "numeros/Potencias.h"
#include "numeros/neon/Registro.h"
#include "numeros/vetorial/Formato.h"

#if GRAFO_NEON

namespace grafo::interno::numeros::neon {

namespace detalhe {

// Writes the 16 values at `valores`, each followed by `separador`, as 32
// bytes at `texto`, when every one is a lone digit, 0 to 9, and returns
// true; otherwise writes nothing and returns false.
inline bool FormataDezesseisDigitos(const std::int32_t* valores, char separador, char* texto) {
  const auto Carrega = [valores](std::size_t i) {
    return vreinterpretq_u32_u8(CarregaRegistro(valores + i));
  };
  // To 8 bits, unsigned and saturating: a value outside 0 to 9, a negative
  // one included, stays outside them.
  const uint8x16_t bytes =
      vqmovn_high_u16(vqmovn_u16(vqmovn_high_u32(vqmovn_u32(Carrega(0)), Carrega(4))),
                      vqmovn_high_u32(vqmovn_u32(Carrega(8)), Carrega(12)));
  if (vmaxvq_u8(bytes) > 9) return false;
  const uint8x16_t digitos = vaddq_u8(bytes, vdupq_n_u8('0'));
  const uint8x16_t separadores = vdupq_n_u8(static_cast<std::uint8_t>(separador));
  GuardaRegistro(texto, vzip1q_u8(digitos, separadores));
  GuardaRegistro(texto + kLargura, vzip2q_u8(digitos, separadores));
  return true;
}

// Quatro's divisions in 16-bit lanes, by the doubling multiply that keeps
// the high half (sqdmulh: (2 x c) >> 16), exact for these ranges:
//   m / 100 = (m * 5243) >> 19 = sqdmulh(m, 5243) >> 4   for m < 10^4
//   m / 10  = (m * 6554) >> 16 = sqdmulh(m, 3277)        for m < 100
// Both products stay below 2^31, as sqdmulh's signed lanes need.
constexpr std::int16_t kPorCemNaFaixa = 5243;
constexpr unsigned kDeslocaCemNaFaixa = 19 - 15;  // after sqdmulh's (m * 5243) >> 15
constexpr std::int16_t kPorDezNaFaixa = 6554 / 2;
static_assert(2 * 9999 * kPorCemNaFaixa < INT32_MAX && 2 * 99 * kPorDezNaFaixa < INT32_MAX);

// (x * por) >> desloca in each 32-bit lane, desloca at least 32, on the
// 64-bit products of both halves.
template <unsigned desloca>
inline uint32x4_t DivideLanes(uint32x4_t x, std::uint32_t por) {
  const uint64x2_t baixos = vmull_n_u32(vget_low_u32(x), por);
  const uint64x2_t altos = vmull_high_n_u32(x, por);
  const uint32x4_t metadesAltas =
      vuzp2q_u32(vreinterpretq_u32_u64(baixos), vreinterpretq_u32_u64(altos));
  return vshrq_n_u32(metadesAltas, desloca - 32);
}

// Eight 16-bit lanes of values below 100 as two digit values each, the
// tens in the lane's first byte.
inline uint8x16_t DoisDigitosPorFaixa(int16x8_t x) {
  const int16x8_t dezenas = vqdmulhq_n_s16(x, kPorDezNaFaixa);
  const int16x8_t unidades = vmlsq_n_s16(x, dezenas, 10);
  return vreinterpretq_u8_s16(vsliq_n_s16(dezenas, unidades, 8));
}

// Each 16-bit lane of `x`, below 10^4, split at 100: its hundreds, and
// what is left.
struct Centenas {
  int16x8_t centenas;
  int16x8_t resto;
};
inline Centenas PorCem(int16x8_t x) {
  const int16x8_t centenas = vshrq_n_s16(vqdmulhq_n_s16(x, kPorCemNaFaixa), kDeslocaCemNaFaixa);
  return {centenas, vmlsq_n_s16(x, centenas, 100)};
}

// The weight of each lane's bit in Quatro's answer.
alignas(kLargura) inline constexpr std::array<std::uint32_t, 4> kPesos = {1, 2, 4, 8};

// The four values at `v`: their magnitudes above the last eight digits
// (`altos`), those digits as digit values, the first lowest (`baixos`), and
// which are negative (bit i for v[i]).
inline unsigned Quatro(const std::int32_t* v, std::array<std::uint32_t, 4>& altos,
                       std::array<std::uint64_t, 4>& baixos) {
  const int32x4_t x = vreinterpretq_s32_u8(CarregaRegistro(v));
  // |v|: abs wraps -2^31 to itself, which as unsigned is its magnitude.
  const uint32x4_t m = vreinterpretq_u32_s32(vabsq_s32(x));
  const uint32x4_t alto = DivideLanes<vetorial::kDeslocaCemMilhoes>(m, vetorial::kPorCemMilhoes);
  const uint32x4_t baixo = vmlsq_n_u32(m, alto, kCemMilhoes);
  const uint32x4_t quatroAltos = DivideLanes<vetorial::kDeslocaDezMil>(baixo, vetorial::kPorDezMil);
  const uint32x4_t quatroBaixos = vmlsq_n_u32(baixo, quatroAltos, kDezMil);
  // Each value's two halves of four digits, side by side in 16-bit lanes.
  const auto [centenas, resto] =
      PorCem(vreinterpretq_s16_u32(vsliq_n_u32(quatroAltos, quatroBaixos, 16)));
  // Pairs of digits in order: each value's eight digits in eight bytes,
  // values 0 and 1 in the first register, 2 and 3 in the second.
  GuardaRegistro(baixos.data(), DoisDigitosPorFaixa(vzip1q_s16(centenas, resto)));
  GuardaRegistro(baixos.data() + 2, DoisDigitosPorFaixa(vzip2q_s16(centenas, resto)));
  GuardaRegistro(altos.data(), vreinterpretq_u8_u32(alto));
  // Each negative lane's weight, kept by its sign's mask, summed.
  const uint32x4_t negativos = vreinterpretq_u32_s32(vshrq_n_s32(x, 31));
  return vaddvq_u32(vandq_u32(negativos, vreinterpretq_u32_u8(CarregaRegistro(kPesos.data()))));
}

// Whether each of the 4 * grupos values at `v` has at most four digits:
// each group's largest magnitude, -2^31's as unsigned, up to kMaiorPequeno,
// a group at a time, so that a row of larger values is told by its first.
inline bool Pequenos(const std::int32_t* v, std::size_t grupos) {
  for (std::size_t g = 0; g < grupos; ++g) {
    const int32x4_t x = vreinterpretq_s32_u8(CarregaRegistro(v + 4 * g));
    if (vmaxvq_u32(vreinterpretq_u32_s32(vabsq_s32(x))) >
        static_cast<std::uint32_t>(vetorial::kMaiorPequeno)) {
      return false;
    }
  }
  return true;
}

// The four values at `v`, each of at most four digits: each one's four
// digits as digit values, the first lowest (`quatros`), from one split at
// 100 in 16-bit lanes, and which are negative (bit i for v[i]).
inline unsigned QuatroPequenos(const std::int32_t* v, std::array<std::uint32_t, 4>& quatros) {
  const int32x4_t x = vreinterpretq_s32_u8(CarregaRegistro(v));
  // |v| < 10^4 in the low half of each lane, the high half clear.
  const auto [centenas, resto] = PorCem(vreinterpretq_s16_s32(vabsq_s32(x)));
  // The hundreds and the rest side by side in 16-bit lanes, two digits each.
  const uint32x4_t pares =
      vsliq_n_u32(vreinterpretq_u32_s16(centenas), vreinterpretq_u32_s16(resto), 16);
  GuardaRegistro(quatros.data(), DoisDigitosPorFaixa(vreinterpretq_s16_u32(pares)));
  const uint32x4_t negativos = vreinterpretq_u32_s32(vshrq_n_s32(x, 31));
  return vaddvq_u32(vandq_u32(negativos, vreinterpretq_u32_u8(CarregaRegistro(kPesos.data()))));
}

using vetorial::kJuntaQuatro;
using vetorial::kMaiorDeDois;

// Whether each of the `n` values at `v` is from 0 to 99: compared
// unsigned, a negative one is above 99 too. Four a load, up to the first
// load with another, so that a row of larger values costs one.
inline bool SoAte99(const std::int32_t* v, std::size_t n) {
  std::size_t i = 0;
  for (; n - i >= 4; i += 4) {
    if (vmaxvq_u32(vreinterpretq_u32_u8(CarregaRegistro(v + i))) > kMaiorDeDois) return false;
  }
  for (; i < n; ++i) {
    if (static_cast<std::uint32_t>(v[i]) > kMaiorDeDois) return false;
  }
  return true;
}

// The four values from 0 to 99 at `v`, each followed by the separator that
// `base` holds in the third byte of each 32-bit lane ('0' in the first
// two), forward from `p`, put together by one tbl and one 16-byte store
// (vetorial::kJuntaQuatro); returns the byte after them.
inline char* FormataQuatroAte99(const std::int32_t* v, char* p, uint8x16_t base) {
  const uint32x4_t x = vreinterpretq_u32_u8(CarregaRegistro(v));
  // Each value's tens and units in the first two bytes of its lane.
  const uint8x16_t texto = vaddq_u8(DoisDigitosPorFaixa(vreinterpretq_s16_u32(x)), base);
  const uint32x4_t abaixoDe10 = vcltq_u32(x, vdupq_n_u32(10));
  const unsigned mascara =
      vaddvq_u32(vandq_u32(abaixoDe10, vreinterpretq_u32_u8(CarregaRegistro(kPesos.data()))));
  GuardaRegistro(p, vqtbl1q_u8(texto, CarregaRegistro(kJuntaQuatro.indices[mascara].data())));
  return p + kJuntaQuatro.bytes[mascara];
}

// The rest of a row after its lone digits: forward where every value is
// from 0 to 99, four at a time, then the last few a value at a time; from
// the right otherwise (vetorial::FormataDaDireita).
inline LinhaFormatada FormataResto(const std::int32_t* linha, std::size_t j, std::size_t colunas,
                                   char separador, char* buffer) {
  if (!SoAte99(linha + j, colunas - j)) {
    return vetorial::FormataDaDireita<Quatro, Pequenos, QuatroPequenos>(linha, j, colunas,
                                                                        separador, buffer);
  }
  const uint8x16_t base = vreinterpretq_u8_u32(
      vdupq_n_u32('0' | '0' << 8U | std::uint32_t{static_cast<unsigned char>(separador)} << 16U));
  char* const texto = vetorial::AposOsSoltos(buffer, j);
  char* p = texto;
  for (; colunas - j >= 4; j += 4) p = FormataQuatroAte99(linha + j, p, base);
  return {texto, TerminaAdiante(linha, j, colunas, separador, p)};
}

}  // namespace detalhe

/// A Formatador (numeros/Formatador.h): numeros/vetorial/Formato.h's, from the
/// kernels above.
inline LinhaFormatada FormataLinha(const std::int32_t* linha, std::size_t colunas, char separador,
                                   char* buffer) {
  constexpr std::size_t kDezesseis = 16;
  return vetorial::FormataLinha<vetorial::EmGrupos<detalhe::FormataDezesseisDigitos, kDezesseis>,
                                detalhe::FormataResto>(linha, colunas, separador, buffer);
}

}  // namespace grafo::interno::numeros::neon

#endif  // GRAFO_NEON

#endif  // GRAFO_NUMEROS_NEON_FORMATO_H
