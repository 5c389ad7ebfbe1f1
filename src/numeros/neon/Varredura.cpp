// The NEON scanner (Varredura.h says which forms it takes): its loads, and
// the base's one-number step for everything else. Built wherever the target
// has Advanced SIMD, whatever GRAFO_SIMD says, so that every build can test
// it against the scalar one.
#include "numeros/neon/Varredura.h"

#if GRAFO_NEON

#include <algorithm>
#include <array>

#include "numeros/Gramatica.h"
#include "numeros/Potencias.h"
#include "numeros/UmNumero.h"
#include "numeros/vetorial/Corridas.h"
#include "numeros/vetorial/Varredura.h"

namespace grafo::interno::numeros::neon {

namespace {

// Sixteen lone digits take 32 bytes, a digit and the whitespace byte that
// ends it each.
constexpr std::size_t kDezesseis = kLargura;
constexpr std::ptrdiff_t kBytesDeDezesseis = 2 * kDezesseis;

// Where each of a register's first four bytes goes to become the four
// int32_t of vqtbl1q_u8's result: byte j of the source for lane j, the
// other three bytes of each lane out of range (16 or more), so 0. Adding 4,
// 8 and 12 gives the next four, and keeps kFora out of range.
constexpr std::uint8_t kFora = 0x80;
static_assert(kFora >= kLargura && kFora + 12 <= UINT8_MAX, "out of range, and stays so");
alignas(kLargura) inline constexpr std::array<std::uint8_t, kLargura> kParaInt32 = {
    0, kFora, kFora, kFora, 1, kFora, kFora, kFora, 2, kFora, kFora, kFora, 3, kFora, kFora, kFora};

// Reads the 32 bytes at `p` as sixteen lone digits each followed by one
// whitespace byte ("0 1\t0 1 ... 1 "): stores their values at `destino` and
// returns true; returns false, storing nothing, for any other form. The
// caller has checked that p[-1] is whitespace. Unzipped, the two loads put
// the digits in one register and the whitespace after each in the other.
// Reads p[0] to p[31].
inline bool DezesseisDigitos(const char* p, std::int32_t* destino) {
  const uint8x16x2_t bytes = CarregaAlternados(p);
  const uint8x16_t valores = vsubq_u8(bytes.val[0], vdupq_n_u8('0'));
  const uint8x16_t forma = vandq_u8(vcleq_u8(valores, vdupq_n_u8(9)), Espacos(bytes.val[1]));
  if (vminvq_u8(forma) != 0xFF) return false;
  const uint8x16_t indices = CarregaRegistro(kParaInt32.data());
  const uint8x16_t quatro = vdupq_n_u8(4);
  const uint8x16_t indices4 = vaddq_u8(indices, quatro);
  const uint8x16_t indices8 = vaddq_u8(indices4, quatro);
  const uint8x16_t indices12 = vaddq_u8(indices8, quatro);
  GuardaRegistro(destino, vqtbl1q_u8(valores, indices));
  GuardaRegistro(destino + 4, vqtbl1q_u8(valores, indices4));
  GuardaRegistro(destino + 8, vqtbl1q_u8(valores, indices8));
  GuardaRegistro(destino + 12, vqtbl1q_u8(valores, indices12));
  return true;
}

// 0 to 15, as the lanes of a register: added to k - 16, wrapping, the
// indices that move a register's first k bytes to its end, with zeros
// (vqtbl1q_u8's answer to an index of 16 or more) before them.
alignas(kLargura) inline constexpr std::array<std::uint8_t, kLargura> kLanes = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The most digits that a number read by LeNumerosSeguidos has: the mask of
// non-digits gets a bit at the register's last byte, so that the count of
// digits before the first one never reaches 16; 15 may mean more, and is
// left to the one-number step.
constexpr unsigned kMaisDigitos = kLargura - 2;
constexpr std::uint64_t kUltimoByte = std::uint64_t{0xF} << 60U;

// The number written by the digit values in the first `k` bytes of
// `valores`, 1 <= k <= 15, whatever the bytes after them hold. Moved to the
// register's end, they have fixed places, and so fixed weights: the bytes
// before them are zeros, leading zeros, and neighbours are folded, twice
// as wide each time, each fold a multiply that leaves a * m + b in the
// lane's high half, as the base's ValorDeOito does in one word:
//   16-bit lanes, m = 10:   x * (10 << 8 | 1), then >> 8
//   32-bit lanes, m = 100:  x * (100 << 16 | 1), then >> 16
// then the two halves of each 64-bit lane by a multiply-add of 10^4, and
// the two halves of the register, eight digits each, in a general register.
inline std::uint64_t ValorDe(uint8x16_t valores, unsigned k) {
  const uint8x16_t indices =
      vaddq_u8(CarregaRegistro(kLanes.data()), vdupq_n_u8(static_cast<std::uint8_t>(k - kLargura)));
  const uint8x16_t digitos = vqtbl1q_u8(valores, indices);
  const uint16x8_t pares = vshrq_n_u16(
      vmulq_n_u16(vreinterpretq_u16_u8(digitos), static_cast<std::uint16_t>(kJuntaPares)), 8);
  const uint32x4_t quadras = vshrq_n_u32(
      vmulq_n_u32(vreinterpretq_u32_u16(pares), static_cast<std::uint32_t>(kJuntaQuadras)), 16);
  const uint64x2_t largas = vreinterpretq_u64_u32(quadras);
  const uint32x2_t metades = vmla_n_u32(vshrn_n_u64(largas, 32), vmovn_u64(largas), kDezMil);
  const std::uint64_t ambas = vget_lane_u64(vreinterpret_u64_u32(metades), 0);
  return (ambas & UINT32_MAX) * kCemMilhoes + (ambas >> 32U);
}

using vetorial::Onde;

// Where a number in plain form lies: the end of its digits, how many
// there are, its sign, and the digit values of the 16 bytes from its
// first digit on.
struct Simples {
  const char* fim;
  unsigned digitos;
  bool negativo;
  uint8x16_t valores;
};

// Whether a number in plain form comes after the whitespace byte at `p`:
// an optional sign, 1 to 14 digits and a byte after them that is data;
// if so, where it lies, in `numero`. One 16-byte load from the byte after
// the whitespace and the sign, which is data or the chunk's end, so it
// reads at most the 16 bytes from the chunk's end on.
inline bool FormaSimples(Trecho trecho, const char* p, Simples& numero) {
  const char* q = p + 1;
  numero.negativo = *q == '-';
  if (EhSinal(*q)) ++q;
  numero.valores = vsubq_u8(CarregaRegistro(q), vdupq_n_u8('0'));
  const std::uint64_t naoDigitos = Mascara(vcgtq_u8(numero.valores, vdupq_n_u8(9))) | kUltimoByte;
  numero.digitos = static_cast<unsigned>(__builtin_ctzll(naoDigitos)) / 4;
  numero.fim = q + numero.digitos;
  return numero.digitos != 0 && numero.digitos <= kMaisDigitos && numero.fim != trecho.fim;
}

// Its value into `destino`, or false, storing nothing, outside 32 bits.
inline bool GuardaSimples(const Simples& numero, std::int32_t& destino) {
  return GuardaSeCabe(ValorDe(numero.valores, numero.digitos), numero.negativo, destino);
}

// How many whitespace bytes begin at `p`, which is data: 0 to 15, from one
// 16-byte load, which so ends by fim + 15; 15 may mean more.
inline unsigned CorridaDeEspacos(const char* p) {
  const std::uint64_t espacos = Mascara(Espacos(CarregaRegistro(p)));
  return static_cast<unsigned>(__builtin_ctzll(~espacos | kUltimoByte)) / 4;
}

// Numbers each after a run of whitespace (vetorial::LeNumerosAposEspacos),
// each read as LeNumerosSeguidos reads one.
inline Onde LeNumerosAposEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return vetorial::LeNumerosAposEspacos<Simples, kLargura - 2, CorridaDeEspacos, FormaSimples,
                                        GuardaSimples>(trecho, onde, fim);
}

// Numbers one whitespace byte apart, from `onde`, up to `fim`, while they
// have a plain form (FormaSimples) and a value inside 32 bits, then those
// after runs of whitespace that follow (LeNumerosAposEspacos). Returns
// where it stopped, storing nothing more, at any other form. Out of line,
// so that its constants are set up only for the scans that have such
// numbers.
__attribute__((noinline)) Onde LeNumerosSeguidos(Trecho trecho, Onde onde,
                                                 const std::int32_t* fim) {
  auto [p, guardado] = onde;
  while (guardado != fim && EhEspaco(*p)) {  // the first checked by LeSeguidos too
    Simples numero{};
    if (!FormaSimples(trecho, p, numero) || !GuardaSimples(numero, *guardado)) break;
    ++guardado;
    p = numero.fim;
  }
  return LeNumerosAposEspacos(trecho, {p, guardado}, fim);
}

// The lone digits of the 16 bytes at onde.p (vetorial::LeSoltosNaJanela),
// four bits a byte in the masks.
inline Onde LeSoltosNaJanela(Onde onde, const std::int32_t* fim) {
  const uint8x16_t bytes = CarregaRegistro(onde.p);
  const vetorial::Classes classes{Mascara(Digitos(bytes)), Mascara(Espacos(bytes))};
  return vetorial::LeSoltosNaJanela<kLargura, 4>(classes, onde, fim);
}

// Lone digits between runs of whitespace of any length, from `onde`, 16
// bytes a load while a load takes some. Each load starts at a whitespace
// byte, data, so ends by fim + 14.
inline Onde LeSoltosEntreEspacos(Trecho /*trecho*/, Onde onde, const std::int32_t* fim) {
  return vetorial::JanelaAJanela<LeSoltosNaJanela>(onde, fim);
}

// The numbers of one or two digits in the 16 bytes at onde.p
// (vetorial::LePequenosNaJanela), four bits a byte in the masks: each
// byte's digit plus ten times the one before, where both are digits, is
// the value of a number that ends there.
inline Onde LePequenosNaJanela(Onde onde, const std::int32_t* fim) {
  const uint8x16_t bytes = CarregaRegistro(onde.p);
  const uint8x16_t digitos = Digitos(bytes);
  const uint8x16_t valores = vandq_u8(vsubq_u8(bytes, vdupq_n_u8('0')), digitos);
  const uint8x16_t anteriores = vextq_u8(vdupq_n_u8(0), valores, kLargura - 1);
  alignas(kLargura) std::array<std::uint8_t, kLargura> deCada{};
  GuardaRegistro(deCada.data(), vmlaq_u8(valores, anteriores, vdupq_n_u8(10)));
  const vetorial::Classes classes{Mascara(digitos), Mascara(Espacos(bytes))};
  return vetorial::LePequenosNaJanela<kLargura, 4>(classes, deCada.data(), onde, fim);
}

// Numbers of one or two digits between whitespace of any length, from
// `onde`, 16 bytes a load while a load takes some. Each
// load starts at a whitespace byte, data, so ends by fim + 14. Out of
// line, as x86::LePequenos.
__attribute__((noinline)) Onde LePequenos(Trecho /*trecho*/, Onde onde, const std::int32_t* fim) {
  return vetorial::JanelaAJanela<LePequenosNaJanela>(onde, fim);
}

// Runs of lone digits from `onde`, whose p[0] is whitespace and p[1] a
// digit, up to `fim`: sixteen a pass while more than 32 bytes of data are
// left, then, after at least one pass, the last 1 to 15 before `fim` by one
// more pass that ends with them, and so reads again some that the last
// pass read and stores the same values again. Returns where it stopped:
// `onde` when not one pass had the form, at once when there is not room
// for one, so that a lone digit costs no more than that check.
inline Onde LeDigitosSoltos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (fim - onde.guardado < static_cast<std::ptrdiff_t>(kDezesseis) ||
      trecho.fim - onde.p <= kBytesDeDezesseis) {
    return onde;
  }
  auto [p, guardado] = onde;
  const auto pedidos = static_cast<std::size_t>(fim - guardado);
  const auto dados = static_cast<std::size_t>(trecho.fim - p);
  const std::size_t passos = std::min(pedidos / kDezesseis, (dados - 1) / kBytesDeDezesseis);
  for (std::size_t n = 0; n < passos && DezesseisDigitos(p + 1, guardado); ++n) {
    p += kBytesDeDezesseis;
    guardado += kDezesseis;
  }
  // The last few: 1 to 15 left, and their bytes, up to the whitespace
  // after the last, are data.
  const auto faltam = static_cast<std::size_t>(fim - guardado);
  const auto dadosDepois = static_cast<std::size_t>(trecho.fim - p);
  const bool poucos = faltam > 0 && faltam < kDezesseis && dadosDepois > 2 * faltam;
  const std::size_t repetidos = kDezesseis - faltam;
  if (p != onde.p && poucos && DezesseisDigitos(p + 1 - 2 * repetidos, guardado - repetidos)) {
    p += 2 * faltam;
    guardado += faltam;
  }
  return {p, guardado};
}

