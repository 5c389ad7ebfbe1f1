#ifndef GRAFO_NUMEROS_X86_NUCLEOS_H
#define GRAFO_NUMEROS_X86_NUCLEOS_H

// The SSE2 scanner's five kernels (sse2/Varredura.h says which forms they
// take), for numeros/vetorial/Varredura.h, and the checks they are built
// from: x86-64's, as the AVX2 scanner is built on them too.
#include <array>
#include <cstddef>
#include <cstdint>

#include "numeros/Gramatica.h"
#include "numeros/Potencias.h"
#include "numeros/Trecho.h"
#include "numeros/vetorial/Corridas.h"
#include "numeros/vetorial/Varredura.h"
#include "numeros/x86/Registro.h"

#if GRAFO_SSE2

namespace grafo::interno::numeros::x86 {

// OitoDigitosEntreEspacos, QuatroDigitosEntreEspacos and OitoDigitosSoltos
// check the form they take and say when the bytes do not have it;
// DigitosIniciaisNoRegistro and ValorAte do not check: their caller has.
// None reads outside the bytes it names.

// Stores eight digit values, one in the high byte of each 16-bit lane of
// `pares` (the low bytes clear), as eight int32_t at `destino`.
inline void GuardaOito(__m128i pares, std::int32_t* destino) {
  const __m128i valores = _mm_srli_epi16(pares, 8);
  const __m128i zero = _mm_setzero_si128();
  GuardaRegistro(destino, _mm_unpacklo_epi16(valores, zero));
  GuardaRegistro(destino + 4, _mm_unpackhi_epi16(valores, zero));
}

// Reads the 16 bytes at `p` as eight lone digits each followed by one
// space ("0 1 0 1 1 0 0 1 "), the form most adjacency files have: stores
// their values at `destino` and returns true; returns false, storing
// nothing, for any other form. The caller has checked that p[-1] is
// whitespace; the space after the last digit, p[15], ends it. Less "0 " in
// each 16-bit lane, a lane of that form holds a digit value and 0, and no
// other lane is at most (9, 0): one subtraction and one comparison check
// all eight. Reads p[0] to p[15].
inline bool OitoDigitosEntreEspacos(const char* p, std::int32_t* destino) {
  const __m128i valores =
      _mm_sub_epi8(CarregaRegistro(p), _mm_set1_epi16(static_cast<short>(' ' << 8 | '0')));
  const __m128i teto = _mm_set1_epi16(9);  // 9 in the digit's byte, 0 in the space's
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(valores, teto), teto)) != 0xFFFF) {
    return false;
  }
  const __m128i zero = _mm_setzero_si128();
  GuardaRegistro(destino, _mm_unpacklo_epi16(valores, zero));
  GuardaRegistro(destino + 4, _mm_unpackhi_epi16(valores, zero));
  return true;
}

// The same for the four lone digits in the 8 bytes at `p` (" 0 1 0 1"),
// as at the end of a row whose length is not a multiple of eight: stores
// their values at `destino` and returns true, or returns false, storing
// nothing. The caller checks that p[8] ends the last digit. Reads p[0] to
// p[7].
inline bool QuatroDigitosEntreEspacos(const char* p, std::int32_t* destino) {
  const __m128i menos =
      _mm_sub_epi8(CarregaOito(p), _mm_set1_epi16(static_cast<short>('0' << 8 | ' ')));
  const __m128i teto = _mm_set1_epi16(9 << 8);
  constexpr int kOitoBytes = 0xFF;
  if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(menos, teto), teto)) & kOitoBytes) !=
      kOitoBytes) {
    return false;
  }
  GuardaRegistro(destino, _mm_unpacklo_epi16(_mm_srli_epi16(menos, 8), _mm_setzero_si128()));
  return true;
}

