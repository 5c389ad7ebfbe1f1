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
#include "numeros/vetorial/Embaralha.h"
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

// How many whitespace bytes begin at `p`, which is data: 0 to 15. Runs of
// one to three bytes, the most common, by their bytes (each checked
// whitespace byte is data, so the next is readable); longer ones from one
// 16-byte load, which so ends by fim + 15; 15 may mean more. With the
// load alone, the full range's files two spaces apart and with mixed runs
// took 7 % more instructions (qemu), in columns 4 %.
inline unsigned CorridaDeEspacos(const char* p) {
  if (!EhEspaco(p[0])) return 0;
  if (!EhEspaco(p[1])) return 1;
  if (!EhEspaco(p[2])) return 2;
  if (!EhEspaco(p[3])) return 3;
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

// Each byte of the 32 whose registers are `anterior` and `x` moved k
// places on within them: byte i of `x` gets byte i - k of the 32.
template <int k>
inline uint8x16_t Anterior(uint8x16_t anterior, uint8x16_t x) {
  static_assert(k > 0 && k < static_cast<int>(kLargura));
  return vextq_u8(anterior, x, kLargura - k);
}

// Each byte's digit value of `valores` (0 where it is not a digit) plus
// ten times the one before it, the last of `anterior` for the first (the
// register before, zero for none): where a byte ends a number of one or
// two digits, the number's value.
inline uint8x16_t ValoresPequenos(uint8x16_t anterior, uint8x16_t valores) {
  return vmlaq_u8(valores, Anterior<1>(anterior, valores), vdupq_n_u8(10));
}

// The numbers of one or two digits in the 16 bytes at onde.p
// (vetorial::LePequenosNaJanela), four bits a byte in the masks: each
// byte's digit plus ten times the one before, where both are digits, is
// the value of a number that ends there.
inline Onde LePequenosNaJanela(Onde onde, const std::int32_t* fim) {
  const uint8x16_t bytes = CarregaRegistro(onde.p);
  const uint8x16_t digitos = Digitos(bytes);
  const uint8x16_t valores = vandq_u8(vsubq_u8(bytes, vdupq_n_u8('0')), digitos);
  alignas(kLargura) std::array<std::uint8_t, kLargura> deCada{};
  GuardaRegistro(deCada.data(), ValoresPequenos(vdupq_n_u8(0), valores));
  const vetorial::Classes classes{Mascara(digitos), Mascara(Espacos(bytes))};
  return vetorial::LePequenosNaJanela<kLargura, 4>(classes, deCada.data(), onde, fim);
}

using vetorial::kQuarto;

// Each byte's bit in its half's byte of a mask: 1, 2, 4 up to 128, twice.
alignas(kLargura) constexpr std::array<std::uint8_t, kLargura> kBitDoByte = {
    1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};

// The mask of 32 bytes, a bit a byte, from the byte masks of their two
// registers: each byte's bit kept, then three pairwise additions sum each
// half's eight bits into one byte.
inline std::uint32_t Mascara32(uint8x16_t primeiros, uint8x16_t ultimos) {
  const uint8x16_t pesos = CarregaRegistro(kBitDoByte.data());
  const uint8x16_t pares = vpaddq_u8(vandq_u8(primeiros, pesos), vandq_u8(ultimos, pesos));
  const uint8x16_t quartos = vpaddq_u8(pares, pares);
  return vgetq_lane_u32(vreinterpretq_u32_u8(vpaddq_u8(quartos, quartos)), 0);
}

// The digit and whitespace masks of 32 bytes, as Mascara32 makes one, both
// from the same three additions, the digits' four bytes before the
// whitespace's.
inline vetorial::Classes ClassesDe32(uint8x16_t digitos0, uint8x16_t digitos1, uint8x16_t espacos0,
                                     uint8x16_t espacos1) {
  const uint8x16_t pesos = CarregaRegistro(kBitDoByte.data());
  const uint8x16_t digitos = vpaddq_u8(vandq_u8(digitos0, pesos), vandq_u8(digitos1, pesos));
  const uint8x16_t espacos = vpaddq_u8(vandq_u8(espacos0, pesos), vandq_u8(espacos1, pesos));
  const uint8x16_t quartos = vpaddq_u8(digitos, espacos);
  const std::uint64_t mascaras =
      vgetq_lane_u64(vreinterpretq_u64_u8(vpaddq_u8(quartos, quartos)), 0);
  constexpr std::uint64_t k32Bits = 0xFFFFFFFF;
  return {mascaras & k32Bits, mascaras >> 32U};
}

// The 32 bytes of a window from two loads, their digit masks and their
// digit values (0 where a byte is not a digit).
struct Janela {
  uint8x16_t bytes0;
  uint8x16_t bytes1;
  uint8x16_t digitos0;
  uint8x16_t digitos1;
  uint8x16_t valores0;
  uint8x16_t valores1;
};
inline Janela CarregaJanela(const char* p) {
  const uint8x16_t bytes0 = CarregaRegistro(p);
  const uint8x16_t bytes1 = CarregaRegistro(p + kLargura);
  const uint8x16_t digitos0 = Digitos(bytes0);
  const uint8x16_t digitos1 = Digitos(bytes1);
  const uint8x16_t zero = vdupq_n_u8('0');
  return {bytes0,
          bytes1,
          digitos0,
          digitos1,
          vandq_u8(vsubq_u8(bytes0, zero), digitos0),
          vandq_u8(vsubq_u8(bytes1, zero), digitos1)};
}

// Stores the values of a window's numbers, whose ends are `fins` (not 0),
// from its four quarters, at onde: `Guarda(quartos[k], mascara, destino)`
// stores those of quarter k whose bits are set in `mascara` (8 bits) from
// `destino` on, writing 8 int32_t whatever the count, each at the counts
// of the quarters before it (a byte's popcount each, summed by one
// multiply). There must be room for vetorial::kEspacoParaQuartos.
// Byte k of the result: how many bits of `mascara` are set in its bytes 0
// to k (a byte's popcount each, summed by one multiply).
inline std::uint64_t Acumuladas(std::uint32_t mascara) {
  return vget_lane_u64(vreinterpret_u64_u8(vcnt_u8(vcreate_u8(mascara))), 0) * 0x01010101U;
}
constexpr unsigned kByte = 0xFF;

// The stores of GuardaPorQuartos, given Acumuladas(mascara): returns the
// int32_t after the last value.
template <typename Quarto, auto Guarda>
inline std::int32_t* GuardaOsQuartos(const std::array<Quarto, 4>& quartos, std::uint32_t mascara,
                                     std::uint64_t ate, std::int32_t* guardado) {
  Guarda(quartos[0], mascara & kByte, guardado);
  Guarda(quartos[1], mascara >> kQuarto & kByte, guardado + (ate & kByte));
  Guarda(quartos[2], mascara >> 2 * kQuarto & kByte, guardado + (ate >> kQuarto & kByte));
  Guarda(quartos[3], mascara >> 3 * kQuarto, guardado + (ate >> 2 * kQuarto & kByte));
  return guardado + (ate >> 3 * kQuarto & kByte);
}
template <typename Quarto, auto Guarda>
inline Onde GuardaPorQuartos(const std::array<Quarto, 4>& quartos, std::uint64_t fins, Onde onde) {
  const auto fins32 = static_cast<std::uint32_t>(fins);
  std::int32_t* const depois =
      GuardaOsQuartos<Quarto, Guarda>(quartos, fins32, Acumuladas(fins32), onde.guardado);
  const auto ultimo = static_cast<unsigned>(31 - __builtin_clz(fins32));
  return {onde.p + ultimo + 1, depois};
}

// The values of the numbers whose bits are set in `mascara` (8 bits) among
// the first eight bytes of `valores`, as int32_t at `destino`, in order, by
// one tbl and two stores.
inline void GuardaQuarto(uint8x16_t valores, unsigned mascara, std::int32_t* destino) {
  const uint8x8_t indices = CarregaOito(vetorial::kJuntaOsMarcados[mascara].data());
  const uint16x8_t largos = vmovl_u8(vqtbl1_u8(valores, indices));
  GuardaRegistro(destino, vreinterpretq_u8_u32(vmovl_u16(vget_low_u16(largos))));
  GuardaRegistro(destino + 4, vreinterpretq_u8_u32(vmovl_high_u16(largos)));
}

// The numbers of one or two digits in the 32 bytes at onde.p
// (vetorial::FinsDePequenos), from two loads: where there is room, each
// quarter's values put together by tbl and stored at once; where there is
// not, one at a time.
inline Onde LePequenosNaJanelaDupla(Onde onde, const std::int32_t* fim) {
  const Janela janela = CarregaJanela(onde.p);
  const uint8x16_t deCada0 = ValoresPequenos(vdupq_n_u8(0), janela.valores0);
  const uint8x16_t deCada1 = ValoresPequenos(janela.valores0, janela.valores1);
  const std::uint64_t fins = vetorial::FinsDePequenos<2 * kLargura, 1>(ClassesDe32(
      janela.digitos0, janela.digitos1, Espacos(janela.bytes0), Espacos(janela.bytes1)));
  if (fins == 0) return onde;
  if (fim - onde.guardado < vetorial::kEspacoParaQuartos) {
    alignas(kLargura) std::array<std::uint8_t, 2 * kLargura> guardados{};
    GuardaRegistro(guardados.data(), deCada0);
    GuardaRegistro(guardados.data() + kLargura, deCada1);
    return vetorial::GuardaPontasDe(guardados, fins, onde, fim);
  }
  // The second quarter of each register moved to its first eight bytes.
  return GuardaPorQuartos<uint8x16_t, GuardaQuarto>(
      {deCada0, vextq_u8(deCada0, deCada0, kQuarto), deCada1, vextq_u8(deCada1, deCada1, kQuarto)},
      fins, onde);
}

static_assert(vetorial::kJanelaDupla == 2 * kLargura, "two loads a window of 32 bytes");

// Numbers of one or two digits between whitespace of any length, from
// `onde`: 32 bytes a pass while a pass takes some and has room, then 16 a
// load. Out of line, as x86::LePequenos.
__attribute__((noinline)) Onde LePequenos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return vetorial::JanelasDuplas<LePequenosNaJanelaDupla,
                                 vetorial::JanelaAJanela<LePequenosNaJanela>>(trecho, onde, fim);
}

