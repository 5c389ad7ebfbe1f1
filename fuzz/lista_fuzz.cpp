// Drives a ListaSE with the input read as a sequence of operations, each
// checked against a std::vector doing the same (tests/ModeloLista.h); any
// disagreement traps, after printing what differed. The list is freed after
// every input, so a lost node is a leak report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ModeloLista.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string diferenca = modelo::ExecutaBytes(dados, tamanho);
  if (!diferenca.empty()) {
    std::fprintf(stderr, "%s\n", diferenca.c_str());
    __builtin_trap();
  }
  return 0;
}
