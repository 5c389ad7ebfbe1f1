#ifndef GRAFO_TESTS_REFERENCIACARGA_H
#define GRAFO_TESTS_REFERENCIACARGA_H

// The adjacency loader against a plain reference reading built on
// `std::istringstream >> std::int32_t` and the count rules, through the
// public Leitor and, in a test that links the library's static copy
// (GRAFO_TESTE_INTERNO), through the library's own reading with each
// implementation's scanner in turn. Shared by the unit tests, the corpus
// replay and the fuzz target, so that all three check the same thing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Entradas.h"
#include "Memoria.h"
#if GRAFO_TESTE_INTERNO
#include "Carga.h"
#include "Implementacoes.h"
#include "Leitura.h"
#endif
#include <grafo/Grafo.h>
#include <grafo/Leitor.h>

namespace referencia {

using grafo::Leitor;
using grafo::ResultadoCarga;

// What the reference makes of an input.
struct Carga {
  ResultadoCarga resultado = ResultadoCarga::Carregado;
  std::int32_t n = 0;
  std::vector<std::int32_t> entradas;  // row by row
  bool leuContagem = false;            // false for empty or whitespace-only input
  long fim = 0;                        // where reading stopped, when loaded
};

inline Carga Le(const std::string& texto) {
  Carga ref;
  if (texto.find_first_not_of(" \t\n\v\f\r") == std::string::npos) return ref;  // no count

  ref.leuContagem = true;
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
  ref.fim =
      static_cast<long>(entrada.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
  return ref;
}

// The adjacency printout of the first `n` x `n` values of `entradas`.
inline std::string ImpressaoEsperada(const std::vector<std::int32_t>& entradas, std::int32_t n) {
  std::string saida;
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = 0; j < n; ++j)
      saida += std::to_string(entradas[static_cast<std::size_t>(i * n + j)]) + ",";
    saida += "\n";
  }
  return saida;
}

// Everything `g` prints for its adjacency matrix, caught in a memory stream.
inline std::string ImpressaoDe(const Grafo& g) {
  const auto [saida, escrita] =
      CapturaEmMemoria([&g](std::FILE* memoria) { return g.ImprimeMatrizAdjacencias(memoria); });
  if (!escrita) std::abort();
  return saida;
}

// What differs between two graphs, "" when their counts and matrices agree.
inline std::string Diferenca(const Grafo& g, const Grafo& esperado) {
  if (g.nVertices != esperado.nVertices) {
    return "count " + std::to_string(g.nVertices) + ", expected " +
           std::to_string(esperado.nVertices);
  }
  if (g.nArestas != esperado.nArestas) return "the edge count changed";
  for (std::size_t i = 0; i < g.matrizAdj.size(); ++i) {
    for (std::size_t j = 0; j < g.matrizAdj[i].size(); ++j) {
      if (g.matrizAdj[i][j] != esperado.matrizAdj[i][j]) {
        return "entry [" + std::to_string(i) + "][" + std::to_string(j) + "] is " +
               std::to_string(g.matrizAdj[i][j]) + ", expected " +
               std::to_string(esperado.matrizAdj[i][j]);
      }
    }
  }
  if (g.matrizInc != esperado.matrizInc) return "the incidence matrix changed";
  return "";
}

constexpr std::int32_t kPreenchimento = 0x5A5A5A5A;

// A graph holding something in every field, so that a write outside what a
// load may touch shows.
inline std::unique_ptr<Grafo> GrafoPreenchido() {
  auto g = std::make_unique<Grafo>();
  for (auto& linha : g->matrizAdj) linha.fill(kPreenchimento);
  for (auto& linha : g->matrizInc) linha.fill(kPreenchimento);
  g->nVertices = 7;
  g->nArestas = kPreenchimento;
  return g;
}

#if GRAFO_TESTE_INTERNO
using grafo::interno::numeros::Implementacao;
#else
// A shared library keeps its implementations to itself: there is only the
// public Leitor, which reads with the default one.
struct Implementacao;
#endif

// A reader under test: the public Leitor, which scans with the default
// implementation, when `implementacao` is null; otherwise the library's
// reading (Leitura.h) with that implementation's scanner. The stream
// `arquivo`, or the descriptor `descritor` when it is null; the buffer as
// Leitor takes it.
class LeitorEmTeste {
 public:
  LeitorEmTeste(const Implementacao* implementacao, int descritor, std::FILE* arquivo, char* buffer,
                std::size_t tamanho) {
#if GRAFO_TESTE_INTERNO
    if (implementacao != nullptr) {
      leitura_.emplace(implementacao->varre, arquivo != nullptr ? -1 : descritor, arquivo, buffer,
                       tamanho);
      return;
    }
#else
    static_cast<void>(implementacao);
#endif
    if (arquivo != nullptr) {
      leitor_.emplace(arquivo, buffer, tamanho);
    } else {
      leitor_.emplace(descritor, buffer, tamanho);
    }
  }

  Leitor::Resultado LeInteiros(std::int32_t* destino, std::size_t quantos) {
#if GRAFO_TESTE_INTERNO
    if (leitura_) {
      std::size_t guardados = 0;
      return LeInteiros(destino, quantos, guardados);
    }
#endif
    return leitor_->LeInteiros(destino, quantos);
  }
  Leitor::Resultado LeInteiros(std::int32_t* destino, std::size_t quantos, std::size_t& guardados) {
#if GRAFO_TESTE_INTERNO
    // The reading's results are the reader's, value for value (Leitor.cpp).
    if (leitura_) {
      return static_cast<Leitor::Resultado>(leitura_->LeInteiros(destino, quantos, guardados));
    }
#endif
    return leitor_->LeInteiros(destino, quantos, guardados);
  }
  Leitor::Resultado LeInteiro(std::int32_t& valor) { return LeInteiros(&valor, 1); }
  void DevolveNaoLido() {
#if GRAFO_TESTE_INTERNO
    if (leitura_) return leitura_->DevolveNaoLido();
#endif
    leitor_->DevolveNaoLido();
  }

