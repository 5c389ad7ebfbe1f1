#ifndef GRAFO_LISTASE_H
#define GRAFO_LISTASE_H

#include <grafo/Exporta.h>
// Below C++17, Exporta.h gives an #error, and the rest is left out.
#ifndef GRAFO_SEM_CXX17

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include <grafo/Nodo.h>

/// A singly linked list of 32-bit integers, chained through Nodo::prox.
///
/// A plain header with no constructor or destructor: call CriaLista before
/// first use (a zero-filled header, such as a global, is already empty).
/// Nodes are allocated with malloc and released with free; a node belongs to
/// the list from its insertion until a removal or LiberaLista releases it.
/// A new node's prev is null, and the list never reads it. Equal values may
/// appear any number of times. Printing uses printf's formats and is checked
/// as the graph's printouts are. Different lists may be used from different
/// threads at once; one list used from two threads at once needs the
/// caller's lock.
class ListaSE {
 public:
  Nodo* inicio;  ///< the first node, or null when the list is empty

  /// Makes the list empty. It does not look at or release the nodes it held
  /// before, so it is safe on an uninitialised header; call LiberaLista first
  /// to drop a list that holds nodes, or they leak.
  GRAFO_EXPORT void CriaLista();

  /// Inserts `valor` at the front, in constant time. Returns 1, or 0 when
  /// malloc fails: then "Erro de alocacao\n" is printed and the list is
  /// unchanged.
  GRAFO_EXPORT std::int32_t InsereNoInicio(std::int32_t valor);

  /// Inserts `valor` at the back. The header keeps no tail pointer, so this
  /// walks the whole list. Returns 1, or 0 when malloc fails: then "Erro de
  /// alocacao\n" is printed and the list is unchanged.
  GRAFO_EXPORT std::int32_t InsereNoFim(std::int32_t valor);

  /// Removes and frees the first node, in constant time. Returns 1, or 0
  /// when the list is empty.
  GRAFO_EXPORT std::int32_t RemoveDoInicio();

  /// Removes and frees the first node holding `valor`; any later node
  /// holding it is kept. Walks the list up to that node. Returns 1, or 0 when
  /// no node holds the value, leaving the list unchanged.
  GRAFO_EXPORT std::int32_t RemoveDado(std::int32_t valor);

  /// Returns the first node holding `valor`, or null when none does (an
  /// empty list included). Walks the list up to that node. The node stays
  /// in the list and is valid until it is removed.
  GRAFO_EXPORT Nodo* BuscaDado(std::int32_t valor) const;

  /// Prints "Info = <value>" on a line for each node, front to back, then
  /// "--- fim da lista ---" and an empty line, on `saida`; for an empty
  /// list, only "--- Lista Vazia\n". Written in flushed blocks of up to
  /// BlocoDaImpressao bytes, in time linear in the length. Returns false
  /// when a write failed: it stops there, leaving the indicator set and
  /// errno saying why. When the stream's error indicator was set already, it
  /// writes nothing, returns false and leaves errno as it was: the stream
  /// does not keep why it failed. Otherwise errno is left as it was. The
  /// stream is left as Grafo::ImprimeMatrizAdjacencias says.
  [[nodiscard]] GRAFO_EXPORT bool ImprimeLista(std::FILE* saida) const;

  /// The most that one flushed write of ImprimeLista holds: 4 KiB.
  static constexpr std::size_t BlocoDaImpressao = 4096;

  /// The same, on standard output.
  GRAFO_EXPORT void ImprimeLista() const;

  /// Frees every node and leaves the list empty, in time linear in its
  /// length. Not part of the original operations, which never release a
  /// whole list: this is the way to drop one without leaking it.
  GRAFO_EXPORT void LiberaLista();

 private:
  // A node holding `valor` and a null prox, or null after printing the
  // allocation error.
  static Nodo* NovoNodo(std::int32_t valor);
};

static_assert(std::is_trivial_v<ListaSE>, "a zero-filled header, such as a global, must be valid");

#endif  // GRAFO_SEM_CXX17
#endif  // GRAFO_LISTASE_H
