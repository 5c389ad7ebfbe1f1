#ifndef GRAFO_NUMEROS_AVX2_VARREDURA_H
#define GRAFO_NUMEROS_AVX2_VARREDURA_H

// The AVX2 scanner: the SSE2 scanner's kernels (numeros/x86/Nucleos.h),
// but for runs of lone digits one whitespace byte apart, which it reads
// sixteen a 32-byte load while at least 17 bytes of the chunk are left,
// for runs of plain numbers one whitespace byte apart and those after runs
// of up to 15 whitespace bytes, which it reads two a pass, the two
// numbers' loads in one register, for lone digits two spaces apart,
// which it reads sixteen a pass of 48 bytes, for lone digits between runs
// of any length, which it reads 64 bytes a pass, two bytes a slot, and for
// numbers of one or two digits between whitespace of any length, which
// it reads 32 bytes a load, the values of each quarter put together by
// one shuffle and stored at once, and numbers of up to four
// digits and a sign the same way, in 16 bits, which the kernel for plain
// numbers tries first where its first number is such; the SSE2 way after
// or between those. Built where the target has SSE2 and GRAFO_AVX2 is on;
// run only where the processor has AVX2.
#include <cstddef>
#include <cstdint>

#include "numeros/Varredor.h"
#include "numeros/avx2/Registro.h"

#if GRAFO_AVX2

namespace grafo::interno::numeros::avx2 {

/// A Varredor (numeros/Varredor.h).
Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos);

}  // namespace grafo::interno::numeros::avx2

#endif  // GRAFO_AVX2

#endif  // GRAFO_NUMEROS_AVX2_VARREDURA_H
