#ifndef GRAFO_TESTS_APOIO_H
#define GRAFO_TESTS_APOIO_H

// What the tests and the fuzz targets share to build their inputs and read
// back what was printed; it needs no GoogleTest.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// `texto`, `vezes` times over.
inline std::string Repete(const std::string& texto, std::size_t vezes) {
  std::string s;
  s.reserve(texto.size() * vezes);
  for (std::size_t i = 0; i < vezes; ++i) s += texto;
  return s;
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

#endif  // GRAFO_TESTS_APOIO_H
