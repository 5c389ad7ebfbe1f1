// A program of another project's that uses grafo's library: it loads a
// small graph from memory through the loader, prints its adjacency matrix,
// and lists each vertex's degree with the library's ListaSE.
#include <grafo/Grafo.h>
#include <grafo/ListaSE.h>
#include <grafo/Versao.h>

#include <array>
#include <cstdio>
#include <string>

static_assert(GRAFO_VERSION_MAJOR >= 2, "the printers that take a stream came in grafo 2");

int main() {
  std::string texto = "3\n0 1 1\n1 0 0\n1 0 0\n";
  std::FILE* arquivo = fmemopen(texto.data(), texto.size(), "r");
  if (arquivo == nullptr) return 1;
  std::array<char, grafo::Leitor::Capacidade> buffer{};
  grafo::Leitor leitor(arquivo, buffer.data(), buffer.size());
  Grafo g{};  // a plain record of 80 KB: an empty graph
  const grafo::ResultadoCarga resultado = g.CarregaMatrizADJ(leitor);
  std::fclose(arquivo);
  if (resultado != grafo::ResultadoCarga::Carregado) return 1;
  if (!g.ImprimeMatrizAdjacencias(stdout)) return 1;

  ListaSE graus{};
  graus.CriaLista();
  for (std::size_t i = 0; i < static_cast<std::size_t>(g.getNVertices()); ++i) {
    std::int32_t grau = 0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(g.getNVertices()); ++j) {
      grau += g.matrizAdj[i][j];
    }
    if (graus.InsereNoFim(grau) == 0) return 1;
  }
  const bool impressa = graus.ImprimeLista(stdout);
  graus.LiberaLista();
  return impressa && std::fflush(stdout) == 0 ? 0 : 1;
}