// Lone digits between runs of whitespace of any length, as in 0/1 rows
// with tabs and spaces mixed, 64 bytes a pass, as the AVX2 scanner reads
// them: a pass reads q[0] to q[63] and is taken whole or not at all, every
// byte whitespace or a digit and no two digits side by side; q[-1] is
// whitespace throughout. Its two pairs of loads, unzipped, hold the even
// and the odd bytes of 32 slots of two bytes, each of which holds at most
// one digit: a slot's value is its odd byte's where that is a digit, its
// even byte's elsewhere. A digit at q[63], whose next byte is not read, is
// left to the next pass, which starts at it.
constexpr std::size_t kPassoDeSoltos = 4 * kLargura;
constexpr std::ptrdiff_t kRestoParaSoltos =
    static_cast<std::ptrdiff_t>(kPassoDeSoltos - kZerosAposOTrecho);
static_assert(kRestoParaSoltos > 0);

// All ones but in the last byte.
alignas(kLargura) inline constexpr std::array<std::uint8_t, kLargura> kMenosOUltimo = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};

// A pass's slots, their digits' values, 16 a register, which of them hold
// one, a bit a slot, which hold it in their odd byte, a register each,
// and whether q[63] is a digit (1 or 0). VagasDoPasso returns false,
// setting nothing, where the 64 bytes at q are not all whitespace and lone
// digits.
struct Vagas {
  uint8x16_t valores0;
  uint8x16_t valores1;
  uint8x16_t impares0;
  uint8x16_t impares1;
  std::uint32_t ocupadas;
  unsigned ultimo;
};
inline bool VagasDoPasso(const char* q, Vagas& vagas) {
  const uint8x16x2_t a = CarregaAlternados(q);
  const uint8x16x2_t b = CarregaAlternados(q + 2 * kLargura);
  const uint8x16_t paresA = Digitos(a.val[0]);
  const uint8x16_t imparesA = Digitos(a.val[1]);
  const uint8x16_t paresB = Digitos(b.val[0]);
  const uint8x16_t imparesB = Digitos(b.val[1]);
  // All ones in the bytes of either class.
  const uint8x16_t conhecidos = vandq_u8(
      vandq_u8(vorrq_u8(paresA, Espacos(a.val[0])), vorrq_u8(imparesA, Espacos(a.val[1]))),
      vandq_u8(vorrq_u8(paresB, Espacos(b.val[0])), vorrq_u8(imparesB, Espacos(b.val[1]))));
  // An odd digit beside the even one of its slot or of the next.
  const uint8x16_t juntos =
      vorrq_u8(vandq_u8(imparesA, vorrq_u8(paresA, vextq_u8(paresA, paresB, 1))),
               vandq_u8(imparesB, vorrq_u8(paresB, vextq_u8(paresB, vdupq_n_u8(0), 1))));
  if (vminvq_u8(vbicq_u8(conhecidos, juntos)) == 0) return false;
  const uint8x16_t zero = vdupq_n_u8('0');
  vagas.valores0 = vsubq_u8(vbslq_u8(imparesA, a.val[1], a.val[0]), zero);
  vagas.valores1 = vsubq_u8(vbslq_u8(imparesB, b.val[1], b.val[0]), zero);
  vagas.impares0 = imparesA;
  vagas.impares1 = imparesB;
  const uint8x16_t ultimos =
      vorrq_u8(paresB, vandq_u8(imparesB, CarregaRegistro(kMenosOUltimo.data())));
  vagas.ocupadas = Mascara32(vorrq_u8(paresA, imparesA), ultimos);
  vagas.ultimo = vgetq_lane_u8(imparesB, kLargura - 1) & 1U;
  return true;
}