// Lone digits each after any whitespace byte in `bytes`, as the two
// kernels below read them: the mask of the bytes that have that form
// (whitespace in the even bytes, a digit in the odd ones), a bit a byte,
// and each 16-bit lane's digit value in its high byte, its low byte clear.
inline unsigned FormaDeSoltos(__m128i bytes) {
  const __m128i pares = _mm_set1_epi16(0x00FF);  // 0xFF in the even bytes, the whitespace's
  return static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(_mm_and_si128(pares, Espacos(bytes)), _mm_andnot_si128(pares, Digitos(bytes)))));
}
inline __m128i ValoresDeSoltos(__m128i bytes) {
  return _mm_andnot_si128(_mm_set1_epi16(0x00FF), _mm_sub_epi8(bytes, _mm_set1_epi8('0')));
}

// The same for eight lone digits each after any whitespace byte: slower,
// for files whose runs have tabs or line breaks in them. Reads p[0] to
// p[15].
inline bool OitoDigitosSoltos(const char* p, std::int32_t* destino) {
  const __m128i bytes = CarregaRegistro(p);
  if (FormaDeSoltos(bytes) != 0xFFFF) return false;
  GuardaOito(ValoresDeSoltos(bytes), destino);
  return true;
}

// The same for the four lone digits in the 8 bytes at `p` each after any
// whitespace byte, as at the end of a row between tabs: stores their values
// at `destino` and returns true, or returns false, storing nothing. The
// caller checks that p[8] ends the last digit. Reads p[0] to p[7].
inline bool QuatroDigitosSoltos(const char* p, std::int32_t* destino) {
  const __m128i bytes = CarregaOito(p);
  constexpr unsigned kOitoBytes = 0xFF;
  if ((FormaDeSoltos(bytes) & kOitoBytes) != kOitoBytes) return false;
  GuardaRegistro(
      destino, _mm_unpacklo_epi16(_mm_srli_epi16(ValoresDeSoltos(bytes), 8), _mm_setzero_si128()));
  return true;
}

// How many of the 16 bytes at `p`, from the first, are digits: 0 to 16.
inline unsigned DigitosIniciaisNoRegistro(const char* p) {
  const auto digitos = static_cast<unsigned>(_mm_movemask_epi8(Digitos(CarregaRegistro(p))));
  return static_cast<unsigned>(__builtin_ctz(~digitos));  // bit 16 of ~digitos is set
}

