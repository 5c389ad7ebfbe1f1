#ifndef GRAFO_TESTS_TEMPORARIO_H
#define GRAFO_TESTS_TEMPORARIO_H

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// Files and directories for the tests.

// A fresh, empty directory that is removed with everything in it when the
// object goes out of scope.
class DiretorioTemporario {
 public:
  DiretorioTemporario() {
    std::string modelo = (std::filesystem::temp_directory_path() / "grafo-teste-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    caminho_ = modelo;
  }
  ~DiretorioTemporario() {
    std::error_code ignorado;
    std::filesystem::remove_all(caminho_, ignorado);
  }
  DiretorioTemporario(const DiretorioTemporario&) = delete;
  DiretorioTemporario& operator=(const DiretorioTemporario&) = delete;

  const std::filesystem::path& caminho() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

// Every byte of the file at `caminho`; empty when it cannot be read.
inline std::string LeArquivo(const std::filesystem::path& caminho) {
  std::ifstream arquivo(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(arquivo), {}};
}

// How many files this process has open.
inline int ArquivosAbertos() {
  int n = 0;
  for ([[maybe_unused]] const auto& entrada :
       std::filesystem::directory_iterator("/proc/self/fd")) {
    ++n;
  }
  return n;
}

#endif  // GRAFO_TESTS_TEMPORARIO_H
