#ifndef GRAFO_NUMEROS_SSE2_VARREDURA_H
#define GRAFO_NUMEROS_SSE2_VARREDURA_H

// The SSE2 scanner. With 16-byte loads it reads runs of lone digits one
// whitespace byte apart, eight a load, or four (half a load) where fewer
// than eight are left; and runs of numbers one whitespace byte apart, each
// an optional sign and 1 to 15 digits, two loads a number: one that finds
// where its digits end, one that ends with them, and after them numbers
// each after a longer run of whitespace, with one more load a number,
// which finds the run's end; runs of three or more whitespace bytes,
// sixteen a load; lone digits two spaces apart, sixteen a pass of four
// loads; other lone digits between longer runs of whitespace, from a
// load's two masks; and numbers of one or two digits between whitespace of
// any length, from a load's masks and one register of their values: the
// five kernels of the vector scanner
// (numeros/vetorial/Varredura.h), which hands every other form to the
// one-number step. Built where the target has SSE2.
#include <cstddef>
#include <cstdint>

#include "numeros/Varredor.h"
#include "numeros/x86/Registro.h"

#if GRAFO_SSE2

namespace grafo::interno::numeros::sse2 {

/// A Varredor (numeros/Varredor.h).
Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos);

}  // namespace grafo::interno::numeros::sse2

#endif  // GRAFO_SSE2

#endif  // GRAFO_NUMEROS_SSE2_VARREDURA_H
