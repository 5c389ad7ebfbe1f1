// Writes one of the benchmark's 100 x 100 inputs on standard output, from
// the tests' own builder (tests/Entradas.h): `zero-one` or `full-range`.
#include <cstdio>
#include <cstring>
#include <string>

#include "Entradas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: gera_entrada zero-one|full-range\n", stderr);
    return 2;
  }
  std::string texto;
  if (std::strcmp(argv[1], "zero-one") == 0) {
    texto = Matriz100(ZeroUm);
  } else if (std::strcmp(argv[1], "full-range") == 0) {
    texto = Matriz100(Amplo);
  } else {
    std::fprintf(stderr, "gera_entrada: no input named %s\n", argv[1]);
    return 2;
  }
  const bool escrito = std::fwrite(texto.data(), 1, texto.size(), stdout) == texto.size();
  return escrito && std::fclose(stdout) == 0 ? 0 : 1;
}