// The four quarters of a pass's slots.
inline std::array<uint8x16_t, 4> QuartosDasVagas(const Vagas& vagas) {
  return {vagas.valores0, vextq_u8(vagas.valores0, vagas.valores0, kQuarto), vagas.valores1,
          vextq_u8(vagas.valores1, vagas.valores1, kQuarto)};
}

// The first `n` values (0 to 7) that GuardaQuarto would store, and no
// more: four, two and one lanes at a time.
inline void GuardaQuartoAte(uint8x16_t valores, unsigned mascara, std::int32_t* destino,
                            std::ptrdiff_t n) {
  const uint8x8_t indices = CarregaOito(vetorial::kJuntaOsMarcados[mascara].data());
  const uint16x8_t largos = vmovl_u8(vqtbl1_u8(valores, indices));
  uint32x4_t quatro = vmovl_u16(vget_low_u16(largos));
  if ((n & 4) != 0) {
    GuardaRegistro(destino, vreinterpretq_u8_u32(quatro));
    quatro = vmovl_high_u16(largos);
    destino += 4;
  }
  if ((n & 2) != 0) {
    const uint32x2_t dois = vget_low_u32(quatro);
    std::memcpy(destino, &dois, sizeof dois);
    quatro = vextq_u32(quatro, quatro, 2);
    destino += 2;
  }
  if ((n & 1) != 0) *destino = static_cast<std::int32_t>(vgetq_lane_u32(quatro, 0));
}

