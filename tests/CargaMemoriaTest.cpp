// A load that finds no memory for its entries fails with its own result and
// leaves the graph as it was; one that needs none does not allocate.
#include <grafo/Grafo.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "FalhaMalloc.h"
#include "ReferenciaCarga.h"

namespace {

TEST(CarregaMatrizADJ, WithoutMemoryTheGraphIsUnchanged) {
  struct Caso {
    const char* entrada;
    grafo::ResultadoCarga resultado;
  };
  const Caso casos[] = {
      {"2 1 2 3 4", grafo::ResultadoCarga::SemMemoria},
      {"0", grafo::ResultadoCarga::Carregado},  // no entries, no block
      {"", grafo::ResultadoCarga::Carregado},
      {"x", grafo::ResultadoCarga::ContagemInvalida},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    auto g = referencia::GrafoPreenchido();
    const auto antes = referencia::GrafoPreenchido();
    std::string texto = caso.entrada;
    std::FILE* arquivo = FluxoDeTexto(texto);
    char buffer[grafo::Leitor::Capacidade];
    grafo::Leitor leitor(arquivo, buffer, sizeof buffer);
    errno = 0;
    ArmaFalhaDeAlocacao(1, true);
    const grafo::ResultadoCarga resultado = g->CarregaMatrizADJ(leitor);
    const int erro = errno;
    DesarmaFalhaDeAlocacao();
    std::fclose(arquivo);
    EXPECT_EQ(resultado, caso.resultado);
    if (resultado == grafo::ResultadoCarga::SemMemoria) {
      EXPECT_EQ(erro, ENOMEM);
      EXPECT_EQ(referencia::Diferenca(*g, *antes), "");
    } else if (resultado == grafo::ResultadoCarga::Carregado) {
      EXPECT_EQ(g->nVertices, 0);
    }
  }
}

}  // namespace
