#include "Escrita.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Espera.h"

// The writer reads and sets a stream's state through glibc's FILE: its
// descriptor, its buffered output, and its error indicator, which no call
// sets without writing (a write made to set it might go through, and put a
// byte in the output).
#ifndef __GLIBC__
#error "grafo's writer needs glibc's FILE"
#endif

namespace grafo {

namespace {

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

// The stream's descriptor, or -1 when it has none, without touching errno
// (fileno sets it to EBADF then, which is no failure of a write's).
int Descritor(std::FILE* saida) { return saida->_fileno; }

// Sets the stream's error indicator, as stdio does when a write of its own
// fails, without writing anything: the bytes that failed are not written a
// second time, and errno keeps the failed call's reason.
void MarcaFalha(std::FILE* saida) { saida->_flags |= _IO_ERR_SEEN; }

// Writes what stdio holds of the caller's own output on the stream, ahead
// of what comes next, through the same retrying path; then stdio holds
// nothing. False, with the indicator set, when it could not be written.
bool DescarregaPendente(std::FILE* saida, int descritor) {
  const std::size_t pendente = __fpending(saida);
  if (pendente == 0) return true;
  const std::size_t escritos = EscreveNoDescritor(descritor, saida->_IO_write_base, pendente);
  // Written, or lost with the failure recorded: either way no longer to be
  // written by stdio.
  saida->_IO_write_ptr = saida->_IO_write_base;
  if (escritos == pendente) return true;
  MarcaFalha(saida);
  return false;
}

// A stream without a descriptor, or with buffered input whose file position
// only stdio knows: written through stdio. A failure that stdio gives no
// reason for is an I/O error.
bool EscrevePelaBiblioteca(std::FILE* saida, const char* dados, std::size_t tamanho) {
  errno = 0;
  if (fwrite_unlocked(dados, 1, tamanho, saida) == tamanho && fflush_unlocked(saida) == 0) {
    return true;
  }
  if (errno == 0) errno = EIO;
  MarcaFalha(saida);  // set already, unless stdio took a short write for success
  return false;
}

}  // namespace

Impressao::Impressao(std::FILE* saida) : saida_(saida), errnoAntes_(errno) {
  flockfile(saida_);
  // Which way this printout goes, decided once, as the lock keeps it so:
  // straight to the descriptor, unless the stream has none or has buffered
  // input, whose file position only stdio knows.
  const int descritor = Descritor(saida_);
  descritor_ = descritor >= 0 && __freading(saida_) == 0 ? descritor : -1;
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

bool Impressao::Escreve(const char* dados, std::size_t tamanho) {
  if (!falhou_ && EscreveParte(dados, tamanho)) return true;
  falhou_ = true;
  return false;
}

bool Impressao::EscreveParte(const char* dados, std::size_t tamanho) {
  if (ferror_unlocked(saida_) != 0) return false;
  if (descritor_ < 0) return EscrevePelaBiblioteca(saida_, dados, tamanho);
  // What the caller left in the stream's buffer goes first; under the lock
  // nothing joins it until the printout ends.
  if (!descarregado_) {
    if (!DescarregaPendente(saida_, descritor_)) return false;
    descarregado_ = true;
  }
  if (EscreveNoDescritor(descritor_, dados, tamanho) == tamanho) return true;
  MarcaFalha(saida_);
  return false;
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
  const bool pendente = __fpending(saida) != 0;
  errno = 0;
  if (std::fclose(saida) != 0 && erro == 0 && (pendente || errno != EBADF)) {
    erro = errno != 0 ? errno : kCausaDesconhecida;
  }
  if (erro == 0) return EXIT_SUCCESS;

  if (erro == kCausaDesconhecida) {
    std::fputs("Problemas na escrita!\n", relatorio);
  } else {
    std::fprintf(relatorio, "Problemas na escrita: %s\n", std::strerror(erro));
  }
  return EXIT_FAILURE;
}

}  // namespace grafo
