#ifndef GRAFO_LEITOR_H
#define GRAFO_LEITOR_H

#include <grafo/Exporta.h>
// Below C++17, Exporta.h gives an #error, and the rest is left out.
#ifndef GRAFO_SEM_CXX17

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace grafo {

namespace interno {
struct EstadoDaLeitura;
}  // namespace interno

/// Reads whitespace-separated decimal integers from a file descriptor or a C
/// stream, through a buffer that the caller provides and that is refilled in
/// chunks.
///
/// A number is read the way `>>` reads an int32_t in the classic locale: the
/// whitespace " \t\n\v\f\r" is skipped, then one optional sign and decimal
/// digits; the first byte that is not a digit ends the number and is left
/// for the next read, so "1-1" is 1 then -1. No locale, no exceptions and
/// no allocation are involved. The reader only reads: it hands back values
/// and knows nothing of how they are printed.
///
/// Sources that wait are waited for: a read interrupted by a signal (EINTR)
/// is retried, and a non-blocking descriptor with nothing to give (EAGAIN)
/// is waited on with poll(2). Once the source has reported its end, it has
/// ended: nothing typed or written after that is read. A read error of the
/// source is never taken for its end.
///
/// A reader belongs to one thread at a time; readers of different sources
/// share nothing.
class Leitor {
 public:
  /// How many bytes one refill asks the source for.
  static constexpr std::size_t Bloco = 4096;
  /// Bytes at the end of every buffer that are never filled from the source:
  /// the reader keeps zeros there, which end every number and every run of
  /// whitespace. A buffer needs them on top of what one refill takes.
  static constexpr std::size_t Folga = 16;
  /// The size of buffer that the program uses: one block and the spare bytes.
  static constexpr std::size_t Capacidade = Bloco + Folga;

  /// What a read found.
  enum class Resultado {
    Numero,    ///< the numbers asked for, all stored
    Fim,       ///< only whitespace was left
    Invalido,  ///< no digits here (a letter, a comma, a lone sign), or a
               ///< number outside 32 bits
    Erro,      ///< the source failed to read, now or before this reader began
  };

  /// Reads the descriptor `origem` with read(2), so data that arrives in
  /// pieces, from a pipe, a FIFO, a terminal or a socket, is taken as it
  /// comes: a read never waits for more than the next byte it needs.
  /// `buffer` holds `tamanho` bytes and must outlive the reader; each refill
  /// asks for at most min(tamanho - Folga, Bloco) bytes, so tests can use
  /// tiny buffers to make numbers straddle refills. A buffer of Folga bytes
  /// or fewer gives Erro on the first read.
  GRAFO_EXPORT Leitor(int origem, char* buffer, std::size_t tamanho);

  /// Reads the stream `origem` with fread, which waits until a chunk is full
  /// or the stream ends; read a pipe through its descriptor instead. As
  /// above otherwise; a stream whose error flag is already set gives Erro on
  /// the first read.
  GRAFO_EXPORT Leitor(std::FILE* origem, char* buffer, std::size_t tamanho);

  /// The reader points into the caller's buffer.
  Leitor(const Leitor&) = delete;
  Leitor(Leitor&&) = delete;
  Leitor& operator=(const Leitor&) = delete;
  Leitor& operator=(Leitor&&) = delete;
  ~Leitor() = default;

  /// Reads `quantos` numbers into `destino`, in order. Returns Numero when
  /// all were read; otherwise what stopped the read, with the numbers before
  /// it stored and the rest of `destino` untouched. Invalido is final, as a
  /// stream's failed state is for `>>`: once a read gave Invalido, every
  /// later one gives Invalido, however the source's bytes were split into
  /// refills. Erro and Fim are the source's: once it failed or ended, a read
  /// that needs more of it gives Erro or Fim again, while one that asks for
  /// nothing (`quantos` 0) gives Numero. The source is read only when the
  /// buffer runs out, and a number or a run of whitespace may cross any
  /// number of refills. Costs time linear in the bytes read, and no
  /// allocation.
  [[nodiscard]] GRAFO_EXPORT Resultado LeInteiros(std::int32_t* destino, std::size_t quantos);

  /// The same, and says in `guardados` how many numbers it stored: `quantos`
  /// on Numero, fewer otherwise.
  [[nodiscard]] GRAFO_EXPORT Resultado LeInteiros(std::int32_t* destino, std::size_t quantos,
                                                  std::size_t& guardados);

  /// Reads one number into `valor`, as LeInteiros does.
  [[nodiscard]] Resultado LeInteiro(std::int32_t& valor) { return LeInteiros(&valor, 1); }

  /// Moves the source back over what was buffered but not consumed, so that
  /// it stands right after the last character read. Does nothing on a source
  /// that cannot seek, such as a pipe.
  GRAFO_EXPORT void DevolveNaoLido();

 private:
  // The library's reading (src/Leitura.h) keeps its state in these fields
  // between calls; each call takes it up and puts it back.
  interno::EstadoDaLeitura Estado() const;
  void Guarda(const interno::EstadoDaLeitura& estado);

  int descritor_ = -1;
  bool falhou_ = false;
  bool acabou_ = false;
  bool invalido_ = false;
  [[maybe_unused]] std::uint8_t reservado_ = 0;  // unused; keeps the layout of 3.0.0
  std::FILE* arquivo_ = nullptr;
  std::size_t recarga_ = 0;
  char* buffer_ = nullptr;
  const char* fim_ = nullptr;
  const char* atual_ = nullptr;
};

}  // namespace grafo

#endif  // GRAFO_SEM_CXX17
#endif  // GRAFO_LEITOR_H