// 16 zero bytes, then 16 of 0xFF: loaded at kMascaraDoFim + k, the last k
// lanes of a register are set, the others clear, for k from 0 to 16.
alignas(2 * kLargura) inline constexpr std::array<std::uint8_t, 2 * kLargura> kMascaraDoFim = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The number written by the `k` digits (1 to 15) that end right before
// `fim`, read from the 16 bytes before it, whatever comes before the
// digits. Loaded so that the digits end the register, they have fixed
// places, and so fixed weights: the bytes before them are cleared, as
// leading zeros, by a mask from a table, then neighbours are folded, twice
// as wide each time: 10 a + b within each 16-bit lane (QuadrasAte), then
// by pmaddwd 100 a + b and 10^4 a + b (ValorAte).
// Exact for all 15 digits.
inline __m128i QuadrasAte(const char* fim, unsigned k) {
  const __m128i doNumero = CarregaRegistro(kMascaraDoFim.data() + k);
  const __m128i digitos =
      _mm_and_si128(_mm_sub_epi8(CarregaRegistro(fim - kLargura), _mm_set1_epi8('0')), doNumero);
  // Each 16-bit lane holds two digits, the first in its low byte: 10 a + b.
  const __m128i pares =
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(digitos, _mm_set1_epi16(0x00FF)), Opaco(10)),
                    _mm_srli_epi16(digitos, 8));
  return _mm_madd_epi16(pares, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
}
// Four 32-bit lanes of up to four digits each, from two QuadrasAte packed
// together (`quadras`, the first number's lanes first): each number's
// first eight digits times 10^8 plus its last eight, in the two 64-bit
// lanes.
inline __m128i JuntaQuadras(__m128i quadras) {
  const __m128i metades =
      _mm_madd_epi16(quadras, _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  const __m128i produto = _mm_mul_epu32(metades, _mm_set1_epi32(static_cast<int>(kCemMilhoes)));
  return _mm_add_epi64(produto, _mm_srli_epi64(metades, 32));
}
inline std::uint64_t ValorAte(const char* fim, unsigned k) {
  const __m128i quadras = QuadrasAte(fim, k);
  return static_cast<std::uint64_t>(
      _mm_cvtsi128_si64(JuntaQuadras(_mm_packs_epi32(quadras, quadras))));
}

inline constexpr auto kLarguraComSinal = static_cast<std::ptrdiff_t>(kLargura);

// Eight lone digits and their whitespace take the 16 bytes of one load,
// with the byte that ends the last digit, p[16], in it or read on its own.
inline constexpr std::size_t kOito = kLargura / 2;
// Four take half a load, and p[8] ends them.
inline constexpr std::size_t kQuatro = kOito / 2;

using vetorial::Onde;

// Where a number in plain form lies: the end of its digits, how many
// there are, and its sign.
struct Simples {
  const char* fim;
  unsigned digitos;
  bool negativo;
};

// Whether the bytes at `p` are one whitespace byte and a number in plain
// form: an optional sign and 1 to 15 digits; if so, where it lies, in
// `numero`. Reads p[0], p[1] and the 16 bytes after the sign, if any.
inline bool FormaSimples(const char* p, Simples& numero) {
  if (!EhEspaco(*p)) return false;
  const char* q = p + 1;
  numero.negativo = *q == '-';
  if (EhSinal(*q)) ++q;
  numero.digitos = DigitosIniciaisNoRegistro(q);
  if (numero.digitos == 0 || numero.digitos == kLargura) return false;
  numero.fim = q + numero.digitos;
  return true;
}

// How far ahead of a number's whitespace byte its loads reach: the sign
// and 16 bytes.
inline constexpr std::ptrdiff_t kAdiante = kLarguraComSinal + 2;

// How many whitespace bytes begin at `p`, which is data: 0 to 16. Runs of
// one to three bytes, the most common, by their bytes (each checked
// whitespace byte is data, so the next is readable); longer ones from one
// 16-byte load, which so ends by fim + 15.
inline unsigned CorridaDeEspacos(const char* p) {
  if (!EhEspaco(p[0])) return 0;
  if (!EhEspaco(p[1])) return 1;
  if (!EhEspaco(p[2])) return 2;
  if (!EhEspaco(p[3])) return 3;
  const auto espacos = static_cast<unsigned>(_mm_movemask_epi8(Espacos(CarregaRegistro(p))));
  return static_cast<unsigned>(__builtin_ctz(~espacos));  // bit 16 of ~espacos is set
}

// FormaSimples after the whitespace byte `ultimo`, where kAdiante bytes of
// the chunk are left from it on, as LeNumerosSeguidos checks.
inline bool FormaAposEspacos(Trecho trecho, const char* ultimo, Simples& numero) {
  return trecho.fim - ultimo >= kAdiante && FormaSimples(ultimo, numero);
}

// The value of `numero` into `destino`, or false, storing nothing, outside
// 32 bits.
inline bool GuardaSimples(const Simples& numero, std::int32_t& destino) {
  return GuardaSeCabe(ValorAte(numero.fim, numero.digitos), numero.negativo, destino);
}

// Numbers each after a run of whitespace (vetorial::LeNumerosAposEspacos),
// each read as LeNumerosSeguidos reads one, where the scan is at least 16
// bytes from the chunk's start, so that ValorAte's loads start inside it.
inline Onde LeNumerosAposEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (onde.p - trecho.inicio < kLarguraComSinal) return onde;
  return vetorial::LeNumerosAposEspacos<Simples, kLargura - 1, CorridaDeEspacos, FormaAposEspacos,
                                        GuardaSimples>(trecho, onde, fim);
}

// The magnitudes of two numbers in plain form, `a` and `b`.
struct Magnitudes {
  std::uint64_t a;
  std::uint64_t b;
};

// Those of `a` and `b` as ValorAte makes each, their last two folds made
// for both at once. Exact for 15 digits each.
inline Magnitudes DoisValores(const Simples& a, const Simples& b) {
  const __m128i soma =
      JuntaQuadras(_mm_packs_epi32(QuadrasAte(a.fim, a.digitos), QuadrasAte(b.fim, b.digitos)));
  return {static_cast<std::uint64_t>(_mm_cvtsi128_si64(soma)),
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(soma, soma)))};
}

