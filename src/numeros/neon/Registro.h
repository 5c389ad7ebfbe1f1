#ifndef GRAFO_NUMEROS_NEON_REGISTRO_H
#define GRAFO_NUMEROS_NEON_REGISTRO_H

// One Advanced SIMD (NEON) register's worth of bytes: the loads, stores,
// byte classes and bit mask that the NEON scanner and the NEON formatter
// are built from.
// Advanced SIMD is part of every arm64 target, so no dispatch is needed:
// GRAFO_NEON is 1 there, and the NEON implementation is then built,
// whatever GRAFO_SIMD says, so that the tests compare it with the scalar
// one. Whether it is the default is Implementacoes.h's one choice.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A macro, not a constant: it chooses code with #if, which on a target
// without Advanced SIMD must not see the intrinsics at all.
#if defined(__ARM_NEON) && defined(__aarch64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define GRAFO_NEON 1  // NOLINT(cppcoreguidelines-macro-usage)
#include <arm_neon.h>
#else
#define GRAFO_NEON 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

namespace grafo::interno::numeros::neon {

/// Bytes in one NEON register.
constexpr std::size_t kLargura = 16;

#if GRAFO_NEON

// Lane 0 of a register is the first byte in memory: the lane tables and the
// bit mask below count on that, which holds on little-endian arm64 alone
// (the only arm64 Debian builds; the condition above leaves the others out).

// Unaligned loads and stores of 16 bytes, anywhere, and the 32 bytes that
// put the even bytes in one register and the odd ones in another. Through
// memcpy, which g++ makes one ldr or str of a q register, as the NEON load
// and store intrinsics are: AddressSanitizer checks the bytes a memcpy
// reads and writes, and not those of the intrinsics, which g++ 12 builds
// from builtins it does not instrument (a 32-byte load of vld2q_u8 that
// ran 8 bytes past the zeros after a chunk went unreported). Against
// vld2q_u8 and the intrinsic stores, the unzip and the stores that g++ then
// leaves unpaired cost the 0/1 100 x 100 run more instructions under
// qemu-user, not fewer, when they replaced them.
inline uint8x16_t CarregaRegistro(const void* p) {
  uint8x16_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
inline void GuardaRegistro(void* p, uint8x16_t x) { std::memcpy(p, &x, sizeof x); }
// The 8 bytes at `p`, in a 64-bit register.
inline uint8x8_t CarregaOito(const void* p) {
  uint8x8_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}
inline uint8x16x2_t CarregaAlternados(const void* p) {
  const uint8x16_t primeiros = CarregaRegistro(p);
  const uint8x16_t ultimos = CarregaRegistro(static_cast<const char*>(p) + kLargura);
  return {vuzp1q_u8(primeiros, ultimos), vuzp2q_u8(primeiros, ultimos)};
}

// 0xFF in each byte of `x` that lies from `minimo` to `minimo + alcance`:
// x - minimo, wrapping, is at most alcance just there.
inline uint8x16_t Entre(uint8x16_t x, char minimo, char alcance) {
  return vcleq_u8(vsubq_u8(x, vdupq_n_u8(static_cast<std::uint8_t>(minimo))),
                  vdupq_n_u8(static_cast<std::uint8_t>(alcance)));
}

inline uint8x16_t Digitos(uint8x16_t x) { return Entre(x, '0', 9); }

// The classic locale's whitespace, ' ' and '\t' to '\r', by one table
// lookup of each byte's low nibble, as the AVX2 scanner tells it: the
// table holds, at each nibble, the one whitespace byte with that nibble,
// or 0, and a byte is whitespace where the table gives it back. 0 itself
// gets ' ', so is not.
alignas(kLargura) inline constexpr std::array<std::uint8_t, kLargura> kEspacoDoNibble = {
    ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0};
inline uint8x16_t Espacos(uint8x16_t x) {
  const uint8x16_t tabela = CarregaRegistro(kEspacoDoNibble.data());
  return vceqq_u8(vqtbl1q_u8(tabela, vandq_u8(x, vdupq_n_u8(0x0F))), x);
}

// A byte mask (each byte 0 or 0xFF) as 64 bits, four a byte, the first
// byte's lowest: NEON has no movemask, and a narrowing shift by 4 of each
// 16-bit lane keeps one nibble of each byte.
inline std::uint64_t Mascara(uint8x16_t mascara) {
  const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(mascara), 4);
  return vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
}

#endif  // GRAFO_NEON

}  // namespace grafo::interno::numeros::neon

#endif  // GRAFO_NUMEROS_NEON_REGISTRO_H
