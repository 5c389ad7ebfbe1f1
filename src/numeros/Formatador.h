#ifndef GRAFO_NUMEROS_FORMATADOR_H
#define GRAFO_NUMEROS_FORMATADOR_H

// What every row formatter takes and gives: a printed row is each value in
// plain decimal followed by the separator, and a line break, formatted in
// a buffer with spare bytes on either side. Each implementation has one
// (escalar::FormataLinha, sse2::FormataLinha, neon::FormataLinha), listed in
// Implementacoes.h.
#include <cstddef>
#include <cstdint>

#include "numeros/Decimal.h"

namespace grafo::interno::numeros {

/// A row's text as a formatter made it: the bytes [inicio, fim) of its
/// buffer.
struct LinhaFormatada {
  const char* inicio;
  const char* fim;
};

/// The most values a row has: a matrix's columns.
constexpr std::size_t kMaisValores = 100;
/// Bytes before and after a row's text that a formatter may write over: a
/// value written right to left spills up to 9 bytes before its start (11
/// written for the shortest, "0" and its separator), and one written
/// forward kRespingo after its end.
constexpr std::size_t kMargem = 16;
/// The buffer a row is formatted in: the spare bytes on either side of every
/// value at its widest with its separator, and the line break.
constexpr std::size_t kBuffer = kMargem + kMaisValores * (kMaiorNumero + 1) + 1 + kMargem;
static_assert(kRespingo <= kMargem, "a forward store past the end stays in the buffer");

/// A row formatter: formats the first `colunas` (at most kMaisValores)
/// values of `linha`, each followed by `separador`, and a line break, in
/// `buffer` (kBuffer bytes), and returns where the row's text lies in it.
using Formatador = LinhaFormatada (*)(const std::int32_t* linha, std::size_t colunas,
                                      char separador, char* buffer);

/// Rows of fewer values than this every formatter writes a value at a
/// time, as the scalar one does (TerminaAdiante): for so few, that costs
/// less than a group and what it takes to set one up.
constexpr std::size_t kPoucos = 8;

/// Values j to colunas - 1 of `linha`, each followed by `separador`, and the
/// line break, a value at a time from `texto`, forward; returns one past
/// the end. What every formatter writes a row, or what is left of one, with.
inline char* TerminaAdiante(const std::int32_t* linha, std::size_t j, std::size_t colunas,
                            char separador, char* texto) {
  for (; j < colunas; ++j) {
    texto = FormataInteiro(texto, linha[j]);
    *texto++ = separador;
  }
  *texto++ = '\n';
  return texto;
}

}  // namespace grafo::interno::numeros

#endif  // GRAFO_NUMEROS_FORMATADOR_H
