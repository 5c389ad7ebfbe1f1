#include <grafo/Grafo.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "Cancelamento.h"
#include "Carga.h"
#include "Escrita.h"
#include "Implementacoes.h"
#include "Leitura.h"

namespace {

using grafo::ResultadoCarga;
using grafo::interno::Leitura;
using grafo::interno::SeCancelado;

// Prints `mensagem` on standard output, with no newline after it, then
// stops the program with the failure status; a lost message is reported on
// standard error, with the reason of the write that failed. When stdout
// had failed before, nothing was written, and that failure's reason is not
// known here.
[[noreturn]] void Falha(const char* mensagem) {
  const bool falhouAntes = std::ferror(stdout) != 0;
  const bool escrita = grafo::interno::Escreve(stdout, mensagem, std::strlen(mensagem));
  // A failed load ends with status 1 whether or not its message was lost.
  static_cast<void>(grafo::EncerraSaida(stdout, escrita || falhouAntes ? 0 : errno, stderr));
  std::exit(EXIT_FAILURE);
}

// A count read as a number of rows or columns of a matrix with `maximo`
// of them: negative counts are 0 and larger ones are `maximo`.
std::size_t Limita(std::int32_t contagem, std::size_t maximo) {
  return contagem <= 0 ? 0 : std::min(static_cast<std::size_t>(contagem), maximo);
}

// How a row is formatted: a row of fewer than kPoucos values as every
// formatter writes it; a longer one with the formatter chosen at start-up,
// or, where the build fixes the choice, with the one it fixes, called
// directly, so inlined.
struct Formata {
  grafo::interno::numeros::Formatador escolhido;
  char separador;

  grafo::interno::numeros::LinhaFormatada operator()(const std::int32_t* valores, std::size_t n,
                                                     char* buffer) const {
    namespace numeros = grafo::interno::numeros;
    if (n < numeros::kPoucos) return numeros::escalar::FormataLinha(valores, n, separador, buffer);
    if constexpr (numeros::kEscolheNaPartida) {
      return escolhido(valores, n, separador, buffer);
    } else {
      constexpr numeros::Formatador kFixo = numeros::kPredefinida->formata;
      return kFixo(valores, n, separador, buffer);
    }
  }
};

// Writes `linhas` rows of the first `colunas` values of `matriz` on
// `saida`, each value followed by `separador`, each row as one flushed unit.
// Counts are clamped to the matrix, so no count stored in a graph can make
// this step outside it. Stops at the first failed write.
bool ImprimeLinhas(std::FILE* saida, const Grafo::Matriz& matriz, std::int32_t linhas,
                   std::int32_t colunas, char separador) {
  namespace numeros = grafo::interno::numeros;
  static_assert(numeros::kMaisValores >= std::size_t{Grafo::MaxVertices} &&
                numeros::kMaisValores >= std::size_t{Grafo::MaxArestas});
  std::array<char, numeros::kBuffer> texto;
  const Formata formata{numeros::kEscolheNaPartida ? numeros::Escolhida().formata : nullptr,
                        separador};
  const std::size_t nLinhas = Limita(linhas, matriz.size());
  const std::size_t nColunas = Limita(colunas, matriz[0].size());
  return grafo::interno::Impressao::Imprime(
      saida, [&](grafo::interno::Impressao& impressao) {  // one lock, every row
        for (std::size_t i = 0; i < nLinhas; ++i) {
          const numeros::LinhaFormatada linha = formata(matriz[i].data(), nColunas, texto.data());
          if (!impressao.Escreve(linha.inicio,
                                 static_cast<std::size_t>(linha.fim - linha.inicio))) {
            return false;
          }
        }
        return true;
      });
}

// The one load, for the program and the library alike, over any reader
// with LeInteiro and LeInteiros: a Leitor, or the library's own Leitura.

// Reads the vertex count through `leitor` into `n`: nothing when it is a
// number from 0 to 100, input that is only whitespace counting as 0;
// otherwise the outcome of the load.
template <typename L>
std::optional<ResultadoCarga> LeContagem(L& leitor, std::int32_t& n) {
  using R = typename L::Resultado;
  switch (leitor.LeInteiro(n)) {
    case R::Numero:
      if (n < 0 || n > Grafo::MaxVertices) return ResultadoCarga::ContagemInvalida;
      return std::nullopt;
    case R::Fim:  // an empty graph
      n = 0;
      return std::nullopt;
    case R::Invalido:
      return ResultadoCarga::ContagemInvalida;
    case R::Erro:
      break;
  }
  return ResultadoCarga::ErroDeLeitura;
}

// The outcome of a load whose entries were read with result `r`.
template <typename Resultado>
ResultadoCarga ResultadoDasEntradas(Resultado r) {
  switch (r) {
    case Resultado::Numero:
      return ResultadoCarga::Carregado;
    case Resultado::Erro:
      return ResultadoCarga::ErroDeLeitura;
    case Resultado::Fim:
    case Resultado::Invalido:
      break;
  }
  return ResultadoCarga::EntradaInvalida;
}

// Reads the count into `n`, asks `reserva(lado)` for room for lado x lado
// entries (false when there is none), and reads row i of them into
// `linha(i)`, row by row. A failure may leave some rows written.
template <typename L, typename Reserva, typename Linha>
ResultadoCarga CarregaEntradas(L& leitor, std::int32_t& n, Reserva reserva, Linha linha) {
  if (const auto falha = LeContagem(leitor, n)) return *falha;
  const auto lado = static_cast<std::size_t>(n);
  if (lado == 0) return ResultadoCarga::Carregado;
  if (!reserva(lado)) {
    errno = ENOMEM;
    return ResultadoCarga::SemMemoria;
  }
  for (std::size_t i = 0; i < lado; ++i) {
    const auto r = leitor.LeInteiros(linha(i), lado);
    if (r != decltype(r)::Numero) return ResultadoDasEntradas(r);
  }
  return ResultadoCarga::Carregado;
}

// The entries of a load that must leave the graph as it was on failure:
// lado x lado of them side by side in one heap block, freed on the way out.
class Rascunho {
 public:
  Rascunho() = default;
  ~Rascunho() { Solta(); }
  // Frees the block, once: on the way out, or when the load's thread is
  // cancelled (SeCancelado).
  void Solta() {
    std::free(entradas_);
    entradas_ = nullptr;
  }
  Rascunho(const Rascunho&) = delete;
  Rascunho& operator=(const Rascunho&) = delete;
  Rascunho(Rascunho&&) = delete;
  Rascunho& operator=(Rascunho&&) = delete;

