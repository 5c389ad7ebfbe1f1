#ifndef GRAFO_CARGA_H
#define GRAFO_CARGA_H

// The load of an adjacency matrix through the library's own reading, as
// Grafo::CarregaMatrizADJ(Leitor&) loads through a caller's reader: for the
// tests, which so run the one load (Grafo.cpp) on each implementation's
// scanner. It needs only the names of what it takes.
#include "Leitura.h"

class Grafo;

namespace grafo {

enum class ResultadoCarga;

namespace interno {

/// Loads `g` through `leitura` as CarregaMatrizADJ(Leitor&) does: on
/// success, the source moved back to right after the last entry.
ResultadoCarga CarregaDoLeitor(Grafo& g, Leitura& leitura);

}  // namespace interno

}  // namespace grafo

#endif  // GRAFO_CARGA_H
