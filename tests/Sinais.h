#ifndef GRAFO_TESTS_SINAIS_H
#define GRAFO_TESTS_SINAIS_H

#include <signal.h>
#include <sys/time.h>

#include <atomic>
#include <thread>
#include <utility>

// While it lives, SIGALRM arrives every `intervalo` microseconds, with a
// handler installed without SA_RESTART: a read or write that blocks in the
// meantime fails with EINTR, as under an interval timer in a real program.
// Counts the signals that arrived.
class AlarmesSemReinicio {
 public:
  explicit AlarmesSemReinicio(long intervalo) {
    contagem().store(0);
    struct sigaction acao = {};
    acao.sa_handler = [](int) { contagem().fetch_add(1); };
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = 0;  // no SA_RESTART
    sigaction(SIGALRM, &acao, &anterior_);
    const itimerval tempo{{0, intervalo}, {0, intervalo}};
    setitimer(ITIMER_REAL, &tempo, nullptr);
  }
  ~AlarmesSemReinicio() {
    const itimerval parado{};
    setitimer(ITIMER_REAL, &parado, nullptr);
    sigaction(SIGALRM, &anterior_, nullptr);
  }
  AlarmesSemReinicio(const AlarmesSemReinicio&) = delete;
  AlarmesSemReinicio& operator=(const AlarmesSemReinicio&) = delete;

  int recebidos() const { return contagem().load(); }

 private:
  static std::atomic<int>& contagem() {
    static std::atomic<int> n{0};
    return n;
  }
  struct sigaction anterior_ = {};
};

// A thread that runs `f` with SIGALRM blocked, so that the alarms go to the
// thread under test.
template <typename F>
std::thread SemAlarmes(F&& f) {
  sigset_t alarme, antes;
  sigemptyset(&alarme);
  sigaddset(&alarme, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarme, &antes);  // the new thread inherits the mask
  std::thread t(std::forward<F>(f));
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
  return t;
}

#endif  // GRAFO_TESTS_SINAIS_H
