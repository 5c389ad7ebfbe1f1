// Which implementation the library uses (Implementacoes.h), and which ones
// this processor runs.
#include "Implementacoes.h"

#if GRAFO_ESCOLHA_NA_PARTIDA

// What glibc found of the processor, as <sys/platform/x86.h> (glibc 2.33
// on) declares it: for each CPUID leaf, the registers' bits as the
// processor gives them and as usable, which asks the system too (AVX2
// needs the kernel to save the registers). That header's inline functions
// are C that clang's C++ does not compile, so what they read is declared
// here.
// Plain arrays, not std::array, whose operator[] is a function of its own
// in an unoptimised build: the resolver below may call nothing
// instrumented.
// NOLINTBEGIN(cppcoreguidelines-avoid-c-arrays,hicpp-avoid-c-arrays,modernize-avoid-c-arrays)
struct FolhaCpuid {
  unsigned int cpuid[4];
  unsigned int ativos[4];
};
// NOLINTEND(cppcoreguidelines-avoid-c-arrays,hicpp-avoid-c-arrays,modernize-avoid-c-arrays)
static_assert(sizeof(FolhaCpuid) == 32, "glibc's struct cpuid_feature");
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): glibc's name
extern "C" const FolhaCpuid* __x86_get_cpuid_feature_leaf(unsigned int) __attribute__((pure));

#endif

namespace grafo::interno::numeros {

namespace {

#if GRAFO_ESCOLHA_NA_PARTIDA

// AVX2 is bit 5 of EBX in CPUID leaf 7, glibc's leaf 1 (x86_cpu_AVX2).
constexpr unsigned kFolha7 = 1;
constexpr unsigned kEbx = 1;
constexpr unsigned kBitAvx2 = 5;

// Whether AVX2 is usable: a call and two loads. Not instrumented, as the
// resolver below calls it.
__attribute__((no_sanitize("address", "undefined", "thread"))) bool TemAvx2() {
  return (__x86_get_cpuid_feature_leaf(kFolha7)->ativos[kEbx] >> kBitAvx2 & 1U) != 0;
}

#endif

// Whether this processor has what `requisito` names. glibc found its
// features, as its start-up does for its own string functions: reading
// them costs a few loads, and no cpuid, which traps in a virtual machine.
bool Tem(Requisito requisito) {
#if GRAFO_ESCOLHA_NA_PARTIDA
  switch (requisito) {
    case Requisito::Nada:
      return true;
    case Requisito::Avx2:
      return TemAvx2();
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
// constructors and before a sanitizer's runtime is ready: it reads no data
// of the library's, calls only TemAvx2, and neither is instrumented. A C
// name of external linkage, as clang looks an ifunc's resolver up by it;
// hidden, as every name of the library's but its API.
extern "C" __attribute__((no_sanitize("address", "undefined", "thread"), visibility("hidden")))
Resolvida
grafo_resolve_escolhida() {
  return kEscolheNaPartida && TemAvx2() ? AMelhor : APredefinida;
}

Escolha Escolhida() __attribute__((ifunc("grafo_resolve_escolhida")));

#else

Escolha Escolhida() { return {kPredefinida->varre, kPredefinida->formata}; }

#endif

}  // namespace grafo::interno::numeros