  // Room for lado x lado entries; false when malloc has none.
  bool Reserva(std::size_t lado) {
    lado_ = lado;
    entradas_ = static_cast<std::int32_t*>(std::malloc(lado * lado * sizeof(std::int32_t)));
    return entradas_ != nullptr;
  }

  std::int32_t* Linha(std::size_t i) const { return entradas_ + i * lado_; }

 private:
  std::int32_t* entradas_ = nullptr;
  std::size_t lado_ = 0;
};

// Loads `g` through `leitor` as CarregaMatrizADJ(Leitor&) does, but for
// moving the source back: the entries into a scratch block, then, on
// success, into the graph.
template <typename L>
ResultadoCarga CarregaPeloRascunho(Grafo& g, L& leitor) {
  std::int32_t n = 0;
  Rascunho rascunho;
  const ResultadoCarga r = SeCancelado(rascunho, [&] {
    return CarregaEntradas(
        leitor, n, [&rascunho](std::size_t lado) { return rascunho.Reserva(lado); },
        [&rascunho](std::size_t i) { return rascunho.Linha(i); });
  });
  if (r != ResultadoCarga::Carregado) return r;
  g.nVertices = n;
  const auto lado = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < lado; ++i) {
    std::copy_n(rascunho.Linha(i), lado, g.matrizAdj[i].begin());
  }
  return ResultadoCarga::Carregado;
}

// CarregaMatrizADJ(Leitor&): the load, and on success the source moved
// back to right after the last entry.
template <typename L>
ResultadoCarga CarregaDevolvendo(Grafo& g, L& leitor) {
  const ResultadoCarga r = CarregaPeloRascunho(g, leitor);
  if (r == ResultadoCarga::Carregado) leitor.DevolveNaoLido();
  return r;
}

// Opens `nome` for reading; an open interrupted by a signal, as on a FIFO
// whose writer has not come, is made again. Never a controlling terminal.
int Abre(const char* nome) {
  for (;;) {
    const int descritor = open(nome, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descritor >= 0 || errno != EINTR) return descritor;
  }
}

// The descriptor of the file a load reads, closed once, by Solta: on the
// way out, or when the load's thread is cancelled (SeCancelado).
class DescritorAberto {
 public:
  explicit DescritorAberto(int descritor) : descritor_(descritor) {}
  ~DescritorAberto() { Solta(); }
  DescritorAberto(const DescritorAberto&) = delete;
  DescritorAberto& operator=(const DescritorAberto&) = delete;
  DescritorAberto(DescritorAberto&&) = delete;
  DescritorAberto& operator=(DescritorAberto&&) = delete;

  int descritor() const { return descritor_; }

