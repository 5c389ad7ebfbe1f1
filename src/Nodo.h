#ifndef GRAFO_NODO_H
#define GRAFO_NODO_H

#include <cstdint>

/// A node of a linked structure: one value and links both ways.
///
/// A plain record with no constructor: its fields hold whatever its creator
/// writes into them. ListaSE, which is singly linked, reads and writes the
/// fields directly and never uses `prev`.
class Nodo {
 public:
  std::int32_t info;  ///< the value held
  Nodo* prox;         ///< the next node, or null at the end
  Nodo* prev;         ///< the previous node, or null

  /// Stores `valor` in info.
  void setInfo(std::int32_t valor);
  /// Returns info.
  std::int32_t getInfo() const;
  /// Stores `proximo` in prox.
  void setProx(Nodo* proximo);
  /// Returns prox.
  Nodo* getProx() const;
  /// Stores `anterior` in prev.
  void setPrev(Nodo* anterior);
  /// Returns prev.
  Nodo* getPrev() const;
};

#endif  // GRAFO_NODO_H