// The last pass of a row, whose prefix counts are `ate` (Acumuladas),
// where the room left is less than what its stores write: each quarter
// stored at once where 8 fit, its first values that fit elsewhere, and
// where the row's last number is in the pass, the pass stops after it.
// Returns the whitespace byte after the row's last digit, with guardado
// == fim, or nullptr and where the pass's values end.
inline Onde GuardaAteOFim(const Vagas& vagas, std::uint64_t ate, const char* q,
                          std::int32_t* guardado, const std::int32_t* fim) {
  const std::array<uint8x16_t, 4> quartos = QuartosDasVagas(vagas);
  // Byte g: how many quarter g holds.
  const std::uint64_t contagens = ate - (ate << kQuarto);
  for (unsigned g = 0; g < quartos.size(); ++g) {
    const unsigned mascara = vagas.ocupadas >> g * kQuarto & kByte;
    const auto quantos = static_cast<std::ptrdiff_t>(contagens >> g * kQuarto & kByte);
    const std::ptrdiff_t cabem = fim - guardado;
    if (cabem >= static_cast<std::ptrdiff_t>(kQuarto)) {
      GuardaQuarto(quartos[g], mascara, guardado);
    } else {
      GuardaQuartoAte(quartos[g], mascara, guardado, std::min(quantos, cabem));
    }
    if (quantos >= cabem) {
      // The row's last number: its slot, and in it its byte.
      const unsigned vaga =
          g * static_cast<unsigned>(kQuarto) +
          vetorial::kJuntaOsMarcados[mascara][static_cast<std::size_t>(cabem - 1)];
      const std::uint32_t impares = Mascara32(vagas.impares0, vagas.impares1);
      const std::size_t byte = 2 * std::size_t{vaga} + (impares >> vaga & 1U);
      return {q + byte + 1, guardado + cabem};
    }
    guardado += quantos;
  }
  return {nullptr, guardado};
}

