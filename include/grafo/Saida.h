#ifndef GRAFO_SAIDA_H
#define GRAFO_SAIDA_H

#include <grafo/Exporta.h>
// Below C++17, Exporta.h gives an #error, and the rest is left out.
#ifndef GRAFO_SEM_CXX17

#include <cstddef>
#include <cstdio>

namespace grafo {

/// Ends a program's output as grafo's program ends its own, and as a
/// failed Grafo::LeMatrizADJ does: flushes and closes `saida` and checks
/// that everything reached it. `motivo` is the errno of an earlier write
/// that lost output, or 0 when none did. When something was lost, writes
/// one line on `relatorio`, "Problemas na escrita: " and the reason (or
/// "Problemas na escrita!" when no reason is known), at most
/// kMaiorRelatorio bytes, written as a printout is, so that the stack it
/// takes is bounded whatever `relatorio`'s buffering; and returns
/// EXIT_FAILURE; otherwise EXIT_SUCCESS. Closing a stream whose descriptor
/// was never open is no loss when nothing was left to write. `saida` is
/// closed either way. Since 2.2.0.
[[nodiscard]] GRAFO_EXPORT int EncerraSaida(std::FILE* saida, int motivo, std::FILE* relatorio);

/// The longest line EncerraSaida writes; a longer reason is cut short.
inline constexpr std::size_t kMaiorRelatorio = 128;

}  // namespace grafo

#endif  // GRAFO_SEM_CXX17
#endif  // GRAFO_SAIDA_H
