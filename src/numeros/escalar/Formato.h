#ifndef GRAFO_NUMEROS_ESCALAR_FORMATO_H
#define GRAFO_NUMEROS_ESCALAR_FORMATO_H

// The scalar row formatter: a value at a time, from the left, with the
// base's TerminaAdiante. Every target has it.
#include <cstddef>
#include <cstdint>

#include "numeros/Formatador.h"

namespace grafo::interno::numeros::escalar {

/// A value at a time, from the left.
inline LinhaFormatada FormataLinha(const std::int32_t* linha, std::size_t colunas, char separador,
                                   char* buffer) {
  char* const inicio = buffer + kMargem;
  return {inicio, TerminaAdiante(linha, 0, colunas, separador, inicio)};
}

}  // namespace grafo::interno::numeros::escalar

#endif  // GRAFO_NUMEROS_ESCALAR_FORMATO_H
