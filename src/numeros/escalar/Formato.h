#ifndef GRAFO_NUMEROS_ESCALAR_FORMATO_H
#define GRAFO_NUMEROS_ESCALAR_FORMATO_H

// The scalar row formatter: a value at a time, from the left, with
// FormataInteiro. Every target has it; the vector formatter ends its rows
// with it too.
#include <cstddef>
#include <cstdint>

#include "numeros/Formato.h"
#include "numeros/Linha.h"

namespace grafo::numeros::escalar {

/// Values j to colunas - 1 of `linha`, each followed by `separador`, and the
/// line break, a value at a time from `texto`; returns one past the end.
inline char* TerminaAdiante(const std::int32_t* linha, std::size_t j, std::size_t colunas,
                            char separador, char* texto) {
  for (; j < colunas; ++j) {
    texto = FormataInteiro(texto, linha[j]);
    *texto++ = separador;
  }
  *texto++ = '\n';
  return texto;
}

/// A value at a time, from the left.
inline Texto FormataLinha(const std::int32_t* linha, std::size_t colunas, char separador,
                          char* buffer) {
  char* const inicio = buffer + kFolga;
  return {inicio, TerminaAdiante(linha, 0, colunas, separador, inicio)};
}

}  // namespace grafo::numeros::escalar

#endif  // GRAFO_NUMEROS_ESCALAR_FORMATO_H
