#include "Escrita.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Espera.h"

namespace grafo {

namespace {

// Holds a stream's lock for the lifetime of the object, so that what is
// written under it comes out as one unit.
class Trava {
 public:
  explicit Trava(std::FILE* saida) : saida_(saida) { flockfile(saida_); }
  ~Trava() { funlockfile(saida_); }
  Trava(const Trava&) = delete;
  Trava(Trava&&) = delete;
  Trava& operator=(const Trava&) = delete;
  Trava& operator=(Trava&&) = delete;

 private:
  std::FILE* saida_;
};

// Writes as much of the `tamanho` bytes at `dados` as `descritor` takes,
// making short, interrupted and not-yet-possible writes again: how many
// went out. Fewer than `tamanho` only on a real failure.
std::size_t EscreveNoDescritor(int descritor, const char* dados, std::size_t tamanho) {
  std::size_t escritos = 0;
  while (escritos < tamanho) {
    const ssize_t n = write(descritor, dados + escritos, tamanho - escritos);
    if (n > 0) {
      escritos += static_cast<std::size_t>(n);
    } else if (n == 0 || !TentaDeNovo(errno, descritor, POLLOUT)) {
      break;
    }
  }
  return escritos;
}

// Escreve's work, under the stream's lock.
bool EscreveTravado(std::FILE* saida, const char* dados, std::size_t tamanho) {
  if (ferror_unlocked(saida) != 0) return false;
  const int descritor = fileno_unlocked(saida);
  // Straight to the descriptor, unless the stream has none or has buffered
  // input, whose file position only stdio knows.
  if (descritor >= 0 && __freading(saida) == 0) {
    if (__fpending(saida) != 0 && fflush_unlocked(saida) != 0) return false;
    const std::size_t escritos = EscreveNoDescritor(descritor, dados, tamanho);
    if (escritos == tamanho) return true;
    // A real failure. stdio is handed the rest: writing it, it meets the
    // failure again and keeps it where the caller looks, in the stream's
    // error indicator, with errno saying why.
    dados += escritos;
    tamanho -= escritos;
  }
  return fwrite_unlocked(dados, 1, tamanho, saida) == tamanho && fflush_unlocked(saida) == 0;
}

}  // namespace

bool Escreve(std::FILE* saida, const char* dados, std::size_t tamanho) {
  const int errnoAntes = errno;
  const Trava trava(saida);
  if (!EscreveTravado(saida, dados, tamanho)) return false;
  errno = errnoAntes;
  return true;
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
