#ifndef GRAFO_NUMEROS_VETORIAL_VARREDURA_H
#define GRAFO_NUMEROS_VETORIAL_VARREDURA_H

// A scanner built from two kernels of an implementation's, for the vector
// implementations: it looks at the bytes where it is and hands a run of
// lone digits to one kernel and a run of plain numbers to the other, passes
// over the first of exactly two whitespace bytes (a line that ends with a
// space), and reads anything else with the base's one-number step. Inline
// into each implementation's Varre, whose unit states the kernels' reach.
//
// The kernels, each taking the chunk, where the scan is and where it must
// stop storing, and returning where it got to, `onde` itself when it took
// nothing:
//   Onde Soltos(Trecho trecho, Onde onde, const std::int32_t* fim)
//     lone digits one whitespace byte apart; called where p[0] is
//     whitespace, p[1] a digit and p[2] whitespace.
//   Onde Seguidos(Trecho trecho, Onde onde, const std::int32_t* fim)
//     numbers one whitespace byte apart, each an optional sign and digits.
#include <cstddef>
#include <cstdint>

#include "numeros/Gramatica.h"
#include "numeros/Trecho.h"
#include "numeros/UmNumero.h"
#include "numeros/Varredor.h"

namespace grafo::interno::numeros::vetorial {

/// Where a scan is: the next byte to read and the next number to store.
struct Onde {
  const char* p;
  std::int32_t* guardado;
};

/// A Varredor (numeros/Varredor.h) from the two kernels.
template <auto Soltos, auto Seguidos>
inline Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino,
                    std::size_t quantos) {
  Onde onde{posicao, destino};
  std::int32_t* const fim = destino + quantos;
  while (onde.guardado != fim) {
    const char* const p = onde.p;
    if (EhEspaco(p[0]) && EhDigito(p[1]) && EhEspaco(p[2])) {
      onde = Soltos(trecho, onde, fim);
      if (onde.p == p) {  // not taken: this one alone, as the scalar step would
        *onde.guardado++ = static_cast<std::int32_t>(p[1] - '0');
        onde.p += 2;
      }
      continue;
    }
    // Exactly two whitespace bytes, as where a line ends with a space: the
    // first is passed over, so that the number after them is read by the
    // kernels, with those after it. p[1], whitespace, is data, so p[2] is
    // readable.
    if (EhEspaco(p[0]) && EhEspaco(p[1]) && !EhEspaco(p[2])) {
      ++onde.p;
      continue;
    }
    onde = Seguidos(trecho, onde, fim);
    if (onde.p != p) continue;
    // Every other form, in one place: the scalar step.
    const Parada parada = LeUmNumero(trecho, onde.p, *onde.guardado);
    if (parada != Parada::Completo) {
      return {onde.p, static_cast<std::uint32_t>(onde.guardado - destino), parada};
    }
    ++onde.guardado;
  }
  return {onde.p, static_cast<std::uint32_t>(quantos), Parada::Completo};
}

}  // namespace grafo::interno::numeros::vetorial

#endif  // GRAFO_NUMEROS_VETORIAL_VARREDURA_H
