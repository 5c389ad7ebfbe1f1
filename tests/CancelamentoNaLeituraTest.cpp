// A load whose thread is cancelled right after one of its reads returned,
// for every read of the load: the request is acted on at the next
// cancellation point, inside the load or, at the latest, at the caller's
// pthread_testcancel after it, and what the load held is released either
// way: its file closed, its scratch block freed, the caller's stream
// unlocked. The library's read(2), malloc and free are wrapped
// (-Wl,--wrap, FalhaES.h and FalhaMalloc.h), so this links its static copy.
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Entradas.h"
#include "FalhaES.h"
#include "FalhaMalloc.h"
#include "Temporario.h"
#include <grafo/Grafo.h>
#include <grafo/Leitor.h>

namespace {

// Cancels the calling thread: the request is acted on at its next
// cancellation point.
void CancelaEstaLinha() { pthread_cancel(pthread_self()); }

// A stream of the file `nome` whose reads are the wrapped read(2), as
// glibc's own file streams read through its internal one: fread holds the
// stream's lock while it waits in them.
std::FILE* FluxoDoArquivo(const std::string& nome) {
  const int descritor = open(nome.c_str(), O_RDONLY | O_CLOEXEC);
  if (descritor < 0) return nullptr;
  const cookie_io_functions_t funcoes = {
      [](void* c, char* destino, std::size_t n) -> ssize_t {
        return read(static_cast<int>(reinterpret_cast<std::intptr_t>(c)), destino, n);
      },
      nullptr, nullptr,
      [](void* c) { return close(static_cast<int>(reinterpret_cast<std::intptr_t>(c))); }};
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return fopencookie(reinterpret_cast<void*>(std::intptr_t{descritor}), "r", funcoes);
}

// A load of the file `nome` into `g`; one through a stream of the
// caller's opens it as `fluxo`, which the caller closes.
struct Carga {
  const char* descricao;
  void (*carrega)(Grafo& g, const std::string& nome, std::FILE*& fluxo);
};

const Carga kCargas[] = {
    {"CarregaMatrizADJ",
     [](Grafo& g, const std::string& nome, std::FILE*& /*fluxo*/) {
       EXPECT_EQ(g.CarregaMatrizADJ(nome), grafo::ResultadoCarga::Carregado);
     }},
    {"LeMatrizADJ",
     [](Grafo& g, const std::string& nome, std::FILE*& /*fluxo*/) { g.LeMatrizADJ(nome); }},
    {"CarregaMatrizADJ from a stream",
     [](Grafo& g, const std::string& nome, std::FILE*& fluxo) {
       fluxo = FluxoDoArquivo(nome);
       ASSERT_NE(fluxo, nullptr);
       std::vector<char> buffer(grafo::Leitor::Capacidade);
       grafo::Leitor leitor(fluxo, buffer.data(), buffer.size());
       EXPECT_EQ(g.CarregaMatrizADJ(leitor), grafo::ResultadoCarga::Carregado);
     }},
};

struct Trabalho {
  const Carga* carga;
  std::string nome;
  Grafo* grafo;
  std::FILE* fluxo = nullptr;
};

// The thread: the load, then the caller's own cancellation point.
void* Carrega(void* argumento) {
  auto* t = static_cast<Trabalho*>(argumento);
  t->carga->carrega(*t->grafo, t->nome, t->fluxo);
  pthread_testcancel();
  return nullptr;
}

TEST(CancelamentoNaLeitura, EveryReadOfALoadReleasesWhatItHeld) {
  const DiretorioTemporario dir;
  const std::pair<const char*, std::string> arquivos[] = {
      {"3 x 3", "3\n0 1 1\n1 0 0\n1 0 0\n"},
      {"100 x 100", Matriz100(Amplo)},
  };
  auto* g = new Grafo{};
  for (const auto& [tamanho, conteudo] : arquivos) {
    const std::string nome = (dir.caminho() / "GrafoADJ.txt").string();
    std::ofstream(nome, std::ios::binary) << conteudo;
    for (const Carga& carga : kCargas) {
      int cancelados = 0;
      for (int k = 1;; ++k) {
        SCOPED_TRACE(testing::Message() << carga.descricao << ", " << tamanho << ", read " << k);
        const int antes = ArquivosAbertos();
        const long alocacoesAntes = BlocosVivos();
        Trabalho trabalho{&carga, nome, g};
        AposLeitura(static_cast<unsigned long>(k), CancelaEstaLinha);
        pthread_t fio;
        ASSERT_EQ(pthread_create(&fio, nullptr, Carrega, &trabalho), 0);
        void* fim = nullptr;
        pthread_join(fio, &fim);
        const auto feitas = static_cast<int>(LeiturasFeitas());
        AposLeitura(0, nullptr);
        EXPECT_EQ(BlocosVivos(), alocacoesAntes) << "the scratch block was not freed";
        if (trabalho.fluxo != nullptr) {
          EXPECT_EQ(ftrylockfile(trabalho.fluxo), 0) << "the stream was left locked";
          funlockfile(trabalho.fluxo);
          std::fclose(trabalho.fluxo);
        }
        EXPECT_EQ(ArquivosAbertos(), antes);
        if (feitas < k) {  // the load made fewer reads: nothing cancelled it
          EXPECT_EQ(fim, nullptr);
          break;
        }
        EXPECT_EQ(fim, PTHREAD_CANCELED);
        ++cancelados;
      }
      EXPECT_GT(cancelados, 0) << carga.descricao << ", " << tamanho;
    }
  }
  delete g;
}

}  // namespace
