// The AVX2 scanner (Varredura.h says which forms it takes).
#include "numeros/avx2/Varredura.h"

#if GRAFO_AVX2

#include <array>

#include "numeros/Gramatica.h"
#include "numeros/vetorial/Corridas.h"
#include "numeros/vetorial/Embaralha.h"
#include "numeros/vetorial/Varredura.h"
#include "numeros/x86/Nucleos.h"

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
// space, as x86::OitoDigitosEntreEspacos reads sixteen bytes: stores their
// values at `destino` and returns true; returns false, storing nothing,
// for any other form. Reads p[0] to p[31].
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
// x86::OitoDigitosSoltos. Reads p[0] to p[31].
GRAFO_ALVO_AVX2 bool DezesseisDigitosSoltos(const char* p, std::int32_t* destino) {
  const __m256i bytes = CarregaRegistro(p);
  const __m256i pares = _mm256_set1_epi16(0x00FF);  // 0xFF in the even bytes, the whitespace's
  const __m256i forma = _mm256_or_si256(_mm256_and_si256(pares, Espacos(bytes)),
                                        _mm256_andnot_si256(pares, Digitos(bytes)));
  if (_mm256_movemask_epi8(forma) != -1) return false;
  const __m256i valores = _mm256_srli_epi16(
      _mm256_andnot_si256(pares, _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'))), 8);
  GuardaRegistro(destino, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(valores)));
  GuardaRegistro(destino + kDezesseis / 2,
                 _mm256_cvtepu16_epi32(_mm256_extracti128_si256(valores, 1)));
  return true;
}

// Two 16-byte loads into one register, `baixo` in its first half.
GRAFO_ALVO_AVX2 inline __m256i CarregaDois(const void* baixo, const void* alto) {
  return _mm256_loadu2_m128i(static_cast<const __m128i*>(alto), static_cast<const __m128i*>(baixo));
}

// Sixteen lone digits two spaces apart in the 48 bytes at `r`, groups of a
// space, a digit and a space (vetorial::LeSoltosADoisEspacos): four groups
// a register half, each half loaded on its own and checked as
// x86::DezesseisADoisEspacos checks its loads, the last from r + 32, and
// each half's four digits put into their int32_t by one pshufb. Reads
// r[0] to r[47].
GRAFO_ALVO_AVX2 bool DezesseisADoisEspacos(const char* r, std::int32_t* destino) {
  const char* const forma = x86::kFormaADoisEspacos.data();
  const std::uint8_t* const teto = x86::kTetoADoisEspacos.data();
  constexpr std::size_t kMetade = x86::kLargura;
  constexpr std::size_t kGrupos = 12;  // bytes of four groups
  const __m256i primeiros = _mm256_sub_epi8(CarregaDois(r, r + kGrupos), CarregaDois(forma, forma));
  const __m256i ultimos =
      _mm256_sub_epi8(CarregaDois(r + 2 * kGrupos, r + 3 * kGrupos - x86::kAntesDoUltimo),
                      CarregaDois(forma, forma + kMetade));
  const __m256i tetoDosPrimeiros = CarregaDois(teto, teto);
  const __m256i tetoDosUltimos = CarregaDois(teto, teto + kMetade);
  const __m256i certos = _mm256_and_si256(
      _mm256_cmpeq_epi8(_mm256_max_epu8(primeiros, tetoDosPrimeiros), tetoDosPrimeiros),
      _mm256_cmpeq_epi8(_mm256_max_epu8(ultimos, tetoDosUltimos), tetoDosUltimos));
  if (_mm256_movemask_epi8(certos) != -1) return false;
  // The bytes of a half's four digits: from its groups' first byte, and
  // from four bytes before; -1 clears a byte.
  constexpr char kZ = -1;
  const __m256i indices =
      _mm256_setr_epi8(1, kZ, kZ, kZ, 4, kZ, kZ, kZ, 7, kZ, kZ, kZ, 10, kZ, kZ, kZ, 1, kZ, kZ, kZ,
                       4, kZ, kZ, kZ, 7, kZ, kZ, kZ, 10, kZ, kZ, kZ);
  const __m256i indicesDoFim =
      _mm256_setr_epi8(1, kZ, kZ, kZ, 4, kZ, kZ, kZ, 7, kZ, kZ, kZ, 10, kZ, kZ, kZ, 5, kZ, kZ, kZ,
                       8, kZ, kZ, kZ, 11, kZ, kZ, kZ, 14, kZ, kZ, kZ);
  GuardaRegistro(destino, _mm256_shuffle_epi8(primeiros, indices));
  GuardaRegistro(destino + kDezesseis / 2, _mm256_shuffle_epi8(ultimos, indicesDoFim));
  return true;
}

// Whether a pass of sixteen has room, in the chunk and in the numbers asked
// for.
inline bool CabemDezesseis(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return fim - onde.guardado >= static_cast<std::ptrdiff_t>(kDezesseis) &&
         trecho.fim - onde.p >= kRestoParaUmaPassada;
}

// Whether a pass of sixteen may succeed: sixteen lone digits each after
// one whitespace byte have their last at p[31] and whitespace after it, at
// p[32], bytes that a shorter run, or one whose whitespace is longer,
// mostly does not have there.
inline bool PodemSerDezesseis(const char* p) {
  return EhDigito(p[kLargura - 1]) && EhEspaco(p[kLargura]);
}

// Lone digits from `onde`, sixteen a load while they come and there is
// room, then as the SSE2 kernel reads them. p[0] is whitespace here, and
// after each pass p[32] was. As in the SSE2 kernel, once a load has only
// the form of digits after any whitespace, the rest of the run is read in
// that form.
GRAFO_ALVO_AVX2 Onde LeDezesseisDeCada(Trecho trecho, Onde onde, const std::int32_t* fim) {
  auto [p, guardado] = onde;
  bool cabem = true;
  while (DezesseisDigitosEntreEspacos(p + 1, guardado)) {
    p += kLargura;
    guardado += kDezesseis;
    cabem = CabemDezesseis(trecho, {p, guardado}, fim);
    if (!cabem) break;
  }
  while (cabem && EhEspaco(p[kLargura]) && DezesseisDigitosSoltos(p, guardado)) {
    p += kLargura;
    guardado += kDezesseis;
    cabem = CabemDezesseis(trecho, {p, guardado}, fim);
  }
  return x86::LeDigitosSoltos(trecho, {p, guardado}, fim);
}

using vetorial::kJuntaOsMarcados;
using vetorial::kQuarto;

// Each byte of `x` moved k places on, across the halves: byte i gets
// x[i - k], the first k bytes 0.
template <int k>
GRAFO_ALVO_AVX2 inline __m256i Anterior(__m256i x) {
  static_assert(k > 0 && k < static_cast<int>(kLargura / 2));
  return _mm256_alignr_epi8(x, _mm256_permute2x128_si256(x, x, 0x08), kLargura / 2 - k);
}

// Each byte's digit value (0 where it is not a digit) plus ten times the
// one before it: where a byte ends a number of one or two digits, the
// number's value. A byte times 10 by a 16-bit multiply, as
// x86::ValoresPequenos.
GRAFO_ALVO_AVX2 inline __m256i ValoresPequenos(__m256i valores) {
  return _mm256_add_epi8(valores, _mm256_mullo_epi16(Anterior<1>(valores), Opaco(10)));
}

// The bytes of the first quarter of `bytes` whose bits are set in
// `mascara` (8 bits), as int32_t at `destino`, in order; returns the
// int32_t after them. Writes destino[0] to destino[7] whatever the count.
GRAFO_ALVO_AVX2 inline std::int32_t* GuardaMarcados(__m128i bytes, unsigned mascara,
                                                    std::int32_t* destino) {
  const __m128i indices = x86::CarregaOito(kJuntaOsMarcados[mascara].data());
  GuardaRegistro(destino, _mm256_cvtepu8_epi32(_mm_shuffle_epi8(bytes, indices)));
  return destino + __builtin_popcount(mascara);
}

// The numbers of one or two digits in the 32 bytes at onde.p
// (vetorial::FinsDePequenos), from one load: where there is room, each
// quarter's values put together by pshufb and stored at once; where
// there is not, one at a time.
GRAFO_ALVO_AVX2 inline Onde LePequenosNaJanelaDupla(Onde onde, const std::int32_t* fim) {
  const __m256i bytes = CarregaRegistro(onde.p);
  const __m256i digitos = Digitos(bytes);
  const __m256i deCada =
      ValoresPequenos(_mm256_and_si256(_mm256_sub_epi8(bytes, _mm256_set1_epi8('0')), digitos));
  const vetorial::Classes classes{static_cast<std::uint32_t>(_mm256_movemask_epi8(digitos)),
                                  static_cast<std::uint32_t>(_mm256_movemask_epi8(Espacos(bytes)))};
  const std::uint64_t fins = vetorial::FinsDePequenos<kLargura, 1>(classes);
  if (fins == 0) return onde;
  if (fim - onde.guardado < vetorial::kEspacoParaQuartos) {
    alignas(kLargura) std::array<std::uint8_t, kLargura> guardados{};
    GuardaRegistro(guardados.data(), deCada);
    return vetorial::GuardaPontasDe(guardados, fins, onde, fim);
  }
  const __m128i primeira = _mm256_castsi256_si128(deCada);
  const __m128i segunda = _mm256_extracti128_si256(deCada, 1);
  // Each quarter taken where it is stored, not all four first: so they cost
  // no registers of the window's loop (with the four taken first, the files
  // of values from 0 to 99 took 0.24 % more instructions).
  const auto fins32 = static_cast<std::uint32_t>(fins);
  constexpr unsigned kByte = 0xFF;
  std::int32_t* guardado = onde.guardado;
  guardado = GuardaMarcados(primeira, fins32 & kByte, guardado);
  guardado = GuardaMarcados(_mm_srli_si128(primeira, kQuarto), fins32 >> kQuarto & kByte, guardado);
  guardado = GuardaMarcados(segunda, fins32 >> 2 * kQuarto & kByte, guardado);
  guardado = GuardaMarcados(_mm_srli_si128(segunda, kQuarto), fins32 >> 3 * kQuarto, guardado);
  const auto ultimo = static_cast<unsigned>(31 - __builtin_clz(fins32));
  return {onde.p + ultimo + 1, guardado};
}

// Numbers of one or two digits between whitespace of any length, from
// `onde`: 32 bytes a load while a load takes some and has room, then 16
// as the SSE2 kernel reads them. Out of line, as the SSE2 kernel.
__attribute__((noinline)) GRAFO_ALVO_AVX2 Onde LePequenos(Trecho trecho, Onde onde,
                                                          const std::int32_t* fim) {
  return vetorial::JanelasDuplas<LePequenosNaJanelaDupla,
                                 vetorial::JanelaAJanela<x86::LePequenosNaJanela>>(trecho, onde,
                                                                                   fim);
}

// Lone digits between runs of whitespace of any length, 64 bytes a pass,
// as in 0/1 rows two spaces apart or with tabs and spaces mixed. A pass
// reads q[0] to q[63] and is taken whole or not at all: every byte
// whitespace or a digit, no two digits side by side; q[-1] is whitespace
// throughout. A digit at q[63] is left to the next pass, which starts at
// it, as the byte after it is not read. The bytes are made into 32 slots
// of two bytes each, which hold at most one digit: pmaddubsw of the bytes
// by their digit masks (-1 or 0) gives a slot minus its digit's
// character, or 0, and each quarter of the slots is put together by pshufb
// and stored, as AVX2's other windows store theirs.
constexpr std::size_t kPassoDeSoltos = 2 * kLargura;
constexpr std::size_t kVagas = kPassoDeSoltos / 2;
// The chunk's bytes a pass needs from q: q[63], the last it reads, by
// fim + 15, inside the zeros after the chunk.
constexpr std::ptrdiff_t kRestoParaSoltos =
    static_cast<std::ptrdiff_t>(kPassoDeSoltos - kZerosAposOTrecho);
static_assert(kRestoParaSoltos > 0);
// Each quarter's store writes 8 int32_t from where its digits go, and the
// first three quarters' slots hold at most 24 digits: a pass stores
// without a check where there is room for this many.
constexpr std::ptrdiff_t kEspacoParaSoltos = static_cast<std::ptrdiff_t>(kVagas);
static_assert(3 * kQuarto + kQuarto <= kVagas);

// The top bits of the bytes of `x`, as the low 32 bits of a mask.
GRAFO_ALVO_AVX2 inline std::uint64_t Mascara(__m256i x) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(x));
}

