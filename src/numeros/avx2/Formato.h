#ifndef GRAFO_NUMEROS_AVX2_FORMATO_H
#define GRAFO_NUMEROS_AVX2_FORMATO_H

// The AVX2 row formatter: numeros/vetorial/Formato.h's, with lone digits
// from the left, thirty-two a pair of stores, then eight and four, and the
// rest of the row from the right eight values a register: each value's
// text, sign aside, is made whole in a 16-byte lane (in 8 bytes where
// every value of the row's groups has at most four digits), right-aligned,
// and stored with one store that the next value's covers where it is too
// long; a row whose values are all from 0 to 99 is written forward, four
// values a shuffle and a store. Out of line, in a unit of its own, as only that unit's AVX2
// functions may use AVX2. Built where the target has SSE2 and GRAFO_AVX2 is on; run only where the
// processor has AVX2.
#include <cstddef>
#include <cstdint>

#include "numeros/Formatador.h"
#include "numeros/avx2/Registro.h"

#if GRAFO_AVX2

namespace grafo::interno::numeros::avx2 {

/// A Formatador (numeros/Formatador.h).
LinhaFormatada FormataLinha(const std::int32_t* linha, std::size_t colunas, char separador,
                            char* buffer);

}  // namespace grafo::interno::numeros::avx2

#endif  // GRAFO_AVX2

#endif  // GRAFO_NUMEROS_AVX2_FORMATO_H
