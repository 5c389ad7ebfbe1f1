// The stack that a load takes, as a user's program meets it: this binary is
// linked dynamically and bound lazily, so the first call of each C library
// function in a process goes through the dynamic linker, which saves the
// processor's extended state on the caller's stack. Each load runs in a
// thread whose stack the test provides, filled with a pattern, with a page
// below it that faults when touched: what the load wrote below its
// caller's frame is what it used, and a load that outgrows its stack ends
// in a fault, never in memory beyond it. The sanitizers' frames are
// larger, so they skip these.
#include <grafo/Grafo.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Entradas.h"
#include "Temporario.h"

namespace {

constexpr unsigned char kMarcaDaPilha = 0xA5;

// A full-range 100-vertex file in `dir`: its name.
std::string ArquivoCheio(const std::filesystem::path& dir) {
  const std::string nome = (dir / "GrafoADJ.txt").string();
  std::ofstream(nome) << Matriz100(Amplo);
  return nome;
}

// The most stack a load may take in this build, as the library promises.
#ifdef __OPTIMIZE__
constexpr bool kOtimizado = true;
constexpr std::size_t kLimite = Grafo::PilhaDaCarga;
#else
constexpr bool kOtimizado = false;
constexpr std::size_t kLimite = Grafo::PilhaDaCargaSemOtimizacao;
#endif

// The architecture these tests run on.
constexpr std::string_view kArquitetura =
#if defined(__x86_64__)
    "x86_64";
#elif defined(__i386__)
    "i386";
#elif defined(__aarch64__)
    "aarch64";
#elif defined(__arm__)
    "arm";
#elif defined(__powerpc64__)
    "ppc64";
#elif defined(__s390x__)
    "s390x";
#elif defined(__riscv)
    "riscv";
#else
    "";
#endif

// The most stack a bound load took in the cases below, as measured here
// with g++ 12 and clang 14 (x86-64) or g++ 12 (the others), on every
// architecture tools/test-matrix.sh runs: optimised, and on x86-64 without
// optimisation too, as make test builds it (clang 14's AVX2 frames, 10,657
// bytes in all, against g++ 12's 9,007). The reader's block of 4,112 bytes
// and the frames; 0 where nothing was measured.
struct Medida {
  std::string_view arquitetura;
  std::size_t otimizada;
  std::size_t semOtimizacao;
};
constexpr Medida kMedidas[] = {
    {"x86_64", 5527, 10657}, {"i386", 4999, 0},  {"aarch64", 5479, 0}, {"arm", 5195, 0},
    {"ppc64", 6399, 0},      {"s390x", 6255, 0}, {"riscv", 5495, 0},
};
constexpr std::size_t Medido() {
  for (const Medida& medida : kMedidas) {
    if (medida.arquitetura == kArquitetura) {
      return kOtimizado ? medida.otimizada : medida.semOtimizacao;
    }
  }
  return 0;
}
constexpr std::size_t kMedido = Medido();

// A guard about 10 % above that, so that a larger frame or block shows in
// the build where it happens, long before the promise is at risk; the
// promise where nothing was measured.
constexpr std::size_t kGuarda = kMedido != 0 ? kMedido * 11 / 10 : kLimite;
static_assert(kGuarda <= kLimite, "the guard is inside what the library promises");

// What the first call of each C library function adds in a lazily bound
// program: the dynamic linker's frame and what it saves of the processor's
// state, measured at 3,136 bytes on x86-64 with AVX-512 and at most 960
// elsewhere (s390x).
#if defined(__x86_64__)
constexpr std::size_t kEnlace = 4096;
#else
constexpr std::size_t kEnlace = 1024;
#endif

// A thread stack of `tamanho` bytes, or the least this C library gives a
// thread where that is more (128 KiB on arm64 and ppc64el), rounded up to
// whole pages.
std::size_t Pilha(std::size_t tamanho) {
  const long minimo = sysconf(_SC_THREAD_STACK_MIN);
  if (minimo > 0) tamanho = std::max(tamanho, static_cast<std::size_t>(minimo));
  return (tamanho + 65535) / 65536 * 65536;
}

// A thread stack of `tamanho` bytes, as Pilha rounds it, from mmap, with a
// page below it that nothing may touch, so that a thread that runs past its
// stack faults there rather than writing into whatever lies below. Filled
// with kMarcaDaPilha. `compartilhada`: shared with a child forked later, which
// may use it, so that this process reads what the child's thread left.
class PilhaGuardada {
 public:
  explicit PilhaGuardada(std::size_t tamanho, bool compartilhada = false)
      : tamanho_(Pilha(tamanho)), guarda_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    regiao_ = mmap(nullptr, guarda_ + tamanho_, PROT_READ | PROT_WRITE,
                   (compartilhada ? MAP_SHARED : MAP_PRIVATE) | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (regiao_ == MAP_FAILED || mprotect(regiao_, guarda_, PROT_NONE) != 0) std::abort();
    std::memset(inicio(), kMarcaDaPilha, tamanho_);
  }
  ~PilhaGuardada() { munmap(regiao_, guarda_ + tamanho_); }
  PilhaGuardada(const PilhaGuardada&) = delete;
  PilhaGuardada& operator=(const PilhaGuardada&) = delete;

