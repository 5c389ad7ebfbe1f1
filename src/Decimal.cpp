#include "Decimal.h"

#include <cstring>

namespace {

constexpr std::uint64_t kZeros = 0x3030303030303030U;  // '0' in every byte

// The decimal digits of `n` (below 10^8), leading zeros included, one per
// byte, the most significant in the lowest: each step splits every lane of
// the word in two with a multiply, 4 + 4 digits, then 2 + 2, then 1 + 1.
std::uint64_t OitoDigitos(std::uint32_t n) {
  std::uint64_t x = (n / 10000) | (std::uint64_t{n % 10000} << 32U);
  std::uint64_t t = ((x * 10486) >> 20U) & 0x0000007F0000007FU;  // / 100
  x = t | ((x - t * 100) << 16U);
  t = ((x * 103) >> 10U) & 0x000F000F000F000FU;  // / 10
  return t | ((x - t * 10) << 8U);
}

}  // namespace

char* EscreveDecimal(char* p, std::int32_t valor) {
  auto n = static_cast<std::uint32_t>(valor);
  if (valor < 0) {
    *p++ = '-';
    n = 0U - n;
  }
  if (n < 10) {
    *p++ = static_cast<char>('0' + n);
    return p;
  }
  std::uint64_t digitos = 0;
  if (n >= 100000000) {  // nine or ten digits: the first one or two, then eight
    const std::uint32_t alto = n / 100000000;
    n -= alto * 100000000;
    if (alto >= 10) *p++ = static_cast<char>('0' + alto / 10);
    *p++ = static_cast<char>('0' + alto % 10);
    digitos = OitoDigitos(n) | kZeros;
    std::memcpy(p, &digitos, sizeof digitos);
    return p + 8;
  }
  digitos = OitoDigitos(n);
  // Leading zero digits sit in the low bytes; n >= 10, so one is not zero.
  const auto zeros = static_cast<unsigned>(__builtin_ctzll(digitos)) / 8;
  digitos = (digitos | kZeros) >> (8 * zeros);
  std::memcpy(p, &digitos, sizeof digitos);
  return p + 8 - zeros;
}