// A pass's slots, in order, each 0 or minus its digit's character (so its
// top bit is set where there is a digit; packsswb keeps the pairs' sums
// in a byte, and vpermq puts the two halves' in order), and the pass's
// digits, a bit a byte. VagasDoPasso returns false, setting nothing, where
// the 64 bytes at q are not all whitespace and lone digits.
struct Vagas {
  __m256i negativas;
  std::uint64_t digitos;
};
GRAFO_ALVO_AVX2 inline bool VagasDoPasso(const char* q, Vagas& vagas) {
  const __m256i a = CarregaRegistro(q);
  const __m256i b = CarregaRegistro(q + kLargura);
  const __m256i digitosA = Digitos(a);
  const __m256i digitosB = Digitos(b);
  const __m256i conhecidos = _mm256_and_si256(_mm256_or_si256(digitosA, Espacos(a)),
                                              _mm256_or_si256(digitosB, Espacos(b)));
  if (_mm256_movemask_epi8(conhecidos) != -1) return false;
  const std::uint64_t digitos = Mascara(digitosA) | Mascara(digitosB) << kLargura;
  if ((digitos & digitos << 1) != 0) return false;
  const __m256i pares =
      _mm256_packs_epi16(_mm256_maddubs_epi16(a, digitosA), _mm256_maddubs_epi16(b, digitosB));
  vagas = {_mm256_permute4x64_epi64(pares, 0xD8), digitos};
  return true;
}

