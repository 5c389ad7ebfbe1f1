#ifndef GRAFO_PELABIBLIOTECA_H
#define GRAFO_PELABIBLIOTECA_H

// A part written through stdio, as both forms of Fluxo.h write it when not
// straight to the descriptor: fwrite, then fflush.
#include <cerrno>
#include <cstddef>
#include <cstdio>

namespace grafo::interno::fluxo {

/// Writes the `tamanho` bytes at `dados` on `saida` with `grava` (fwrite's
/// signature) and flushes it with `esvazia` (fflush's): true when both
/// succeed. Otherwise false, errno saying why (EIO when stdio gave no
/// reason), and `marca` sets the indicator, in case stdio took a short
/// write for a success. The stream's lock is held, or taken by the calls.
template <std::size_t (*grava)(const void*, std::size_t, std::size_t, std::FILE*),
          int (*esvazia)(std::FILE*), void (*marca)(std::FILE*)>
bool PelaBiblioteca(std::FILE* saida, const char* dados, std::size_t tamanho) {
  errno = 0;
  if (grava(dados, 1, tamanho, saida) == tamanho && esvazia(saida) == 0) return true;
  if (errno == 0) errno = EIO;
  marca(saida);
  return false;
}

}  // namespace grafo::interno::fluxo

#endif  // GRAFO_PELABIBLIOTECA_H
