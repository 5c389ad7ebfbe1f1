#ifndef GRAFO_CANCELAMENTO_H
#define GRAFO_CANCELAMENTO_H

// What the library releases when a thread is cancelled inside it. Reads and
// writes are cancellation points, and the library is built without
// exceptions, so a cancellation that unwinds the thread runs none of the
// library's destructors: whatever a destructor would release on the way
// out (a stream's lock, a heap block, an open file), its owner hands to
// SeCancelado as well. POSIX cleanup handlers do this without exceptions.
#include <pthread.h>

namespace grafo {

/// Runs `trabalho()` and returns what it returns. Were the thread cancelled
/// inside it, `limpa(objeto)` runs before the thread goes on unwinding.
/// Costs a __sigsetjmp and two calls, to register the handler and to drop
/// it, once a call.
template <typename Trabalho>
auto SeCancelado(void (*limpa)(void*), void* objeto, Trabalho&& trabalho) -> decltype(trabalho()) {
  decltype(trabalho()) resultado{};
  pthread_cleanup_push(limpa, objeto);
  resultado = trabalho();
  pthread_cleanup_pop(0);
  return resultado;
}

}  // namespace grafo

#endif  // GRAFO_CANCELAMENTO_H
