// The program: loads the graph in GrafoADJ.txt, in the directory it runs
// in, and prints its adjacency matrix, then its incidence matrix. Arguments
// are ignored.
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include <grafo/Grafo.h>
#include <grafo/Saida.h>

// The program's one graph. Being a global, it starts zero-filled: empty.
Grafo G1;

namespace {

constexpr std::string_view kNome = "GrafoADJ.txt";

// Keeps in `motivo` why standard output first failed, once it has: the
// printers leave stdout's error indicator set and errno saying why.
void GuardaMotivo(int& motivo) {
  if (motivo == 0 && std::ferror(stdout) != 0) motivo = errno;
}

// A copy of the name for one file operation. The name is made once, from a
// literal, and never changed, so a copy is exactly as long; checked here,
// it lets the compiler see that no copy allocates, and leave out the
// string's code for long names, which would bring the C++ runtime's
// exceptions into the program. Were it ever not so, the program would stop
// here rather than go on with a wrong name.
std::string Copia(const std::string& nome) {
  if (nome.size() != kNome.size()) __builtin_trap();
  return nome;
}

}  // namespace

// Flattened, so that every copy is made here, where the name's length is
// known.
__attribute__((flatten)) int main() {
  const std::string nome{kNome};
  int motivo = 0;
  G1.LeMatrizADJ(Copia(nome));  // ends the process itself if the file is bad
  G1.ImprimeMatrizAdjacencias();
  GuardaMotivo(motivo);
  G1.SalvaMatrizINC(Copia(nome));
  GuardaMotivo(motivo);
  G1.LeMatrizINC(Copia(nome));
  G1.SalvaMatrizADJ(Copia(nome));
  // Status 1, and one line on stderr, when any of the output was lost.
  return grafo::EncerraSaida(stdout, motivo, stderr);
}
