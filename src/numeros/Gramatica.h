#ifndef GRAFO_NUMEROS_GRAMATICA_H
#define GRAFO_NUMEROS_GRAMATICA_H

// What a number in an adjacency file is, written once: every scanner of the
// reader classifies bytes with these definitions, or is tested against them
// byte by byte (the SWAR, SSE2 and NEON masks). A number is read as `>>`
// reads an int32_t in the classic locale: whitespace skipped, one optional
// sign, then decimal digits; its magnitude must fit 32 bits with that sign.
#include <array>
#include <cstdint>

namespace grafo::interno::numeros {

/// The classic locale's whitespace, " \t\n\v\f\r", as a table: the scanners
/// test every byte.
constexpr std::array<bool, 256> kEspacos = [] {
  std::array<bool, 256> t{};
  for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

constexpr bool EhEspaco(char c) { return kEspacos[static_cast<unsigned char>(c)]; }

/// '0' to '9'. The subtraction wraps below '0', so one comparison does.
constexpr bool EhDigito(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

constexpr bool EhSinal(char c) { return c == '-' || c == '+'; }

/// The largest magnitude a number may have: 2^31 - 1, or 2^31 after a minus.
constexpr std::uint64_t MaiorMagnitude(bool negativo) {
  return (std::uint64_t{1} << 31U) - (negativo ? 0 : 1);
}

/// Where a magnitude being read stops growing: above both limits, so that a
/// run of digits of any length ends out of range, and small enough that
/// 10^8 times it, plus eight more digits, stays far inside 64 bits.
constexpr std::uint64_t kForaDeAlcance = (std::uint64_t{1} << 31U) + 1;
static_assert(kForaDeAlcance * 100000000 + 99999999 < (std::uint64_t{1} << 63U));

/// Stores the number of magnitude `magnitude` with its sign in `destino`
/// and returns true, or returns false, storing nothing, when it lies
/// outside 32 bits.
inline bool GuardaSeCabe(std::uint64_t magnitude, bool negativo, std::int32_t& destino) {
  if (magnitude > MaiorMagnitude(negativo)) return false;
  const auto comSinal = static_cast<std::int64_t>(magnitude);
  destino = static_cast<std::int32_t>(negativo ? -comSinal : comSinal);
  return true;
}

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_GRAMATICA_H
