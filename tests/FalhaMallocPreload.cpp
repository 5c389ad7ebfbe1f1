// Preloaded into a run of the program by the end-to-end tests: from the
// k-th call on, where k is GRAFO_FALHA_MALLOC, malloc returns null, for the
// C library's own allocations (fopen, stdio buffers) as much as anyone's.
#include <cstddef>
#include <cstdlib>

extern "C" void* __libc_malloc(std::size_t tamanho);  // NOLINT(bugprone-reserved-identifier)

namespace {
long restantes = -1;  // calls left before failing; -1 until the variable is read
}  // namespace

extern "C" void* malloc(std::size_t tamanho) {
  if (restantes < 0) {
    const char* k = std::getenv("GRAFO_FALHA_MALLOC");  // getenv does not allocate
    restantes = k != nullptr ? std::atol(k) - 1 : 1L << 40;
  }
  if (restantes == 0) return nullptr;
  --restantes;
  return __libc_malloc(tamanho);
}
