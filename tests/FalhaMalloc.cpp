#include "FalhaMalloc.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {
unsigned long restantes = 0;  // 0: disarmed; 1: the next call fails
bool persistente = false;
unsigned long chamadas = 0;   // calls since it was armed
unsigned long falhas = 0;     // of them, those that failed
long vivos = 0;               // handed out and not freed, where free is wrapped
const char* marca = nullptr;  // the file that says so, at exit

// Arms the wrapper as the environment says. A constructor, so that what the
// C library allocates while it starts up, which it cannot do without, is
// never counted.
__attribute__((constructor)) void ArmaPeloAmbiente() {
  if (const char* k = std::getenv("GRAFO_FALHA_MALLOC")) {
    restantes = std::strtoul(k, nullptr, 10);
    persistente = true;
    chamadas = 0;
  }
  marca = std::getenv("GRAFO_FALHA_MALLOC_MARCA");
}

// Writes `n` in decimal and a space on `arquivo`, allocating nothing.
void EscreveNumero(int arquivo, unsigned long n) {
  char texto[24];
  std::size_t inicio = sizeof texto;
  texto[--inicio] = ' ';
  do {
    texto[--inicio] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  [[maybe_unused]] const ssize_t escritos = write(arquivo, texto + inicio, sizeof texto - inicio);
}

// At exit, the marker file says how many calls there were since the wrapper
// was armed, and how many of them failed: "<calls> <failures> ".
__attribute__((destructor)) void Marca() {
  if (marca == nullptr) return;
  const int arquivo = open(marca, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (arquivo < 0) return;
  EscreveNumero(arquivo, chamadas);
  EscreveNumero(arquivo, falhas);
  close(arquivo);
}
}  // namespace

void ArmaFalhaDeAlocacao(unsigned long n, bool sempre) {
  restantes = n;
  persistente = sempre;
}

void DesarmaFalhaDeAlocacao() { restantes = 0; }

// Linked with -Wl,--wrap=malloc, the wrapper is __wrap_malloc and the real
// call __real_malloc; preloaded into a dynamic program
// (GRAFO_FALHA_INTERPOSTA), it is malloc itself, which glibc's own calls
// reach too, and the real call glibc's __libc_malloc.
#if GRAFO_FALHA_INTERPOSTA
extern "C" void* __libc_malloc(std::size_t tamanho);  // NOLINT(bugprone-reserved-identifier)
#define GRAFO_MALLOC malloc                           // NOLINT(cppcoreguidelines-macro-usage)
#define GRAFO_MALLOC_REAL __libc_malloc               // NOLINT(cppcoreguidelines-macro-usage)
#define GRAFO_NOEXCEPT noexcept                       // NOLINT(cppcoreguidelines-macro-usage)
#else
// The linker's --wrap names these: they cannot be renamed.
extern "C" void* __real_malloc(std::size_t tamanho);  // NOLINT(bugprone-reserved-identifier)
#define GRAFO_MALLOC __wrap_malloc       // NOLINT(cppcoreguidelines-macro-usage)
#define GRAFO_MALLOC_REAL __real_malloc  // NOLINT(cppcoreguidelines-macro-usage)
#define GRAFO_NOEXCEPT                   // NOLINT(cppcoreguidelines-macro-usage)
#endif

extern "C" void* GRAFO_MALLOC(std::size_t tamanho) GRAFO_NOEXCEPT {
  ++chamadas;
  if (restantes == 1) {
    if (!persistente) restantes = 0;
    ++falhas;
    return nullptr;
  }
  if (restantes > 1) --restantes;
  // Memory as dirty as malloc may hand it back, so that a field left unset
  // shows as garbage rather than as a lucky zero.
  void* memoria = GRAFO_MALLOC_REAL(tamanho);
  if (memoria != nullptr) {
    std::memset(memoria, 0xA5, tamanho);
    ++vivos;
  }
  return memoria;
}

long BlocosVivos() { return vivos; }

#if !GRAFO_FALHA_INTERPOSTA
// The linker's --wrap names these: they cannot be renamed.
extern "C" void __real_free(void* memoria);   // NOLINT(bugprone-reserved-identifier)
extern "C" void __wrap_free(void* memoria) {  // NOLINT(bugprone-reserved-identifier)
  if (memoria != nullptr) --vivos;
  __real_free(memoria);
}
#endif
