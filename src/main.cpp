// The program: loads the graph in GrafoADJ.txt, in the directory it runs
// in, and prints its adjacency matrix, then its incidence matrix. Arguments
// are ignored.
#include <string>

#include "Escrita.h"
#include <grafo/Grafo.h>

// The program's one graph. Being a global, it starts zero-filled: empty.
Grafo G1;

int main() {
  const std::string nome = "GrafoADJ.txt";
  G1.LeMatrizADJ(nome);  // ends the process itself if the file is bad
  G1.ImprimeMatrizAdjacencias();
  G1.SalvaMatrizINC(nome);
  G1.LeMatrizINC(nome);
  G1.SalvaMatrizADJ(nome);
  return grafo::EncerraSaida();  // 1 when any of the output was lost
}
