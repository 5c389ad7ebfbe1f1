#include "FalhaES.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace {

std::vector<Escrita> plano;
std::size_t proxima = 0;  // the entry of `plano` for the next call
std::size_t feitas = 0;   // calls since the last plan
// From the environment: plain integers, set before any dynamic initializer
// could run, which the plan's vector has.
unsigned long leituraQueFalha = 0;  // 0: none
unsigned long leituras = 0;
unsigned long escritaQueFalha = 0;  // 0: none
unsigned long escritas = 0;

// Arms the wrappers as the environment says, once the C library has started.
__attribute__((constructor)) void ArmaPeloAmbiente() {
  if (const char* k = std::getenv("GRAFO_FALHA_WRITE"))
    escritaQueFalha = std::strtoul(k, nullptr, 10);
  if (const char* k = std::getenv("GRAFO_FALHA_READ"))
    leituraQueFalha = std::strtoul(k, nullptr, 10);
}

}  // namespace

void PlanejaEscritas(std::vector<Escrita> novo) {
  plano = std::move(novo);
  proxima = 0;
  feitas = 0;
}

std::size_t EscritasFeitas() { return feitas; }

// The linker's --wrap names these: they cannot be renamed.
extern "C" ssize_t __real_write(int, const void*,
                                std::size_t);             // NOLINT(bugprone-reserved-identifier)
extern "C" ssize_t __real_read(int, void*, std::size_t);  // NOLINT(bugprone-reserved-identifier)

extern "C" ssize_t __wrap_write(int descritor,
                                const void* dados,  // NOLINT(bugprone-reserved-identifier)
                                std::size_t tamanho) {
  ++feitas;
  if (++escritas == escritaQueFalha) {
    errno = EIO;
    return -1;
  }
  if (proxima < plano.size()) {
    const Escrita escrita = plano[proxima++];
    if (escrita.erro != 0) {
      errno = escrita.erro;
      return -1;
    }
    if (escrita.nada) return 0;
    if (escrita.maximo != 0 && escrita.maximo < tamanho) tamanho = escrita.maximo;
  }
  return __real_write(descritor, dados, tamanho);
}

extern "C" ssize_t __wrap_read(int descritor,
                               void* destino,  // NOLINT(bugprone-reserved-identifier)
                               std::size_t tamanho) {
  if (++leituras == leituraQueFalha) {
    errno = EIO;
    return -1;
  }
  return __real_read(descritor, destino, tamanho);
}
