#ifndef GRAFO_CANCELAMENTO_H
#define GRAFO_CANCELAMENTO_H

// What the library releases when a thread is cancelled inside it. Reads and
// writes are cancellation points, and the library is built without
// exceptions, so a cancellation that unwinds the thread runs none of the
// library's destructors. Each owner of what a cancellation could leave (a
// stream's lock, a heap block, an open file) has one release, Solta, which
// its destructor calls and which SeCancelado registers too. POSIX cleanup
// handlers do this without exceptions.
#include <pthread.h>

namespace grafo::interno {

/// The cleanup handler for an owner of type Dono: its release.
template <typename Dono>
void SoltaNoCancelamento(void* dono) {
  static_cast<Dono*>(dono)->Solta();
}

/// Runs `trabalho()` and returns what it returns. Were the thread cancelled
/// inside it, `dono.Solta()` runs before the thread goes on unwinding: the
/// same release as `dono`'s destructor's, which must then release nothing
/// more. Costs a __sigsetjmp and two calls, to register the handler and to
/// drop it, once a call.
template <typename Dono, typename Trabalho>
auto SeCancelado(Dono& dono, Trabalho&& trabalho) -> decltype(trabalho()) {
  decltype(trabalho()) resultado{};
  pthread_cleanup_push(&SoltaNoCancelamento<Dono>, &dono);
  resultado = trabalho();
  pthread_cleanup_pop(0);
  return resultado;
}

}  // namespace grafo::interno

#endif  // GRAFO_CANCELAMENTO_H
