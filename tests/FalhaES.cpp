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
unsigned long leituras = 0;         // since the start, or the last AposLeitura
unsigned long leituraComAcao = 0;   // 0: none
void (*acaoAposLeitura)() = nullptr;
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

void AposLeitura(unsigned long k, void (*depois)()) {
  leituras = 0;
  leituraComAcao = k;
  acaoAposLeitura = depois;
}

unsigned long LeiturasFeitas() { return leituras; }

// Two ways in. Linked into a binary with -Wl,--wrap=read and
// -Wl,--wrap=write, the wrappers are __wrap_read and __wrap_write, and the
// real calls __real_read and __real_write. Built into a library that is
// preloaded into a dynamic program (GRAFO_FALHA_INTERPOSTA), they are read
// and write themselves, which the program's and its libraries' calls reach
// first, and the real calls glibc's own __read and __write.
#if GRAFO_FALHA_INTERPOSTA
#define GRAFO_ENVOLVE(nome) nome   // NOLINT(cppcoreguidelines-macro-usage)
#define GRAFO_REAL(nome) __##nome  // NOLINT(cppcoreguidelines-macro-usage)
#else
#define GRAFO_ENVOLVE(nome) __wrap_##nome  // NOLINT(cppcoreguidelines-macro-usage)
#define GRAFO_REAL(nome) __real_##nome     // NOLINT(cppcoreguidelines-macro-usage)
#endif

// These names are the linker's or glibc's: they cannot be renamed.
extern "C" ssize_t GRAFO_REAL(write)(int, const void*, std::size_t);
extern "C" ssize_t GRAFO_REAL(read)(int, void*, std::size_t);

extern "C" ssize_t GRAFO_ENVOLVE(write)(int descritor, const void* dados, std::size_t tamanho) {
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
  return GRAFO_REAL(write)(descritor, dados, tamanho);
}

extern "C" ssize_t GRAFO_ENVOLVE(read)(int descritor, void* destino, std::size_t tamanho) {
  if (++leituras == leituraQueFalha) {
    errno = EIO;
    return -1;
  }
  const ssize_t lidos = GRAFO_REAL(read)(descritor, destino, tamanho);
  if (leituras == leituraComAcao && acaoAposLeitura != nullptr) {
    const int erro = errno;
    acaoAposLeitura();
    errno = erro;
  }
  return lidos;
}
