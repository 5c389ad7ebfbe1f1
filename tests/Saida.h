#ifndef GRAFO_TESTS_SAIDA_H
#define GRAFO_TESTS_SAIDA_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// Runs `f` and returns every byte it wrote on standard output: the printers
// and the list's printf both write through stdio's stdout.
template <typename F>
std::string CapturaSaida(F&& f) {
  testing::internal::CaptureStdout();
  f();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Runs `imprime` on a memory stream: every byte it wrote there, and whether
// it said it wrote everything.
template <typename F>
std::pair<std::string, bool> CapturaEmMemoria(F&& imprime) {
  char* dados = nullptr;
  std::size_t tamanho = 0;
  std::FILE* memoria = open_memstream(&dados, &tamanho);
  if (memoria == nullptr) std::abort();
  const bool escrito = imprime(memoria);
  std::fclose(memoria);
  std::string texto(dados, tamanho);
  std::free(dados);
  return {texto, escrito};
}

#endif  // GRAFO_TESTS_SAIDA_H
