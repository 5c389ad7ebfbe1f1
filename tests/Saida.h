#ifndef GRAFO_TESTS_SAIDA_H
#define GRAFO_TESTS_SAIDA_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Memoria.h"

// Runs `f` and returns every byte it wrote on standard output: the printers
// and the list's printf both write through stdio's stdout.
template <typename F>
std::string CapturaSaida(F&& f) {
  testing::internal::CaptureStdout();
  f();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

#endif  // GRAFO_TESTS_SAIDA_H
