// The SSE2 scanner (Varredura.h says which forms it takes): its loads, and
// the base's one-number step for everything else. Built wherever the
// target has SSE2, whatever GRAFO_SIMD says, so that every build can test
// it against the scalar one.
#include "numeros/sse2/Varredura.h"

#if GRAFO_SSE2

#include "numeros/vetorial/Varredura.h"
#include "numeros/x86/Nucleos.h"

namespace grafo::interno::numeros::sse2 {

Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos) {
  // The read that reaches furthest is a pass over lone digits': a 16-byte
  // load at p and the byte p[16] after it. p[0] is data at every pass: at
  // the first, p[2] is; at the next, p[0] was the last pass's p[16],
  // whitespace, which the zeros after fim never are. So p[16] is at most
  // fim + 15. A plain number's two loads stay inside the chunk, after a
  // run of whitespace too. The loads that pass over a run, find its end,
  // find the lone digits between runs or the numbers of one or two digits
  // each start at a whitespace byte, data, so end by fim + 14. A pass over
  // lone digits two spaces apart reads r[0] to r[47] and is taken while
  // r[47] is by fim + 15 (vetorial::LeSoltosADoisEspacos).
  static_assert(kZerosAposOTrecho >= x86::kLargura, "p[0] is data: p[16] must be readable");
  return vetorial::Varre<x86::LeDigitosSoltos, x86::LeNumerosSeguidos, x86::UltimoEspaco,
                         x86::LeSoltosEntreEspacos, x86::LePequenos>(trecho, posicao, destino,
                                                                     quantos);
}

}  // namespace grafo::interno::numeros::sse2

#endif  // GRAFO_SSE2
