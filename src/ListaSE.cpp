#include <grafo/ListaSE.h>

#include <cstdlib>

#include "Escrita.h"

// The list prints through printf, the formats being part of its interface,
// checked as every other write of the program is.

Nodo* ListaSE::NovoNodo(std::int32_t valor) {
  auto* nodo = static_cast<Nodo*>(std::malloc(sizeof(Nodo)));
  if (nodo == nullptr) {
    grafo::EscreveFormatado("Erro de alocacao\n");
    return nullptr;
  }
  nodo->info = valor;
  nodo->prox = nullptr;
  nodo->prev = nullptr;  // unused by this list, but never garbage
  return nodo;
}

void ListaSE::CriaLista() { inicio = nullptr; }

std::int32_t ListaSE::InsereNoInicio(std::int32_t valor) {
  Nodo* nodo = NovoNodo(valor);
  if (nodo == nullptr) return 0;
  nodo->prox = inicio;
  inicio = nodo;
  return 1;
}

std::int32_t ListaSE::InsereNoFim(std::int32_t valor) {
  Nodo* nodo = NovoNodo(valor);
  if (nodo == nullptr) return 0;
  // Walk the links, not the nodes, so an empty list needs no special case.
  Nodo** elo = &inicio;
  while (*elo != nullptr) elo = &(*elo)->prox;
  *elo = nodo;
  return 1;
}

std::int32_t ListaSE::RemoveDoInicio() {
  if (inicio == nullptr) return 0;
  Nodo* primeiro = inicio;
  inicio = primeiro->prox;
  std::free(primeiro);
  return 1;
}

std::int32_t ListaSE::RemoveDado(std::int32_t valor) {
  for (Nodo** elo = &inicio; *elo != nullptr; elo = &(*elo)->prox) {
    Nodo* nodo = *elo;
    if (nodo->info == valor) {
      *elo = nodo->prox;
      std::free(nodo);
      return 1;
    }
  }
  return 0;
}

Nodo* ListaSE::BuscaDado(std::int32_t valor) const {
  for (Nodo* nodo = inicio; nodo != nullptr; nodo = nodo->prox) {
    if (nodo->info == valor) return nodo;
  }
  return nullptr;
}

void ListaSE::ImprimeLista() const {
  if (inicio == nullptr) {
    grafo::EscreveFormatado("--- Lista Vazia\n");
    return;
  }
  for (const Nodo* nodo = inicio; nodo != nullptr; nodo = nodo->prox) {
    grafo::EscreveFormatado("Info = %d\n", static_cast<int>(nodo->info));
  }
  grafo::EscreveFormatado("--- fim da lista ---\n\n");
}

void ListaSE::LiberaLista() {
  while (RemoveDoInicio() != 0) {
  }
}