  void* inicio() const { return static_cast<char*>(regiao_) + guarda_; }
  std::size_t tamanho() const { return tamanho_; }

 private:
  std::size_t tamanho_;
  std::size_t guarda_;
  void* regiao_;
};

// Runs `trabalho` in a thread on `pilha`, and waits for it; `marco` is set
// to where the frame that calls `trabalho` ends. With `folga` not 0, the
// thread first takes up its stack down to `folga` bytes above the guard
// page, so that `trabalho` has that much and faults below it. `trabalho`
// returns whether it succeeded.
bool RodaNaPilha(const PilhaGuardada& pilha, const std::function<bool()>& trabalho,
                 volatile std::uintptr_t& marco, std::size_t folga = 0) {
  struct Contexto {
    const std::function<bool()>* trabalho;
    bool sucesso;
    volatile std::uintptr_t* marco;
    std::uintptr_t fundo;  // the lowest byte of the stack
    std::size_t folga;
  } contexto{&trabalho, false, &marco, reinterpret_cast<std::uintptr_t>(pilha.inicio()), folga};
  pthread_attr_t atributos;
  pthread_attr_init(&atributos);
  if (pthread_attr_setstack(&atributos, pilha.inicio(), pilha.tamanho()) != 0) std::abort();
  pthread_t linha;
  const int criada = pthread_create(
      &linha, &atributos,
      [](void* dados) -> void* {
        auto* c = static_cast<Contexto*>(dados);
        volatile char aqui = 0;
        auto topo = reinterpret_cast<std::uintptr_t>(&aqui);
        if (c->folga != 0) {
          if (topo <= c->fundo + c->folga) std::abort();  // no room to leave that much
          auto* ocupada = static_cast<volatile char*>(__builtin_alloca(topo - c->fundo - c->folga));
          ocupada[0] = 0;
          topo = reinterpret_cast<std::uintptr_t>(ocupada);
        }
        *c->marco = topo;
        c->sucesso = (*c->trabalho)();
        return nullptr;
      },
      &contexto);
  if (criada != 0) std::abort();
  pthread_join(linha, nullptr);
  pthread_attr_destroy(&atributos);
  return contexto.sucesso;
}

// How many bytes of `pilha` were used below `marco`: the lowest byte that
// no longer holds kMarcaDaPilha tells.
std::size_t Usados(const PilhaGuardada& pilha, std::uintptr_t marco) {
  const auto* bytes = static_cast<const unsigned char*>(pilha.inicio());
  std::size_t intocados = 0;
  while (intocados < pilha.tamanho() && bytes[intocados] == kMarcaDaPilha) ++intocados;
  const auto maisFundo = reinterpret_cast<std::uintptr_t>(bytes + intocados);
  return marco > maisFundo ? marco - maisFundo : 0;
}

// The loads a user makes, each in a small thread with the graph where a
// user would put it: on that thread's stack (128 KiB, as musl and many
// thread pools give) or on the heap (64 KiB).
struct Caso {
  const char* descricao;
  std::size_t pilha;
  bool grafoNaPilha;
  bool peloLe;  // LeMatrizADJ, else CarregaMatrizADJ
};
constexpr Caso kCasos[] = {
    {"CarregaMatrizADJ, the graph on a 128 KiB stack", 128 * 1024, true, false},
    {"LeMatrizADJ, the graph on a 128 KiB stack", 128 * 1024, true, true},
    {"CarregaMatrizADJ, the graph on the heap, a 64 KiB stack", 64 * 1024, false, false},
    {"LeMatrizADJ, the graph on the heap, a 64 KiB stack", 64 * 1024, false, true},
};

// The stack that `caso` may take in this build above the guard page: the
// load's, and the graph's own bytes when the graph is on that stack.
std::size_t Folga(const Caso& caso) { return kLimite + (caso.grafoNaPilha ? sizeof(Grafo) : 0); }

// Runs `caso` on a full-range file in `nome`: the stack the load took below
// the frame that holds the graph, or a pointer to it, and whether it loaded.
// With `folga` not 0, the load runs with that many bytes above the guard
// page (RodaNaPilha).
std::size_t Mede(const Caso& caso, const std::string& nome, bool& sucesso, std::size_t folga = 0) {
  const auto carga = [&caso, &nome](Grafo& g) {
    if (caso.peloLe) {
      g.LeMatrizADJ(nome);  // ends the process on a failure
    } else if (g.CarregaMatrizADJ(nome) != grafo::ResultadoCarga::Carregado) {
      return false;
    }
    return g.nVertices == 100 && g.matrizAdj[99][99] == kUltimoAmplo;
  };
  // Two functions, not one with a branch: a frame holds every local of its
  // function, whichever branch runs.
  const std::function<bool()> naPilha = [&carga] {
    Grafo g{};
    return carga(g);
  };
  const auto heap = std::make_unique<Grafo>();
  const std::function<bool()> noHeap = [&carga, &heap] { return carga(*heap); };
  const PilhaGuardada pilha(caso.pilha);
  volatile std::uintptr_t marco = 0;
  sucesso = RodaNaPilha(pilha, caso.grafoNaPilha ? naPilha : noHeap, marco, folga);
  const std::size_t usada = Usados(pilha, marco);
  return caso.grafoNaPilha ? usada - std::min(usada, sizeof(Grafo)) : usada;
}

// Run first in a fresh process, as ctest runs each test, the first load
// also binds the C library's functions that it calls (open, read, close,
// and those that register a cancellation's cleanup), and takes what the
// dynamic linker needs on top of the guard.
TEST(Pilha, LoadsFitSmallThreads) {
  if (GRAFO_SANITIZADO) GTEST_SKIP() << "a sanitizer's frames need more stack";
  const DiretorioTemporario temporario;
  const std::string nome = ArquivoCheio(temporario.caminho());
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(caso.descricao);
    bool sucesso = false;
    const std::size_t usada = Mede(caso, nome, sucesso);
    EXPECT_TRUE(sucesso);
    EXPECT_LE(usada, kGuarda + kEnlace);
    std::printf("%s: %zu bytes for the load\n", caso.descricao, usada);
  }
}