// The run of whitespace at `p` and the number in plain form after it, as
// LeNumerosAposEspacos finds them, with its reach: whether there are both
// and the run is 1 to 15 bytes long, and where the number lies.
inline bool AposCorrida(Trecho trecho, const char* p, Simples& numero) {
  const unsigned corrida = CorridaDeEspacos(p);
  return corrida != 0 && corrida < kLargura && FormaAposEspacos(trecho, p + corrida - 1, numero);
}

// Numbers each after a run of whitespace of 1 to 15 bytes, as in columns,
// files two spaces apart and mixed runs, two a pass, their magnitudes made
// together (DoisValores), each found by AposCorrida; then, from the first
// pass that does not have that form (a longer run, a number out of form or
// out of range), one a pass as LeNumerosAposEspacos reads them. Runs of
// one byte among the others stay here: on AVX2's full range with mixed
// runs, handing them back to the kernel for numbers one whitespace byte
// apart, as that loop does, cost 26 % more instructions (1,235,386
// against 980,421). The SSE2 scanner's full range two spaces apart took
// 10.5 % fewer instructions than with that loop alone, -999 to 9999
// 11.6 % (callgrind, whole runs).
inline Onde LeParesAposEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (onde.p - trecho.inicio < kLarguraComSinal) return onde;
  while (fim - onde.guardado >= 2) {
    Simples a{};
    Simples b{};
    if (!AposCorrida(trecho, onde.p, a) || !AposCorrida(trecho, a.fim, b)) break;
    const Magnitudes magnitudes = DoisValores(a, b);
    if (!GuardaSeCabe(magnitudes.a, a.negativo, onde.guardado[0])) break;
    if (!GuardaSeCabe(magnitudes.b, b.negativo, onde.guardado[1])) {
      onde = {a.fim, onde.guardado + 1};
      break;
    }
    onde = {b.fim, onde.guardado + 2};
  }
  return LeNumerosAposEspacos(trecho, onde, fim);
}

// The same, out of line, for LeNumerosSeguidos: inline there, it cost the
// SSE2 scanner's one-space files 2 % more instructions (callgrind, whole
// runs), its passes of two being built with fewer registers; out of line,
// it costs one call where a run starts.
__attribute__((noinline)) inline Onde LeNumerosAposEspacosFora(Trecho trecho, Onde onde,
                                                               const std::int32_t* fim) {
  return LeParesAposEspacos(trecho, onde, fim);
}

// Numbers one whitespace byte apart, from `onde`, up to `fim`, while they
// have a plain form: one whitespace byte, an optional sign, 1 to 15
// digits, a value inside 32 bits. Each is read with a 16-byte load that
// finds where its digits end and one that ends with them, both inside the
// chunk: the first because 18 bytes of data are left (the whitespace byte,
// the sign and 16), the second because the scan is at least 16 bytes from
// the chunk's start, and only moves on. Two are read a pass while there is
// room for both, as a number and its whitespace byte take at most 17
// bytes. A number that is not one whitespace byte after the last hands
// the scan to LeNumerosAposEspacos, as in columns and files two spaces
// apart. Returns where it stopped, storing nothing more, at any other
// form.
inline Onde LeNumerosSeguidos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (onde.p - trecho.inicio < kLarguraComSinal) return onde;
  // Plain variables, not a structured binding, which a lambda may not
  // capture in C++17.
  const char* atual = onde.p;
  std::int32_t* guardado = onde.guardado;
  // The number at `atual`, into *guardado; false, moving nothing, at any
  // other form.
  const auto LeUm = [&atual, &guardado] {
    Simples numero{};
    if (!FormaSimples(atual, numero) || !GuardaSimples(numero, *guardado)) return false;
    ++guardado;
    atual = numero.fim;
    return true;
  };
  // A number that does not have the form ends the passes at once; the
  // scan goes on there only as far as numbers come after runs.
  while (fim - guardado >= 2 && trecho.fim - atual >= 2 * kAdiante) {
    if (!LeUm() || !LeUm()) return LeNumerosAposEspacosFora(trecho, {atual, guardado}, fim);
  }
  while (guardado != fim && trecho.fim - atual >= kAdiante && LeUm()) {
  }
  return {atual, guardado};
}