// The four quarters of a pass's slots, their digits' values, each in the
// first 8 bytes of a register, and which slots hold a digit, the first
// half's and the second's apart (two pmovmskb, whose masks' bytes the
// quarters then take without shifts).
struct Quarto {
  __m128i valores;
};
struct Quartos {
  std::array<Quarto, 4> quartos;
  std::array<unsigned, 2> ocupadas;
};
GRAFO_ALVO_AVX2 inline Quartos QuartosDasVagas(const Vagas& vagas) {
  // -'0' minus a slot's -c is c - '0', the digit's value, in a byte.
  const __m256i valores =
      _mm256_sub_epi8(_mm256_set1_epi8(static_cast<char>(-'0')), vagas.negativas);
  const __m128i baixos = _mm256_castsi256_si128(valores);
  const __m128i altos = _mm256_extracti128_si256(valores, 1);
  // The last slot's digit, where q[63] is one, is the next pass's.
  const auto ultimo = static_cast<unsigned>(vagas.digitos >> (kPassoDeSoltos - 1))
                      << (kVagas / 2 - 1);
  return {
      {{{baixos}, {_mm_srli_si128(baixos, kQuarto)}, {altos}, {_mm_srli_si128(altos, kQuarto)}}},
      {static_cast<unsigned>(_mm_movemask_epi8(_mm256_castsi256_si128(vagas.negativas))),
       static_cast<unsigned>(_mm_movemask_epi8(_mm256_extracti128_si256(vagas.negativas, 1))) &
           ~ultimo}};
}

