#ifndef GRAFO_NUMEROS_SSE2_FORMATO_H
#define GRAFO_NUMEROS_SSE2_FORMATO_H

// The SSE2 row formatter: sixteen lone digits a store from the left, and
// the other values four at a time, their digits computed in SSE2 lanes and
// written right to left with fixed-size stores. Inline, as the printout
// calls it for every row. Built where the target has SSE2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numeros/Decimal.h"
#include "numeros/Formatador.h"
#include "numeros/Palavra.h"
#include "numeros/Potencias.h"
#include "numeros/sse2/Registro.h"

#if GRAFO_SSE2

namespace grafo::numeros::sse2 {

namespace detalhe {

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

// 0 to formato::kMaiorAlto as two digits each, "00" to "21": the part of a
// value above its last eight digits, right-aligned. (formato::kParesDeDigitos
// holds the same left-aligned, for the forward writer: each layout spares
// its writer a step a value, which one table for both measured.)
constexpr std::string_view kDoisDigitos = "00010203040506070809101112131415161718192021";
static_assert(kDoisDigitos.size() == 2 * (std::size_t{formato::kMaiorAlto} + 1));

// Formats a value of magnitude `alto` * 10^8 + the eight digits of
// `baixos` (digit values, the first lowest), with a minus when `negativo`,
// and `separador`, to end right before `fim`; returns where it starts.
// Stores the 11 bytes before `fim` whatever the value's length (two digits,
// eight and the separator), and the minus's byte before the digits: 12
// bytes for a ten-digit value, 11 for a lone digit, which so spills 9
// bytes before its start. A shorter value's leading bytes are covered by
// the value formatted next, to its left.
constexpr std::size_t kEscritoAntesDoFim = 2 + kBytesPorPalavra + 1;
static_assert(kEscritoAntesDoFim - 2 <= kMargem, "the first value's spill stays in the buffer");
inline char* FormataAntes(char* fim, std::uint32_t alto, std::uint64_t baixos, bool negativo,
                          char separador) {
  fim[-1] = separador;
  GuardaPalavra(fim - 1 - kBytesPorPalavra, baixos + kZeroEmCadaByte);
  std::memcpy(fim - 3 - kBytesPorPalavra, kDoisDigitos.data() + 2 * std::size_t{alto}, 2);
  // How many digits the value has: all of the part above 10^8 and the last
  // eight, or the last eight less their leading zeros, "0" at the least.
  const std::size_t digitos =
      alto != 0 ? kBytesPorPalavra + (alto >= 10 ? 2U : 1U)
      : baixos == 0
          ? 1U
          : kBytesPorPalavra - static_cast<unsigned>(__builtin_ctzll(baixos)) / kBitsPorByte;
  // The minus goes before the digits either way, where a shorter value's
  // leading bytes go, and counts only when the value is negative.
  char* const inicio = fim - 1 - digitos;
  inicio[-1] = '-';
  return inicio - (negativo ? 1 : 0);
}

// The magnitudes of four values split at 10^8, with multiply-shift
// divisions exact over their ranges (checked at every boundary by the tests):
//   m / 10^8  = (m * 1441151881) >> 57   for m < 2^32   (ceil(2^57 / 10^8))
//   m / 10^4  = (m * 109951163) >> 40    for m < 10^8   (ceil(2^40 / 10^4))
//   m / 100   = (m * 5243) >> 19         for m < 10^4
//   m / 10    = (m * 6554) >> 16         for m < 100
// pmuludq multiplies the even 32-bit lanes; the odd ones are shifted down
// to them first. The last two work in 16-bit lanes (pmulhuw), hence their
// names: the base's formato:: divides by 100 and 10 otherwise.
constexpr std::uint32_t kPorCemMilhoes = 1441151881;
constexpr unsigned kDeslocaCemMilhoes = 57;
constexpr std::uint32_t kPorDezMil = 109951163;
constexpr unsigned kDeslocaDezMil = 40;
constexpr std::uint16_t kPorCemNaFaixa = 5243;
constexpr unsigned kDeslocaCemNaFaixa = 19 - 16;  // after the high half of the product
constexpr std::uint16_t kPorDezNaFaixa = 6554;
static_assert(std::uint64_t{UINT32_MAX} * kPorCemMilhoes < UINT64_MAX / 2);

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
  const __m128i quadras = _mm_or_si128(quatroAltos, _mm_slli_epi32(quatroBaixos, 16));
  const __m128i centenas =
      _mm_srli_epi16(_mm_mulhi_epu16(quadras, _mm_set1_epi16(static_cast<short>(kPorCemNaFaixa))),
                     kDeslocaCemNaFaixa);
  const __m128i resto = _mm_sub_epi16(quadras, _mm_mullo_epi16(centenas, Opaco(100)));
  // Pairs of digits in order: each value's eight digits in eight bytes,
  // values 0 and 1 in the first register, 2 and 3 in the second.
  const __m128i dez = Opaco(10);
  GuardaRegistro(baixos.data(), DoisDigitosPorFaixa(_mm_unpacklo_epi16(centenas, resto), dez));
  GuardaRegistro(baixos.data() + 2, DoisDigitosPorFaixa(_mm_unpackhi_epi16(centenas, resto), dez));
  GuardaRegistro(altos.data(), alto);
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(x)));
}

