// Every file of the fuzz corpora, replayed through the very checks the fuzz
// targets make, in the ordinary build: an input that the fuzzer once found
// and that was saved into the corpus stays a regression test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "ModeloLista.h"
#include "ReferenciaCarga.h"
#include "Temporario.h"

namespace {

namespace fs = std::filesystem;

// The files of one target's corpus; fails the test when there are none.
std::vector<fs::path> Arquivos(const char* alvo) {
  std::vector<fs::path> arquivos;
  for (const auto& e : fs::directory_iterator(fs::path(GRAFO_CORPUS) / alvo))
    arquivos.push_back(e.path());
  EXPECT_FALSE(arquivos.empty()) << "no corpus for " << alvo;
  return arquivos;
}

TEST(Corpus, LoaderInputsMatchTheReference) {
  for (const fs::path& arquivo : Arquivos("carga")) {
    const std::string texto = LeArquivo(arquivo);
    for (const std::size_t tamanho : referencia::kTamanhosDeBuffer) {
      EXPECT_EQ(referencia::Confere(texto, tamanho), "")
          << arquivo.filename() << ", buffer of " << tamanho;
    }
  }
}

TEST(Corpus, ListInputsMatchTheModel) {
  for (const fs::path& arquivo : Arquivos("lista")) {
    const std::string bytes = LeArquivo(arquivo);
    EXPECT_EQ(
        modelo::ExecutaBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
        << arquivo.filename();
  }
}

}  // namespace