// The last pass of a row, where at most kEspacoParaSoltos numbers are
// left to store: each quarter's store masked to the room left, and where
// the row's last number is in the pass, the pass stops after it. Returns
// the whitespace byte after the row's last digit, with guardado == fim, or
// nullptr and where the pass's digits end.
GRAFO_ALVO_AVX2 inline Onde GuardaAteOFim(const Quartos& quartos, std::uint64_t digitos, Onde onde,
                                          const std::int32_t* fim) {
  const __m256i posicoes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  std::int32_t* guardado = onde.guardado;
  for (unsigned g = 0; g < quartos.quartos.size(); ++g) {
    const unsigned mascara = quartos.ocupadas[g / 2] >> (g % 2 * kQuarto) & 0xFFU;
    const auto cabem = static_cast<int>(fim - guardado);
    const __m256i dentro = _mm256_cmpgt_epi32(_mm256_set1_epi32(cabem), posicoes);
    const __m128i indices = x86::CarregaOito(kJuntaOsMarcados[mascara].data());
    _mm256_maskstore_epi32(
        guardado, dentro,
        _mm256_cvtepu8_epi32(_mm_shuffle_epi8(quartos.quartos[g].valores, indices)));
    const auto quantos = __builtin_popcount(mascara);
    if (quantos >= cabem) {
      // The row's last number: its slot, and in it its byte.
      const unsigned vaga = g * static_cast<unsigned>(kQuarto) +
                            kJuntaOsMarcados[mascara][static_cast<unsigned>(cabem - 1)];
      const unsigned byte = 2 * vaga + static_cast<unsigned>(digitos >> (2 * vaga + 1) & 1U);
      return {onde.p + byte + 1, guardado + cabem};
    }
    guardado += quantos;
  }
  return {nullptr, guardado};
}

// The passes above from `onde`, and first, where kADoisEspacos, those of
// lone digits two spaces apart, sixteen a pass while they come.
// LeDigitosSoltos calls it without those: its runs start with lone digits
// one byte apart. The first step is SSE2's and NEON's
// (vetorial::ADoisEspacosSePuder) written out: through that template the
// AVX2 pass stayed a call (0/1 rows two spaces apart 6.5 % more
// instructions), and a form of it that inlines the pass, always inline
// and taking the pass itself, cost NEON's 0/1 files 0.5 % more.
template <bool kADoisEspacos>
GRAFO_ALVO_AVX2 Onde LeSoltosPorVagas(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if constexpr (kADoisEspacos) {
    if (vetorial::PodemSerADoisEspacos(onde.p)) {
      onde = vetorial::LeSoltosADoisEspacos<DezesseisADoisEspacos>(trecho, onde, fim);
      if (onde.guardado == fim) return onde;
    }
  }
  const char* q = onde.p + 1;
  std::int32_t* guardado = onde.guardado;
  Vagas vagas{};
  // Room for more than kEspacoParaSoltos: a pass stores at most that
  // many, so the next has room for one, and GuardaAteOFim, which takes
  // the pass where the room is less, returns where the row ends.
  while (trecho.fim - q >= kRestoParaSoltos && VagasDoPasso(q, vagas)) {
    const Quartos quartos = QuartosDasVagas(vagas);
    if (fim - guardado <= kEspacoParaSoltos) {
      const Onde depois = GuardaAteOFim(quartos, vagas.digitos, {q, guardado}, fim);
      if (depois.p != nullptr) return depois;
      guardado = depois.guardado;
    } else {
      constexpr unsigned kByte = 0xFF;
      const auto [baixas, altas] = quartos.ocupadas;
      guardado = GuardaMarcados(quartos.quartos[0].valores, baixas & kByte, guardado);
      guardado = GuardaMarcados(quartos.quartos[1].valores, baixas >> kQuarto, guardado);
      guardado = GuardaMarcados(quartos.quartos[2].valores, altas & kByte, guardado);
      guardado = GuardaMarcados(quartos.quartos[3].valores, altas >> kQuarto, guardado);
    }
    q += kPassoDeSoltos - (vagas.digitos >> (kPassoDeSoltos - 1));
  }
  if (guardado == fim) return {q - 1, guardado};
  return LePequenos(trecho, {q - 1, guardado}, fim);
}