// With the C library's functions bound, each load takes at most the guard
// above, and so at most PilhaDaCarga bytes, PilhaDaCargaSemOtimizacao in a
// build without optimisation: measured as the thread ran, and the promise
// made to hold, in a child, by a stack that leaves the load no more than
// that above a guard page.
TEST(Pilha, ALoadTakesAtMostPilhaDaCarga) {
  if (GRAFO_SANITIZADO) GTEST_SKIP() << "a sanitizer's frames need more stack";
  const DiretorioTemporario temporario;
  const std::string nome = ArquivoCheio(temporario.caminho());
  auto g = std::make_unique<Grafo>();
  ASSERT_EQ(g->CarregaMatrizADJ(nome), grafo::ResultadoCarga::Carregado);  // binds
  for (const Caso& caso : kCasos) {
    SCOPED_TRACE(caso.descricao);
    bool sucesso = false;
    const std::size_t usada = Mede(caso, nome, sucesso);
    EXPECT_TRUE(sucesso);
    EXPECT_LE(usada, kGuarda);
    std::printf("%s: %zu bytes for the load\n", caso.descricao, usada);

    std::fflush(nullptr);
    const pid_t filho = fork();
    if (filho == 0) {
      bool carregou = false;
      Mede(caso, nome, carregou, Folga(caso));
      _exit(carregou ? 0 : 1);
    }
    ASSERT_GT(filho, 0);
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
        << "with " << Folga(caso) << " bytes above a guard page: "
        << (WIFSIGNALED(estado) ? strsignal(WTERMSIG(estado)) : "did not load");
  }
}

}  // namespace

