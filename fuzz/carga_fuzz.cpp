// Differential fuzzing of the adjacency-matrix loader: every input is
// loaded with buffers of several sizes and compared with the reference
// reading built on `std::istringstream >> std::int32_t`; any disagreement
// traps, after printing what differed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ReferenciaCarga.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  for (const std::size_t tamanhoDoBuffer : referencia::kTamanhosDeBuffer) {
    // Refills of a byte or three cost one read each: on the large seeds that
    // would slow everything down, and small inputs straddle refills anyway.
    if (tamanhoDoBuffer < grafo::Leitor::Capacidade && tamanho > 4096) continue;
    const std::string diferenca = referencia::Confere(texto, tamanhoDoBuffer);
    if (!diferenca.empty()) {
      std::fprintf(stderr, "buffer of %zu: %s\n", tamanhoDoBuffer, diferenca.c_str());
      __builtin_trap();
    }
  }
  return 0;
}
