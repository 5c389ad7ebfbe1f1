// The AVX2 row formatter (Formato.h says how it writes a row).
#include "numeros/avx2/Formato.h"

#if GRAFO_AVX2

#include <array>
#include <cstring>

#include "numeros/Decimal.h"
#include "numeros/Potencias.h"
#include "numeros/vetorial/Formato.h"
#include "numeros/x86/Registro.h"

namespace grafo::interno::numeros::avx2 {

namespace {

constexpr std::size_t kTrintaEDois = 32;
constexpr std::size_t kOito = 8;
constexpr std::size_t kQuatro = 4;

// 0xFF in each 32-bit lane of `x` that holds 0 to 9: as unsigned values a
// negative one is above 9 too.
GRAFO_ALVO_AVX2 inline __m256i Ate9(__m256i x) {
  const __m256i nove = _mm256_set1_epi32(9);
  return _mm256_cmpeq_epi32(_mm256_max_epu32(x, nove), nove);
}

// Writes the 32 values at `valores`, each followed by `separador`, as 64
// bytes at `texto`, when every one is a lone digit, 0 to 9, and returns
// true; otherwise writes nothing and returns false.
GRAFO_ALVO_AVX2 bool FormataTrintaEDoisDigitos(const std::int32_t* valores, char separador,
                                               char* texto) {
  const __m256i a = CarregaRegistro(valores);
  const __m256i b = CarregaRegistro(valores + 8);
  const __m256i c = CarregaRegistro(valores + 16);
  const __m256i d = CarregaRegistro(valores + 24);
  const __m256i soltos =
      _mm256_and_si256(_mm256_and_si256(Ate9(a), Ate9(b)), _mm256_and_si256(Ate9(c), Ate9(d)));
  if (_mm256_movemask_epi8(soltos) != -1) return false;
  // Packed within each 16-byte half, the bytes come as four values of a,
  // of b, of c, of d, then the other four of each: put back in order a
  // group of four at a time.
  const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
  const __m256i digitos =
      _mm256_add_epi8(_mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)),
                      _mm256_set1_epi8('0'));
  // Zipped with the separators within each half: values 0 to 7 and 16 to
  // 23 in one register, 8 to 15 and 24 to 31 in the other.
  const __m256i separadores = _mm256_set1_epi8(separador);
  const __m256i primeiros = _mm256_unpacklo_epi8(digitos, separadores);
  const __m256i ultimos = _mm256_unpackhi_epi8(digitos, separadores);
  GuardaRegistro(texto, _mm256_permute2x128_si256(primeiros, ultimos, 0x20));
  GuardaRegistro(texto + kLargura, _mm256_permute2x128_si256(primeiros, ultimos, 0x31));
  return true;
}

// The same for the 8 values at `valores`, as 16 bytes, and for the 4, as
// 8, in 16-byte registers.
GRAFO_ALVO_AVX2 inline __m128i DigitosSoltos(__m128i a, __m128i b, bool* soltos) {
  const __m128i nove = _mm_set1_epi32(9);
  const __m128i ate9 = _mm_and_si128(_mm_cmpeq_epi32(_mm_max_epu32(a, nove), nove),
                                     _mm_cmpeq_epi32(_mm_max_epu32(b, nove), nove));
  *soltos = _mm_movemask_epi8(ate9) == 0xFFFF;
  const __m128i pares = _mm_packs_epi32(a, b);
  return _mm_add_epi8(_mm_packus_epi16(pares, pares), _mm_set1_epi8('0'));
}
GRAFO_ALVO_AVX2 bool FormataOitoDigitos(const std::int32_t* valores, char separador, char* texto) {
  bool soltos = false;
  const __m128i digitos =
      DigitosSoltos(x86::CarregaRegistro(valores), x86::CarregaRegistro(valores + 4), &soltos);
  if (!soltos) return false;
  x86::GuardaRegistro(texto, _mm_unpacklo_epi8(digitos, _mm_set1_epi8(separador)));
  return true;
}
GRAFO_ALVO_AVX2 bool FormataQuatroDigitos(const std::int32_t* valores, char separador,
                                          char* texto) {
  bool soltos = false;
  const __m128i x = x86::CarregaRegistro(valores);
  const __m128i digitos = DigitosSoltos(x, x, &soltos);
  if (!soltos) return false;
  x86::GuardaOitoBytes(texto, _mm_unpacklo_epi8(digitos, _mm_set1_epi8(separador)));
  return true;
}