// Lone digits between runs from `onde`, a pass at a time while one has
// the form: each quarter's store writes 8 int32_t from where its values
// go, so a pass stores at once where more than the first three quarters'
// values and 8 fit, and GuardaAteOFim takes it where they do not; what
// the passes do not take LePequenos reads. Out of line, as LePequenos.
__attribute__((noinline)) Onde LeSoltosPorVagas(Trecho trecho, Onde onde, const std::int32_t* fim) {
  const char* q = onde.p + 1;
  std::int32_t* guardado = onde.guardado;
  Vagas vagas{};
  while (trecho.fim - q >= kRestoParaSoltos && VagasDoPasso(q, vagas)) {
    const std::uint64_t ate = Acumuladas(vagas.ocupadas);
    // The last quarter's store starts after the first three's values; one
    // more than it writes is left for the next pass to store.
    const auto antesDoUltimo = static_cast<std::ptrdiff_t>(ate >> 2 * kQuarto & kByte);
    if (fim - guardado <= antesDoUltimo + static_cast<std::ptrdiff_t>(kQuarto)) {
      const Onde depois = GuardaAteOFim(vagas, ate, q, guardado, fim);
      if (depois.p != nullptr) return depois;
      guardado = depois.guardado;
    } else {
      guardado = GuardaOsQuartos<uint8x16_t, GuardaQuarto>(QuartosDasVagas(vagas), vagas.ocupadas,
                                                           ate, guardado);
    }
    q += kPassoDeSoltos - vagas.ultimo;
  }
  if (guardado == fim) return {q - 1, guardado};
  return LePequenos(trecho, {q - 1, guardado}, fim);
}

// Lone digits two spaces apart: 48 bytes, three registers, of sixteen
// groups of a space, a digit and a space, so the digits are the bytes 1
// more than a multiple of 3. Less kFormaADoisEspacos[k], register k holds
// a digit's value where its digit is and 0 in its spaces, and no byte is
// above kTetoADoisEspacos[k].
constexpr std::size_t kRegistrosADoisEspacos = 3;
constexpr bool EhDigitoADoisEspacos(std::size_t byte) { return byte % 3 == 1; }
using Registros = std::array<std::array<std::uint8_t, kLargura>, kRegistrosADoisEspacos>;
constexpr Registros PorByteADoisEspacos(std::uint8_t digito, std::uint8_t espaco) {
  Registros registros{};
  for (std::size_t k = 0; k < registros.size(); ++k) {
    for (std::size_t i = 0; i < kLargura; ++i) {
      registros[k][i] = EhDigitoADoisEspacos(k * kLargura + i) ? digito : espaco;
    }
  }
  return registros;
}
alignas(kLargura) inline constexpr Registros kFormaADoisEspacos = PorByteADoisEspacos('0', ' ');
alignas(kLargura) inline constexpr Registros kTetoADoisEspacos = PorByteADoisEspacos(9, 0);

