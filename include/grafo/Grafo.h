#ifndef GRAFO_GRAFO_H
#define GRAFO_GRAFO_H

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include <grafo/Leitor.h>
#include <grafo/MemoDeImpressao.h>

namespace grafo {

/// What a load of an adjacency matrix came to. The program reports a read
/// error as "Problemas na abertura!" and the other two failures as
/// "Problemas na leitura!".
enum class ResultadoCarga {
  Carregado,         ///< the count and all its entries were read
  ContagemInvalida,  ///< the count is there but is not a number from 0 to 100
  EntradaInvalida,   ///< an entry is missing, not a number or outside 32 bits
  ErroDeLeitura,     ///< the source failed to read, or had failed already
};

}  // namespace grafo

/// A graph of at most 100 vertices and as many edges, kept in two fixed matrices:
/// which vertices are joined (rows and columns both vertices), and which
/// edges meet each vertex (rows vertices, columns edges).
///
/// A plain record with public fields and no constructor: a zero-filled Grafo,
/// such as a global one, is a valid empty graph. Only the top-left
/// nVertices x nVertices block of matrizAdj and the nVertices x nArestas block
/// of matrizInc mean anything; rows always have room for 100 values.
///
/// After the public fields, each graph keeps the printout of the rows it
/// last loaded (about 160 KB), so that printing them right after a load costs
/// little. Nothing is shared between graphs: different graphs may be loaded,
/// printed and copied from different threads at once. One graph used from
/// two threads at once needs the caller's lock, as a standard container does.
class Grafo {
 public:
  static constexpr std::int32_t MaxVertices = 100;
  static constexpr std::int32_t MaxArestas = 100;

  using Matriz = std::array<std::array<std::int32_t, MaxVertices>, MaxVertices>;

  Matriz matrizAdj;        ///< [i][j]: the file's entry at row i, column j
  Matriz matrizInc;        ///< [vertex][edge]; nothing in the program fills it
  std::int32_t nVertices;  ///< set by the loader, 0 to 100 after a load
  std::int32_t nArestas;   ///< nothing in the program sets it: stays 0

  /// Loads nVertices and matrizAdj from the text file `nome` and returns.
  /// A file that will not open or read gives "Problemas na abertura!", and
  /// wrong contents (see CarregaMatrizADJ) "Problemas na leitura!": the
  /// message goes to standard output with no newline, and the process stops
  /// with EXIT_FAILURE. The file is read as its data comes, so a FIFO or a
  /// terminal is done with once the last entry and the byte after it arrived.
  void LeMatrizADJ(std::string nome);

  /// Reads a vertex count and that many rows of entries through `leitor`,
  /// the way LeMatrizADJ does, but returns the outcome instead of ending the
  /// process. Input that is empty or only whitespace loads an empty graph.
  /// On success the source is left right after the last entry when it can
  /// seek; what follows is never interpreted. Only nVertices and the
  /// top-left block of matrizAdj are written, and only on success: a failed
  /// load leaves the graph as it was. The entries are gathered in the
  /// graph's own memo of its printout, so the stack stays small.
  grafo::ResultadoCarga CarregaMatrizADJ(grafo::Leitor& leitor);

  /// Prints the top-left nVertices x nVertices block of matrizAdj on standard
  /// output, each value followed by ",", one flushed line per row. Prints
  /// nothing for a count of 0 or less; a count above 100 is read as 100.
  /// Once a write to stdout has failed, the library writes nothing more.
  void ImprimeMatrizAdjacencias() const;

  /// Runs the conversion below, then prints nVertices rows of nArestas values
  /// of matrizInc, each followed by a space, one flushed line per row. Since
  /// no edge is ever counted, that is one empty line per vertex. `nome` is
  /// not used: nothing is written to a file.
  void SalvaMatrizINC(std::string nome);

  /// Placeholder for reading an incidence matrix: does nothing.
  void LeMatrizINC(std::string nome);

  /// Placeholder for saving the adjacency matrix: does nothing, and above all
  /// never creates, truncates or writes the file `nome`.
  void SalvaMatrizADJ(std::string nome) const;

  /// Placeholder for building matrizInc from a linked form of the graph,
  /// which this program does not keep: does nothing.
  void ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias();

  /// The vertex count.
  std::int32_t getNVertices() const { return nVertices; }

  /// The edge count.
  std::int32_t getNArestas() const { return nArestas; }

 private:
  grafo::MemoDeImpressao memo_;  // the printout of the rows last loaded
};

static_assert(grafo::MemoDeImpressao::MaxLinhas == Grafo::MaxVertices &&
                  grafo::MemoDeImpressao::MaxColunas == Grafo::MaxVertices,
              "the memo must hold every row a graph can have");

static_assert(std::is_trivial_v<Grafo>, "a zero-filled Grafo, such as a global, must be valid");

#endif  // GRAFO_GRAFO_H
