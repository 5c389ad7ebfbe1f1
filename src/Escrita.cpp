#include "Escrita.h"

#include <stdio_ext.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace grafo {

namespace {

// The errno of the first write or flush that failed; 0 while none has.
std::atomic<int> primeiroErro{0};

// For a failure whose cause stdio did not leave in errno.
constexpr int kCausaDesconhecida = -1;

int Causa() { return errno != 0 ? errno : kCausaDesconhecida; }

// Keeps `erro` unless an earlier failure is kept already.
void GuardaFalha(int erro) {
  int nenhum = 0;
  primeiroErro.compare_exchange_strong(nenhum, erro);
}

// Holds stdout's lock for the lifetime of the object, so that what is
// written under it comes out as one unit.
class TravaSaida {
 public:
  TravaSaida() { flockfile(stdout); }
  ~TravaSaida() { funlockfile(stdout); }
  TravaSaida(const TravaSaida&) = delete;
  TravaSaida(TravaSaida&&) = delete;
  TravaSaida& operator=(const TravaSaida&) = delete;
  TravaSaida& operator=(TravaSaida&&) = delete;
};

}  // namespace

// Runs `escreve`, which returns whether it wrote everything, under stdout's
// lock, unless an earlier write failed; keeps the cause of the first failure.
// Every write of the library goes through here.
template <typename Escrita>
bool Verificada(Escrita escreve) {
  const TravaSaida trava;
  if (primeiroErro.load() != 0) return false;
  errno = 0;
  if (escreve()) return true;
  GuardaFalha(Causa());
  return false;
}

bool Escreve(const char* dados, std::size_t tamanho) {
  return Verificada([&] {
    return fwrite_unlocked(dados, 1, tamanho, stdout) == tamanho && fflush_unlocked(stdout) == 0;
  });
}

bool EscreveFormatado(const char* formato, ...) {
  // A va_list is an array type: its decay is how it is passed.
  std::va_list argumentos;
  va_start(argumentos, formato);  // NOLINT(cppcoreguidelines-pro-bounds-array-to-pointer-decay)
  const bool escrita = Verificada([&] {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-array-to-pointer-decay)
    return std::vprintf(formato, argumentos) >= 0;
  });
  va_end(argumentos);  // NOLINT(cppcoreguidelines-pro-bounds-array-to-pointer-decay)
  return escrita;
}

int EncerraSaida() {
  int erro = primeiroErro.load();
  // Output written by other means may have failed too.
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

}  // namespace grafo
