// What starting grafo costs before it does any work: main makes a
// std::string and hands copies of it to a function that the compiler cannot
// see through, as grafo's main does with the file's name. The string's code
// links the C++ exception runtime, whose relocations and constructors run
// at every start.
#include <string>

namespace {

__attribute__((noinline)) void Usa(std::string nome) { asm volatile("" : : "r"(nome.data())); }

}  // namespace

int main() {
  const std::string nome = "GrafoADJ.txt";
  Usa(nome);
  Usa(nome);
  return 0;
}
