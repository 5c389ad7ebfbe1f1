// Writes one of the benchmark's 100 x 100 inputs on standard output, from
// the tests' own builder (tests/Entradas.h): its values, `zero-one`,
// `small` (0 to 99), `mid` (-999 to 9999) or `full-range`, in a layout,
// `one-space` unless another of Entradas.h's is named.
#include <cstdio>
#include <cstring>
#include <string>

#include "Entradas.h"

namespace {

struct Valores {
  const char* nome;
  std::int32_t (*valor)(int i, int j);
};
constexpr Valores kValores[] = {
    {"zero-one", ZeroUm}, {"small", Pequeno}, {"mid", Medio}, {"full-range", Amplo}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: gera_entrada zero-one|small|mid|full-range [LAYOUT]\n", stderr);
    return 2;
  }
  const char* const leiaute = argc == 3 ? argv[2] : "one-space";
  const Valores* valores = nullptr;
  for (const Valores& v : kValores) {
    if (std::strcmp(argv[1], v.nome) == 0) valores = &v;
  }
  const LeiauteComNome* comNome = nullptr;
  for (const LeiauteComNome& l : kLeiautes) {
    if (std::strcmp(leiaute, l.nome) == 0) comNome = &l;
  }
  if (valores == nullptr || comNome == nullptr) {
    std::fprintf(stderr, "gera_entrada: no input named %s %s\n", argv[1], leiaute);
    return 2;
  }
  const std::string texto = Matriz100(valores->valor, comNome->leiaute);
  const bool escrito = std::fwrite(texto.data(), 1, texto.size(), stdout) == texto.size();
  return escrito && std::fclose(stdout) == 0 ? 0 : 1;
}