// LeNumerosSeguidos, called only where the scan is at whitespace, so that
// a number that is not one whitespace byte after the last costs no call.
inline Onde LeSeguidos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return EhEspaco(*onde.p) ? LeNumerosSeguidos(trecho, onde, fim) : onde;
}

// The last byte of the run of whitespace at `p`, where p[0] to p[2] are
// whitespace: sixteen bytes a load while all sixteen are whitespace, four
// bits a byte in the mask. Each load starts at a byte that is whitespace,
// and so data.
inline const char* UltimoEspaco(const char* p) {
  for (;;) {
    const std::uint64_t espacos = Mascara(Espacos(CarregaRegistro(p)));
    if (espacos != ~std::uint64_t{0}) return p + __builtin_ctzll(~espacos) / 4 - 1;
    p += kLargura;
  }
}

}  // namespace

Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos) {
  // The load that reads furthest is a plain number's, in
  // LeNumerosSeguidos: 16 bytes from a data byte or from fim itself, so up
  // to fim + 15. A pass over lone digits reads p[1] to p[32], all data: it
  // runs only where more than 32 bytes are left. The loads that pass over
  // a run of whitespace, find its end, find the lone digits between runs
  // or the numbers of one or two digits each start at a whitespace byte,
  // data.
  static_assert(kZerosAposOTrecho >= kLargura, "a 16-byte load at fim stays in the zeros");
  return vetorial::Varre<LeDigitosSoltos, LeSeguidos, UltimoEspaco, LeSoltosEntreEspacos,
                         LePequenos>(trecho, posicao, destino, quantos);
}

}  // namespace grafo::interno::numeros::neon

#endif  // GRAFO_NEON
