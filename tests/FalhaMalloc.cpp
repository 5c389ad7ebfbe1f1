#include "FalhaMalloc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {
unsigned long restantes = 0;  // 0: disarmed; 1: the next call fails
bool persistente = false;
const char* marca = nullptr;  // the file to create at the first failure

// Arms the wrapper as the environment says. A constructor, so that what the
// C library allocates while it starts up, which it cannot do without, is
// never counted.
__attribute__((constructor)) void ArmaPeloAmbiente() {
  if (const char* k = std::getenv("GRAFO_FALHA_MALLOC")) {
    restantes = std::strtoul(k, nullptr, 10);
    persistente = true;
  }
  marca = std::getenv("GRAFO_FALHA_MALLOC_MARCA");
}

// Creates the marker file, without allocating, the first time it is called.
void Marca() {
  if (marca == nullptr) return;
  const int arquivo = open(marca, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (arquivo >= 0) close(arquivo);
  marca = nullptr;
}
}  // namespace

void ArmaFalhaDeAlocacao(unsigned long n, bool sempre) {
  restantes = n;
  persistente = sempre;
}

void DesarmaFalhaDeAlocacao() { restantes = 0; }

// The linker's --wrap names these: they cannot be renamed.
extern "C" void* __real_malloc(std::size_t tamanho);  // NOLINT(bugprone-reserved-identifier)

extern "C" void* __wrap_malloc(std::size_t tamanho) {  // NOLINT(bugprone-reserved-identifier)
  if (restantes == 1) {
    if (!persistente) restantes = 0;
    Marca();
    return nullptr;
  }
  if (restantes > 1) --restantes;
  // Memory as dirty as malloc may hand it back, so that a field left unset
  // shows as garbage rather than as a lucky zero.
  void* bloco = __real_malloc(tamanho);
  if (bloco != nullptr) std::memset(bloco, 0xA5, tamanho);
  return bloco;
}
