// The glibc form of Fluxo.h: a stream whose position is its descriptor's
// is written with write(2), which is made again when interrupted or not yet
// possible; any other through fwrite and fflush. What this does to the
// stream's FILE is in FluxoGlibc.h.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Espera.h"
#include "Fluxo.h"
#include "FluxoGlibc.h"
#include "PelaBiblioteca.h"

namespace grafo::interno::fluxo {

namespace {

// The rest of a write of the `tamanho` bytes at `dados` whose first call
// gave `n` (and `erro`, errno, when it failed), making short, interrupted
// and not-yet-possible writes again: how many went out. Fewer than
// `tamanho` only on a real failure. Out of line: the usual write takes
// every byte at once.
__attribute__((noinline)) std::size_t ContinuaEscrita(int descritor, const char* dados,
                                                      std::size_t tamanho, ssize_t n, int erro) {
  std::size_t escritos = 0;
  for (;;) {
    if (n > 0) {
      escritos += static_cast<std::size_t>(n);
    } else if (n == 0) {
      errno = EIO;  // a write that takes nothing and says nothing
      break;
    } else if (!TentaDeNovo(erro, descritor, POLLOUT)) {
      break;
    }
    if (escritos == tamanho) break;
    n = write(descritor, dados + escritos, tamanho - escritos);
    erro = n < 0 ? errno : 0;
  }
  return escritos;
}

// Writes as much of the `tamanho` bytes at `dados` as `descritor` takes,
// as ContinuaEscrita says, and returns how many went out: one write(2)
// where it takes them all.
std::size_t EscreveNoDescritor(int descritor, const char* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  const ssize_t n = write(descritor, dados, tamanho);
  if (n >= 0 && static_cast<std::size_t>(n) == tamanho) return tamanho;
  return ContinuaEscrita(descritor, dados, tamanho, n, n < 0 ? errno : 0);
}

// Writes `tamanho` bytes at `dados` straight to `descritor`, the stream's
// own, and accounts for them in the stream as stdio would; false, with the
// indicator set, when not all went out.
bool EscreveDireto(std::FILE* saida, int descritor, const char* dados, std::size_t tamanho) {
  const std::size_t escritos = EscreveNoDescritor(descritor, dados, tamanho);
  glibc::AcertaPosicao(saida, escritos, escritos == tamanho);
  if (escritos == tamanho) return true;
  glibc::MarcaFalha(saida);
  return false;
}

// Writes what stdio holds of the caller's own output on the stream, ahead
// of what comes next, through the same retrying path; then stdio holds
// nothing, written or lost. False, with the indicator set, when it could
// not be written.
bool DescarregaPendente(std::FILE* saida, int descritor) {
  const glibc::Pendente pendente = glibc::Pendentes(saida);
  if (pendente.tamanho == 0) return true;
  const bool escrito = EscreveDireto(saida, descritor, pendente.dados, pendente.tamanho);
  glibc::EsvaziaBuffer(saida);
  return escrito;
}

// stdio's calls for a stream whose lock is held.
std::size_t Grava(const void* dados, std::size_t tamanho, std::size_t n, std::FILE* saida) {
  return fwrite_unlocked(dados, tamanho, n, saida);
}
int Esvazia(std::FILE* saida) { return fflush_unlocked(saida); }

}  // namespace

int DescritorDireto(std::FILE* saida) { return glibc::DescritorDireto(saida); }

namespace {

// A part that is not the usual one: through stdio, or the first of the
// direct path, after what the caller left in the stream's buffer, which
// goes first; under the lock nothing joins it until the printout ends.
// Out of line, so that the usual part saves no registers for it.
__attribute__((noinline)) bool ParteIncomum(std::FILE* saida, int descritor, const char* dados,
                                            std::size_t tamanho) {
  if (descritor < 0) {
    return PelaBiblioteca<Grava, Esvazia, glibc::MarcaFalha>(saida, dados, tamanho);
  }
  return DescarregaPendente(saida, descritor) && EscreveDireto(saida, descritor, dados, tamanho);
}

}  // namespace

bool EscreveParte(std::FILE* saida, int descritor, bool primeira, const char* dados,
                  std::size_t tamanho) {
  if (ferror_unlocked(saida) != 0) return false;
  if (descritor < 0 || primeira) return ParteIncomum(saida, descritor, dados, tamanho);
  return EscreveDireto(saida, descritor, dados, tamanho);
}

}  // namespace grafo::interno::fluxo
