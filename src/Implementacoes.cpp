// Which implementation the library uses (Implementacoes.h), and which ones
// this processor runs.
#include "Implementacoes.h"

#if GRAFO_ESCOLHA_NA_PARTIDA
#include <sys/platform/x86.h>
#endif

namespace grafo::interno::numeros {

namespace {

// Whether this processor has what `requisito` names. glibc found its
// features, as its start-up does for its own string functions: reading
// them costs a few loads, and no cpuid, which traps in a virtual machine.
bool Tem(Requisito requisito) {
#if GRAFO_ESCOLHA_NA_PARTIDA
  switch (requisito) {
    case Requisito::Nada:
      return true;
    case Requisito::Avx2:
      return CPU_FEATURE_ACTIVE(AVX2);
  }
  return false;
#else
  return NaBase(requisito);
#endif
}

}  // namespace

bool Executavel(const Implementacao& implementacao) { return Tem(implementacao.requer); }

#if GRAFO_ESCOLHA_NA_PARTIDA

namespace {

// The two functions in two registers, each loaded as a constant address:
// the table itself, and the relocations of its pointers that a static
// program's start-up applies, stay out of the program.
Escolha APredefinida() { return {kPredefinida->varre, kPredefinida->formata}; }
Escolha AMelhor() { return {kMelhor->varre, kMelhor->formata}; }

using Resolvida = Escolha (*)();

static_assert(!kEscolheNaPartida || kMelhor->requer == Requisito::Avx2,
              "the resolver asks for what the preferred row needs");

}  // namespace

// The resolver runs while the program is being relocated, before its
// constructors and before a sanitizer's runtime is ready: it calls glibc
// alone, reads no data of the library's, and is not instrumented.
extern "C" {
__attribute__((no_sanitize("address", "undefined", "thread"))) static Resolvida
grafo_resolve_escolhida() {
  return kEscolheNaPartida && CPU_FEATURE_ACTIVE(AVX2) ? AMelhor : APredefinida;
}
}

Escolha Escolhida() __attribute__((ifunc("grafo_resolve_escolhida")));

#else

Escolha Escolhida() { return {kPredefinida->varre, kPredefinida->formata}; }

#endif

}  // namespace grafo::interno::numeros
