#include "Grafo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Decimal.h"
#include "Escrita.h"

namespace {

// Prints `mensagem`, with no newline after it, then stops the program with
// the failure status.
[[noreturn]] void Falha(const char* mensagem) {
  Escreve(mensagem, std::strlen(mensagem));
  EncerraSaida();  // a lost message is reported on stderr; the status is 1 anyway
  std::exit(EXIT_FAILURE);
}

// A count read as a number of rows or columns of a matrix with `maximo`
// of them: negative counts are 0 and larger ones are `maximo`.
std::size_t Limita(std::int32_t contagem, std::size_t maximo) {
  return contagem <= 0 ? 0 : std::min(static_cast<std::size_t>(contagem), maximo);
}

// One printed row: 100 values of at most 11 characters ("-2147483648"),
// each with its separator, the line break, and 16 bytes that the writers
// may spill past the end.
using Linha = std::array<char, Grafo::MaxVertices * 12 + 1 + 16>;

// The last adjacency matrix loaded, kept as it was read and as it prints:
// the loader has each number's text at hand, so it writes the printout of
// each row while reading it, and the printer then only has to check that a
// row still holds the values it was made from. Static: 160 KB is too much
// for a small stack, and it lets any graph use the texts, safely.
struct Lidas {
  Grafo::Matriz valores;  // rows 0 to lado - 1 as read; also the scratch of a load
  std::size_t lado;       // 0 while a load is under way or failed
  std::array<Linha, Grafo::MaxVertices> texto;
  std::array<std::size_t, Grafo::MaxVertices> tamanho;
};
Lidas lidas;

// Formats row `i` of `matriz`, its first `colunas` values each followed by
// `separador`, into `linha`, and returns the length.
std::size_t FormataLinha(const Grafo::Matriz& matriz, std::size_t i, std::size_t colunas,
                         char separador, Linha& linha) {
  char* fim = linha.data();
  for (std::size_t j = 0; j < colunas; ++j) {
    fim = EscreveDecimal(fim, matriz[i][j]);
    *fim++ = separador;
  }
  *fim++ = '\n';
  return static_cast<std::size_t>(fim - linha.data());
}

// Writes `linhas` rows of the first `colunas` values of `matriz`, each value
// followed by `separador`, each row as one unit. With `comoLidas`, a row that
// still holds the values it was loaded with is written as the loader wrote
// it; any other is formatted. Counts are clamped to the matrix, so no count
// stored in a graph can make this step outside it. Stops at the first failed
// write.
void ImprimeLinhas(const Grafo::Matriz& matriz, std::int32_t linhas, std::int32_t colunas,
                   char separador, const Lidas* comoLidas = nullptr) {
  Linha linha;
  const std::size_t nLinhas = Limita(linhas, matriz.size());
  const std::size_t nColunas = Limita(colunas, matriz[0].size());
  const bool podeSerComoLida = comoLidas != nullptr && nColunas == comoLidas->lado;
  for (std::size_t i = 0; i < nLinhas; ++i) {
    const bool comoLida =
        podeSerComoLida && std::memcmp(matriz[i].data(), comoLidas->valores[i].data(),
                                       nColunas * sizeof(std::int32_t)) == 0;
    const bool escrita =
        comoLida ? Escreve(comoLidas->texto[i].data(), comoLidas->tamanho[i])
                 : Escreve(linha.data(), FormataLinha(matriz, i, nColunas, separador, linha));
    if (!escrita) return;
  }
}

}  // namespace

// The file operations take the name by value, as their callers expect.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::LeMatrizADJ(std::string nome) {
  std::FILE* arquivo = std::fopen(nome.c_str(), "r");
  if (arquivo == nullptr) Falha("Problemas na abertura!");
  // The reader's buffer is the only one needed; stdio's would copy twice.
  std::setvbuf(arquivo, nullptr, _IONBF, 0);

  static std::array<char, Leitor::Capacidade> buffer;  // off the stack
  Leitor leitor(arquivo, buffer.data(), buffer.size());
  const ResultadoCarga resultado = CarregaMatrizADJ(leitor);
  std::fclose(arquivo);  // read-only: nothing to lose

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

  // Read into the scratch rows, so that a failure keeps the old graph.
  lidas.lado = 0;
  const auto lado = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < lado; ++i) {
    char* texto = lidas.texto[i].data();
    const Leitor::Resultado r = leitor.LeInteiros(lidas.valores[i].data(), lado, texto);
    if (r == Leitor::Resultado::Erro) return ResultadoCarga::ErroDeLeitura;
    if (r != Leitor::Resultado::Numero) return ResultadoCarga::EntradaInvalida;
    *texto++ = '\n';
    lidas.tamanho[i] = static_cast<std::size_t>(texto - lidas.texto[i].data());
  }

  leitor.DevolveNaoLido();
  nVertices = n;
  for (std::size_t i = 0; i < lado; ++i) {
    std::copy_n(lidas.valores[i].begin(), lado, matrizAdj[i].begin());
  }
  lidas.lado = lado;
  return ResultadoCarga::Carregado;
}

void Grafo::ImprimeMatrizAdjacencias() const {
  ImprimeLinhas(matrizAdj, nVertices, nVertices, ',', &lidas);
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