  // Loads `g` as Grafo::CarregaMatrizADJ(Leitor&) does: with that very
  // function for the public Leitor.
  ResultadoCarga Carrega(Grafo& g) {
#if GRAFO_TESTE_INTERNO
    if (leitura_) return grafo::interno::CarregaDoLeitor(g, *leitura_);
#endif
    return g.CarregaMatrizADJ(*leitor_);
  }

 private:
  std::optional<Leitor> leitor_;
#if GRAFO_TESTE_INTERNO
  std::optional<grafo::interno::Leitura> leitura_;
#endif
};

// One way to read: a name for the messages, and the implementation whose
// scanner reads (null: the public Leitor).
struct ComoLer {
  const char* nome;
  const Implementacao* implementacao;
};

// Every way to read: the public Leitor, then the scanner of every
// implementation from the library's one table that this processor runs,
// where the test reaches it.
inline std::vector<ComoLer> Leitores() {
  std::vector<ComoLer> leitores{{"Leitor", nullptr}};
#if GRAFO_TESTE_INTERNO
  for (const Implementacao& implementacao : grafo::interno::numeros::kImplementacoes) {
    if (grafo::interno::numeros::Executavel(implementacao)) {
      leitores.push_back({implementacao.nome, &implementacao});
    }
  }
#endif
  return leitores;
}

// What a load came to, and where its source stood afterwards.
struct Carregamento {
  ResultadoCarga resultado;
  long fim;
};

// Loads `texto` into `g` through a reader whose buffer holds exactly
// `tamanhoDoBuffer` bytes, so that any access past it shows under
// AddressSanitizer, reading with `implementacao` (null: the public
// Leitor). Safe to call from several threads on different graphs.
inline Carregamento Carrega(Grafo& g, std::string texto,
                            std::size_t tamanhoDoBuffer = Leitor::Capacidade,
                            const Implementacao* implementacao = nullptr) {
  std::FILE* arquivo = FluxoDeTexto(texto);
  std::vector<char> buffer(tamanhoDoBuffer);
  LeitorEmTeste leitor(implementacao, -1, arquivo, buffer.data(), buffer.size());
  const ResultadoCarga resultado = leitor.Carrega(g);
  const long fim = std::ftell(arquivo);
  std::fclose(arquivo);
  return {resultado, fim};
}

// Loads `texto` through a reader with a buffer of `tamanhoDoBuffer` bytes,
// reading with `implementacao` (null: the public Leitor), into a filled
// graph, and compares everything with the reference: the result, a failed
// load leaving the graph as it was, the count and every entry, the rest of
// the graph untouched, where reading stopped, and the adjacency printout.
// Returns what differed, or "" when all agree.
inline std::string ConfereCom(const Implementacao* implementacao, const std::string& texto,
                              std::size_t tamanhoDoBuffer) {
  const Carga ref = Le(texto);
  // Static, as the fuzzer calls this millions of times: two copies of 80 KB
  // a call, and no allocation. So one thread at a time.
  static const std::unique_ptr<Grafo> modelo = GrafoPreenchido();
  static Grafo g;
  static Grafo esperado;
  g = *modelo;
  esperado = *modelo;
  const auto [resultado, fim] = Carrega(g, texto, tamanhoDoBuffer, implementacao);

  if (resultado != ref.resultado) {
    return "result " + std::to_string(static_cast<int>(resultado)) + ", expected " +
           std::to_string(static_cast<int>(ref.resultado));
  }
  // A failed load leaves the graph as it was; a load writes the count and
  // the top-left block, and nothing else.
  if (resultado == ResultadoCarga::Carregado) {
    esperado.nVertices = ref.n;
    const auto n = static_cast<std::size_t>(ref.n);
    for (std::size_t k = 0; k < ref.entradas.size(); ++k)
      esperado.matrizAdj[k / n][k % n] = ref.entradas[k];
  }
  if (std::string diferenca = Diferenca(g, esperado); !diferenca.empty()) return diferenca;
  if (resultado != ResultadoCarga::Carregado) return "";
  if (ref.leuContagem && fim != ref.fim) {
    return "stopped at " + std::to_string(fim) + ", expected " + std::to_string(ref.fim);
  }
  const std::string impressao = ImpressaoDe(g);
  if (impressao != ImpressaoEsperada(ref.entradas, ref.n)) return "printed \"" + impressao + "\"";
  return "";
}

// The same every way to read: what the first that disagrees differed in,
// named, or "" when all agree with the reference, and so with each other.
inline std::string Confere(const std::string& texto, std::size_t tamanhoDoBuffer) {
  static const std::vector<ComoLer> leitores = Leitores();
  for (const auto& [nome, implementacao] : leitores) {
    const std::string diferenca = ConfereCom(implementacao, texto, tamanhoDoBuffer);
    if (!diferenca.empty()) return std::string(nome) + ": " + diferenca;
  }
  return "";
}

// The buffer sizes every input is loaded with: one and three bytes a refill,
// so that every number straddles refills, and the program's own.
constexpr std::size_t kTamanhosDeBuffer[] = {Leitor::Folga + 1, Leitor::Folga + 3,
                                             Leitor::Capacidade};

}  // namespace referencia

#endif  // GRAFO_TESTS_REFERENCIACARGA_H
