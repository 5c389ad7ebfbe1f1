#include "numeros/escalar/Varredura.h"

#include "numeros/UmNumero.h"

namespace grafo::interno::numeros::escalar {

Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos) {
  // The read that reaches furthest is LeUmNumero's: a word of eight bytes
  // loaded at fim, which UmNumero.h checks against the zeros after it.
  for (std::size_t i = 0; i < quantos; ++i) {
    const Parada parada = LeUmNumero(trecho, posicao, destino[i]);
    if (parada != Parada::Completo) return {posicao, static_cast<std::uint32_t>(i), parada};
  }
  return {posicao, static_cast<std::uint32_t>(quantos), Parada::Completo};
}

}  // namespace grafo::interno::numeros::escalar