// Lone digits from the first of the `n` values at `valores` on, thirty-two
// a group while they come, then eight, then four, as at the end of a row
// of 100 (three groups of 32 and one of 4); returns how many it wrote.
GRAFO_ALVO_AVX2 std::size_t FormataDigitosSoltos(const std::int32_t* valores, std::size_t n,
                                                 char separador, char* texto) {
  std::size_t j = 0;
  while (n - j >= kTrintaEDois &&
         FormataTrintaEDoisDigitos(valores + j, separador, texto + 2 * j)) {
    j += kTrintaEDois;
  }
  while (n - j >= kOito && FormataOitoDigitos(valores + j, separador, texto + 2 * j)) j += kOito;
  if (n - j >= kQuatro && FormataQuatroDigitos(valores + j, separador, texto + 2 * j)) {
    j += kQuatro;
  }
  return j;
}

// (x / d) in each 32-bit lane, by (x * por) >> desloca on 64-bit products
// (numeros/vetorial/Formato.h lists the pairs and their ranges).
template <unsigned desloca>
GRAFO_ALVO_AVX2 inline __m256i DivideLanes(__m256i x, std::uint32_t por) {
  const __m256i fator = _mm256_set1_epi32(static_cast<int>(por));
  const __m256i pares = _mm256_srli_epi64(_mm256_mul_epu32(x, fator), desloca);
  const __m256i impares =
      _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), fator), desloca);
  return _mm256_or_si256(pares, _mm256_slli_epi64(impares, 32));
}

// The 16-bit lanes of values below 100 as two digit values each, the tens
// in the lane's first byte, with x86/Registro.h's division by 10.
GRAFO_ALVO_AVX2 inline __m256i DoisDigitosPorFaixa(__m256i x, __m256i dez) {
  const __m256i dezenas =
      _mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(x86::kPorDezNaFaixa)));
  const __m256i unidades = _mm256_sub_epi16(x, _mm256_mullo_epi16(dezenas, dez));
  return _mm256_or_si256(dezenas, _mm256_slli_epi16(unidades, 8));
}