namespace {

// A load that fails ends the process, so it is measured in a child: its
// thread's stack, and the mark of the caller's frame, lie in memory shared
// with this process, which reads them once the child has exited. The
// failure is a bad file with stdout on a full device, so that the message
// is lost and the line that says so is written on stderr: the deepest path
// LeMatrizADJ has, through exit. The child first makes a failed load and
// a failed printout that return, so that the C library functions the path
// calls are bound, as ALoadTakesAtMostPilhaDaCarga has them.
TEST(Pilha, AFailedLoadEndsTheProcessWithinPilhaDaCarga) {
  if (GRAFO_SANITIZADO) GTEST_SKIP() << "a sanitizer's frames need more stack";
  const DiretorioTemporario temporario;
  const std::string nome = (temporario.caminho() / "GrafoADJ.txt").string();
  std::ofstream(nome) << "2\n1 x\n";
  const PilhaGuardada pilha(128 * 1024, true);
  auto* const marco = static_cast<volatile std::uintptr_t*>(mmap(
      nullptr, sizeof(std::uintptr_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(marco, MAP_FAILED);
  *marco = 0;
  std::fflush(nullptr);
  const pid_t filho = fork();
  if (filho == 0) {
    // Descriptors replaced under the streams, which keep their buffering:
    // stderr stays unbuffered.
    const int cheio = open("/dev/full", O_WRONLY);
    const int nulo = open("/dev/null", O_WRONLY);
    if (cheio < 0 || nulo < 0 || dup2(cheio, 1) < 0 || dup2(nulo, 2) < 0) _exit(10);
    Grafo g{};
    // Each fails: only the functions they bind matter.
    static_cast<void>(g.CarregaMatrizADJ(nome));
    static_cast<void>(g.ImprimeMatrizAdjacencias(stdout));
    std::clearerr(stdout);
    const std::function<bool()> falha = [&g, &nome] {
      g.LeMatrizADJ(nome);
      return true;
    };
    RodaNaPilha(pilha, falha, *marco, kLimite);
    _exit(11);  // LeMatrizADJ did not end the process
  }
  ASSERT_GT(filho, 0);
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), EXIT_FAILURE) << "10: the child's set-up, 11: no exit";
  const std::size_t usada = Usados(pilha, *marco);
  EXPECT_GT(usada, 0U);
  EXPECT_LE(usada, kLimite);
  std::printf("a failed LeMatrizADJ, its message lost: %zu bytes up to the end\n", usada);
  munmap(const_cast<std::uintptr_t*>(marco), sizeof(std::uintptr_t));
}

}  // namespace
