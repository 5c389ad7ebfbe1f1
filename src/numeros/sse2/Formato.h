#ifndef GRAFO_NUMEROS_SSE2_FORMATO_H
#define GRAFO_NUMEROS_SSE2_FORMATO_H

// The SSE2 row formatter: numeros/vetorial/Formato.h's, with its kernels
// in SSE2 lanes, sixteen lone digits a store and four values' digits at a
// time, from one split at 100 where a row's values have at most four
// digits; a row whose values are all from 0 to 99 written forward, a value
// at a time from a table, as SSE2 has no byte shuffle. Inline, as the
// printout calls it for every row. Built where the target has SSE2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numeros/Formatador.h"
#include "numeros/Potencias.h"
#include "numeros/vetorial/Formato.h"
#include "numeros/x86/Registro.h"

#if GRAFO_SSE2

namespace grafo::interno::numeros::sse2 {

namespace detalhe {

using x86::CarregaRegistro;
using x86::GuardaRegistro;
using x86::kLargura;
using x86::Opaco;

// Writes the 16 values at `valores`, each followed by `separador`, as 32
// bytes at `texto`, when every one is a lone digit, 0 to 9, and returns
// true; otherwise writes nothing and returns false.
inline bool FormataDezesseisDigitos(const std::int32_t* valores, char separador, char* texto) {
  // To 16 bits, saturating: a value outside them stays outside 0 to 9.
  const __m128i primeiros = _mm_packs_epi32(CarregaRegistro(valores), CarregaRegistro(valores + 4));
  const __m128i ultimos =
      _mm_packs_epi32(CarregaRegistro(valores + 8), CarregaRegistro(valores + 12));
  const __m128i menos1 = _mm_set1_epi16(-1);
  const __m128i dez = _mm_set1_epi16(10);
  const __m128i soltos = _mm_packs_epi16(
      _mm_and_si128(_mm_cmpgt_epi16(primeiros, menos1), _mm_cmplt_epi16(primeiros, dez)),
      _mm_and_si128(_mm_cmpgt_epi16(ultimos, menos1), _mm_cmplt_epi16(ultimos, dez)));
  if (_mm_movemask_epi8(soltos) != 0xFFFF) return false;
  const __m128i digitos = _mm_add_epi8(_mm_packus_epi16(primeiros, ultimos), _mm_set1_epi8('0'));
  const __m128i separadores = _mm_set1_epi8(separador);
  GuardaRegistro(texto, _mm_unpacklo_epi8(digitos, separadores));
  GuardaRegistro(texto + kLargura, _mm_unpackhi_epi8(digitos, separadores));
  return true;
}

// The magnitudes of four values split at 10^8, with the multiply-shift
// divisions of numeros/vetorial/Formato.h, and two more in 16-bit lanes
// (x86/Registro.h's). pmuludq multiplies the even 32-bit lanes; the odd
// ones are shifted down to them first.
using vetorial::kDeslocaCemMilhoes;
using vetorial::kDeslocaDezMil;
using vetorial::kPorCemMilhoes;
using vetorial::kPorDezMil;
using x86::kDeslocaCemNaFaixa;
using x86::kPorCemNaFaixa;
using x86::kPorDezNaFaixa;

// (x / d) in each 32-bit lane, by (x * por) >> desloca on 64-bit products.
template <unsigned desloca>
inline __m128i DivideLanes(__m128i x, std::uint32_t por) {
  const __m128i fator = _mm_set1_epi32(static_cast<int>(por));
  const __m128i pares = _mm_srli_epi64(_mm_mul_epu32(x, fator), desloca);
  const __m128i impares = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(x, 32), fator), desloca);
  return _mm_or_si128(pares, _mm_slli_epi64(impares, 32));
}

// Eight 16-bit lanes of values below 100 as two digit values each, the
// tens in the lane's first byte.
inline __m128i DoisDigitosPorFaixa(__m128i x, __m128i dez) {
  const __m128i dezenas = _mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(kPorDezNaFaixa)));
  const __m128i unidades = _mm_sub_epi16(x, _mm_mullo_epi16(dezenas, dez));
  return _mm_or_si128(dezenas, _mm_slli_epi16(unidades, 8));
}

// Each 16-bit lane of `x`, below 10^4, split at 100: its hundreds, and
// what is left.
struct Centenas {
  __m128i centenas;
  __m128i resto;
};
inline Centenas PorCem(__m128i x) {
  const __m128i centenas = _mm_srli_epi16(
      _mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(kPorCemNaFaixa))), kDeslocaCemNaFaixa);
  return {centenas, _mm_sub_epi16(x, _mm_mullo_epi16(centenas, Opaco(100)))};
}

