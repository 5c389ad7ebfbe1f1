// How a program's output ends, grafo's and a user's alike: what
// EncerraSaida makes of each state of the stream, the line it writes on
// the report stream, and the status.
#include <grafo/Saida.h>

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "Sanitizadores.h"

namespace {

TEST(EncerraSaida, TableOfEndings) {
  struct Caso {
    const char* descricao;
    std::function<std::FILE*()> abre;
    int motivo;
    std::string relatorio;
    int status;
    int errnoAntes = 0;  // as an unrelated call left it
    // A close that fails and sets no errno: ThreadSanitizer's fclose
    // sets one of its own, closing the descriptor a cookie stream lacks.
    bool fechoSemMotivo = false;
  };
  static char* dados = nullptr;
  static std::size_t tamanho = 0;
  const auto memoria = [] { return open_memstream(&dados, &tamanho); };
  const Caso casos[] = {
      {"nothing lost", memoria, 0, "", EXIT_SUCCESS},
      {"an earlier write lost output", memoria, ENOSPC,
       "Problemas na escrita: No space left on device\n", EXIT_FAILURE},
      {"the indicator set by a write of another's, no reason known",
       [] {
         std::FILE* f = std::fopen("/dev/full", "w");
         std::fputs("x", f);
         std::fflush(f);
         return f;
       },
       0, "Problemas na escrita!\n", EXIT_FAILURE},
      {"output still buffered that cannot be written",
       [] {
         std::FILE* f = std::fopen("/dev/full", "w");
         std::fputs("x", f);
         return f;
       },
       0, "Problemas na escrita: No space left on device\n", EXIT_FAILURE},
      {"closing fails with nothing left to write",
       [] {
         const cookie_io_functions_t funcoes = {nullptr, nullptr, nullptr, [](void*) {
                                                  errno = EIO;
                                                  return -1;
                                                }};
         return fopencookie(nullptr, "w", funcoes);
       },
       0, "Problemas na escrita: Input/output error\n", EXIT_FAILURE},
      {"a descriptor closed already, with nothing to write",
       [] {
         int tubo[2];
         if (pipe(tubo) != 0) std::abort();
         std::FILE* f = fdopen(tubo[1], "w");
         close(tubo[1]);
         close(tubo[0]);
         return f;
       },
       0, "", EXIT_SUCCESS},
      // A reason is only ever the failed call's own.
      {"buffered output lost with no reason given",
       [] {
         const cookie_io_functions_t funcoes = {
             nullptr, [](void*, const char*, std::size_t) -> ssize_t { return -1; }, nullptr,
             nullptr};
         std::FILE* f = fopencookie(nullptr, "w", funcoes);
         std::fputs("x", f);
         return f;
       },
       0, "Problemas na escrita!\n", EXIT_FAILURE, ENOENT},
      {"a write that succeeds and changes errno, then a close that fails with no reason",
       [] {
         const cookie_io_functions_t funcoes = {nullptr,
                                                [](void*, const char*, std::size_t n) -> ssize_t {
                                                  errno = ENOENT;
                                                  return static_cast<ssize_t>(n);
                                                },
                                                nullptr, [](void*) { return -1; }};
         std::FILE* f = fopencookie(nullptr, "w", funcoes);
         std::fputs("x", f);
         return f;
       },
       0, "Problemas na escrita!\n", EXIT_FAILURE, 0, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    if (caso.fechoSemMotivo && kThreadSanitizer) continue;
    std::FILE* saida = caso.abre();
    ASSERT_NE(saida, nullptr);
    char* texto = nullptr;
    std::size_t tamanhoDoTexto = 0;
    std::FILE* relatorio = open_memstream(&texto, &tamanhoDoTexto);
    errno = caso.errnoAntes;
    EXPECT_EQ(grafo::EncerraSaida(saida, caso.motivo, relatorio), caso.status);
    std::fclose(relatorio);
    EXPECT_EQ(std::string(texto, tamanhoDoTexto), caso.relatorio);
    std::free(texto);
    std::free(dados);  // the memory stream's, when the case used one
    dados = nullptr;
  }
}

}  // namespace
