#ifndef GRAFO_NODO_H
#define GRAFO_NODO_H

#include <grafo/Exporta.h>
// Below C++17, Exporta.h gives an #error, and the rest is left out.
#ifndef GRAFO_SEM_CXX17

#include <cstdint>
#include <type_traits>

/// A node of a linked structure: one value and links both ways.
///
/// A plain record with no constructor: nothing initialises its fields but
/// whoever makes it. ListaSE, which is singly linked, reads and writes the
/// fields directly, and sets `prev` to null without ever following it.
class Nodo {
 public:
  std::int32_t info;  ///< the value held
  Nodo* prox;         ///< the next node, or null at the end
  Nodo* prev;         ///< the previous node, or null

  /// Stores `valor` in info; touches nothing else, as each accessor.
  GRAFO_EXPORT void setInfo(std::int32_t valor);
  /// The value held.
  GRAFO_EXPORT std::int32_t getInfo() const;
  /// Stores the link to the next node.
  GRAFO_EXPORT void setProx(Nodo* proximo);
  /// The next node, or null.
  GRAFO_EXPORT Nodo* getProx() const;
  /// Stores the link to the previous node.
  GRAFO_EXPORT void setPrev(Nodo* anterior);
  /// The previous node, or null.
  GRAFO_EXPORT Nodo* getPrev() const;
};

static_assert(std::is_trivial_v<Nodo>, "a node from malloc must need no constructor");

#endif  // GRAFO_SEM_CXX17
#endif  // GRAFO_NODO_H