// The kernel for lone digits between runs.
GRAFO_ALVO_AVX2 Onde LeSoltosEntreEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return LeSoltosPorVagas<true>(trecho, onde, fim);
}

// Whether the lone digits one whitespace byte apart at p (p[0]
// whitespace, p[1] a digit, p[2] whitespace, p[3] a digit) go on for two
// more, as in rows one space apart, where they go on for the row. Where
// they do not, as where runs of one byte and longer ones are mixed,
// LeSoltosEntreEspacos reads them (a run of one byte is a run too) with
// those after them. p[3], a digit, is data, so p[4] to p[7] are readable.
constexpr std::ptrdiff_t kSoltosSeguidos = 4;
inline bool SeguemSoltos(const char* p) {
  return EhEspaco(p[4]) && EhDigito(p[5]) && EhEspaco(p[6]) && EhDigito(p[7]);
}

// The kernel for lone digits: the AVX2 passes where one has room, the
// SSE2 kernel, inline, for a short run, which pays no call, and
// LeSoltosEntreEspacos where it does not go on for four (SeguemSoltos).
inline Onde LeDigitosSoltos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (CabemDezesseis(trecho, onde, fim) && PodemSerDezesseis(onde.p)) {
    return LeDezesseisDeCada(trecho, onde, fim);
  }
  if (fim - onde.guardado > kSoltosSeguidos && !SeguemSoltos(onde.p)) {
    return LeSoltosPorVagas<false>(trecho, onde, fim);
  }
  return x86::LeDigitosSoltos(trecho, onde, fim);
}

// Each 16-bit lane of `x`, negated where `negativo` is all ones.
GRAFO_ALVO_AVX2 inline __m256i ComSinal(__m256i x, __m256i negativo) {
  return _mm256_sub_epi16(_mm256_xor_si256(x, negativo), negativo);
}

// The 16-bit values of a quarter's numbers (`valores`, one a byte of the
// quarter) whose bits are set in `mascara` (8 bits), as int32_t at
// `destino`, in order, by one pshufb whose indices are the byte indices
// of kJuntaOsMarcados doubled, and one store; returns the int32_t after
// them. Writes destino[0] to destino[7] whatever the count.
GRAFO_ALVO_AVX2 inline std::int32_t* GuardaMedios(__m128i valores, unsigned mascara,
                                                  std::int32_t* destino) {
  const __m128i bytes = x86::CarregaOito(kJuntaOsMarcados[mascara].data());
  const __m128i dobro = _mm_add_epi8(bytes, bytes);
  const __m128i indices = _mm_unpacklo_epi8(dobro, _mm_add_epi8(dobro, _mm_set1_epi8(1)));
  GuardaRegistro(destino, _mm256_cvtepi16_epi32(_mm_shuffle_epi8(valores, indices)));
  return destino + __builtin_popcount(mascara);
}

// The classes of the 32 bytes `bytes`, whose digits are `digitos` and
// minuses `menos`, for vetorial::FinsDeMedios.
GRAFO_ALVO_AVX2 inline vetorial::ClassesComSinais ClassesDeMedios(__m256i bytes, __m256i digitos,
                                                                  __m256i menos) {
  const __m256i sinais = _mm256_or_si256(menos, _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('+')));
  return {static_cast<std::uint32_t>(_mm256_movemask_epi8(digitos)),
          static_cast<std::uint32_t>(_mm256_movemask_epi8(Espacos(bytes))),
          static_cast<std::uint32_t>(_mm256_movemask_epi8(sinais))};
}