// Lone digits from `onde`: eight a load while they come, then four, as at
// the end of a row whose length is not a multiple of eight. p[0] is
// whitespace here, and after each group p[16] was: the plain form, each
// digit followed by a space, needs no other check. Eight of that form
// have the other's too, so once a load has only the other, as in rows
// between tabs, the rest of the run is read in it, without trying the
// plain form first at each load.
inline Onde LeDigitosSoltos(Trecho /*trecho*/, Onde onde, const std::int32_t* fim) {
  auto [p, guardado] = onde;
  constexpr auto kOitoGuardados = static_cast<std::ptrdiff_t>(kOito);
  while (fim - guardado >= kOitoGuardados && OitoDigitosEntreEspacos(p + 1, guardado)) {
    p += kLargura;
    guardado += kOito;
  }
  while (fim - guardado >= kOitoGuardados && EhEspaco(p[kLargura]) &&
         OitoDigitosSoltos(p, guardado)) {
    p += kLargura;
    guardado += kOito;
  }
  if (fim - guardado >= static_cast<std::ptrdiff_t>(kQuatro) && EhEspaco(p[kLargura / 2]) &&
      (QuatroDigitosEntreEspacos(p, guardado) || QuatroDigitosSoltos(p, guardado))) {
    p += kLargura / 2;
    guardado += kQuatro;
  }
  return {p, guardado};
}

// Lone digits two spaces apart (vetorial::LeSoltosADoisEspacos), four
// groups of a space, a digit and a space a 16-byte load: a load from a
// group's first byte (its last four bytes, the next group's, not checked
// there), or one from four bytes before it (its first four not checked),
// as for the last of the 48 bytes, so that none past them is read. Less
// kFormaADoisEspacos, a group's digit is its value, its spaces 0, and no
// byte is above kTetoADoisEspacos; an unchecked byte's ceiling is 0xFF.
// The first 16 bytes of each table are a load's from its groups' first
// byte, the next 16 a load's from four bytes before.
inline constexpr std::size_t kAntesDoUltimo = 4;
alignas(2 * kLargura) inline constexpr std::array<char, 2 * kLargura> kFormaADoisEspacos = {
    ' ', '0', ' ', ' ', '0', ' ', ' ', '0', ' ', ' ', '0', ' ', 0,   0,   0,   0,
    0,   0,   0,   0,   ' ', '0', ' ', ' ', '0', ' ', ' ', '0', ' ', ' ', '0', ' '};
alignas(2 * kLargura) inline constexpr std::array<std::uint8_t, 2 * kLargura> kTetoADoisEspacos = {
    0,    9,    0,    0,    9, 0, 0, 9, 0, 0, 9, 0, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0, 9, 0, 0, 9, 0, 0, 9, 0,    0,    9,    0};

// Whether the 16 bytes `valores`, a load less its form, have it.
inline __m128i TemAForma(__m128i valores, __m128i teto) {
  return _mm_cmpeq_epi8(_mm_max_epu8(valores, teto), teto);
}

// The four digits of a load of groups two spaces apart, `valores` (less
// their form), as four int32_t. Each 16-bit lane holds at most one digit,
// in either byte, and times 257 (0x0101) it holds that digit in its high
// byte whichever byte it was in: shifted down, the lane's value (the
// multiply kept one instruction, as x86::Opaco says). Loaded from the
// groups' first byte (kInicio 0), lanes 0, 2, 3 and 5 hold the digits,
// and lanes 1 and 4 zeros; from four bytes before (kInicio 4), lanes 2,
// 4, 5 and 7, and 3 and 6. pshufd takes the three double lanes
// that hold them, and a shuffle of each half's 16-bit lanes puts each
// digit in the low half of its int32_t, a zero in the high one.
template <unsigned kInicio>
inline __m128i QuatroADoisEspacos(__m128i valores) {
  static_assert(kInicio == 0 || kInicio == kAntesDoUltimo);
  constexpr std::int16_t kNosDoisBytes = 0x0101;
  const __m128i uns = _mm_srli_epi16(_mm_mullo_epi16(valores, Opaco(kNosDoisBytes)), 8);
  constexpr int d = kInicio / 4;
  const __m128i tres = _mm_shuffle_epi32(uns, _MM_SHUFFLE(d + 2, d + 1, d + 1, d));
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(tres, _MM_SHUFFLE(1, 2, 1, 0)),
                             _MM_SHUFFLE(2, 3, 2, 1));
}

