#ifndef GRAFO_LEITOR_H
#define GRAFO_LEITOR_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <grafo/Exporta.h>

namespace grafo {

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
class GRAFO_EXPORT Leitor {
 public:
  /// How many bytes one refill asks the source for.
  static constexpr std::size_t Bloco = 4096;
  /// Bytes at the end of every buffer that are never filled from the source:
  /// room for the 0 that ends every scan and for loading eight bytes at a
  /// time from anywhere up to that 0.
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
  Leitor(int origem, char* buffer, std::size_t tamanho);

  /// Reads the stream `origem` with fread, which waits until a chunk is full
  /// or the stream ends; read a pipe through its descriptor instead. As
  /// above otherwise; a stream whose error flag is already set gives Erro on
  /// the first read.
  Leitor(std::FILE* origem, char* buffer, std::size_t tamanho);

  /// The reader keeps pointers into its own spare bytes.
  Leitor(const Leitor&) = delete;
  Leitor(Leitor&&) = delete;
  Leitor& operator=(const Leitor&) = delete;
  Leitor& operator=(Leitor&&) = delete;
  ~Leitor() = default;

  /// Reads `quantos` numbers into `destino`, in order. Returns Numero when
  /// all were read; otherwise what stopped the read, with the numbers before
  /// it stored and the rest of `destino` untouched. The source is read only
  /// when the buffer runs out, and a number or a run of whitespace may cross
  /// any number of refills. Costs a few instructions a byte.
  Resultado LeInteiros(std::int32_t* destino, std::size_t quantos);

  /// Reads one number into `valor`, as LeInteiros does.
  Resultado LeInteiro(std::int32_t& valor) { return LeInteiros(&valor, 1); }

  /// Moves the source back over what was buffered but not consumed, so that
  /// it stands right after the last character read. Does nothing on a source
  /// that cannot seek, such as a pipe.
  void DevolveNaoLido();

 private:
  // Reads one number into `valor`; see LeInteiros.
  Resultado LeNumero(std::int32_t& valor);

  // Reads, from `p`, numbers each after one whitespace byte into
  // destino[i] onwards, up to quantos, while they have a plain form and lie
  // well inside the buffer; moves `p` and `i` past them. Only where the
  // vector paths are built.
  void LeNumerosSeguidos(const char*& p, std::int32_t* destino, std::size_t& i,
                         std::size_t quantos);

  // Stores the number of magnitude `absoluto` into `valor`, or says it is
  // outside 32 bits.
  static Resultado Termina(std::uint64_t absoluto, bool negativo, std::int32_t& valor);

  // With `p` at the end of the buffer: refills it and moves `p` to the new
  // data. False when nothing more came (see Recarrega).
  bool Continua(const char*& p);

  // Skips whitespace from `p`, refilling as needed. True with `p` at a byte
  // that is not whitespace; false when the source has nothing more.
  bool PulaEspacos(const char*& p);

  // Reads the run of digits at `p`, refilling as needed, into `absoluto`,
  // which stops growing just past the largest magnitude an int32_t takes.
  // Returns how many digits there were, with `p` after them; `p` is at the
  // end of the buffer only when the source has nothing more.
  unsigned LeDigitos(const char*& p, std::uint64_t& absoluto);

  // Replaces the buffer's contents with the next chunk of the source, and
  // ends them with Folga zero bytes. False when nothing more came: at the
  // end (fim_), or on a read error (erro_).
  bool Recarrega();

  // Up to `tamanho` bytes of the source at `destino`: how many came; 0 at
  // the end, which sets acabou_, or on an error, which sets erro_.
  std::size_t LeDaOrigem(char* destino, std::size_t tamanho);
  std::size_t LeDoDescritor(char* destino, std::size_t tamanho);
  std::size_t LeDoArquivo(char* destino, std::size_t tamanho);

  // What both constructors do once the source is set: takes the buffer, or
  // the reader's own spare bytes when it has no room, and empties it.
  void Inicia(char* buffer, std::size_t tamanho, bool erro);

  int descritor_;       // the source when it is a descriptor, else -1
  std::FILE* arquivo_;  // the source when it is a stream, else null
  char* buffer_;
  std::size_t tamanho_;            // what one refill asks for
  const char* atual_;              // next unconsumed byte
  const char* fim_;                // one past the last buffered byte, which holds a 0
  bool erro_;                      // the source reported an error
  bool acabou_;                    // the source reported its end
  std::array<char, Folga> vazio_;  // the buffer when the caller's has no room
};

}  // namespace grafo

#endif  // GRAFO_LEITOR_H