// The four values at `v`: their magnitudes above the last eight digits
// (`altos`), those digits as digit values, the first lowest (`baixos`), and
// which are negative (bit i for v[i]).
inline unsigned Quatro(const std::int32_t* v, std::array<std::uint32_t, 4>& altos,
                       std::array<std::uint64_t, 4>& baixos) {
  const __m128i x = CarregaRegistro(v);
  const __m128i sinal = _mm_srai_epi32(x, 31);
  const __m128i m = _mm_sub_epi32(_mm_xor_si128(x, sinal), sinal);  // |v|, 2^31 included
  const __m128i alto = DivideLanes<kDeslocaCemMilhoes>(m, kPorCemMilhoes);
  const __m128i cemMilhoes = _mm_set1_epi32(static_cast<int>(kCemMilhoes));
  // alto * 10^8 < 2^32: the products' low halves are the whole of them.
  const __m128i produto =
      _mm_or_si128(_mm_mul_epu32(alto, cemMilhoes),
                   _mm_slli_epi64(_mm_mul_epu32(_mm_srli_epi64(alto, 32), cemMilhoes), 32));
  const __m128i baixo = _mm_sub_epi32(m, produto);
  const __m128i quatroAltos = DivideLanes<kDeslocaDezMil>(baixo, kPorDezMil);
  // quatroAltos < 2^14 in the low half of each lane: pmaddwd multiplies it.
  const __m128i quatroBaixos =
      _mm_sub_epi32(baixo, _mm_madd_epi16(quatroAltos, _mm_set1_epi32(static_cast<int>(kDezMil))));
  // Each value's two halves of four digits, side by side in 16-bit lanes.
  const auto [centenas, resto] =
      PorCem(_mm_or_si128(quatroAltos, _mm_slli_epi32(quatroBaixos, 16)));
  // Pairs of digits in order: each value's eight digits in eight bytes,
  // values 0 and 1 in the first register, 2 and 3 in the second.
  const __m128i dez = Opaco(10);
  GuardaRegistro(baixos.data(), DoisDigitosPorFaixa(_mm_unpacklo_epi16(centenas, resto), dez));
  GuardaRegistro(baixos.data() + 2, DoisDigitosPorFaixa(_mm_unpackhi_epi16(centenas, resto), dez));
  GuardaRegistro(altos.data(), alto);
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(x)));
}

// Whether each of the 4 * grupos values at `v` has at most four digits: a
// group at a time, so that a row of larger values is told by its first.
inline bool Pequenos(const std::int32_t* v, std::size_t grupos) {
  const __m128i maior = _mm_set1_epi32(vetorial::kMaiorPequeno);
  const __m128i menor = _mm_set1_epi32(-vetorial::kMaiorPequeno);
  for (std::size_t g = 0; g < grupos; ++g) {
    const __m128i x = CarregaRegistro(v + 4 * g);
    const __m128i fora = _mm_or_si128(_mm_cmpgt_epi32(x, maior), _mm_cmplt_epi32(x, menor));
    if (_mm_movemask_epi8(fora) != 0) return false;
  }
  return true;
}

// The four values at `v`, each of at most four digits: each one's four
// digits as digit values, the first lowest (`quatros`), from one split at
// 100 in 16-bit lanes, and which are negative (bit i for v[i]).
inline unsigned QuatroPequenos(const std::int32_t* v, std::array<std::uint32_t, 4>& quatros) {
  const __m128i x = CarregaRegistro(v);
  const __m128i sinal = _mm_srai_epi32(x, 31);
  // |v| < 10^4 in the low half of each lane, the high half clear.
  const auto [centenas, resto] = PorCem(_mm_sub_epi32(_mm_xor_si128(x, sinal), sinal));
  // The hundreds and the rest side by side in 16-bit lanes, two digits each.
  GuardaRegistro(quatros.data(),
                 DoisDigitosPorFaixa(_mm_or_si128(centenas, _mm_slli_epi32(resto, 16)), Opaco(10)));
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(x)));
}

using vetorial::kMaiorDeDois;

// Whether each of the `n` values at `v` is from 0 to 99, four a load, up
// to the first load with another, so that a row of larger values costs
// one: compared unsigned, by flipping the sign bits for the signed
// comparison SSE2 has, a negative one is above 99 too.
inline bool SoAte99(const std::int32_t* v, std::size_t n) {
  const __m128i sinal = _mm_set1_epi32(INT32_MIN);
  const __m128i teto = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(kMaiorDeDois)), sinal);
  std::size_t i = 0;
  for (; n - i >= 4; i += 4) {
    const __m128i x = _mm_xor_si128(CarregaRegistro(v + i), sinal);
    if (_mm_movemask_epi8(_mm_cmpgt_epi32(x, teto)) != 0) return false;
  }
  for (; i < n; ++i) {
    if (static_cast<std::uint32_t>(v[i]) > kMaiorDeDois) return false;
  }
  return true;
}

// The text of each value from 0 to 99 at its two bytes, left-aligned, a
// lone digit's second byte one the separator after it covers.
constexpr std::size_t kBytesDeAte99 = 2 * (std::size_t{kMaiorDeDois} + 1);
constexpr std::array<char, kBytesDeAte99> kAte99 = [] {
  std::array<char, kBytesDeAte99> t{};
  for (std::size_t v = 0; v <= kMaiorDeDois; ++v) {
    t[2 * v] = static_cast<char>('0' + (v < 10 ? v : v / 10));
    t[2 * v + 1] = static_cast<char>(v < 10 ? '_' : '0' + v % 10);
  }
  return t;
}();

// The rest of a row after its lone digits: where every value is from 0 to
// 99, forward a value at a time, each one 2-byte copy from kAte99 and the
// separator; from the right otherwise (vetorial::FormataDaDireita).
inline LinhaFormatada FormataResto(const std::int32_t* linha, std::size_t j, std::size_t colunas,
                                   char separador, char* buffer) {
  if (!SoAte99(linha + j, colunas - j)) {
    return vetorial::FormataDaDireita<Quatro, Pequenos, QuatroPequenos>(linha, j, colunas,
                                                                        separador, buffer);
  }
  char* const texto = vetorial::AposOsSoltos(buffer, j);
  char* p = texto;
  for (; j < colunas; ++j) {
    const auto v = static_cast<std::uint32_t>(linha[j]);
    std::memcpy(p, kAte99.data() + 2 * std::size_t{v}, 2);
    p += v < 10 ? 1 : 2;
    *p++ = separador;
  }
  *p++ = '\n';
  return {texto, p};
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

}  // namespace grafo::interno::numeros::sse2

#endif  // GRAFO_SSE2

#endif  // GRAFO_NUMEROS_SSE2_FORMATO_H