// Sixteen lone digits two spaces apart in the 48 bytes at `r`, from four
// loads, at r, r + 12, r + 24 and r + 32: stores their values at
// `destino` and returns true, or returns false, storing nothing. Reads
// r[0] to r[47].
inline bool DezesseisADoisEspacos(const char* r, std::int32_t* destino) {
  const __m128i forma = CarregaRegistro(kFormaADoisEspacos.data());
  const __m128i teto = CarregaRegistro(kTetoADoisEspacos.data());
  const __m128i formaDoFim = CarregaRegistro(kFormaADoisEspacos.data() + kLargura);
  const __m128i tetoDoFim = CarregaRegistro(kTetoADoisEspacos.data() + kLargura);
  constexpr std::size_t kGrupos = 12;  // bytes of four groups
  const __m128i a = _mm_sub_epi8(CarregaRegistro(r), forma);
  const __m128i b = _mm_sub_epi8(CarregaRegistro(r + kGrupos), forma);
  const __m128i c = _mm_sub_epi8(CarregaRegistro(r + 2 * kGrupos), forma);
  const __m128i d = _mm_sub_epi8(CarregaRegistro(r + 3 * kGrupos - kAntesDoUltimo), formaDoFim);
  const __m128i certos = _mm_and_si128(_mm_and_si128(TemAForma(a, teto), TemAForma(b, teto)),
                                       _mm_and_si128(TemAForma(c, teto), TemAForma(d, tetoDoFim)));
  if (_mm_movemask_epi8(certos) != 0xFFFF) return false;
  GuardaRegistro(destino, QuatroADoisEspacos<0>(a));
  GuardaRegistro(destino + kQuatro, QuatroADoisEspacos<0>(b));
  GuardaRegistro(destino + 2 * kQuatro, QuatroADoisEspacos<0>(c));
  GuardaRegistro(destino + 3 * kQuatro, QuatroADoisEspacos<kAntesDoUltimo>(d));
  return true;
}

// The lone digits of the 16 bytes at onde.p (vetorial::LeSoltosNaJanela).
inline Onde LeSoltosNaJanela(Onde onde, const std::int32_t* fim) {
  const __m128i bytes = CarregaRegistro(onde.p);
  const vetorial::Classes classes{static_cast<unsigned>(_mm_movemask_epi8(Digitos(bytes))),
                                  static_cast<unsigned>(_mm_movemask_epi8(Espacos(bytes)))};
  return vetorial::LeSoltosNaJanela<kLargura, 1>(classes, onde, fim);
}

// The lone digits of the 32 bytes at onde.p, from two 16-byte loads'
// masks, as one window.
inline Onde LeSoltosNaJanelaDupla(Onde onde, const std::int32_t* fim) {
  const __m128i primeiros = CarregaRegistro(onde.p);
  const __m128i ultimos = CarregaRegistro(onde.p + kLargura);
  const auto mascara = [](__m128i a, __m128i b) {
    const auto segunda = static_cast<unsigned>(_mm_movemask_epi8(b));
    return static_cast<unsigned>(_mm_movemask_epi8(a)) | segunda << kLargura;
  };
  const vetorial::Classes classes{mascara(Digitos(primeiros), Digitos(ultimos)),
                                  mascara(Espacos(primeiros), Espacos(ultimos))};
  return vetorial::LeSoltosNaJanela<2 * kLargura, 1>(classes, onde, fim);
}

