#ifndef GRAFO_FLUXO_H
#define GRAFO_FLUXO_H

// How the writer (Escrita.h) puts a printout's parts on a stream: the one
// signature of its two forms, of which the build compiles one.
// FluxoGlibc.cpp, on glibc, writes a stream whose position is its
// descriptor's straight to the descriptor, as stdio itself would; and
// FluxoPortatil.cpp, with GRAFO_PORTABLE_STDIO or on another C library,
// writes every stream through fwrite and fflush. Each is called with the
// stream's lock held.
#include <cstddef>
#include <cstdio>

namespace grafo::interno::fluxo {

/// The descriptor that a printout on `saida` may write its parts straight
/// to, or -1 when they go through stdio; always -1 in the portable form.
/// Decided once a printout, as the lock keeps the stream as it is. O(1).
int DescritorDireto(std::FILE* saida);

/// Writes one part of a printout, the `tamanho` bytes at `dados`, flushed,
/// to `descritor` as DescritorDireto gave it (-1: through fwrite and
/// fflush). Before the `primeira` part on the direct path, what the caller
/// left in the stream's buffer goes out. Writes nothing and returns false
/// when the stream's error indicator is set, errno as it was; returns false
/// when a write fails, with the indicator set and errno saying why (EIO
/// where nothing says); true when every byte was written.
bool EscreveParte(std::FILE* saida, int descritor, bool primeira, const char* dados,
                  std::size_t tamanho);

}  // namespace grafo::interno::fluxo

#endif  // GRAFO_FLUXO_H
