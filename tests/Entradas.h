#ifndef GRAFO_TESTS_ENTRADAS_H
#define GRAFO_TESTS_ENTRADAS_H

// The inputs that the tests, the fuzz targets and the benchmark build; it
// needs no GoogleTest.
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

// Matriz100 of one of the two above.
inline std::string Matriz100(std::int32_t (*valor)(int i, int j)) {
  return Matriz100([valor](int i, int j) { return std::to_string(valor(i, j)); });
}

#endif  // GRAFO_TESTS_ENTRADAS_H
