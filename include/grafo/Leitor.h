#ifndef GRAFO_LEITOR_H
#define GRAFO_LEITOR_H

#include <grafo/Exporta.h>
// Below C++17, Exporta.h gives an #error, and the rest is left out.
#ifndef GRAFO_SEM_CXX17

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace grafo {

class Leitor;
struct ImplementacaoDoLeitor;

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
  /// Bytes at the end of every buffer that are never filled from the source.
  /// After each refill they hold zeros, which end every scan of digits or
  /// whitespace, and which the scanners' loads may reach: a word of eight
  /// bytes loaded at the end of the data, or the byte after a 16-byte load
  /// that starts at the last byte of data. Each scanner checks its own reach
  /// against this figure when it is compiled, and the library that it is
  /// the scanners' own.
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
  /// it stored and the rest of `destino` untouched. A failure is final, as
  /// a stream's failed state is for `>>`: once a read gave Invalido, every
  /// later one gives Invalido, and once one gave Erro, Erro, however the
  /// source's bytes were split into refills. The source is read only
  /// when the buffer runs out, and a number or a run of whitespace may cross
  /// any number of refills. On rows of lone digits, over a 100 x 100 matrix
  /// of 0s and 1s, it costs about 2 instructions a byte where SSE2 takes
  /// eight digits a load (x86-64, as callgrind counts them), about 1.8 where
  /// NEON takes sixteen (arm64, as qemu-user counts them), and about 12 with
  /// the scalar scanner (x86-64), which every other target uses.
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
  // A seam for the library's own tests, which pick the scanner that reads
  // the chunks (src/ImplementacaoDoLeitor.h); nothing else uses it.
  friend struct ImplementacaoDoLeitor;

  // The source, a descriptor or a stream, and the buffer that each refill
  // replaces (Fonte.cpp): set up by the constructors, refilled, retried
  // where that may be done, its end kept final, moved back.

  // What both public constructors make: a reader of the descriptor, or
  // of the stream when `arquivo` is not null.
  Leitor(int descritor, std::FILE* arquivo, char* buffer, std::size_t tamanho);

  // Checks the buffer's room and fills the first chunk with zeros.
  void PreparaBuffer(std::size_t tamanho);

  // Replaces the buffer's contents with the next bytes of the source,
  // followed by Folga zeros, and returns how many came. Returns 0, the
  // buffer untouched, when nothing more came: at the end or on a read
  // error, now or at an earlier refill.
  std::size_t Recarrega();
  std::size_t LeDoDescritor();
  std::size_t LeDoArquivo();

  // Moves the source back by `bytes`; false when it cannot seek.
  bool Volta(std::size_t bytes);

  // The work of LeInteiros, with guardados counted as numbers are stored.
  Resultado Le(std::int32_t* destino, std::size_t quantos, std::size_t& guardados);

  // Ends the reader on input it cannot read: Invalido, now and from then on.
  Resultado Invalida();

  // What Costura came to: Numero when scanning may go on, having stored a
  // number or not; otherwise why not.
  struct Emendado {
    Resultado resultado;
    bool guardou;
  };

  // With the chunk used up but for a number that its end may cut, at
  // atual_: refills, reads on until that number ends, and stores it at
  // `destino`.
  Emendado Costura(std::int32_t* destino);

  // The next chunk into the buffer: false when none came, the position left
  // where it was.
  bool ProximoTrecho();

  int descritor_;               // the source when it is a descriptor, else -1
  bool falhou_;                 // the source reported an error
  bool acabou_;                 // the source reported its end
  bool invalido_ = false;       // a read was invalid: nothing more is read
  std::uint8_t implementacao_;  // whose scanner reads the chunks: a row of the library's table
  std::FILE* arquivo_;          // the source when it is a stream, else null
  std::size_t recarga_;         // what one refill asks for
  // Side by side, as the chunk that each scan is handed: given them apart,
  // g++ 12 built that chunk through the stack, 6 instructions more a scan
  // (callgrind), where side by side it loads each into its register.
  char* buffer_;       // where each refill puts its bytes
  const char* fim_;    // one past the chunk's last byte; zeros follow
  const char* atual_;  // next unconsumed byte
};

}  // namespace grafo

#endif  // GRAFO_SEM_CXX17
#endif  // GRAFO_LEITOR_H
