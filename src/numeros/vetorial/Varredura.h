#ifndef GRAFO_NUMEROS_VETORIAL_VARREDURA_H
#define GRAFO_NUMEROS_VETORIAL_VARREDURA_H

// A scanner built from five kernels of an implementation's, for the vector
// implementations: it looks at the bytes where it is and hands a run of
// lone digits to one kernel, a run of plain numbers to another, a run of
// three or more whitespace bytes to a third, a lone digit after two
// whitespace bytes or more (0/1 rows two spaces apart or with tabs and
// spaces mixed) to the fourth, and a number of two digits to the fifth,
// which reads numbers of one or two digits between whitespace of any
// length. Anything else it reads with the base's one-number step. Inline
// into each implementation's Varre, whose unit states the kernels' reach.
//
// The kernels, each taking the chunk, where the scan is and where it must
// stop storing, and returning where it got to, `onde` itself when it took
// nothing:
//   Onde Soltos(Trecho trecho, Onde onde, const std::int32_t* fim)
//     lone digits one whitespace byte apart; called where p[0] is
//     whitespace, p[1] a digit, p[2] whitespace and p[3] a digit.
//   Onde Seguidos(Trecho trecho, Onde onde, const std::int32_t* fim)
//     numbers one whitespace byte apart, each an optional sign and
//     digits, and those after them that come each after a run of
//     whitespace (Corridas.h), as in columns and files two spaces apart.
//   const char* UltimoEspaco(const char* p)
//     the last byte of the run of whitespace at p; called where p[0],
//     p[1] and p[2] are whitespace, so that the number after the run,
//     if any, is read as the kernels read one after one whitespace byte.
//   Onde SoltosEntreEspacos(Trecho trecho, Onde onde, const std::int32_t* fim)
//     lone digits between runs of whitespace of any length (Corridas.h);
//     called where p[0] and p[1] are whitespace, p[2] a digit and p[3]
//     whitespace.
//   Onde Pequenos(Trecho trecho, Onde onde, const std::int32_t* fim)
//     numbers of one or two digits, unsigned, between whitespace of any
//     length (Corridas.h), as in files of values from 0 to 99 of every
//     layout; called where p[0] is whitespace, p[1] and p[2] digits and
//     p[3] whitespace, before Seguidos, which would read them one at a
//     time.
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

/// Whether p[3] and p[4] are spaces: after a lone digit at p[2], where
/// lone digits two spaces apart may begin. Reads p[3] and p[4].
inline bool PodemSerADoisEspacos(const char* p) { return p[3] == ' ' && p[4] == ' '; }

/// Two whitespace bytes or more at onde.p, as where a line ends with a
/// space, in columns or in indentation: a lone digit after them, but for
/// the first of a run of lone digits one whitespace byte apart (the next
/// row of a 0/1 matrix, say), is the kernel for lone digits between runs',
/// which starts at the run's last two bytes (0/1 rows three spaces apart
/// went a digit at a time before it did). What it does not take is passed
/// over but for the last whitespace byte, so that the number after it is
/// read by the kernels, with those after it. The run's last byte is data,
/// so the five after it are readable, inside the zeros after the chunk if
/// not in it. Always moves on.
template <auto UltimoEspaco, auto SoltosEntreEspacos>
inline Onde DepoisDeEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  // Where the kernel would start, the last two whitespace bytes before the
  // digit (those of a run of three or more too), and where the scan goes
  // on where it does not.
  const char* inicio = onde.p;
  const char* seguinte = inicio + 1;
  if (EhEspaco(inicio[2])) {
    seguinte = UltimoEspaco(inicio);
    inicio = seguinte - 1;
  }
  // Not where the digit is followed by two spaces but not preceded by
  // one, as after the "\n" or "\r\n" that ends a row two spaces apart:
  // the passes for lone digits two spaces apart start at a space, so the
  // scan reads that digit alone, and they start after it.
  if (EhDigito(inicio[2]) && EhEspaco(inicio[3]) && !(EhDigito(inicio[4]) && EhEspaco(inicio[5])) &&
      (*seguinte == ' ' || !PodemSerADoisEspacos(inicio))) {
    const Onde depois = SoltosEntreEspacos(trecho, {inicio, onde.guardado}, fim);
    if (depois.p != inicio) return depois;
  }
  return {seguinte, onde.guardado};
}

/// A Varredor (numeros/Varredor.h) from the five kernels.
template <auto Soltos, auto Seguidos, auto UltimoEspaco, auto SoltosEntreEspacos, auto Pequenos>
inline Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino,
                    std::size_t quantos) {
  Onde onde{posicao, destino};
  std::int32_t* const fim = destino + quantos;
  while (onde.guardado != fim) {
    const char* const p = onde.p;
    if (EhEspaco(p[0]) && EhDigito(p[1]) && EhEspaco(p[2])) {
      // A run of lone digits goes on with a digit at p[3]; where it does
      // not, as in a row of lone digits two spaces apart, the kernel is
      // not asked. p[2], whitespace, is data, so p[3] is readable.
      if (EhDigito(p[3])) onde = Soltos(trecho, onde, fim);
      if (onde.p == p) {  // not taken: this one alone, as the scalar step would
        *onde.guardado++ = static_cast<std::int32_t>(p[1] - '0');
        onde.p += 2;
      }
      continue;
    }
    if (EhEspaco(p[0]) && EhEspaco(p[1])) {
      onde = DepoisDeEspacos<UltimoEspaco, SoltosEntreEspacos>(trecho, onde, fim);
      continue;
    }
    // p[1] and p[2], digits, are data, so p[3] is readable.
    if (EhEspaco(p[0]) && EhDigito(p[1]) && EhDigito(p[2]) && EhEspaco(p[3])) {
      onde = Pequenos(trecho, onde, fim);
      if (onde.p != p) continue;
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
