#ifndef GRAFO_TESTS_MEMORIA_H
#define GRAFO_TESTS_MEMORIA_H

// Streams and files in memory, the one fixture of the tests for a source
// to read from or a target to print to; it needs no GoogleTest.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// A regular file in memory (memfd_create), which can seek, with `conteudo`
// in it and its descriptor at its start; closed with the object.
class ArquivoEmMemoria {
 public:
  explicit ArquivoEmMemoria(const std::string& conteudo = "")
      : descritor_(memfd_create("grafo-teste", MFD_CLOEXEC)) {
    if (descritor_ < 0 ||
        write(descritor_, conteudo.data(), conteudo.size()) !=
            static_cast<ssize_t>(conteudo.size()) ||
        lseek(descritor_, 0, SEEK_SET) != 0) {
      std::abort();
    }
  }
  ~ArquivoEmMemoria() { close(descritor_); }
  ArquivoEmMemoria(const ArquivoEmMemoria&) = delete;
  ArquivoEmMemoria& operator=(const ArquivoEmMemoria&) = delete;

  int descritor() const { return descritor_; }

  // Everything the file holds, wherever its descriptor stands.
  std::string Conteudo() const {
    std::string texto;
    char pedaco[4096];
    for (ssize_t n;
         (n = pread(descritor_, pedaco, sizeof pedaco, static_cast<off_t>(texto.size()))) > 0;) {
      texto.append(pedaco, static_cast<std::size_t>(n));
    }
    return texto;
  }

 private:
  int descritor_;
};

// A read-only stream over the bytes of `texto`, which must outlive it
// (fmemopen): a stream without a descriptor.
inline std::FILE* FluxoDeTexto(std::string& texto) {
  std::FILE* fluxo = fmemopen(texto.data(), texto.size(), "r");
  if (fluxo == nullptr) std::abort();
  return fluxo;
}

// Runs `imprime` on a memory stream (open_memstream): every byte it wrote
// there, and whether it said it wrote everything.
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

#endif  // GRAFO_TESTS_MEMORIA_H
