#ifndef GRAFO_TESTS_ENTRADAS_H
#define GRAFO_TESTS_ENTRADAS_H

// The inputs that the tests, the fuzz targets and the benchmark build; it
// needs no GoogleTest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// `texto`, `vezes` times over.
inline std::string Repete(const std::string& texto, std::size_t vezes) {
  std::string s;
  s.reserve(texto.size() * vezes);
  for (std::size_t i = 0; i < vezes; ++i) s += texto;
  return s;
}

// The text of a full 100-vertex adjacency file: the count on a line of its
// own, then each row on a line, each entry `entrada(i, j)` followed by one
// space.
inline std::string Matriz100(const std::function<std::string(int i, int j)>& entrada) {
  std::string texto = "100\n";
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) texto += entrada(i, j) + " ";
    texto += "\n";
  }
  return texto;
}

// Entries of 0 and 1, as adjacency matrices mostly have, a fifth of them 1.
inline std::int32_t ZeroUm(int i, int j) { return (i * 7 + j * 13) % 5 == 0 ? 1 : 0; }

// Entries spread evenly over the whole 32-bit range, all distinct, from
// INT32_MIN at [0][0] to kUltimoAmplo at [99][99].
constexpr std::int64_t kPassoAmplo = 429497;
constexpr auto kUltimoAmplo = static_cast<std::int32_t>(INT32_MIN + 9999 * kPassoAmplo);
inline std::int32_t Amplo(int i, int j) {
  return static_cast<std::int32_t>(INT32_MIN + (i * 100 + j) * kPassoAmplo);
}

// Entries from 0 to 99, as weights and small counts are.
inline std::int32_t Pequeno(int i, int j) { return (i * 37 + j * 11) % 100; }

// Entries from -999 to 9999, one to four digits and a sign.
inline std::int32_t Medio(int i, int j) { return (i * 7919 + j * 104729) % 10999 - 999; }

// Matriz100 of one of the four above.
inline std::string Matriz100(std::int32_t (*valor)(int i, int j)) {
  return Matriz100([valor](int i, int j) { return std::to_string(valor(i, j)); });
}

// How files lay their numbers out, as people, printf and other tools write
// them.
enum class Leiaute {
  UmEspaco,     // each value followed by one space, one line a row (Matriz100's)
  DoisEspacos,  // each value followed by two spaces
  Colunas,      // right-aligned to the widest value and a space, as "%*d" writes them
  TabsCrlf,     // values a tab apart, CRLF line ends
  Misto,        // rows indented, runs of spaces and tabs between values and after the last
};

struct LeiauteComNome {
  const char* nome;
  Leiaute leiaute;
};
inline constexpr LeiauteComNome kLeiautes[] = {
    {"one-space", Leiaute::UmEspaco}, {"two-spaces", Leiaute::DoisEspacos},
    {"columns", Leiaute::Colunas},    {"tabs-crlf", Leiaute::TabsCrlf},
    {"mixed", Leiaute::Misto},
};

// The 100 x 100 file of `valor` in `leiaute`.
inline std::string Matriz100(std::int32_t (*valor)(int i, int j), Leiaute leiaute) {
  std::size_t largura = 0;
  for (int i = 0; i < 100; ++i) {
    for (int j = 0; j < 100; ++j) largura = std::max(largura, std::to_string(valor(i, j)).size());
  }
  const char* const fimDeLinha = leiaute == Leiaute::TabsCrlf ? "\r\n" : "\n";
  const char* const misturas[] = {" ", "\t", "  ", " \t "};
  std::string texto = std::string("100") + fimDeLinha;
  for (int i = 0; i < 100; ++i) {
    if (leiaute == Leiaute::Misto) texto += "  ";
    for (int j = 0; j < 100; ++j) {
      const std::string numero = std::to_string(valor(i, j));
      switch (leiaute) {
        case Leiaute::UmEspaco:
          texto += numero + " ";
          break;
        case Leiaute::DoisEspacos:
          texto += numero + "  ";
          break;
        case Leiaute::Colunas:
          texto += std::string(largura + 1 - numero.size(), ' ') + numero;
          break;
        case Leiaute::TabsCrlf:
          texto += (j == 0 ? "" : "\t") + numero;
          break;
        case Leiaute::Misto:
          texto += numero + misturas[(i + j) % 4];
          break;
      }
    }
    if (leiaute == Leiaute::Misto) texto += "\t";
    texto += fimDeLinha;
  }
  return texto;
}

#endif  // GRAFO_TESTS_ENTRADAS_H
