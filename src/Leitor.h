#ifndef GRAFO_LEITOR_H
#define GRAFO_LEITOR_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

/// Reads whitespace-separated decimal integers from a C stream, through a
/// buffer that the caller provides and that is refilled in chunks.
///
/// A number is read the way `>>` reads an int32_t in the classic locale: the
/// whitespace " \t\n\v\f\r" is skipped, then one optional sign and decimal
/// digits; the first byte that is not a digit ends the number and is left
/// for the next read, so "1-1" is 1 then -1. No locale, no exceptions and
/// no allocation are involved. A read error of the stream is never taken for
/// its end.
class Leitor {
 public:
  /// The size of buffer that the program uses.
  static constexpr std::size_t Capacidade = std::size_t{64} * 1024;
  /// Bytes at the end of every buffer that are never filled from the stream:
  /// room for an end mark and for reading sixteen bytes at a time.
  static constexpr std::size_t Folga = 16;

  /// What a read found.
  enum class Resultado {
    Numero,    ///< the numbers asked for, all stored
    Fim,       ///< only whitespace was left
    Invalido,  ///< no digits here (a letter, a comma, a lone sign), or a
               ///< number outside 32 bits
    Erro,      ///< the stream failed to read, now or before this reader began
  };

  /// Reads `origem` through `buffer`, which holds `tamanho` bytes and must
  /// outlive the reader. Each refill reads tamanho - Folga bytes; tests use
  /// tiny buffers so that numbers straddle refills. A buffer of Folga bytes
  /// or fewer, or a stream whose error flag is already set, gives Erro on
  /// the first read.
  Leitor(std::FILE* origem, char* buffer, std::size_t tamanho);

  /// Reads `quantos` numbers into `destino`, in order. Returns Numero when
  /// all were read; otherwise what stopped the read, with the numbers before
  /// it stored and the rest of `destino` untouched. The stream is read only
  /// when the buffer runs out, and a number may cross any number of refills.
  ///
  /// Each number read is also written at `eco` in plain decimal and followed
  /// by a comma, as the adjacency printout has it, and `eco` is moved past
  /// it: the loader gets the printout of a row for little more than the
  /// reading. A number already in plain form is copied, not formatted; up to
  /// sixteen bytes past the end may be written over.
  Resultado LeInteiros(std::int32_t* destino, std::size_t quantos, char*& eco);

  /// Reads one number into `valor`, as LeInteiros does, without its text.
  Resultado LeInteiro(std::int32_t& valor) {
    std::array<char, 32> texto;  // the longest number, its comma, and the spill
    char* eco = texto.data();
    return LeInteiros(&valor, 1, eco);
  }

  /// Seeks the stream back over what was buffered but not consumed, so that
  /// it stands right after the last character read. Does nothing on a stream
  /// that cannot seek, such as a pipe.
  void DevolveNaoLido();

 private:
  // Replaces the buffer's contents with the next chunk of the stream. False
  // when nothing more came: at the end, or on a read error (erro_).
  bool Recarrega();

  // The byte at atual_, refilling first when the buffer is used up; -1 when
  // the stream has nothing more.
  int Atual();

  // Skips whitespace and reads the number at atual_ one byte at a time,
  // refilling as needed: for the rare number, or run of whitespace, that
  // runs into the end of the buffer.
  Resultado LeNumeroDevagar(std::int32_t& valor);

  std::FILE* origem_;
  char* buffer_;
  std::size_t tamanho_;
  const char* atual_;  // next unconsumed byte
  const char* fim_;    // one past the last buffered byte, which holds a 0
  bool erro_;          // the stream reported an error
};

#endif  // GRAFO_LEITOR_H
