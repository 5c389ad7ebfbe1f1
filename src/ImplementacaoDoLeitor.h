#ifndef GRAFO_IMPLEMENTACAODOLEITOR_H
#define GRAFO_IMPLEMENTACAODOLEITOR_H

// A seam for the library's own tests, and nothing else: it picks which row
// of the table of implementations (numeros/Implementacoes.h) a reader
// scans with, so that one test runs a table of inputs through each. A
// reader starts with the default's; the public header names this struct a
// friend of Leitor for that alone.
#include <cstddef>
#include <cstdint>

#include "numeros/Implementacoes.h"
#include <grafo/Leitor.h>

namespace grafo {

struct ImplementacaoDoLeitor {
  /// Makes `leitor` scan with row `indice` of numeros::kImplementacoes.
  /// Inline, and touching only the reader's own byte, so that a test of the
  /// shared library can call it too.
  static void Usa(Leitor& leitor, std::size_t indice) {
    leitor.implementacao_ = static_cast<std::uint8_t>(indice);
  }
};

}  // namespace grafo

#endif  // GRAFO_IMPLEMENTACAODOLEITOR_H