// What the values of a window's numbers are made of: each byte's digit
// value (0 where it is not a digit), whether the one, two and three bytes
// before are digits, and its minuses.
struct Vizinhos {
  __m256i valores;
  __m256i digito1;
  __m256i digitos12;
  __m256i digitos123;
  __m256i menos;
};
GRAFO_ALVO_AVX2 inline Vizinhos VizinhosDaJanela(const char* p) {
  const __m256i bytes = CarregaRegistro(p);
  const __m256i digitos = Digitos(bytes);
  const __m256i digito1 = Anterior<1>(digitos);
  const __m256i digitos12 = _mm256_and_si256(digito1, Anterior<2>(digitos));
  return {_mm256_and_si256(_mm256_sub_epi8(bytes, _mm256_set1_epi8('0')), digitos), digito1,
          digitos12, _mm256_and_si256(digitos12, Anterior<3>(digitos)),
          _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('-'))};
}

// Each byte's digit and the one before (`ultimos`, below 100: its
// ValoresPequenos), and the two before those (`primeiros`), while they are
// digits of the same run: the value of the number a byte's digit would end
// is ultimos + 100 primeiros.
struct DoisPares {
  __m256i ultimos;
  __m256i primeiros;
};
GRAFO_ALVO_AVX2 inline DoisPares ParesDeMedios(const Vizinhos& v) {
  const __m256i dez = Opaco(10);
  return {ValoresPequenos(v.valores),
          _mm256_add_epi8(
              _mm256_and_si256(Anterior<2>(v.valores), v.digito1),
              _mm256_mullo_epi16(_mm256_and_si256(Anterior<3>(v.valores), v.digitos12), dez))};
}

// All ones in each byte whose run of digits comes right after a minus: one
// to four bytes before, with digits between.
GRAFO_ALVO_AVX2 inline __m256i NegativosDeMedios(const Vizinhos& v) {
  const __m256i perto =
      _mm256_or_si256(Anterior<1>(v.menos), _mm256_and_si256(Anterior<2>(v.menos), v.digito1));
  const __m256i longe = _mm256_or_si256(_mm256_and_si256(Anterior<3>(v.menos), v.digitos12),
                                        _mm256_and_si256(Anterior<4>(v.menos), v.digitos123));
  return _mm256_or_si256(perto, longe);
}

// The 16-bit values of the numbers that end at each byte, bytes 0 to 7 and
// 16 to 23 in `baixos`, 8 to 15 and 24 to 31 in `altos`, as the unpacks
// work within halves: one pmaddubsw joins each byte's two pairs, then the
// sign.
struct ValoresDeMedios {
  __m256i baixos;
  __m256i altos;
};
// One of them: the unpacks' first bytes of each half, or their last.
template <bool kAltos>
GRAFO_ALVO_AVX2 inline __m256i MetadeDosMedios(const DoisPares& pares, __m256i negativos) {
  constexpr short kUmECem = 100 << 8 | 1;
  const __m256i juntos = kAltos ? _mm256_unpackhi_epi8(pares.ultimos, pares.primeiros)
                                : _mm256_unpacklo_epi8(pares.ultimos, pares.primeiros);
  const __m256i sinal = kAltos ? _mm256_unpackhi_epi8(negativos, negativos)
                               : _mm256_unpacklo_epi8(negativos, negativos);
  return ComSinal(_mm256_maddubs_epi16(juntos, _mm256_set1_epi16(kUmECem)), sinal);
}

// The values of the numbers of a window whose ends `fins` are, at onde:
// each quarter's put together by pshufb and stored at once where there is
// room (vetorial::kEspacoParaQuartos); where there is not, as at the end
// of a row the reader asks for, one at a time.
GRAFO_ALVO_AVX2 inline Onde GuardaOsMedios(const ValoresDeMedios& v, std::uint64_t fins, Onde onde,
                                           const std::int32_t* fim) {
  if (fim - onde.guardado < vetorial::kEspacoParaQuartos) {
    alignas(kLargura) std::array<std::int16_t, kLargura> emOrdem{};
    GuardaRegistro(emOrdem.data(), _mm256_permute2x128_si256(v.baixos, v.altos, 0x20));
    GuardaRegistro(emOrdem.data() + kLargura / 2,
                   _mm256_permute2x128_si256(v.baixos, v.altos, 0x31));
    return vetorial::GuardaPontasDe(emOrdem, fins, onde, fim);
  }
  // As LePequenosNaJanelaDupla stores its quarters.
  const auto fins32 = static_cast<std::uint32_t>(fins);
  constexpr unsigned kByte = 0xFF;
  std::int32_t* guardado = onde.guardado;
  guardado = GuardaMedios(_mm256_castsi256_si128(v.baixos), fins32 & kByte, guardado);
  guardado = GuardaMedios(_mm256_castsi256_si128(v.altos), fins32 >> kQuarto & kByte, guardado);
  guardado =
      GuardaMedios(_mm256_extracti128_si256(v.baixos, 1), fins32 >> 2 * kQuarto & kByte, guardado);
  guardado = GuardaMedios(_mm256_extracti128_si256(v.altos, 1), fins32 >> 3 * kQuarto, guardado);
  const auto ultimo = static_cast<unsigned>(31 - __builtin_clz(fins32));
  return {onde.p + ultimo + 1, guardado};
}

