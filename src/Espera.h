#ifndef GRAFO_ESPERA_H
#define GRAFO_ESPERA_H

// What the reader and the writer do when a descriptor is not ready: a call
// interrupted by a signal is made again, and a non-blocking descriptor that
// cannot take or give data yet is waited on, so neither is ever a failure.
#include <poll.h>

#include <cerrno>

namespace grafo::interno {

/// Waits with poll(2) until `descritor` is ready for `eventos`; false when
/// poll fails. Out of line and cold: the callers' usual path, a call that
/// succeeds, then keeps no pollfd on its stack.
__attribute__((noinline, cold)) inline bool EsperaPronto(int descritor, short eventos) {
  pollfd espera{descritor, eventos, 0};
  for (;;) {
    if (poll(&espera, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

/// Whether a read or write on `descritor` that failed with `erro` may simply
/// be made again: it was interrupted (EINTR), or the descriptor is
/// non-blocking and was not ready (EAGAIN), and it has now been waited on
/// for `eventos` (POLLIN or POLLOUT). A readiness that poll reports may be
/// an end or an error, which the call made again tells.
inline bool TentaDeNovo(int erro, int descritor, short eventos) {
  if (erro == EINTR) return true;
  if ((erro != EAGAIN && erro != EWOULDBLOCK) || descritor < 0) return false;
  return EsperaPronto(descritor, eventos);
}

}  // namespace grafo::interno

#endif  // GRAFO_ESPERA_H
