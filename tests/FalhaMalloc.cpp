#include "FalhaMalloc.h"

#include <cstddef>
#include <cstring>

namespace {
unsigned long restantes = 0;  // 0: disarmed; 1: the next call fails
bool persistente = false;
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
    return nullptr;
  }
  if (restantes > 1) --restantes;
  // Memory as dirty as malloc may hand it back, so that a field left unset
  // shows as garbage rather than as a lucky zero.
  void* bloco = __real_malloc(tamanho);
  if (bloco != nullptr) std::memset(bloco, 0xA5, tamanho);
  return bloco;
}