// The table lookup's indices that move the digits 4 j to 4 j + 3 that
// register k holds to their int32_t's first byte, the other bytes out of
// range (kFora): a lookup gives 0 there, and vqtbx1q_u8 keeps what is
// there.
constexpr std::array<std::uint8_t, kLargura> DigitosParaInt32(std::size_t j, std::size_t k) {
  std::array<std::uint8_t, kLargura> indices{};
  for (std::size_t i = 0; i < kLargura; ++i) indices[i] = kFora;
  for (std::size_t lane = 0; lane < 4; ++lane) {
    const std::size_t byte = 3 * (4 * j + lane) + 1;
    if (byte / kLargura == k) indices[4 * lane] = static_cast<std::uint8_t>(byte % kLargura);
  }
  return indices;
}
using Indices = std::array<std::uint8_t, kLargura>;
alignas(kLargura) inline constexpr std::array<Indices, 6> kDigitosADoisEspacos = {
    DigitosParaInt32(0, 0), DigitosParaInt32(1, 0), DigitosParaInt32(1, 1),
    DigitosParaInt32(2, 1), DigitosParaInt32(2, 2), DigitosParaInt32(3, 2)};

// Sixteen lone digits two spaces apart in the 48 bytes at `r`
// (vetorial::LeSoltosADoisEspacos): three loads, each less its form and
// checked against its ceiling, and each four digits' int32_t made by one
// table lookup of the register that holds them, or where they lie in two,
// a lookup and a second one into it. Returns false, storing nothing, for
// any other form. Reads r[0] to r[47].
inline bool DezesseisADoisEspacos(const char* r, std::int32_t* destino) {
  std::array<uint8x16_t, kRegistrosADoisEspacos> v{};
  uint8x16_t certos = vdupq_n_u8(0xFF);
  for (std::size_t k = 0; k < v.size(); ++k) {
    v[k] =
        vsubq_u8(CarregaRegistro(r + k * kLargura), CarregaRegistro(kFormaADoisEspacos[k].data()));
    certos = vandq_u8(certos, vcleq_u8(v[k], CarregaRegistro(kTetoADoisEspacos[k].data())));
  }
  if (vminvq_u8(certos) != 0xFF) return false;
  const auto indices = [](std::size_t i) {
    return CarregaRegistro(kDigitosADoisEspacos[i].data());
  };
  GuardaRegistro(destino, vqtbl1q_u8(v[0], indices(0)));
  GuardaRegistro(destino + 4, vqtbx1q_u8(vqtbl1q_u8(v[0], indices(1)), v[1], indices(2)));
  GuardaRegistro(destino + 8, vqtbx1q_u8(vqtbl1q_u8(v[1], indices(3)), v[2], indices(4)));
  GuardaRegistro(destino + 12, vqtbl1q_u8(v[2], indices(5)));
  return true;
}

// Lone digits two spaces apart from `onde`, sixteen a pass.
inline Onde LeSoltosADoisEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return vetorial::LeSoltosADoisEspacos<DezesseisADoisEspacos>(trecho, onde, fim);
}

// Lone digits between runs of whitespace of any length: those two spaces
// apart sixteen a pass while they come, then LePequenos, as numbers of
// one digit.
inline Onde LeSoltosEntreEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  onde = vetorial::ADoisEspacosSePuder<LeSoltosADoisEspacos>(trecho, onde, fim);
  if (onde.guardado == fim) return onde;
  if (fim - onde.guardado <= static_cast<std::ptrdiff_t>(kQuarto))
    return LePequenos(trecho, onde, fim);
  return LeSoltosPorVagas(trecho, onde, fim);
}