  // Read-only: closing loses nothing, and must not hide why a read failed,
  // so errno is kept. close is a cancellation point too, acted on before
  // the descriptor is freed, but a cleanup around it could close a
  // descriptor that the kernel already freed: so it runs with cancellation
  // off, as fclose does, and a request made meanwhile is acted on at the
  // caller's next point.
  void Solta() {
    if (descritor_ < 0) return;
    const int motivo = errno;
    int cancelamento = PTHREAD_CANCEL_ENABLE;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelamento);
    close(descritor_);
    descritor_ = -1;
    pthread_setcancelstate(cancelamento, nullptr);
    errno = motivo;
  }

 private:
  int descritor_;
};

// Opens the file `nome`, loads it with `carrega`, given a reading over one
// block on the stack (nothing to allocate, nothing shared with a load in
// another thread) with the default scanner, and closes it; errno stays as
// the load left it.
template <typename Carga>
ResultadoCarga ComArquivo(const std::string& nome, Carga carrega) {
  DescritorAberto aberto(Abre(nome.c_str()));
  if (aberto.descritor() < 0) return ResultadoCarga::FalhaNaAbertura;
  std::array<char, grafo::Leitor::Capacidade> buffer;
  Leitura leitura(grafo::interno::numeros::Escolhida().varre, aberto.descritor(), nullptr,
                  buffer.data(), buffer.size());
  // A read is a cancellation point: the file is closed then too.
  return SeCancelado(aberto, [&carrega, &leitura] { return carrega(leitura); });
}

}  // namespace

grafo::ResultadoCarga grafo::interno::CarregaDoLeitor(Grafo& g, Leitura& leitura) {
  return CarregaDevolvendo(g, leitura);
}

const char* grafo::Descricao(ResultadoCarga resultado) {
  switch (resultado) {
    case ResultadoCarga::Carregado:
      return "loaded";
    case ResultadoCarga::ContagemInvalida:
      return "the vertex count is not a number from 0 to 100";
    case ResultadoCarga::EntradaInvalida:
      return "an entry is missing, not a number, or outside 32 bits";
    case ResultadoCarga::ErroDeLeitura:
      return "the file could not be read";
    case ResultadoCarga::FalhaNaAbertura:
      return "the file would not open";
    case ResultadoCarga::SemMemoria:
      return "no memory for the entries";
  }
  return "unknown result";
}

// The file operations take the name by value, as their callers expect.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::LeMatrizADJ(std::string nome) {
  // As a failure ends the process, the entries go straight into matrizAdj.
  std::int32_t n = 0;
  const auto carrega = [this, &n](Leitura& leitura) {
    return CarregaEntradas(
        leitura, n, [](std::size_t) { return true; },
        [this](std::size_t i) { return matrizAdj[i].data(); });
  };
  switch (ComArquivo(nome, carrega)) {
    case ResultadoCarga::Carregado:
      nVertices = n;
      return;
    // A name that opens but cannot be read, such as a directory, is an
    // opening problem too; so would be a lack of memory, were this load to
    // need any.
    case ResultadoCarga::FalhaNaAbertura:
    case ResultadoCarga::ErroDeLeitura:
    case ResultadoCarga::SemMemoria:
      Falha("Problemas na abertura!");
    case ResultadoCarga::ContagemInvalida:
    case ResultadoCarga::EntradaInvalida:
      Falha("Problemas na leitura!");
  }
}

ResultadoCarga Grafo::CarregaMatrizADJ(const std::string& nome) {
  // The file is closed right after: nothing to move back over.
  return ComArquivo(nome, [this](Leitura& leitura) { return CarregaPeloRascunho(*this, leitura); });
}

ResultadoCarga Grafo::CarregaMatrizADJ(grafo::Leitor& leitor) {
  return CarregaDevolvendo(*this, leitor);
}

bool Grafo::ImprimeMatrizAdjacencias(std::FILE* saida) const {
  return ImprimeLinhas(saida, matrizAdj, nVertices, nVertices, ',');
}

// A lost printout leaves stdout's error indicator set, which the program
// reads at its end (EncerraSaida).
void Grafo::ImprimeMatrizAdjacencias() const {
  static_cast<void>(ImprimeMatrizAdjacencias(stdout));
}

bool Grafo::ImprimeMatrizIncidencias(std::FILE* saida) const {
  return ImprimeLinhas(saida, matrizInc, getNVertices(), getNArestas(), ' ');
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::SalvaMatrizINC(std::string /*nome*/) {
  ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias();
  static_cast<void>(ImprimeMatrizIncidencias(stdout));  // the indicator keeps a failure
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::LeMatrizINC(std::string /*nome*/) {}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Grafo::SalvaMatrizADJ(std::string /*nome*/) const {}

void Grafo::ConverteDaEstruturaEncadeadaParaMatrizDeIncidencias() {}
