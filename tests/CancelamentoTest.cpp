// Threads cancelled inside the library, at the read or write where they
// wait: what the library held for them is released all the same. Each case
// waits on a pipe that never moves, so the thread is surely inside the call
// when it is cancelled.
#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Sanitizadores.h"
#include "Temporario.h"
#include <grafo/Grafo.h>
#include <grafo/ListaSE.h>

namespace {

// Cancels the thread `fio` and waits for it: whether it ended cancelled.
bool Cancela(pthread_t fio) {
  pthread_cancel(fio);
  void* fim = nullptr;
  pthread_join(fio, &fim);
  return fim == PTHREAD_CANCELED;
}

// The write end of a pipe that is full and that nobody reads: a write to it
// waits for ever.
struct CanoCheio {
  CanoCheio() {
    EXPECT_EQ(pipe(fds), 0);
    const int flags = fcntl(fds[1], F_GETFL);
    fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
    const std::string enchimento(4096, 'x');
    while (write(fds[1], enchimento.data(), enchimento.size()) > 0) {
    }
    fcntl(fds[1], F_SETFL, flags);
    saida = fdopen(fds[1], "w");
  }
  ~CanoCheio() {
    // What stdio may still hold cannot go into the full pipe: the close
    // drops it rather than wait.
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    if (saida != nullptr) std::fclose(saida);
    close(fds[0]);
  }
  CanoCheio(const CanoCheio&) = delete;
  CanoCheio& operator=(const CanoCheio&) = delete;

  int fds[2] = {-1, -1};
  std::FILE* saida = nullptr;
};

struct ImpressaoCancelada {
  const char* nome;
  void* (*imprime)(void* saida);
};

Grafo* UmGrafo() {
  static Grafo* const grafo = [] {
    DiretorioTemporario dir;
    const auto arquivo = dir.caminho() / "g.txt";
    std::ofstream(arquivo) << "2\n1 2\n3 4\n";
    auto* g = new Grafo{};
    EXPECT_EQ(g->CarregaMatrizADJ(arquivo.string()), grafo::ResultadoCarga::Carregado);
    return g;
  }();
  return grafo;
}

// Why the build cannot run a cancelled thread's unwinding, where it says
// (GRAFO_SKIP_CANCELLATION_TESTS, a toolchain file's).
#ifdef GRAFO_SEM_CANCELAMENTO
constexpr const char* kSemCancelamento = GRAFO_SEM_CANCELAMENTO;
#else
constexpr const char* kSemCancelamento = nullptr;
#endif

ListaSE* UmaLista() {
  static ListaSE* const lista = [] {
    auto* l = new ListaSE{};
    l->InsereNoFim(7);
    return l;
  }();
  return lista;
}

// glibc ends a cancelled thread's cleanup in a printout with a longjmp that
// AddressSanitizer does not see; it then takes the shadow left by the
// frames it jumped over for an error of its own, and stops.
TEST(Cancelamento, APrintoutCancelledAtAWriteLeavesItsStreamUnlocked) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer does not follow glibc's longjmp";
  if (kSemCancelamento != nullptr) GTEST_SKIP() << kSemCancelamento;
  const ImpressaoCancelada casos[] = {
      {"adjacency matrix",
       [](void* saida) -> void* {
         // Cancelled inside: it never returns.
         static_cast<void>(UmGrafo()->ImprimeMatrizAdjacencias(static_cast<std::FILE*>(saida)));
         return nullptr;
       }},
      {"list",
       [](void* saida) -> void* {
         static_cast<void>(UmaLista()->ImprimeLista(static_cast<std::FILE*>(saida)));
         return nullptr;
       }},
  };
  UmGrafo();  // made before any thread starts
  UmaLista();
  for (const ImpressaoCancelada& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CanoCheio cano;
    ASSERT_NE(cano.saida, nullptr);
    pthread_t fio;
    ASSERT_EQ(pthread_create(&fio, nullptr, caso.imprime, cano.saida), 0);
    // Nothing before the write can be where the cancellation acts, so it
    // acts there, whether it waits yet or not.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(Cancela(fio));
    // The cancelled thread held the stream's lock; no other thread could
    // take it, had it kept it.
    const bool solto = ftrylockfile(cano.saida) == 0;
    EXPECT_TRUE(solto);
    if (solto) {
      funlockfile(cano.saida);
    } else {
      cano.saida = nullptr;  // closing it would wait for the lock for ever
    }
  }
}

TEST(Cancelamento, ALoadCancelledAtAReadClosesItsFileAndFreesItsEntries) {
  if (kSemCancelamento != nullptr) GTEST_SKIP() << kSemCancelamento;
  DiretorioTemporario dir;
  const std::string fifo = (dir.caminho() / "GrafoADJ.txt").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int antes = ArquivosAbertos();
  Grafo* const grafo = new Grafo{};
  struct Carga {
    Grafo* grafo;
    std::string nome;
  } carga{grafo, fifo};
  const auto carrega = [](void* argumento) -> void* {
    auto* c = static_cast<Carga*>(argumento);
    static_cast<void>(c->grafo->CarregaMatrizADJ(c->nome));  // cancelled inside
    return nullptr;
  };
  pthread_t fio;
  ASSERT_EQ(pthread_create(&fio, nullptr, carrega, &carga), 0);
  // The load opens the FIFO for reading, which waits for this writer; it
  // then reads the count and two of the four entries, which takes its
  // block, and waits for the rest.
  const int escrita = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(escrita, 0);
  const std::string parte = "2\n1 2 ";
  ASSERT_EQ(write(escrita, parte.data(), parte.size()), static_cast<ssize_t>(parte.size()));
  int pendentes = 1;
  for (int i = 0; i < 1000 && pendentes > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ioctl(escrita, FIONREAD, &pendentes);
  }
  // Waiting for more now, or about to: the next read is where the
  // cancellation acts.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(Cancela(fio));
  close(escrita);
  // Its file is closed; its block of entries is freed, which
  // LeakSanitizer checks where the tests run under it.
  EXPECT_EQ(ArquivosAbertos(), antes);
  EXPECT_EQ(grafo->getNVertices(), 0);
  delete grafo;
}

}  // namespace