// Values j to colunas - 1 of `linha`, and the line break, right to left
// from the end of `buffer`. Out of line, so that its constants are loaded
// only for the rows that need them.
__attribute__((noinline)) inline Trecho FormataDaDireita(const std::int32_t* linha, std::size_t j,
                                                         std::size_t colunas, char separador,
                                                         char* buffer) {
  char* const fim = buffer + kBuffer - kMargem;
  char* p = fim;
  *--p = '\n';
  std::size_t k = colunas;
  std::array<std::uint32_t, 4> altos;
  std::array<std::uint64_t, 4> baixos;
  for (; k - j >= 4; k -= 4) {
    const unsigned negativos = Quatro(linha + k - 4, altos, baixos);
    p = FormataAntes(p, altos[3], baixos[3], (negativos & 8U) != 0, separador);
    p = FormataAntes(p, altos[2], baixos[2], (negativos & 4U) != 0, separador);
    p = FormataAntes(p, altos[1], baixos[1], (negativos & 2U) != 0, separador);
    p = FormataAntes(p, altos[0], baixos[0], (negativos & 1U) != 0, separador);
  }
  for (; k > j; --k) {
    const std::int32_t v = linha[k - 1];
    const std::uint32_t m =
        v < 0 ? 0U - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    p = FormataAntes(p, m / kCemMilhoes, formato::OitoDigitos(m % kCemMilhoes), v < 0, separador);
  }
  return {p, fim};
}

}  // namespace detalhe

/// Sixteen lone digits a store from the left, as long as they come; the
/// rest of the row, unless only a few values are left, four values at a
/// time from the right, each value's digits computed in SSE2 lanes and
/// written with fixed-size stores.
inline Trecho FormataLinha(const std::int32_t* linha, std::size_t colunas, char separador,
                           char* buffer) {
  constexpr std::size_t kPoucos = 8;
  char* const inicio = buffer + kMargem;
  char* texto = inicio;
  std::size_t j = 0;
  constexpr std::size_t kDezesseis = kLargura;
  while (colunas - j >= kDezesseis &&
         detalhe::FormataDezesseisDigitos(linha + j, separador, texto)) {
    j += kDezesseis;
    texto += 2 * kDezesseis;
  }
  // A few values left, as after a run of lone digits: a value at a time
  // costs less than a group and the move that joins it to the run.
  if (colunas - j < kPoucos) {
    return {inicio, TerminaAdiante(linha, j, colunas, separador, texto)};
  }
  const Trecho resto = detalhe::FormataDaDireita(linha, j, colunas, separador, buffer);
  if (texto == inicio) return resto;
  // After a run of lone digits: the rest joins it.
  const auto tamanho = static_cast<std::size_t>(resto.fim - resto.inicio);
  std::memmove(texto, resto.inicio, tamanho);
  return {inicio, texto + tamanho};
}

}  // namespace grafo::numeros::sse2

#endif  // GRAFO_SSE2

#endif  // GRAFO_NUMEROS_SSE2_FORMATO_H
