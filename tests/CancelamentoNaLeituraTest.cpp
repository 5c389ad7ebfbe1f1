// A load whose thread is cancelled right after one of its reads returned,
// for every read of the load: the request is acted on at the next
// cancellation point, inside the load or, at the latest, at the caller's
// pthread_testcancel after it, and the load's file is closed either way.
// The library's read(2) is wrapped (-Wl,--wrap=read), so this links its
// static copy.
#include <pthread.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Temporario.h"
#include <grafo/Grafo.h>

namespace {

// The read, counted from 1 since the last Arma, after which the wrapper
// cancels its own thread; 0: none.
int leituraQueCancela = 0;
int leituras = 0;

void Arma(int k) {
  leituraQueCancela = k;
  leituras = 0;
}

}  // namespace

// The linker's --wrap names these: they cannot be renamed.
extern "C" ssize_t __real_read(int, void*, std::size_t);  // NOLINT(bugprone-reserved-identifier)

extern "C" ssize_t __wrap_read(int descritor,
                               void* destino,  // NOLINT(bugprone-reserved-identifier)
                               std::size_t tamanho) {
  const ssize_t lidos = __real_read(descritor, destino, tamanho);
  if (++leituras == leituraQueCancela) pthread_cancel(pthread_self());
  return lidos;
}

namespace {

struct Carga {
  const char* descricao;
  void (*carrega)(Grafo& grafo, const std::string& nome);
};

const Carga kCargas[] = {
    {"CarregaMatrizADJ",
     [](Grafo& g, const std::string& nome) {
       EXPECT_EQ(g.CarregaMatrizADJ(nome), grafo::ResultadoCarga::Carregado);
     }},
    {"LeMatrizADJ", [](Grafo& g, const std::string& nome) { g.LeMatrizADJ(nome); }},
};

struct Trabalho {
  const Carga* carga;
  std::string nome;
  Grafo* grafo;
};

// The thread: the load, then the caller's own cancellation point.
void* Carrega(void* argumento) {
  auto* t = static_cast<Trabalho*>(argumento);
  t->carga->carrega(*t->grafo, t->nome);
  pthread_testcancel();
  return nullptr;
}

TEST(CancelamentoNaLeitura, EveryReadOfALoadLeavesNoFileOpen) {
  const DiretorioTemporario dir;
  std::string grande = "100\n";
  for (int i = 0; i < 100 * 100; ++i) grande += std::to_string(i * 214747 - 1073741824) + " ";
  const std::pair<const char*, std::string> arquivos[] = {
      {"3 x 3", "3\n0 1 1\n1 0 0\n1 0 0\n"},
      {"100 x 100", grande},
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
        Trabalho trabalho{&carga, nome, g};
        Arma(k);
        pthread_t fio;
        ASSERT_EQ(pthread_create(&fio, nullptr, Carrega, &trabalho), 0);
        void* fim = nullptr;
        pthread_join(fio, &fim);
        const int feitas = leituras;
        Arma(0);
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
