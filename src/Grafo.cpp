#include <grafo/Grafo.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Escrita.h"

namespace {

using grafo::Escreve;
using grafo::Leitor;
using grafo::MemoDeImpressao;
using grafo::ResultadoCarga;

// Prints `mensagem`, with no newline after it, then stops the program with
// the failure status.
[[noreturn]] void Falha(const char* mensagem) {
  Escreve(mensagem, std::strlen(mensagem));
  grafo::EncerraSaida();  // a lost message is reported on stderr; the status is 1 anyway
  std::exit(EXIT_FAILURE);
}

// A count read as a number of rows or columns of a matrix with `maximo`
// of them: negative counts are 0 and larger ones are `maximo`.
std::size_t Limita(std::int32_t contagem, std::size_t maximo) {
  return contagem <= 0 ? 0 : std::min(static_cast<std::size_t>(contagem), maximo);
}

// One printed row: 100 values of at most 11 characters ("-2147483648"),
// each with its separator, and the line break.
using Linha = std::array<char, Grafo::MaxVertices * 12 + 1>;

// Formats row `i` of `matriz`, its first `colunas` values each followed by
// `separador`, into `linha`, and returns it.
std::string_view FormataLinha(const Grafo::Matriz& matriz, std::size_t i, std::size_t colunas,
                              char separador, Linha& linha) {
  char* fim = linha.data();
  char* const limite = linha.data() + linha.size();
  for (std::size_t j = 0; j < colunas; ++j) {
    fim = std::to_chars(fim, limite, matriz[i][j]).ptr;
    *fim++ = separador;
  }
  *fim++ = '\n';
  return {linha.data(), static_cast<std::size_t>(fim - linha.data())};
}

// Writes `linhas` rows of the first `colunas` values of `matriz`, each value
// followed by `separador`, each row as one unit. A row that `memo` still
// holds the printout of is written from there; any other is formatted.
// Counts are clamped to the matrix, so no count stored in a graph can make
// this step outside it. Stops at the first failed write.
void ImprimeLinhas(const Grafo::Matriz& matriz, std::int32_t linhas, std::int32_t colunas,
                   char separador, const MemoDeImpressao* memo = nullptr) {
  Linha linha;
  const std::size_t nLinhas = Limita(linhas, matriz.size());
  const std::size_t nColunas = Limita(colunas, matriz[0].size());
  for (std::size_t i = 0; i < nLinhas; ++i) {
    std::string_view texto;
    if (memo != nullptr) texto = memo->Texto(i, matriz[i].data(), nColunas);
    if (texto.empty()) texto = FormataLinha(matriz, i, nColunas, separador, linha);
    if (!Escreve(texto.data(), texto.size())) return;
  }
}

}  // namespace

// The file operations take the name by value, as their callers expect.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::LeMatrizADJ(std::string nome) {
  const int arquivo = open(nome.c_str(), O_RDONLY | O_CLOEXEC);
  if (arquivo < 0) Falha("Problemas na abertura!");
  // One block on the stack: nothing to allocate, nothing shared with a
  // load in another thread, and still room to spare on a 16 KiB stack.
  std::array<char, Leitor::Capacidade> buffer;
  Leitor leitor(arquivo, buffer.data(), buffer.size());
  const ResultadoCarga resultado = CarregaMatrizADJ(leitor);
  close(arquivo);  // read-only: nothing to lose

  // A name that opens but cannot be read, such as a directory, is an
  // opening problem too.
  if (resultado == ResultadoCarga::ErroDeLeitura) Falha("Problemas na abertura!");
  if (resultado != ResultadoCarga::Carregado) Falha("Problemas na leitura!");
}

ResultadoCarga Grafo::CarregaMatrizADJ(Leitor& leitor) {
  std::int32_t n = 0;
  switch (leitor.LeInteiro(n)) {
    case Leitor::Resultado::Numero:
      break;
    case Leitor::Resultado::Fim:  // nothing but whitespace: an empty graph
      nVertices = 0;
      return ResultadoCarga::Carregado;
    case Leitor::Resultado::Invalido:
      return ResultadoCarga::ContagemInvalida;
    case Leitor::Resultado::Erro:
      return ResultadoCarga::ErroDeLeitura;
  }
  if (n < 0 || n > MaxVertices) return ResultadoCarga::ContagemInvalida;

  // Read into the memo's rows, so that a failure keeps the old graph; each
  // row whose numbers all came in plain form is recorded with its printout.
  const auto lado = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < lado; ++i) {
    const MemoDeImpressao::Espaco espaco = memo_.Abre(i);
    Leitor::Eco eco{espaco.texto, ',', true};
    const Leitor::Resultado r = leitor.LeInteiros(espaco.valores, lado, eco);
    if (r == Leitor::Resultado::Erro) return ResultadoCarga::ErroDeLeitura;
    if (r != Leitor::Resultado::Numero) return ResultadoCarga::EntradaInvalida;
    if (eco.completo) {
      *eco.fim++ = '\n';
      memo_.Grava(i, lado, static_cast<std::size_t>(eco.fim - espaco.texto));
    }
  }

  leitor.DevolveNaoLido();
  nVertices = n;
  for (std::size_t i = 0; i < lado; ++i) std::copy_n(memo_.Valores(i), lado, matrizAdj[i].begin());
  return ResultadoCarga::Carregado;
}

void Grafo::ImprimeMatrizAdjacencias() const {
  ImprimeLinhas(matrizAdj, nVertices, nVertices, ',', &memo_);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::SalvaMatrizINC(std::string /*nome*/) {
  ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias();
  ImprimeLinhas(matrizInc, getNVertices(), getNArestas(), ' ');
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::LeMatrizINC(std::string /*nome*/) {}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::SalvaMatrizADJ(std::string /*nome*/) const {}

void Grafo::ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias() {}
