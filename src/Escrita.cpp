#include "Escrita.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The errno of the first write or flush that failed; 0 while none has.
int primeiroErro = 0;

// For a failure whose cause stdio did not leave in errno.
constexpr int kCausaDesconhecida = -1;

int Causa() { return errno != 0 ? errno : kCausaDesconhecida; }

}  // namespace

bool Escreve(const char* dados, std::size_t tamanho) {
  if (primeiroErro != 0) return false;
  errno = 0;
  if (std::fwrite(dados, 1, tamanho, stdout) == tamanho && std::fflush(stdout) == 0) return true;
  primeiroErro = Causa();
  return false;
}

int EncerraSaida() {
  int erro = primeiroErro;
  // Output written by other means, such as printf, may have failed too.
  if (erro == 0 && std::ferror(stdout) != 0) erro = kCausaDesconhecida;
  const bool pendente = __fpending(stdout) != 0;
  errno = 0;
  // Closing an already closed stdout is no loss when nothing was left to
  // write, as when an empty graph prints nothing.
  if (std::fclose(stdout) != 0 && erro == 0 && (pendente || errno != EBADF)) erro = Causa();
  if (erro == 0) return EXIT_SUCCESS;

  if (erro == kCausaDesconhecida) {
    std::fputs("Problemas na escrita!\n", stderr);
  } else {
    std::fputs("Problemas na escrita: ", stderr);
    std::fputs(std::strerror(erro), stderr);
    std::fputc('\n', stderr);
  }
  return EXIT_FAILURE;
}