// 10^1 to 10^9: a magnitude has one digit more than those it is at least.
constexpr std::array<std::uint32_t, 9> kDezElevado = {
    10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// How many bytes each of the eight values takes (its digits, the separator
// and the minus of a negative one), in `larguras`, and how far before the
// end of its text the byte before its digits is, where a minus goes, in
// `menos`; `m` holds their magnitudes, below 10^kPotencias + 1, and
// `negativos` all ones in the lanes of negative ones.
template <std::size_t kPotencias>
GRAFO_ALVO_AVX2 inline void Larguras(__m256i m, __m256i negativos, std::uint32_t* larguras,
                                     std::uint32_t* menos) {
  static_assert(kPotencias <= kDezElevado.size());
  // Less one for each power of ten the magnitude reaches: minus the digits
  // after the first. Compared unsigned: 2^31 is a magnitude too.
  __m256i menosDigitos = _mm256_setzero_si256();
  for (std::size_t i = 0; i < kPotencias; ++i) {
    const __m256i p = _mm256_set1_epi32(static_cast<int>(kDezElevado[i]));
    menosDigitos = _mm256_add_epi32(menosDigitos, _mm256_cmpeq_epi32(_mm256_max_epu32(m, p), m));
  }
  // The digits and the separator, and the minus where negative.
  const __m256i semSinal = _mm256_sub_epi32(_mm256_set1_epi32(2), menosDigitos);
  GuardaRegistro(larguras, _mm256_sub_epi32(semSinal, negativos));
  GuardaRegistro(menos, _mm256_add_epi32(semSinal, _mm256_set1_epi32(1)));
}

// Stores the value whose text is `texto` to end right before `fim`, and
// returns where it starts: one 16-byte store, which puts the leading
// zeros and the bytes before them in front of the value, where the value
// to its left goes, and the minus's byte, which counts only when the value
// is negative (`largura` and `menos` as Larguras gives them).
GRAFO_ALVO_AVX2 inline char* PoeAntes(char* fim, __m128i texto, std::uint32_t largura,
                                      std::uint32_t menos) {
  x86::GuardaRegistro(fim - x86::kLargura, texto);
  *(fim - menos) = '-';
  return fim - largura;
}

// The digits of eight values as four registers of two lanes each, shifted
// a byte down to leave the separator's and made text with `base`: a
// value's text in a 16-byte lane, the ten digits of its magnitude, leading
// zeros included, in bytes 5 to 14, '0' before them and the separator in
// byte 15.
GRAFO_ALVO_AVX2 inline __m256i Texto(__m256i digitos, __m256i base) {
  return _mm256_add_epi8(_mm256_bsrli_epi128(digitos, 1), base);
}

using vetorial::kMaiorPequeno;

// The same for the eight values at `v` when each has at most four digits,
// each followed by the separator that `basePequena` holds in the last byte
// of each 64-bit lane: each value's four digits, leading zeros included,
// in bytes 3 to 6 of a 64-bit lane, from one split at 100, and stored with
// one 8-byte store.
GRAFO_ALVO_AVX2 inline char* FormataOitoPequenos(const std::int32_t* v, char* fim,
                                                 __m256i basePequena) {
  const __m256i x = CarregaRegistro(v);
  const __m256i sinal = _mm256_srai_epi32(x, 31);
  const __m256i m = _mm256_abs_epi32(x);
  alignas(kLargura) std::array<std::uint32_t, kOito> larguras;
  alignas(kLargura) std::array<std::uint32_t, kOito> menos;
  Larguras<3>(m, sinal, larguras.data(), menos.data());
  const __m256i centenas = _mm256_srli_epi16(
      _mm256_mulhi_epu16(m, _mm256_set1_epi16(static_cast<short>(x86::kPorCemNaFaixa))),
      x86::kDeslocaCemNaFaixa);
  const __m256i resto = _mm256_sub_epi16(m, _mm256_mullo_epi16(centenas, Opaco(100)));
  // Each value's four digits in its 32-bit lane, the first lowest.
  const __m256i digitos =
      DoisDigitosPorFaixa(_mm256_or_si256(centenas, _mm256_slli_epi32(resto, 16)), Opaco(10));
  // In the upper half of 64 bits, then a byte down to leave the
  // separator's: values 0, 1, 4 and 5, then 2, 3, 6 and 7.
  const __m256i zero = _mm256_setzero_si256();
  alignas(kLargura) std::array<std::uint64_t, kOito> textos;
  GuardaRegistro(
      textos.data(),
      _mm256_add_epi8(_mm256_srli_epi64(_mm256_unpacklo_epi32(zero, digitos), 8), basePequena));
  GuardaRegistro(
      textos.data() + 4,
      _mm256_add_epi8(_mm256_srli_epi64(_mm256_unpackhi_epi32(zero, digitos), 8), basePequena));
  constexpr std::array<std::size_t, kOito> kOndeEsta = {0, 1, 4, 5, 2, 3, 6, 7};
  for (std::size_t i = kOito; i-- > 0;) {
    std::memcpy(fim - sizeof(std::uint64_t), &textos[kOndeEsta[i]], sizeof(std::uint64_t));
    *(fim - menos[i]) = '-';
    fim -= larguras[i];
  }
  return fim;
}

// The eight values at `v`, each followed by the separator that `base`
// holds in the last byte of each lane ('0' in the others), right to left
// to end right before `fim`; returns where they start. Their magnitudes
// are split at 10^8, at 10^4 and at 100 as the SSE2 kernel splits four,
// then each value's ten digits are put in place in a lane.
GRAFO_ALVO_AVX2 inline char* FormataOito(const std::int32_t* v, char* fim, __m256i base) {
  const __m256i x = CarregaRegistro(v);
  const __m256i sinal = _mm256_srai_epi32(x, 31);
  const __m256i m = _mm256_sub_epi32(_mm256_xor_si256(x, sinal), sinal);  // 2^31 included
  alignas(kLargura) std::array<std::uint32_t, kOito> larguras;
  alignas(kLargura) std::array<std::uint32_t, kOito> menos;
  Larguras<kDezElevado.size()>(m, sinal, larguras.data(), menos.data());
  const __m256i alto = DivideLanes<vetorial::kDeslocaCemMilhoes>(m, vetorial::kPorCemMilhoes);
  // alto * 10^8 < 2^32.
  const __m256i baixo = _mm256_sub_epi32(
      m, _mm256_mullo_epi32(alto, _mm256_set1_epi32(static_cast<int>(kCemMilhoes))));
  const __m256i quatroAltos = DivideLanes<vetorial::kDeslocaDezMil>(baixo, vetorial::kPorDezMil);
  const __m256i quatroBaixos = _mm256_sub_epi32(
      baixo, _mm256_madd_epi16(quatroAltos, _mm256_set1_epi32(static_cast<int>(kDezMil))));
  const __m256i quadras = _mm256_or_si256(quatroAltos, _mm256_slli_epi32(quatroBaixos, 16));
  const __m256i centenas = _mm256_srli_epi16(
      _mm256_mulhi_epu16(quadras, _mm256_set1_epi16(static_cast<short>(x86::kPorCemNaFaixa))),
      x86::kDeslocaCemNaFaixa);
  const __m256i resto = _mm256_sub_epi16(quadras, _mm256_mullo_epi16(centenas, Opaco(100)));
  const __m256i dez = Opaco(10);
  // Each value's last eight digits in 64 bits, values 0, 1, 4 and 5 in one
  // register and 2, 3, 6 and 7 in the other, as the unpacks work within
  // halves; and the two digits above them, below 22, in bytes 6 and 7 of
  // 64 bits, in the same order.
  const __m256i baixos01 = DoisDigitosPorFaixa(_mm256_unpacklo_epi16(centenas, resto), dez);
  const __m256i baixos23 = DoisDigitosPorFaixa(_mm256_unpackhi_epi16(centenas, resto), dez);
  const __m256i par = _mm256_slli_epi32(DoisDigitosPorFaixa(alto, dez), 16);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i altos01 = _mm256_unpacklo_epi32(zero, par);
  const __m256i altos23 = _mm256_unpackhi_epi32(zero, par);
  // Values 0 and 4, 1 and 5, 2 and 6, 3 and 7.
  const __m256i t04 = Texto(_mm256_unpacklo_epi64(altos01, baixos01), base);
  const __m256i t15 = Texto(_mm256_unpackhi_epi64(altos01, baixos01), base);
  const __m256i t26 = Texto(_mm256_unpacklo_epi64(altos23, baixos23), base);
  const __m256i t37 = Texto(_mm256_unpackhi_epi64(altos23, baixos23), base);
  fim = PoeAntes(fim, _mm256_extracti128_si256(t37, 1), larguras[7], menos[7]);
  fim = PoeAntes(fim, _mm256_extracti128_si256(t26, 1), larguras[6], menos[6]);
  fim = PoeAntes(fim, _mm256_extracti128_si256(t15, 1), larguras[5], menos[5]);
  fim = PoeAntes(fim, _mm256_extracti128_si256(t04, 1), larguras[4], menos[4]);
  fim = PoeAntes(fim, _mm256_castsi256_si128(t37), larguras[3], menos[3]);
  fim = PoeAntes(fim, _mm256_castsi256_si128(t26), larguras[2], menos[2]);
  fim = PoeAntes(fim, _mm256_castsi256_si128(t15), larguras[1], menos[1]);
  return PoeAntes(fim, _mm256_castsi256_si128(t04), larguras[0], menos[0]);
}

// Whether each of the `grupos` groups of eight values at `v` has at most
// four digits.
GRAFO_ALVO_AVX2 inline bool SoPequenos(const std::int32_t* v, std::size_t grupos) {
  const __m256i pequeno = _mm256_set1_epi32(kMaiorPequeno);
  __m256i maior = _mm256_setzero_si256();
  for (std::size_t g = 0; g < grupos; ++g) {
    // |INT32_MIN| stays 2^31, above it as unsigned.
    maior = _mm256_max_epu32(maior, _mm256_abs_epi32(CarregaRegistro(v + g * kOito)));
  }
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_max_epu32(maior, pequeno), pequeno)) == -1;
}

