#ifndef GRAFO_TESTS_SAIDA_H
#define GRAFO_TESTS_SAIDA_H

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

// Runs `f` and returns every byte it wrote on standard output, whether
// through std::cout or printf.
template <typename F>
std::string CapturaSaida(F&& f) {
  testing::internal::CaptureStdout();
  f();
  std::cout.flush();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

#endif  // GRAFO_TESTS_SAIDA_H