// The 16-bit values of the numbers of one to four digits and an optional
// sign that end at each byte of `bytes`, whose digit and minus masks are
// `digitos` and `menos`, and whose register before is `bytesAntes` (and its
// masks `digitosAntes`, `menosAntes`; zero for the first), as
// LeMediosNaJanela makes them: bytes 0 to 7 in `baixos`, 8 to 15 in `altos`.
struct Medios {
  int16x8_t baixos;
  int16x8_t altos;
};
inline Medios ValoresMedios(uint8x16_t valoresAntes, uint8x16_t valores, uint8x16_t digitosAntes,
                            uint8x16_t digitos, uint8x16_t menosAntes, uint8x16_t menos) {
  const uint8x16_t digito1 = Anterior<1>(digitosAntes, digitos);
  const uint8x16_t digitos12 = vandq_u8(digito1, Anterior<2>(digitosAntes, digitos));
  const uint8x16_t digitos123 = vandq_u8(digitos12, Anterior<3>(digitosAntes, digitos));
  const uint8x16_t ultimos = ValoresPequenos(valoresAntes, valores);
  const uint8x16_t primeiros =
      vmlaq_u8(vandq_u8(Anterior<2>(valoresAntes, valores), digito1),
               vandq_u8(Anterior<3>(valoresAntes, valores), digitos12), vdupq_n_u8(10));
  const uint8x16_t negativos = vorrq_u8(
      vorrq_u8(Anterior<1>(menosAntes, menos), vandq_u8(Anterior<2>(menosAntes, menos), digito1)),
      vorrq_u8(vandq_u8(Anterior<3>(menosAntes, menos), digitos12),
               vandq_u8(Anterior<4>(menosAntes, menos), digitos123)));
  const uint8x8_t cem = vdup_n_u8(100);
  const auto baixos =
      vreinterpretq_s16_u16(vmlal_u8(vmovl_u8(vget_low_u8(ultimos)), vget_low_u8(primeiros), cem));
  const auto altos =
      vreinterpretq_s16_u16(vmlal_high_u8(vmovl_high_u8(ultimos), primeiros, vdupq_n_u8(100)));
  const int16x8_t negativosBaixos = vmovl_s8(vget_low_s8(vreinterpretq_s8_u8(negativos)));
  const int16x8_t negativosAltos = vmovl_high_s8(vreinterpretq_s8_u8(negativos));
  return {vsubq_s16(veorq_s16(baixos, negativosBaixos), negativosBaixos),
          vsubq_s16(veorq_s16(altos, negativosAltos), negativosAltos)};
}

// The 16-bit values of a quarter's numbers (`valores`, one a byte of the
// quarter) whose bits are set in `mascara` (8 bits), as int32_t at
// `destino`, in order, by one tbl whose indices are the byte indices of
// kJuntaOsMarcados doubled, and two stores. Writes destino[0] to
// destino[7] whatever the count.
inline void GuardaMedios(int16x8_t valores, unsigned mascara, std::int32_t* destino) {
  const uint8x8_t bytes = CarregaOito(vetorial::kJuntaOsMarcados[mascara].data());
  const uint8x8_t dobro = vadd_u8(bytes, bytes);
  const uint8x16_t indices =
      vzip1q_u8(vcombine_u8(dobro, dobro), vcombine_u8(vadd_u8(dobro, vdup_n_u8(1)), dobro));
  const int16x8_t juntos = vreinterpretq_s16_u8(vqtbl1q_u8(vreinterpretq_u8_s16(valores), indices));
  GuardaRegistro(destino, vreinterpretq_u8_s32(vmovl_s16(vget_low_s16(juntos))));
  GuardaRegistro(destino + 4, vreinterpretq_u8_s32(vmovl_high_s16(juntos)));
}

