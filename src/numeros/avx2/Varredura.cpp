// The AVX2 scanner (Varredura.h says which forms it takes).
#include "numeros/avx2/Varredura.h"

#if GRAFO_AVX2

#include "numeros/Gramatica.h"
#include "numeros/sse2/Nucleos.h"
#include "numeros/vetorial/Varredura.h"

namespace grafo::interno::numeros::avx2 {

namespace {

// Sixteen lone digits and their whitespace take the 32 bytes of one load,
// with the byte that ends the last digit, p[32], in it or read on its own.
constexpr std::size_t kDezesseis = kLargura / 2;
// A pass reads p[0] to p[32]: it is taken while that ends by fim + 15,
// inside the zeros that follow the chunk.
constexpr std::ptrdiff_t kRestoParaUmaPassada =
    static_cast<std::ptrdiff_t>(kLargura + 1 - kZerosAposOTrecho);
static_assert(kRestoParaUmaPassada > 0);

using vetorial::Onde;

// Reads the 32 bytes at `p` as sixteen lone digits each followed by one
// space, as sse2::detalhe::OitoDigitosEntreEspacos reads sixteen bytes:
// stores their values at `destino` and returns true; returns false,
// storing nothing, for any other form. Reads p[0] to p[31].
GRAFO_ALVO_AVX2 bool DezesseisDigitosEntreEspacos(const char* p, std::int32_t* destino) {
  const __m256i valores =
      _mm256_sub_epi8(CarregaRegistro(p), _mm256_set1_epi16(static_cast<short>(' ' << 8 | '0')));
  const __m256i teto = _mm256_set1_epi16(9);  // 9 in the digit's byte, 0 in the space's
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(valores, teto), teto)) != -1) {
    return false;
  }
  GuardaRegistro(destino, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(valores)));
  GuardaRegistro(destino + kDezesseis / 2,
                 _mm256_cvtepu16_epi32(_mm256_extracti128_si256(valores, 1)));
  return true;
}

// The same for sixteen lone digits each after any whitespace byte, as
// sse2::detalhe::OitoDigitosSoltos. Reads p[0] to p[31].
GRAFO_ALVO_AVX2 bool DezesseisDigitosSoltos(const char* p, std::int32_t* destino) {
  const __m256i bytes = CarregaRegistro(p);
  const __m256i pares = _mm256_set1_epi16(0x00FF);  // 0xFF in the even bytes, the whitespace's
  const __m256i forma = _mm256_or_si256(_mm256_and_si256(pares, Espacos(bytes)),
                                        _mm256_andnot_si256(pares, Digitos(bytes)));
  if (_mm256_movemask_epi8(forma) != -1) return false;
  const __m256i valores =
      _mm256_srli_epi16(_mm256_andnot_si256(pares, _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'))), 8);
  GuardaRegistro(destino, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(valores)));
  GuardaRegistro(destino + kDezesseis / 2,
                 _mm256_cvtepu16_epi32(_mm256_extracti128_si256(valores, 1)));
  return true;
}

// Whether a pass of sixteen has room, in the chunk and in the numbers asked
// for.
inline bool CabemDezesseis(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return fim - onde.guardado >= static_cast<std::ptrdiff_t>(kDezesseis) &&
         trecho.fim - onde.p >= kRestoParaUmaPassada;
}

// Whether a pass of sixteen may succeed: sixteen lone digits each after
// one whitespace byte end with whitespace at p[32], a byte that a shorter
// run, or one whose whitespace is longer, mostly does not have there.
inline bool PodemSerDezesseis(const char* p) { return EhEspaco(p[kLargura]); }

// Lone digits from `onde`, sixteen a load while they come and there is
// room, then as the SSE2 kernel reads them. p[0] is whitespace here, and
// after each pass p[32] was.
GRAFO_ALVO_AVX2 Onde LeDezesseisDeCada(Trecho trecho, Onde onde, const std::int32_t* fim) {
  auto [p, guardado] = onde;
  while ((DezesseisDigitosEntreEspacos(p + 1, guardado) ||
          (EhEspaco(p[kLargura]) && DezesseisDigitosSoltos(p, guardado)))) {
    p += kLargura;
    guardado += kDezesseis;
    if (!CabemDezesseis(trecho, {p, guardado}, fim)) break;
  }
  return sse2::detalhe::LeDigitosSoltos(trecho, {p, guardado}, fim);
}

// The kernel for lone digits: the AVX2 passes where one has room, the
// SSE2 kernel, inline, for a short run, which pays no call.
inline Onde LeDigitosSoltos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (CabemDezesseis(trecho, onde, fim) && PodemSerDezesseis(onde.p)) {
    return LeDezesseisDeCada(trecho, onde, fim);
  }
  return sse2::detalhe::LeDigitosSoltos(trecho, onde, fim);
}

}  // namespace

Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos) {
  // The SSE2 kernels reach as the SSE2 scanner's unit states; the passes
  // above end by fim + 15.
  return vetorial::Varre<LeDigitosSoltos, sse2::detalhe::LeNumerosSeguidos,
                         sse2::detalhe::UltimoEspaco>(trecho, posicao, destino, quantos);
}

}  // namespace grafo::interno::numeros::avx2

#endif  // GRAFO_AVX2
