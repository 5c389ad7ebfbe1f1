// The program: loads the graph in GrafoADJ.txt, in the directory it runs
// in, and prints its adjacency matrix, then its incidence matrix. Arguments
// are ignored.
#include <cerrno>
#include <cstdio>
#include <string>

#include "Escrita.h"
#include <grafo/Grafo.h>

// The program's one graph. Being a global, it starts zero-filled: empty.
Grafo G1;

namespace {

// Keeps in `motivo` why standard output first failed, once it has: the
// printers leave stdout's error indicator set and errno saying why.
void Confere(int& motivo) {
  if (motivo == 0 && std::ferror(stdout) != 0) motivo = errno;
}

}  // namespace

int main() {
  const std::string nome = "GrafoADJ.txt";
  int motivo = 0;
  G1.LeMatrizADJ(nome);  // ends the process itself if the file is bad
  G1.ImprimeMatrizAdjacencias();
  Confere(motivo);
  G1.SalvaMatrizINC(nome);
  Confere(motivo);
  G1.LeMatrizINC(nome);
  G1.SalvaMatrizADJ(nome);
  // Status 1, and one line on stderr, when any of the output was lost.
  return grafo::EncerraSaida(stdout, motivo, stderr);
}