// Values j to colunas - 1 of `linha`, and the line break, right to left
// from the end of `buffer`, eight at a time: the way of values of at most
// four digits where every group is such, the general one otherwise.
GRAFO_ALVO_AVX2 LinhaFormatada FormataDaDireita(const std::int32_t* linha, std::size_t j,
                                                std::size_t colunas, char separador, char* buffer) {
  char* const fim = buffer + kBuffer - kMargem;
  char* p = fim;
  *--p = '\n';
  std::size_t k = colunas;
  const std::size_t grupos = (colunas - j) / kOito;
  if (SoPequenos(linha + k - grupos * kOito, grupos)) {
    const __m256i basePequena = _mm256_blendv_epi8(
        _mm256_set1_epi8('0'), _mm256_set1_epi8(separador),
        _mm256_set1_epi64x(static_cast<std::int64_t>(std::uint64_t{0x80} << 56U)));
    for (; k - j >= kOito; k -= kOito) p = FormataOitoPequenos(linha + k - kOito, p, basePequena);
  } else {
    const __m256i base =
        _mm256_blendv_epi8(_mm256_set1_epi8('0'), _mm256_set1_epi8(separador),
                           _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -128, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -128));
    for (; k - j >= kOito; k -= kOito) p = FormataOito(linha + k - kOito, p, base);
  }
  return {vetorial::FormataUmAUmAntes(p, linha, j, k, separador), fim};
}

