#ifndef GRAFO_ESCRITA_H
#define GRAFO_ESCRITA_H

// The library's checked output. It keeps no state of its own: whether a
// stream has failed is the stream's own error indicator, as in stdio, and
// why is errno, as the failed write left it.
#include <cstddef>
#include <cstdio>

#include "Cancelamento.h"

namespace grafo {

/// Writes the `tamanho` bytes at `dados` on `saida`, and flushes them, as one
/// unit that no other thread's output to that stream can split (it holds the
/// stream's lock). A stream with a descriptor is written with write(2),
/// after what stdio held of the caller's output, written the same way, so
/// the order of output is kept; one without, such as a memory stream, or
/// one with buffered input, through stdio.
///
/// Returns true when every byte was written; errno is then as it was.
/// Interrupted writes (EINTR) are made again, and a non-blocking descriptor
/// that is full is waited on: neither is a failure. Writes nothing, and
/// returns false, when the stream's error indicator is already set. When a
/// write fails, returns false at once: nothing is written again, the
/// indicator is set and errno says why (EIO when stdio gave no reason);
/// clearerr lets the stream be written again.
bool Escreve(std::FILE* saida, const char* dados, std::size_t tamanho);

/// A printout of several parts: holds the stream's lock while it lasts, so
/// that no other thread's output comes between the parts, and the lock is
/// taken once, not once a part. Each part is written as Escreve writes it:
/// one flushed unit, one write(2) where the stream has a descriptor. Once a
/// part has failed, the rest are not written. At its end, errno is as it
/// was at its start when every part was written, and otherwise says why the
/// failed one failed.
class Impressao {
 public:
  /// Runs `trabalho(impressao)`, a function of an Impressao& that returns
  /// bool, on a printout of `saida`, and returns what it returns. Were the
  /// thread cancelled inside, at a write, the lock is released all the same.
  template <typename Trabalho>
  static bool Com(std::FILE* saida, Trabalho&& trabalho) {
    Impressao impressao(saida);
    return SeCancelado(&Impressao::Cancelada, &impressao,
                       [&trabalho, &impressao] { return trabalho(impressao); });
  }

  ~Impressao();
  Impressao(const Impressao&) = delete;
  Impressao(Impressao&&) = delete;
  Impressao& operator=(const Impressao&) = delete;
  Impressao& operator=(Impressao&&) = delete;

  /// Writes one part; false when it, or an earlier one, was lost.
  bool Escreve(const char* dados, std::size_t tamanho);

 private:
  explicit Impressao(std::FILE* saida);

  // One part, the lock held.
  bool EscreveParte(const char* dados, std::size_t tamanho);

  // A printout whose thread was cancelled inside it: releases the lock, as
  // the destructor would, which then does not again.
  static void Cancelada(void* impressao);

  std::FILE* saida_;
  int errnoAntes_;
  int descritor_;              // where the parts go; -1: through stdio
  bool descarregado_ = false;  // what stdio held of the caller's is written
  bool falhou_ = false;
  bool solta_ = false;  // the lock was released on a cancellation
};

/// Ends the program's output: flushes and closes `saida` and checks that
/// everything reached it. `motivo` is the errno of an earlier write that
/// lost output, or 0 when none did. When something was lost, writes one line
/// on `relatorio`, "Problemas na escrita: " and the reason (or
/// "Problemas na escrita!" when no reason is known), and returns
/// EXIT_FAILURE; otherwise EXIT_SUCCESS. Closing a stream whose descriptor
/// was never open is no loss when nothing was left to write.
int EncerraSaida(std::FILE* saida, int motivo, std::FILE* relatorio);

}  // namespace grafo

#endif  // GRAFO_ESCRITA_H