// The numbers of one to four digits and an optional sign in the 32 bytes
// at onde.p (vetorial::FinsDeMedios), from two loads, as the AVX2 kernel
// reads them: where there is room, each quarter's values put together by
// tbl and stored at once; where there is not, one at a time.
inline Onde LeMediosNaJanela(Onde onde, const std::int32_t* fim) {
  const Janela janela = CarregaJanela(onde.p);
  const uint8x16_t menosByte = vdupq_n_u8('-');
  const uint8x16_t maisByte = vdupq_n_u8('+');
  const uint8x16_t menos0 = vceqq_u8(janela.bytes0, menosByte);
  const uint8x16_t menos1 = vceqq_u8(janela.bytes1, menosByte);
  const vetorial::Classes classes =
      ClassesDe32(janela.digitos0, janela.digitos1, Espacos(janela.bytes0), Espacos(janela.bytes1));
  const std::uint32_t sinais = Mascara32(vorrq_u8(menos0, vceqq_u8(janela.bytes0, maisByte)),
                                         vorrq_u8(menos1, vceqq_u8(janela.bytes1, maisByte)));
  const std::uint64_t fins =
      vetorial::FinsDeMedios<2 * kLargura, 1>({classes.digitos, classes.espacos, sinais});
  if (fins == 0) return onde;
  const uint8x16_t nada = vdupq_n_u8(0);
  const Medios primeiros =
      ValoresMedios(nada, janela.valores0, nada, janela.digitos0, nada, menos0);
  const Medios ultimos = ValoresMedios(janela.valores0, janela.valores1, janela.digitos0,
                                       janela.digitos1, menos0, menos1);
  if (fim - onde.guardado < vetorial::kEspacoParaQuartos) {
    alignas(kLargura) std::array<std::int16_t, 2 * kLargura> emOrdem{};
    GuardaRegistro(emOrdem.data(), vreinterpretq_u8_s16(primeiros.baixos));
    GuardaRegistro(emOrdem.data() + kLargura / 2, vreinterpretq_u8_s16(primeiros.altos));
    GuardaRegistro(emOrdem.data() + kLargura, vreinterpretq_u8_s16(ultimos.baixos));
    GuardaRegistro(emOrdem.data() + 3 * kLargura / 2, vreinterpretq_u8_s16(ultimos.altos));
    return vetorial::GuardaPontasDe(emOrdem, fins, onde, fim);
  }
  return GuardaPorQuartos<int16x8_t, GuardaMedios>(
      {primeiros.baixos, primeiros.altos, ultimos.baixos, ultimos.altos}, fins, onde);
}

// Numbers of one to four digits and an optional sign between whitespace of
// any length, from `onde`, 32 bytes a pass while a pass takes some and has
// room. Out of line, as LePequenos.
__attribute__((noinline)) Onde LeMedios(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return vetorial::JanelasDuplas<LeMediosNaJanela, vetorial::NadaMais>(trecho, onde, fim);
}

// Whether the number after the whitespace byte `p` may be one that
// LeMedios reads: a sign or not, then a digit and at most three more. Each
// byte read after the first is after a digit, data.
inline bool PodeSerMedio(const char* p) {
  const char* q = p + 1;
  if (EhSinal(*q)) ++q;
  if (!EhDigito(q[0])) return false;
  for (unsigned k = 1; k <= vetorial::kDigitosDeMedios; ++k) {
    if (!EhDigito(q[k])) return true;
  }
  return false;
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
// a number that is not one whitespace byte after the last costs no call;
// LeMedios first where the number after it has at most four digits.
inline Onde LeSeguidos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  if (!EhEspaco(*onde.p)) return onde;
  if (PodeSerMedio(onde.p)) {
    const Onde depois = LeMedios(trecho, onde, fim);
    if (depois.p != onde.p) return depois;
  }
  return LeNumerosSeguidos(trecho, onde, fim);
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
  // a run of whitespace, find its end or read the numbers of a window of
  // 16 or 32 bytes each start at a whitespace byte, data; a window of 32
  // is taken only where 16 bytes of the chunk are left from it, so ends by
  // fim + 15.
  static_assert(kZerosAposOTrecho >= kLargura, "a 16-byte load at fim stays in the zeros");
  // A pass over lone digits two spaces apart reads r[0] to r[47], and is
  // taken while r[47] is by fim + 15 (vetorial::LeSoltosADoisEspacos); one
  // over other lone digits between runs reads q[0] to q[63], and is taken
  // while q[63] is (LeSoltosPorVagas). 0/1 rows with mixed runs: 148,085
  // instructions a whole run with those passes, against 204,066 with
  // LePequenos, 32 bytes a window, for them (and the whitespace class of
  // four instructions that Registro.h's lookup replaced).
  return vetorial::Varre<LeDigitosSoltos, LeSeguidos, UltimoEspaco, LeSoltosEntreEspacos,
                         LePequenos>(trecho, posicao, destino, quantos);
}

}  // namespace grafo::interno::numeros::neon

#endif  // GRAFO_NEON
