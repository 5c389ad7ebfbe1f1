#ifndef GRAFO_GRAFO_H
#define GRAFO_GRAFO_H

#include <grafo/Exporta.h>
// Below C++17, Exporta.h gives an #error, and the rest is left out.
#ifndef GRAFO_SEM_CXX17

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include <grafo/Leitor.h>

namespace grafo {

/// What a load of an adjacency matrix came to: success or one of five
/// failures. The program reports a file that will not open or read (and a
/// lack of memory, which its own load never meets) as "Problemas na
/// abertura!", and wrong contents as "Problemas na leitura!".
enum class ResultadoCarga {
  Carregado,         ///< the count and all its entries were read
  ContagemInvalida,  ///< the count is there but is not a number from 0 to 100
  EntradaInvalida,   ///< an entry is missing, not a number or outside 32 bits
  ErroDeLeitura,     ///< the source failed to read, or had failed already
  FalhaNaAbertura,   ///< the file would not open; errno says why
  SemMemoria,        ///< no room for the entries (errno ENOMEM); since 2.1.0
};

/// A short English text for `resultado`, such as "the file would not open",
/// for a caller's own messages; a value outside the enumeration gives
/// "unknown result". The text is static: never freed, never changed.
GRAFO_EXPORT const char* Descricao(ResultadoCarga resultado);

}  // namespace grafo

/// A graph of at most 100 vertices and as many edges, kept in two fixed matrices:
/// which vertices are joined (rows and columns both vertices), and which
/// edges meet each vertex (rows vertices, columns edges).
///
/// A plain record with public fields and nothing else, no constructor: a
/// zero-filled Grafo, such as a global, is a valid empty graph, and so is a
/// value-initialised one (`Grafo g{};`). Only the top-left nVertices x
/// nVertices block of matrizAdj and the nVertices x nArestas block of
/// matrizInc mean anything; rows always have room for 100 values. A graph
/// built any way a plain record can be, filled by hand or copied, prints
/// exactly what its fields hold.
///
/// Nothing is shared between graphs: different graphs may be loaded,
/// printed and copied from different threads at once. One graph used from
/// two threads at once needs the caller's lock, as a standard container does.
/// A thread cancelled inside a load or a printout, where it waits on a read
/// or a write, leaves its file closed, its memory freed and its stream
/// unlocked.
class Grafo {
 public:
  /// The most vertices a graph holds: the rows and columns of matrizAdj,
  /// the rows of matrizInc.
  static constexpr std::int32_t MaxVertices = 100;
  /// The most edges a graph holds: the columns of matrizInc.
  static constexpr std::int32_t MaxArestas = 100;

  /// A 100 x 100 matrix, row by row; a row always has room for 100 values.
  /// Both matrices have this type: matrizAdj vertices by vertices, and
  /// matrizInc vertices by edges, as there are as many of each at most.
  using Matriz = std::array<std::array<std::int32_t, MaxVertices>, MaxVertices>;

  static_assert(MaxVertices == MaxArestas, "one matrix type for both matrices");

  Matriz matrizAdj;        ///< [i][j]: the file's entry at row i, column j
  Matriz matrizInc;        ///< [vertex][edge]; nothing in the program fills it
  std::int32_t nVertices;  ///< set by the loader, 0 to 100 after a load
  std::int32_t nArestas;   ///< nothing in the program sets it: stays 0

  /// The most stack that a load from a file name takes, LeMatrizADJ's or
  /// CarregaMatrizADJ's, in an optimised build: the reader's block of
  /// Leitor::Capacidade bytes and the frames of the calls it makes, the C
  /// library's included, as a test measures it on every architecture. In a
  /// lazily bound program, the first call of each C library function also
  /// takes what the dynamic linker saves of the processor's state, a few
  /// KiB at most. A thread with a 128 KiB stack so holds a Grafo of its own
  /// (80,008 bytes) and loads it, with room to spare. A failed LeMatrizADJ,
  /// which ends the process, takes no more.
  static constexpr std::size_t PilhaDaCarga = 8192;

  /// The same for a build without optimisation (Debug), whose frames are
  /// larger. Since 2.2.0.
  static constexpr std::size_t PilhaDaCargaSemOtimizacao = 12288;

  /// Loads nVertices and matrizAdj from the text file `nome` and returns,
  /// or prints the problem and ends the process: a file that will not open
  /// or read gives "Problemas na abertura!", and wrong contents (see
  /// CarregaMatrizADJ) "Problemas na leitura!", on standard output with no
  /// newline, and the process stops with EXIT_FAILURE. The file is read as
  /// its data comes, so a FIFO or a terminal is done with once the last
  /// entry and the byte after it arrived. As a failure ends the process, the
  /// entries are read straight into matrizAdj, and nothing is allocated.
  GRAFO_EXPORT void LeMatrizADJ(std::string nome);

