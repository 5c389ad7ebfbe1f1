#ifndef GRAFO_NUMEROS_NEON_VARREDURA_H
#define GRAFO_NUMEROS_NEON_VARREDURA_H

// The NEON scanner. Runs of lone digits one whitespace byte apart, sixteen
// a pass from two 16-byte loads, unzipped into the digits and the
// whitespace after each; and runs of numbers one whitespace byte
// apart, each an optional sign and 1 to 14 digits, one 16-byte load a
// number, which finds where its digits end and is then shifted by a table
// lookup so that they end the register, and after them numbers each after
// a longer run of whitespace, with one more load a number, which finds
// the run's end; runs of three or more whitespace bytes, sixteen a load;
// lone digits two spaces apart, sixteen a pass of three loads; other
// lone digits between longer runs, 64 bytes a pass, two bytes a slot; and
// numbers of one or two digits between whitespace of any length, 32 bytes
// a pass from two loads' masks and their values, each quarter's put
// together by one tbl and stored at once, and numbers of up to four digits and a sign the same
// way, in 16 bits, which the kernel for plain numbers tries first where
// its first number is such: the kernels of the vector scanner
// (numeros/vetorial/Varredura.h), which hands every other form to the
// one-number step. Built where the target has Advanced SIMD.
#include <cstddef>
#include <cstdint>

#include "numeros/Varredor.h"
#include "numeros/neon/Registro.h"

#if GRAFO_NEON

namespace grafo::interno::numeros::neon {

/// A Varredor (numeros/Varredor.h).
Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos);

}  // namespace grafo::interno::numeros::neon

#endif  // GRAFO_NEON

#endif  // GRAFO_NUMEROS_NEON_VARREDURA_H