static_assert(vetorial::kJanelaDupla == 2 * kLargura, "two loads a window of 32 bytes");

// Lone digits two spaces apart from `onde`, sixteen a pass.
inline Onde LeSoltosADoisEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return vetorial::LeSoltosADoisEspacos<DezesseisADoisEspacos>(trecho, onde, fim);
}

// The SSE2 kernel for lone digits between runs of whitespace of any
// length, from `onde`: those two spaces apart sixteen a pass while they
// come (DezesseisADoisEspacos); then the first 16 bytes alone, as a
// column of values of one and two digits has one or two lone digits at a
// time; then, where those took lone digits 8 bytes on or more, 32 bytes a
// pass (LeSoltosNaJanelaDupla) while a pass takes some and has room; then
// 16 bytes a load again. Each load starts at a whitespace byte, data.
inline Onde LeSoltosEntreEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  onde = vetorial::ADoisEspacosSePuder<LeSoltosADoisEspacos>(trecho, onde, fim);
  if (onde.guardado == fim) return onde;
  const Onde primeira = LeSoltosNaJanela(onde, fim);
  if (primeira.p - onde.p < static_cast<std::ptrdiff_t>(kLargura / 2)) return primeira;
  onde = primeira;
  return vetorial::JanelasDuplas<LeSoltosNaJanelaDupla, vetorial::JanelaAJanela<LeSoltosNaJanela>>(
      trecho, onde, fim);
}

// Each byte of `digitos` (its digits' values, 0 in every other byte) plus
// ten times the byte before it, `anteriores`: where byte i ends a number
// of one or two digits, the number's value. Bytes, and below 256 for
// digits, so a 16-bit multiply by 10 makes ten times each byte: the low
// byte's product, at most 90, carries nothing into the high one's.
inline __m128i ValoresPequenos(__m128i digitos, __m128i anteriores) {
  return _mm_add_epi8(digitos, _mm_mullo_epi16(anteriores, Opaco(10)));
}

// The numbers of one or two digits in the 16 bytes at onde.p
// (vetorial::LePequenosNaJanela).
inline Onde LePequenosNaJanela(Onde onde, const std::int32_t* fim) {
  const __m128i bytes = CarregaRegistro(onde.p);
  const __m128i digitos = Digitos(bytes);
  const __m128i valores = _mm_and_si128(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), digitos);
  alignas(kLargura) std::array<std::uint8_t, kLargura> deCada{};
  GuardaRegistro(deCada.data(), ValoresPequenos(valores, _mm_slli_si128(valores, 1)));
  const vetorial::Classes classes{static_cast<unsigned>(_mm_movemask_epi8(digitos)),
                                  static_cast<unsigned>(_mm_movemask_epi8(Espacos(bytes)))};
  return vetorial::LePequenosNaJanela<kLargura, 1>(classes, deCada.data(), onde, fim);
}

// Numbers of one or two digits between whitespace of any length, from
// `onde`, 16 bytes a load while a load takes some. Each load starts at a
// whitespace byte, data, so ends by fim + 14. Out of
// line: inline, it cost the scanner's other kernels registers (the full
// range's files two spaces apart 2 % more instructions), and it is called
// once for a long run.
__attribute__((noinline)) inline Onde LePequenos(Trecho /*trecho*/, Onde onde,
                                                 const std::int32_t* fim) {
  return vetorial::JanelaAJanela<LePequenosNaJanela>(onde, fim);
}

// The last byte of the run of whitespace at `p`, where p[0] to p[2] are
// whitespace: sixteen bytes a load, a compare and a movemask, while all
// sixteen are whitespace. Each load starts at a byte that is whitespace,
// and so data.
inline const char* UltimoEspaco(const char* p) {
  for (;;) {
    const auto espacos = static_cast<unsigned>(_mm_movemask_epi8(Espacos(CarregaRegistro(p))));
    if (espacos != 0xFFFF) return p + __builtin_ctz(~espacos) - 1;
    p += kLargura;
  }
}

}  // namespace grafo::interno::numeros::x86

#endif  // GRAFO_SSE2

#endif  // GRAFO_NUMEROS_X86_NUCLEOS_H
