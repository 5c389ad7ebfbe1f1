#ifndef GRAFO_NUMEROS_SSE2_VARREDURA_H
#define GRAFO_NUMEROS_SSE2_VARREDURA_H

// The SSE2 scanner: eight lone digits, or a number one whitespace byte
// after the last, with 16-byte loads; every other form through the scalar
// step. Built where the target has SSE2.
#include <cstddef>
#include <cstdint>

#include "numeros/Varredor.h"
#include "numeros/sse2/Registro.h"

#if GRAFO_SSE2

namespace grafo::numeros::sse2 {

/// A Varredor (numeros/Varredor.h).
Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos);

}  // namespace grafo::numeros::sse2

#endif  // GRAFO_SSE2

#endif  // GRAFO_NUMEROS_SSE2_VARREDURA_H