using vetorial::kJuntaQuatro;
using vetorial::kMaiorDeDois;

// Whether each of the `n` values at `v` is from 0 to 99: compared
// unsigned, a negative one is above 99 too. Eight a load, up to the first
// load with another, so that a row of larger values costs one.
GRAFO_ALVO_AVX2 inline bool SoAte99(const std::int32_t* v, std::size_t n) {
  const __m256i teto = _mm256_set1_epi32(static_cast<int>(kMaiorDeDois));
  std::size_t i = 0;
  for (; n - i >= kOito; i += kOito) {
    const __m256i x = _mm256_max_epu32(CarregaRegistro(v + i), teto);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(x, teto)) != -1) return false;
  }
  for (; i < n; ++i) {
    if (static_cast<std::uint32_t>(v[i]) > kMaiorDeDois) return false;
  }
  return true;
}

// The texts of the four values whose 4-byte lanes `texto` holds (tens,
// units, separator), put together at `p` by one shuffle and one 16-byte
// store; `abaixoDe10` has bit i set where the i-th is below 10, whose
// tens are left out. Returns the byte after them.
GRAFO_ALVO_AVX2 inline char* JuntaQuatro(__m128i texto, unsigned abaixoDe10, char* p) {
  const __m128i indices = x86::CarregaRegistro(kJuntaQuatro.indices[abaixoDe10].data());
  x86::GuardaRegistro(p, _mm_shuffle_epi8(texto, indices));
  return p + kJuntaQuatro.bytes[abaixoDe10];
}

// The eight values from 0 to 99 at `v`, each followed by the separator
// that `base` holds in the third byte of each 32-bit lane ('0' in the
// first two), forward from `p`; returns the byte after them. Each value's
// tens and units from one division by 10 in its 16-bit lane.
GRAFO_ALVO_AVX2 inline char* FormataOitoAte99(const std::int32_t* v, char* p, __m256i base) {
  const __m256i x = CarregaRegistro(v);
  const __m256i dezenas =
      _mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(x86::kPorDezNaFaixa)));
  const __m256i unidades = _mm256_sub_epi16(x, _mm256_mullo_epi16(dezenas, Opaco(10)));
  const __m256i texto =
      _mm256_add_epi8(_mm256_or_si256(dezenas, _mm256_slli_epi32(unidades, 8)), base);
  const auto abaixoDe10 = static_cast<unsigned>(
      _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(10), x))));
  constexpr unsigned kQuatroBits = 0xF;
  p = JuntaQuatro(_mm256_castsi256_si128(texto), abaixoDe10 & kQuatroBits, p);
  return JuntaQuatro(_mm256_extracti128_si256(texto, 1), abaixoDe10 >> 4, p);
}

// Values j to colunas - 1 of `linha`, all from 0 to 99, and the line
// break, forward from `texto`: eight at a time, then the last few a value
// at a time.
GRAFO_ALVO_AVX2 LinhaFormatada FormataAte99(const std::int32_t* linha, std::size_t j,
                                            std::size_t colunas, char separador, char* texto) {
  const __m256i base = _mm256_set1_epi32(static_cast<int>(
      '0' | '0' << 8U | std::uint32_t{static_cast<unsigned char>(separador)} << 16U));
  char* p = texto;
  for (; colunas - j >= kOito; j += kOito) p = FormataOitoAte99(linha + j, p, base);
  return {texto, TerminaAdiante(linha, j, colunas, separador, p)};
}

// The rest of a row after its lone digits: forward where every value is
// from 0 to 99, from the right otherwise.
GRAFO_ALVO_AVX2 LinhaFormatada FormataResto(const std::int32_t* linha, std::size_t j,
                                            std::size_t colunas, char separador, char* buffer) {
  if (SoAte99(linha + j, colunas - j)) {
    return FormataAte99(linha, j, colunas, separador, vetorial::AposOsSoltos(buffer, j));
  }
  return FormataDaDireita(linha, j, colunas, separador, buffer);
}

}  // namespace

LinhaFormatada FormataLinha(const std::int32_t* linha, std::size_t colunas, char separador,
                            char* buffer) {
  return vetorial::FormataLinha<FormataDigitosSoltos, FormataResto>(linha, colunas, separador,
                                                                    buffer);
}

}  // namespace grafo::interno::numeros::avx2

#endif  // GRAFO_AVX2
