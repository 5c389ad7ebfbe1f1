// Builds a short list with grafo's ListaSE, prints it and frees it.
#include "ListaSE.h"

int main() {
  ListaSE lista{};
  lista.CriaLista();
  lista.InsereNoFim(2);
  lista.InsereNoFim(3);
  lista.InsereNoInicio(1);
  lista.ImprimeLista();
  lista.LiberaLista();
  return 0;
}
