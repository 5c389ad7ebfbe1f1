#include "Grafo.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>

namespace {

using Traits = std::istream::traits_type;

// The classic locale's whitespace, which is what formatted input skips.
bool EhEspaco(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool EhDigito(int c) { return c >= '0' && c <= '9'; }

// Prints `mensagem` without a line break and ends the run as failed.
[[noreturn]] void Falha(const char* mensagem) {
  std::cout << mensagem << std::flush;
  std::exit(EXIT_FAILURE);
}

// A count read as a number of rows or columns of a matrix with `maximo`
// of them: negative counts are 0 and larger ones are `maximo`.
std::size_t Limita(std::int32_t contagem, std::size_t maximo) {
  return contagem <= 0 ? 0 : std::min(static_cast<std::size_t>(contagem), maximo);
}

// Writes `linhas` rows of the first `colunas` values of `matriz`, each value
// followed by `separador`. Each row is formatted into one buffer, written
// once and flushed. Counts are clamped to the matrix, so no count stored in
// a graph can make this step outside it.
void ImprimeLinhas(const Grafo::Matriz& matriz, std::int32_t linhas,
                   std::int32_t colunas, char separador) {
  constexpr std::size_t kColunas = std::tuple_size_v<Grafo::Matriz::value_type>;
  // The longest value, "-2147483648", has 11 characters; each gets a
  // separator, and the row a line break.
  constexpr std::size_t kMaxValor = 11;
  std::array<char, kColunas * (kMaxValor + 1) + 1> linha{};
  const std::size_t nLinhas = Limita(linhas, matriz.size());
  const std::size_t nColunas = Limita(colunas, kColunas);
  for (std::size_t i = 0; i < nLinhas; ++i) {
    char* fim = linha.data();
    for (std::size_t j = 0; j < nColunas; ++j) {
      fim = std::to_chars(fim, fim + kMaxValor, matriz[i][j]).ptr;
      *fim++ = separador;
    }
    *fim++ = '\n';
    std::cout.write(linha.data(), fim - linha.data());
    std::cout.flush();
  }
}

// Skips whitespace and returns the first other character, left unread, or
// eof.
int PulaEspacos(std::streambuf& buffer) {
  int c = buffer.sgetc();
  while (c != Traits::eof() && EhEspaco(c)) c = buffer.snextc();
  return c;
}

// Reads an optional sign and decimal digits, `c` being the first character,
// not yet consumed, and stores them in `valor` as formatted input would.
// Returns the state bits that the read leaves: failbit when there are no
// digits (`valor` becomes 0) or the number lies outside 32 bits (`valor`
// becomes the nearest limit), eofbit when the input ended.
std::ios_base::iostate LeNumero(std::streambuf& buffer, int c, std::int32_t& valor) {
  std::ios_base::iostate estado = std::ios_base::goodbit;
  const bool negativo = c == '-';
  if (negativo || c == '+') c = buffer.snextc();

  if (!EhDigito(c)) {
    valor = 0;
    estado |= std::ios_base::failbit;
  } else {
    // Stops growing once past the limit, so any run of digits fits.
    const std::int64_t limite =
        negativo ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                 : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t absoluto = 0;
    do {
      if (absoluto <= limite) absoluto = absoluto * 10 + (c - '0');
      c = buffer.snextc();
    } while (EhDigito(c));

    if (absoluto > limite) {
      valor = negativo ? std::numeric_limits<std::int32_t>::min()
                       : std::numeric_limits<std::int32_t>::max();
      estado |= std::ios_base::failbit;
    } else {
      valor = static_cast<std::int32_t>(negativo ? -absoluto : absoluto);
    }
  }
  if (c == Traits::eof()) estado |= std::ios_base::eofbit;
  return estado;
}

}  // namespace

bool LeInteiro(std::istream& entrada, std::int32_t& valor) {
  if (!entrada.good()) {
    entrada.setstate(std::ios_base::failbit);
    return false;
  }
  if (entrada.tie() != nullptr) entrada.tie()->flush();

  std::ios_base::iostate estado = std::ios_base::goodbit;
  bool pulandoEspacos = true;
  try {
    std::streambuf& buffer = *entrada.rdbuf();
    const int c = PulaEspacos(buffer);
    pulandoEspacos = false;
    // Only whitespace was left: fails without touching the value.
    estado = c == Traits::eof() ? std::ios_base::eofbit | std::ios_base::failbit
                                : LeNumero(buffer, c, valor);
  } catch (...) {
    // As formatted input does: a throwing buffer marks the stream bad (and
    // failed, if no number had started), and the exception goes on only if
    // the caller asked for it through exceptions().
    estado = pulandoEspacos ? std::ios_base::badbit | std::ios_base::failbit
                            : std::ios_base::badbit;
  }
  if (estado == std::ios_base::goodbit) return true;
  entrada.setstate(estado);
  return !entrada.fail();
}

// The file operations take the name by value, as their callers expect.
void Grafo::LeMatrizADJ(std::string nome) {  // NOLINT(performance-unnecessary-value-param)
  std::ifstream arquivo(nome);
  // A name that opens but cannot be read at all, such as a directory, is an
  // opening problem too; peek makes that show before anything is parsed.
  arquivo.peek();
  if (arquivo.fail()) Falha("Problemas na abertura!");

  const ResultadoCarga resultado = CarregaMatrizADJ(arquivo);
  arquivo.close();
  if (resultado != ResultadoCarga::Carregado) Falha("Problemas na leitura!");
}

ResultadoCarga Grafo::CarregaMatrizADJ(std::istream& entrada) {
  entrada >> std::ws;
  if (entrada.eof()) {
    nVertices = 0;
    return ResultadoCarga::Carregado;
  }

  std::int32_t n = 0;
  if (!LeInteiro(entrada, n) || n < 0 || n > MaxVertices) {
    return ResultadoCarga::ContagemInvalida;
  }

  // Read into a scratch matrix, so that a failure keeps the old graph.
  Matriz lidas{};
  const auto lado = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < lado; ++i) {
    for (std::size_t j = 0; j < lado; ++j) {
      if (!LeInteiro(entrada, lidas[i][j])) {
        return ResultadoCarga::EntradaInvalida;
      }
    }
  }

  nVertices = n;
  for (std::size_t i = 0; i < lado; ++i) {
    std::copy_n(lidas[i].begin(), lado, matrizAdj[i].begin());
  }
  return ResultadoCarga::Carregado;
}

void Grafo::ImprimeMatrizAdjacencias() const {
  ImprimeLinhas(matrizAdj, nVertices, nVertices, ',');
}

void Grafo::SalvaMatrizINC(std::string /*nome*/) {  // NOLINT(performance-unnecessary-value-param)
  ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias();
  ImprimeLinhas(matrizInc, getNVertices(), getNArestas(), ' ');
}

void Grafo::LeMatrizINC(std::string /*nome*/) {}  // NOLINT(performance-unnecessary-value-param)

void Grafo::SalvaMatrizADJ(std::string /*nome*/) const {}  // NOLINT(performance-unnecessary-value-param)

void Grafo::ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias() {}
