// Differential fuzzing of the adjacency-matrix loader: every input is also
// read by a plain reference built on `std::istringstream >> std::int32_t`
// and the count rules, and any disagreement traps. The graph starts filled
// with a pattern, so that a write outside what a load may touch shows too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Grafo.h"

namespace {

constexpr std::int32_t kPadrao = 0x5A5A5A5A;
constexpr std::int32_t kVerticesAntes = 7;

struct Referencia {
  ResultadoCarga resultado = ResultadoCarga::Carregado;
  std::int32_t n = 0;
  std::vector<std::int32_t> entradas;  // row by row
  std::streamoff fim = 0;              // where reading stopped, when loaded
};

Referencia LeReferencia(const std::string& texto) {
  Referencia ref;
  if (texto.find_first_not_of(" \t\n\v\f\r") == std::string::npos) return ref;  // no count

  std::istringstream entrada(texto);
  if (!(entrada >> ref.n) || ref.n < 0 || ref.n > Grafo::MaxVertices) {
    ref.resultado = ResultadoCarga::ContagemInvalida;
    return ref;
  }
  for (std::int32_t k = 0; k < ref.n * ref.n; ++k) {
    std::int32_t valor = 0;
    if (!(entrada >> valor)) {
      ref.resultado = ResultadoCarga::EntradaInvalida;
      return ref;
    }
    ref.entradas.push_back(valor);
  }
  ref.fim = entrada.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  return ref;
}

void Preenche(Grafo& g) {
  for (auto& linha : g.matrizAdj) linha.fill(kPadrao);
  for (auto& linha : g.matrizInc) linha.fill(kPadrao);
  g.nVertices = kVerticesAntes;
  g.nArestas = kPadrao;
}

void Confere(bool condicao) {
  if (!condicao) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  const Referencia ref = LeReferencia(texto);

  static Grafo g;      // 80 KB: kept off the stack, reset for every input
  static Grafo antes;
  Preenche(g);
  Preenche(antes);
  std::istringstream entrada(texto);
  const ResultadoCarga resultado = g.CarregaMatrizADJ(entrada);

  Confere(resultado == ref.resultado);
  if (resultado != ResultadoCarga::Carregado) {
    // A failed load leaves the graph exactly as it was.
    Confere(std::memcmp(&g, &antes, sizeof(Grafo)) == 0);
    return 0;
  }
  Confere(g.nVertices == ref.n);
  Confere(g.nArestas == kPadrao);
  for (std::size_t i = 0; i < Grafo::MaxVertices; ++i) {
    Confere(g.matrizInc[i] == antes.matrizInc[i]);
    for (std::size_t j = 0; j < Grafo::MaxVertices; ++j) {
      const auto n = static_cast<std::size_t>(ref.n);
      const std::int32_t esperado = i < n && j < n ? ref.entradas[i * n + j] : kPadrao;
      Confere(g.matrizAdj[i][j] == esperado);
    }
  }
  // Reading stops where the reference stopped: nothing past the last entry.
  if (ref.n > 0) {
    Confere(entrada.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in) == ref.fim);
  }
  return 0;
}
