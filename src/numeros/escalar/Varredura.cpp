/*
 * Stores numbers into consecutive slots until the count is met or one fails, LeItem itself moving
 * the position along.
 */
#include "numeros/escalar/Varredura.h"

#include "numeros/Item.h"

namespace grafo::numeros::escalar {

Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos) {
  for (std::size_t i = 0; i < quantos; ++i) {
    const Parada parada = LeItem(trecho, posicao, destino[i]);
    // The failed read stored nothing, so i counts exactly the numbers before it.
    if (parada != Parada::Completo) return {posicao, static_cast<std::uint32_t>(i), parada};
  }
  return {posicao, static_cast<std::uint32_t>(quantos), Parada::Completo};
}

}  // namespace grafo::numeros::escalar
