#include "Escrita.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "Espera.h"

#if GRAFO_ESCRITA_DIRETA
#include "FluxoGlibc.h"
#endif

namespace grafo {

namespace {

#if GRAFO_ESCRITA_DIRETA

using glibc::MarcaFalha;

// Writes as much of the `tamanho` bytes at `dados` as `descritor` takes,
// making short, interrupted and not-yet-possible writes again: how many
// went out. Fewer than `tamanho` only on a real failure.
inline std::size_t EscreveNoDescritor(int descritor, const char* dados, std::size_t tamanho) {
  std::size_t escritos = 0;
  while (escritos < tamanho) {
    const ssize_t n = write(descritor, dados + escritos, tamanho - escritos);
    if (n > 0) {
      escritos += static_cast<std::size_t>(n);
    } else if (n == 0) {
      errno = EIO;  // a write that takes nothing and says nothing
      break;
    } else if (!TentaDeNovo(errno, descritor, POLLOUT)) {
      break;
    }
  }
  return escritos;
}

// Writes `tamanho` bytes at `dados` straight to `descritor`, the stream's
// own, and accounts for them in the stream as stdio would; false, with the
// indicator set, when not all went out.
bool EscreveDireto(std::FILE* saida, int descritor, const char* dados, std::size_t tamanho) {
  const std::size_t escritos = EscreveNoDescritor(descritor, dados, tamanho);
  glibc::AvancaPosicao(saida, escritos);
  if (escritos == tamanho) return true;
  MarcaFalha(saida);
  return false;
}

// Writes what stdio holds of the caller's own output on the stream, ahead
// of what comes next, through the same retrying path; then stdio holds
// nothing, written or lost. False, with the indicator set, when it could
// not be written.
bool DescarregaPendente(std::FILE* saida, int descritor) {
  const glibc::Pendente pendente = glibc::Pendentes(saida);
  if (pendente.tamanho == 0) return true;
  const bool escrito = EscreveDireto(saida, descritor, pendente.dados, pendente.tamanho);
  glibc::EsvaziaBuffer(saida);
  return escrito;
}

using glibc::DescritorDireto;

// stdio's calls for a stream whose lock is held.
std::size_t Grava(const char* dados, std::size_t tamanho, std::FILE* saida) {
  return fwrite_unlocked(dados, 1, tamanho, saida);
}
int Esvazia(std::FILE* saida) { return fflush_unlocked(saida); }
int Falhou(std::FILE* saida) { return ferror_unlocked(saida); }

#else

// The portable writer cannot set a stream's indicator without writing;
// stdio sets it itself on every write that fails.
void MarcaFalha(std::FILE* /*saida*/) {}

int DescritorDireto(std::FILE* /*saida*/) { return -1; }

// The standard calls, which take the lock again: it is recursive.
std::size_t Grava(const char* dados, std::size_t tamanho, std::FILE* saida) {
  return std::fwrite(dados, 1, tamanho, saida);
}
int Esvazia(std::FILE* saida) { return std::fflush(saida); }
int Falhou(std::FILE* saida) { return std::ferror(saida); }

#endif

// Through stdio, the lock held: fwrite, then fflush. A failure that stdio
// gives no reason for is an I/O error.
bool EscrevePelaBiblioteca(std::FILE* saida, const char* dados, std::size_t tamanho) {
  errno = 0;
  if (Grava(dados, tamanho, saida) == tamanho && Esvazia(saida) == 0) {
    return true;
  }
  if (errno == 0) errno = EIO;
  MarcaFalha(saida);  // set already, unless stdio took a short write for success
  return false;
}

}  // namespace

Impressao::Impressao(std::FILE* saida)
    : saida_(Tranca(saida)),
      errnoAntes_(errno),
      // A stream not yet oriented becomes a byte stream, as fputs makes it.
      larga_(std::fwide(saida_, -1) > 0),
      // Which way this printout goes, decided once, as the lock keeps it so.
      descritor_(larga_ ? -1 : DescritorDireto(saida_)) {}

std::FILE* Impressao::Tranca(std::FILE* saida) {
  flockfile(saida);
  return saida;
}

Impressao::~Impressao() {
  if (!solta_) funlockfile(saida_);
  if (!falhou_) errno = errnoAntes_;
}

void Impressao::Cancelada(void* impressao) {
  auto* const cancelada = static_cast<Impressao*>(impressao);
  funlockfile(cancelada->saida_);
  cancelada->solta_ = true;
}

bool Impressao::Perdida() {
  falhou_ = true;
  direto_ = false;
  return false;
}

bool Impressao::ParteDireta(const char* dados, std::size_t tamanho) {
#if GRAFO_ESCRITA_DIRETA
  if (Falhou(saida_) == 0 && EscreveDireto(saida_, descritor_, dados, tamanho)) return true;
#else
  static_cast<void>(dados);
  static_cast<void>(tamanho);
#endif
  return Perdida();
}

bool Impressao::Parte(const char* dados, std::size_t tamanho) {
  if (falhou_ || Falhou(saida_) != 0) return Perdida();
  if (larga_) {  // fputs writes nothing on a wide stream, nor does a printout
    errno = EINVAL;
    MarcaFalha(saida_);
    return Perdida();
  }
#if GRAFO_ESCRITA_DIRETA
  if (descritor_ >= 0) {
    // What the caller left in the stream's buffer goes first; under the
    // lock nothing joins it until the printout ends.
    if (!DescarregaPendente(saida_, descritor_)) return Perdida();
    direto_ = true;
    return ParteDireta(dados, tamanho);
  }
#endif
  return EscrevePelaBiblioteca(saida_, dados, tamanho) || Perdida();
}

bool Escreve(std::FILE* saida, const char* dados, std::size_t tamanho) {
  return Impressao::Com(
      saida, [dados, tamanho](Impressao& impressao) { return impressao.Escreve(dados, tamanho); });
}

int EncerraSaida(std::FILE* saida, int motivo, std::FILE* relatorio) {
  constexpr int kCausaDesconhecida = -1;
  int erro = motivo;
  // Output written by other means may have failed too.
  if (erro == 0 && std::ferror(saida) != 0) erro = kCausaDesconhecida;
  // What is still buffered is lost if it cannot be written. Each call's
  // errno is read right after it: a call that succeeds may change errno.
  errno = 0;
  if (std::fflush(saida) != 0 && erro == 0) erro = errno != 0 ? errno : kCausaDesconhecida;
  // With nothing left to write, a descriptor that was never open (EBADF)
  // loses nothing.
  errno = 0;
  if (std::fclose(saida) != 0 && erro == 0 && errno != EBADF) {
    erro = errno != 0 ? errno : kCausaDesconhecida;
  }
  if (erro == 0) return EXIT_SUCCESS;

  // One bounded line, written as any printout is: no stdio buffer of
  // `relatorio`'s, nor fprintf's staging of an unbuffered stream.
  constexpr std::string_view kSemCausa = "Problemas na escrita!\n";
  constexpr std::string_view kPrefixo = "Problemas na escrita: ";
  if (erro == kCausaDesconhecida) {
    Escreve(relatorio, kSemCausa.data(), kSemCausa.size());
    return EXIT_FAILURE;
  }
  std::array<char, kMaiorRelatorio> linha{};
  const std::string_view causa = std::strerror(erro);
  char* fim = std::copy(kPrefixo.begin(), kPrefixo.end(), linha.begin());
  fim = std::copy_n(causa.begin(), std::min(causa.size(), linha.size() - kPrefixo.size() - 1), fim);
  *fim++ = '\n';
  Escreve(relatorio, linha.data(), static_cast<std::size_t>(fim - linha.data()));
  return EXIT_FAILURE;
}

}  // namespace grafo
