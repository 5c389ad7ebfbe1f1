// Drives a ListaSE with the input read as a sequence of operations, each
// checked against a std::vector doing the same; any disagreement traps. The
// list is freed at the end of every input, so a lost node is a leak report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ListaSE.h"

namespace {

void Confere(bool condicao) {
  if (!condicao) __builtin_trap();
}

bool Igual(const ListaSE& lista, const std::vector<std::int32_t>& modelo) {
  std::size_t i = 0;
  for (const Nodo* n = lista.inicio; n != nullptr; n = n->prox, ++i) {
    if (i == modelo.size() || n->info != modelo[i]) return false;
  }
  return i == modelo.size();
}

// Reads the operand of an operation: one byte as a small signed value, so
// that repeats are common, or four bytes when the byte after the opcode is
// 0x80, so that any 32-bit value can be reached.
std::int32_t Valor(const std::uint8_t*& p, const std::uint8_t* fim) {
  if (p == fim) return 0;
  if (*p == 0x80 && fim - p > 4) {
    std::uint32_t bruto = 0;
    std::memcpy(&bruto, p + 1, sizeof bruto);
    p += 5;
    std::int32_t valor = 0;
    std::memcpy(&valor, &bruto, sizeof valor);
    return valor;
  }
  return static_cast<std::int8_t>(*p++) % 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  ListaSE lista{};
  lista.CriaLista();
  std::vector<std::int32_t> modelo;
  const std::uint8_t* p = dados;
  const std::uint8_t* const fim = dados + tamanho;
  while (p != fim) {
    const int operacao = *p++ % 6;
    const std::int32_t v = Valor(p, fim);
    const auto achado = std::find(modelo.begin(), modelo.end(), v);
    switch (operacao) {
      case 0:
        Confere(lista.InsereNoInicio(v) == 1);
        modelo.insert(modelo.begin(), v);
        break;
      case 1:
        Confere(lista.InsereNoFim(v) == 1);
        modelo.push_back(v);
        break;
      case 2:
        Confere(lista.RemoveDoInicio() == (modelo.empty() ? 0 : 1));
        if (!modelo.empty()) modelo.erase(modelo.begin());
        break;
      case 3:
        Confere(lista.RemoveDado(v) == (achado == modelo.end() ? 0 : 1));
        if (achado != modelo.end()) modelo.erase(achado);
        break;
      case 4: {
        const Nodo* n = lista.BuscaDado(v);
        Confere((n == nullptr) == (achado == modelo.end()));
        if (n != nullptr) {
          std::ptrdiff_t posicao = 0;
          for (const Nodo* m = lista.inicio; m != n; m = m->prox) ++posicao;
          Confere(n->info == v && posicao == achado - modelo.begin());
        }
        break;
      }
      default:
        lista.LiberaLista();
        modelo.clear();
    }
    Confere(Igual(lista, modelo));
  }
  lista.LiberaLista();
  return 0;
}