// The ends of the numbers of the 32 bytes at `p` (vetorial::FinsDeMedios).
GRAFO_ALVO_AVX2 inline std::uint64_t FinsDaJanela(const char* p) {
  const __m256i bytes = CarregaRegistro(p);
  return vetorial::FinsDeMedios<kLargura, 1>(
      ClassesDeMedios(bytes, Digitos(bytes), _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('-'))));
}

// The numbers of one to four digits and an optional sign in the 32 bytes
// at onde.p, from the masks of one load and its values: each byte's is
// that of the number its digit would end, its digit and 10, 100 and 1000
// times the three before while they are digits, negated where a minus
// comes right before the run. In steps of their own, which load the bytes
// again, so that a build without optimisation, which inlines none, keeps
// each frame small: the load's stack (Grafo::PilhaDaCargaSemOtimizacao)
// has room for the deepest; optimised, they are one function with one
// load.
GRAFO_ALVO_AVX2 inline Onde LeMediosNaJanela(Onde onde, const std::int32_t* fim) {
  const std::uint64_t fins = FinsDaJanela(onde.p);
  if (fins == 0) return onde;
  const Vizinhos vizinhos = VizinhosDaJanela(onde.p);
  const DoisPares pares = ParesDeMedios(vizinhos);
  const __m256i negativos = NegativosDeMedios(vizinhos);
  const ValoresDeMedios valores{MetadeDosMedios<false>(pares, negativos),
                                MetadeDosMedios<true>(pares, negativos)};
  return GuardaOsMedios(valores, fins, onde, fim);
}

// Numbers of one to four digits and an optional sign between whitespace of
// any length, from `onde`, 32 bytes a load while a load takes some and has
// room. Out of line, as LePequenos.
__attribute__((noinline)) GRAFO_ALVO_AVX2 Onde LeMedios(Trecho trecho, Onde onde,
                                                        const std::int32_t* fim) {
  return vetorial::JanelasDuplas<LeMediosNaJanela, vetorial::NadaMais>(trecho, onde, fim);
}

using x86::kMascaraDoFim;

// The magnitudes of two numbers in plain form, `a` and `b`, read as
// x86::ValorAte reads one (from kMascaraDoFim and the 16 bytes before the
// digits' end), each in a half of one register, so that one set of folds
// makes both. Exact for 15 digits each.
using x86::Magnitudes;
GRAFO_ALVO_AVX2 inline Magnitudes DoisValoresLargos(const x86::Simples& a, const x86::Simples& b) {
  const __m256i doNumero =
      CarregaDois(kMascaraDoFim.data() + a.digitos, kMascaraDoFim.data() + b.digitos);
  const __m256i digitos =
      _mm256_and_si256(_mm256_sub_epi8(CarregaDois(a.fim - x86::kLargura, b.fim - x86::kLargura),
                                       _mm256_set1_epi8('0')),
                       doNumero);
  // 10 a + b within each 16-bit lane, then 100 a + b, then 10^4 a + b.
  const __m256i pares = _mm256_add_epi16(
      _mm256_mullo_epi16(_mm256_and_si256(digitos, _mm256_set1_epi16(0x00FF)), Opaco(10)),
      _mm256_srli_epi16(digitos, 8));
  const __m256i quadras = _mm256_madd_epi16(pares, _mm256_set1_epi32(1 << 16 | 100));
  const __m256i metades =
      _mm256_madd_epi16(_mm256_packs_epi32(quadras, quadras), _mm256_set1_epi32(1 << 16 | 10000));
  // Each half's first eight digits times 10^8, plus its last eight.
  const __m256i produto =
      _mm256_mul_epu32(metades, _mm256_set1_epi32(static_cast<int>(kCemMilhoes)));
  const __m256i soma = _mm256_add_epi64(produto, _mm256_srli_epi64(metades, 32));
  return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm256_castsi256_si128(soma))),
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm256_extracti128_si256(soma, 1)))};
}

// The number `a` at `onde` alone, when it fits 32 bits; `onde` itself
// otherwise.
inline Onde SoOPrimeiro(const x86::Simples& a, Onde onde) {
  if (!x86::GuardaSimples(a, *onde.guardado)) return onde;
  return {a.fim, onde.guardado + 1};
}

