// The portable form of Fluxo.h: every stream through fwrite and fflush,
// reading none of the C library's FILE internals. The standard calls take
// the stream's lock again, which flockfile allows: it is recursive.
#include <cstdio>

#include "Fluxo.h"
#include "PelaBiblioteca.h"

namespace grafo::interno::fluxo {

namespace {

// The standard calls, as PelaBiblioteca takes them.
std::size_t Grava(const void* dados, std::size_t tamanho, std::size_t n, std::FILE* saida) {
  return std::fwrite(dados, tamanho, n, saida);
}
int Esvazia(std::FILE* saida) { return std::fflush(saida); }

// Without FILE internals a stream's indicator cannot be set without a
// write; stdio sets it itself on every write that fails.
void MarcaFalha(std::FILE* /*saida*/) {}

}  // namespace

int DescritorDireto(std::FILE* /*saida*/) { return -1; }

bool EscreveParte(std::FILE* saida, int /*descritor*/, bool /*primeira*/, const char* dados,
                  std::size_t tamanho) {
  if (std::ferror(saida) != 0) return false;
  return PelaBiblioteca<Grava, Esvazia, MarcaFalha>(saida, dados, tamanho);
}

}  // namespace grafo::interno::fluxo