  /// Opens the file `nome`, loads it as CarregaMatrizADJ(Leitor&) does, and
  /// closes it; returns the outcome instead of ending the process. A file
  /// that will not open gives FalhaNaAbertura, and a read error
  /// ErroDeLeitura; in both, errno says why. The file is opened close-on-exec
  /// and never becomes the caller's controlling terminal; an open that a
  /// signal interrupts, as on a FIFO that waits for its writer, is made
  /// again. Takes at most PilhaDaCarga bytes of stack.
  [[nodiscard]] GRAFO_EXPORT grafo::ResultadoCarga CarregaMatrizADJ(const std::string& nome);

  /// Reads a vertex count and that many rows of entries through `leitor`,
  /// the way LeMatrizADJ does, but returns the outcome instead of ending the
  /// process. Input that is empty or only whitespace loads an empty graph.
  /// On success the source is left right after the last entry when it can
  /// seek; what follows is never interpreted. Only nVertices and the
  /// top-left block of matrizAdj are written, and only on success: a failed
  /// load leaves the graph as it was. The entries are gathered first in one
  /// block of 4 n^2 bytes from malloc (none for n = 0), freed before the
  /// call returns; when there is none, the result is SemMemoria, errno is
  /// ENOMEM and the graph is unchanged. Nothing else outside the call is
  /// used.
  [[nodiscard]] GRAFO_EXPORT grafo::ResultadoCarga CarregaMatrizADJ(grafo::Leitor& leitor);

  /// Prints the top-left nVertices x nVertices block of matrizAdj on
  /// `saida`, each value followed by ",", one flushed line per row, written
  /// as one unit. Prints nothing for a count of 0 or less; a count above 100
  /// is read as 100. Returns false when a write failed: it stops there,
  /// leaving the indicator set and errno saying why. When the stream's error
  /// indicator was set already, it writes nothing and returns false (true
  /// when there was nothing to write, as for fputs("")), and errno is left
  /// as it was: the stream does not keep why it failed. Otherwise errno is
  /// left as it was.
  ///
  /// The file and the stream end as fputs and fflush of the same bytes
  /// would leave them, whatever the caller did to the stream before: what
  /// it left buffered goes first, and ftell and seeks see where the rows
  /// ended. A wide-oriented stream gets nothing, as fputs gives it nothing:
  /// false, with errno EINVAL and neither indicator set, even with nothing
  /// to print. On glibc, an interrupted write (EINTR) or a full
  /// non-blocking descriptor is made again where the stream's position is
  /// its descriptor's, as a fresh write-only stream's is, and is then no
  /// failure; any other stream, and every stream of a library built for
  /// portable stdio, reports both as failures, as fwrite and fflush do,
  /// after which how much was written is unknown. Takes time linear in the
  /// bytes printed, and one lock of the stream.
  [[nodiscard]] GRAFO_EXPORT bool ImprimeMatrizAdjacencias(std::FILE* saida) const;

  /// The same, on standard output.
  GRAFO_EXPORT void ImprimeMatrizAdjacencias() const;

  /// Prints nVertices rows of nArestas values of matrizInc on `saida`, each
  /// value followed by a space, one flushed line per row, as the adjacency
  /// printer does; counts are clamped the same way. Returns false when
  /// something was lost.
  [[nodiscard]] GRAFO_EXPORT bool ImprimeMatrizIncidencias(std::FILE* saida) const;

  /// Runs the conversion below, then prints the incidence matrix on
  /// standard output. Since no edge is ever counted, that is one empty line
  /// per vertex. `nome` is not used: nothing is written to a file.
  GRAFO_EXPORT void SalvaMatrizINC(std::string nome);

  /// Placeholder for reading an incidence matrix: does nothing.
  GRAFO_EXPORT void LeMatrizINC(std::string nome);

  /// Placeholder for saving the adjacency matrix: does nothing, and above all
  /// never creates, truncates or writes the file `nome`.
  GRAFO_EXPORT void SalvaMatrizADJ(std::string nome) const;

  /// Placeholder for building matrizInc from a linked form of the graph,
  /// which this program does not keep: does nothing.
  GRAFO_EXPORT void ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias();

  /// The vertex count.
  std::int32_t getNVertices() const { return nVertices; }

  /// The edge count.
  std::int32_t getNArestas() const { return nArestas; }
};

static_assert(sizeof(Grafo) ==
                  2 * std::size_t{Grafo::MaxVertices} * Grafo::MaxArestas * sizeof(std::int32_t) +
                      2 * sizeof(std::int32_t),
              "a Grafo is its two matrices and its two counts, and nothing more");
static_assert(std::is_trivial_v<Grafo>, "a zero-filled Grafo, such as a global, must be valid");

#endif  // GRAFO_SEM_CXX17
#endif  // GRAFO_GRAFO_H
