#ifndef GRAFO_ESCRITA_H
#define GRAFO_ESCRITA_H

// The library's checked output. It keeps no state of its own: whether a
// stream has failed is the stream's own error indicator, as in stdio, and
// why is errno, as the failed write left it. A printout leaves a stream as
// fputs and fflush of the same bytes would: the same bytes in the same
// place of the file, the same position for ftell and relative seeks after
// it, whatever the caller did to the stream before.
//
// Two forms of writing a part (Fluxo.h), one chosen when the library is
// built. On glibc (FluxoGlibc.cpp), a stream whose position is its
// descriptor's (a fresh write-only stream, such as a program's stdout) is
// written straight to the descriptor with write(2), and an interrupted
// write (EINTR) or a full non-blocking descriptor (EAGAIN) is made again,
// losing and repeating nothing; every other stream goes through fwrite and
// fflush, where stdio reports those two as failures and the bytes it held
// are then lost. The portable form (FluxoPortatil.cpp: GRAFO_PORTABLE_STDIO,
// and wherever glibc is not the C library) reads no FILE internals: every
// stream goes through fwrite and fflush, so EINTR and EAGAIN are failures
// on every stream, after which how much was written is unknown. Both forms
// leave a wide-oriented stream as fputs leaves it: nothing written, neither
// indicator set.
#include <cstddef>
#include <cstdio>

#include "Cancelamento.h"
#include "Fluxo.h"
#include <grafo/Saida.h>

namespace grafo::interno {

/// Writes the `tamanho` bytes at `dados` on `saida`, and flushes them, as one
/// unit that no other thread's output to that stream can split (it holds the
/// stream's lock). What the caller left in the stream's buffer goes first,
/// as fflush would send it.
///
/// Returns true when every byte was written; errno is then as it was.
/// Returns false, writing nothing, when the stream's error indicator is
/// already set (errno then as it was: the stream does not keep why), or
/// when the stream is wide-oriented (errno EINVAL, and neither indicator
/// set, as fputs leaves such a stream); an undecided stream becomes
/// byte-oriented, as fputs makes it. When a write fails, returns false at
/// once: nothing is written again, the indicator is set and errno says why
/// (EIO when stdio gave no reason); clearerr lets the stream be written
/// again.
bool Escreve(std::FILE* saida, const char* dados, std::size_t tamanho);

/// A printout of several parts: holds the stream's lock while it lasts, so
/// that no other thread's output comes between the parts, and the lock is
/// taken once, not once a part. Each part is written as Escreve writes it:
/// one flushed unit, which on the direct path is one write(2), made again
/// only for what a short or interrupted write left; before the first part,
/// what the caller left in the stream's buffer is written on its own. Once
/// a part has failed, the rest are not written. At its end, errno is as it
/// was at its start when every part was written, and otherwise says why the
/// failed one failed.
class Impressao {
 public:
  /// Runs `trabalho(impressao)`, a function of an Impressao& that returns
  /// bool, on a printout of `saida`, and returns what it returns. Were the
  /// thread cancelled inside, at a write, the lock is released all the same.
  template <typename Trabalho>
  static bool Imprime(std::FILE* saida, Trabalho&& trabalho) {
    Impressao impressao(saida);
    // A wide stream gets nothing, whether or not there is anything to write.
    if (impressao.larga_) return impressao.Recusada();
    return SeCancelado(impressao, [&trabalho, &impressao] { return trabalho(impressao); });
  }

  ~Impressao();
  Impressao(const Impressao&) = delete;
  Impressao(Impressao&&) = delete;
  Impressao& operator=(const Impressao&) = delete;
  Impressao& operator=(Impressao&&) = delete;

  /// Writes one part; false when it, or an earlier one, was lost. Inline,
  /// so that a printout's usual part costs one test and one call.
  bool Escreve(const char* dados, std::size_t tamanho) {
    if (falhou_ || !fluxo::EscreveParte(saida_, descritor_, primeira_, dados, tamanho)) {
      return Perdida();
    }
    primeira_ = false;
    return true;
  }

 private:
  explicit Impressao(std::FILE* saida);

  // Takes the stream's lock, first of all that a printout does.
  static std::FILE* Tranca(std::FILE* saida);

  // A lost part: the printout has failed, and writes nothing more.
  bool Perdida();

  // A printout on a wide stream: writes nothing and sets no indicator, as
  // fputs does, and fails with EINVAL.
  bool Recusada();

  // Releases the stream's lock, once: from the destructor, or when the
  // printout's thread is cancelled inside it (SeCancelado).
  void Solta();
  template <typename Dono>
  friend void SoltaNoCancelamento(void* dono);

  std::FILE* saida_;
  int errnoAntes_;
  bool larga_;            // a wide-oriented stream: nothing is written
  bool primeira_ = true;  // no part written yet
  bool falhou_ = false;
  bool solta_ = false;  // the lock was released
  int descritor_;       // where the parts go (fluxo::DescritorDireto); -1: through stdio
};

}  // namespace grafo::interno

#endif  // GRAFO_ESCRITA_H
