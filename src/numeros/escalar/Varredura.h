#ifndef GRAFO_NUMEROS_ESCALAR_VARREDURA_H
#define GRAFO_NUMEROS_ESCALAR_VARREDURA_H

// The scalar scanner, Varre, for every target: the base's one-number step,
// LeUmNumero, a number at a time.
#include <cstddef>
#include <cstdint>

#include "numeros/Varredor.h"

namespace grafo::interno::numeros::escalar {

/// A Varredor (numeros/Varredor.h): LeUmNumero (numeros/UmNumero.h), a number at a time.
Avanco Varre(Trecho trecho, const char* posicao, std::int32_t* destino, std::size_t quantos);

}  // namespace grafo::interno::numeros::escalar

#endif  // GRAFO_NUMEROS_ESCALAR_VARREDURA_H
