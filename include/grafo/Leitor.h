#ifndef GRAFO_LEITOR_H
#define GRAFO_LEITOR_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace grafo {

/// Reads whitespace-separated decimal integers from a file descriptor or a C
/// stream, through a buffer that the caller provides and that is refilled in
/// chunks.
///
/// A number is read the way `>>` reads an int32_t in the classic locale: the
/// whitespace " \t\n\v\f\r" is skipped, then one optional sign and decimal
/// digits; the first byte that is not a digit ends the number and is left
/// for the next read, so "1-1" is 1 then -1. No locale, no exceptions and
/// no allocation are involved. A read error of the source is never taken for
/// its end.
///
/// A reader belongs to one thread at a time; readers of different sources
/// share nothing.
class Leitor {
 public:
  /// How many bytes one refill asks the source for.
  static constexpr std::size_t Bloco = 4096;
  /// Bytes at the end of every buffer that are never filled from the source:
  /// room for an end mark and for reading sixteen bytes at a time.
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

  /// Where LeInteiros copies the text of the numbers it reads, for a caller
  /// that wants them as they stood in the source.
  struct Eco {
    char* fim;       ///< where the next text goes; moved past each one
    char separador;  ///< written after each number's text
    bool completo;   ///< cleared by a number not in plain decimal (a '+', a
                     ///< leading zero, "-0"), whose text is left out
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
  /// when the buffer runs out, and a number may cross any number of refills.
  ///
  /// Each number in plain decimal also has its text copied at `eco.fim`,
  /// followed by `eco.separador`; any other number clears `eco.completo`
  /// instead, so the copy is the numbers' whole text only while that holds.
  /// Room for 12 bytes a number and 16 more, which may be written over, is
  /// needed.
  Resultado LeInteiros(std::int32_t* destino, std::size_t quantos, Eco& eco);

  /// Reads one number into `valor`, as LeInteiros does, without its text.
  Resultado LeInteiro(std::int32_t& valor) {
    std::array<char, 32> texto;  // the longest number, its separator, the spill
    Eco eco{texto.data(), ' ', true};
    return LeInteiros(&valor, 1, eco);
  }

  /// Moves the source back over what was buffered but not consumed, so that
  /// it stands right after the last character read. Does nothing on a source
  /// that cannot seek, such as a pipe.
  void DevolveNaoLido();

 private:
  // Replaces the buffer's contents with the next chunk of the source. False
  // when nothing more came: at the end, or on a read error (erro_).
  bool Recarrega();

  // Up to `tamanho` bytes of the source at `destino`: how many came; 0 at
  // the end or on an error, which then sets erro_.
  std::size_t LeDaOrigem(char* destino, std::size_t tamanho);

  // The byte at atual_, refilling first when the buffer is used up; -1 when
  // the source has nothing more.
  int Atual();

  // Skips whitespace, refilling as needed: Numero when a byte that is not
  // whitespace is at atual_, otherwise Fim or Erro.
  Resultado PulaEspacosDevagar();

  // Skips whitespace and reads the number at atual_ one byte at a time,
  // refilling as needed, copying its text into `eco`: for the rare number,
  // or run of whitespace, that runs into the end of the buffer.
  Resultado LeNumeroDevagar(std::int32_t& valor, Eco& eco);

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
  std::array<char, Folga> vazio_;  // the buffer when the caller's has no room
};

}  // namespace grafo

#endif  // GRAFO_LEITOR_H