// Numbers each after a run of whitespace of 1 to 15 bytes, two a pass, as
// x86::LeParesAposEspacos reads them, their magnitudes made together by
// DoisValoresLargos: its loop, written out again. One template of the
// loop for both, taking the pair's values as a parameter and inlined here
// (always_inline), cost AVX2's full range two spaces apart, in columns
// and with mixed runs 2.5 to 3.3 % more instructions (callgrind, whole
// runs).
GRAFO_ALVO_AVX2 Onde LeParesAposEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (onde.p - trecho.inicio < x86::kLarguraComSinal) return onde;
  while (fim - onde.guardado >= 2) {
    x86::Simples a{};
    x86::Simples b{};
    if (!x86::AposCorrida(trecho, onde.p, a) || !x86::AposCorrida(trecho, a.fim, b)) break;
    const Magnitudes magnitudes = DoisValoresLargos(a, b);
    if (!GuardaSeCabe(magnitudes.a, a.negativo, onde.guardado[0])) break;
    if (!GuardaSeCabe(magnitudes.b, b.negativo, onde.guardado[1])) {
      onde = {a.fim, onde.guardado + 1};
      break;
    }
    onde = {b.fim, onde.guardado + 2};
  }
  return x86::LeNumerosAposEspacos(trecho, onde, fim);
}

// The number `a` at `onde` alone, when it fits 32 bits, then the numbers
// after runs of whitespace that follow it (LeParesAposEspacos); `onde`
// itself where `a` does not fit.
inline Onde SoOPrimeiroEOsAposEspacos(Trecho trecho, const x86::Simples& a, Onde onde,
                                      const std::int32_t* fim) {
  const Onde depois = SoOPrimeiro(a, onde);
  return depois.p == onde.p ? onde : LeParesAposEspacos(trecho, depois, fim);
}

// Numbers one whitespace byte apart in plain form, as the SSE2 kernel
// reads them (x86::LeNumerosSeguidos, whose reach and whose check of the
// chunk's start this keeps), two a pass, their magnitudes made together.
// A number out of form or out of range ends the scan there, after the one
// before it, if any, stored; the SSE2 kernel takes the last of an odd
// count and the numbers that the chunk's end leaves room for one at a
// time.
GRAFO_ALVO_AVX2 Onde LeParesSeguidos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  for (;;) {
    if (fim - onde.guardado < 2 || trecho.fim - onde.p < 2 * x86::kAdiante) {
      return x86::LeNumerosSeguidos(trecho, onde, fim);
    }
    x86::Simples a{};
    x86::Simples b{};
    if (!x86::FormaSimples(onde.p, a)) return onde;
    if (!x86::FormaSimples(a.fim, b)) return SoOPrimeiroEOsAposEspacos(trecho, a, onde, fim);
    const Magnitudes magnitudes = DoisValoresLargos(a, b);
    if (!GuardaSeCabe(magnitudes.a, a.negativo, onde.guardado[0])) return onde;
    if (!GuardaSeCabe(magnitudes.b, b.negativo, onde.guardado[1])) {
      return {a.fim, onde.guardado + 1};
    }
    onde = {b.fim, onde.guardado + 2};
  }
}

// The kernel for plain numbers: where the first two have the form, the
// pairs above; a number alone, as between runs of two spaces, is read
// here, inline, as the SSE2 kernel reads it, which pays no call.
inline Onde LeNumerosSeguidos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (onde.p - trecho.inicio < x86::kLarguraComSinal) return onde;
  if (fim - onde.guardado < 2 || trecho.fim - onde.p < 2 * x86::kAdiante) {
    return x86::LeNumerosSeguidos(trecho, onde, fim);
  }
  x86::Simples a{};
  x86::Simples b{};
  if (!x86::FormaSimples(onde.p, a)) return onde;
  if (a.digitos <= vetorial::kDigitosDeMedios) {
    const Onde depois = LeMedios(trecho, onde, fim);
    if (depois.p != onde.p) return depois;
  }
  if (x86::FormaSimples(a.fim, b)) return LeParesSeguidos(trecho, onde, fim);
  return SoOPrimeiroEOsAposEspacos(trecho, a, onde, fim);
}

}  // namespace

Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos) {
  // The SSE2 kernels reach as the SSE2 scanner's unit states; the passes
  // above end by fim + 15. Lone digits between runs of whitespace are
  // LeSoltosEntreEspacos's, 48 bytes a pass where they are two spaces
  // apart, else 64 bytes a pass, and what those do not take LePequenos's
  // (whole runs of the 0/1 files two spaces apart: 123,095 instructions,
  // against 138,306 with the 64-byte passes alone and 201,628 with
  // LePequenos for them all).
  return vetorial::Varre<LeDigitosSoltos, LeNumerosSeguidos, x86::UltimoEspaco,
                         LeSoltosEntreEspacos, LePequenos>(trecho, posicao, destino, quantos);
}

}  // namespace grafo::interno::numeros::avx2

#endif  // GRAFO_AVX2
