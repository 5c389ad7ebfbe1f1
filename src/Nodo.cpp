/*
 * Plain accessors over the node's fields: setting one link leaves the neighbour's opposite link
 * untouched.
 */
#include <grafo/Nodo.h>

void Nodo::setInfo(std::int32_t valor) { info = valor; }

std::int32_t Nodo::getInfo() const { return info; }

void Nodo::setProx(Nodo* proximo) { prox = proximo; }

Nodo* Nodo::getProx() const { return prox; }

void Nodo::setPrev(Nodo* anterior) { prev = anterior; }

Nodo* Nodo::getPrev() const { return prev; }
