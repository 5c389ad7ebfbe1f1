#ifndef GRAFO_TESTS_MODELOLISTA_H
#define GRAFO_TESTS_MODELOLISTA_H

// ListaSE against a std::vector doing the same, one operation at a time.
// Shared by the unit tests, the corpus replay and the fuzz target, so that
// all three check the same thing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <grafo/ListaSE.h>

namespace modelo {

enum class Operacao {
  InsereNoInicio,
  InsereNoFim,
  RemoveDoInicio,
  RemoveDado,
  BuscaDado,
  LiberaLista
};

// Walks `lista` from the front into `valores`. False when it holds more
// than `limite` nodes, which is how a cycle shows.
inline bool Percorre(const ListaSE& lista, std::vector<std::int32_t>& valores,
                     std::size_t limite = 100000) {
  valores.clear();
  for (const Nodo* n = lista.inicio; n != nullptr; n = n->prox) {
    if (valores.size() == limite) return false;
    valores.push_back(n->info);
  }
  return true;
}

// A list and the vector it must match.
class Par {
 public:
  Par() { lista_.CriaLista(); }
  ~Par() { lista_.LiberaLista(); }
  Par(const Par&) = delete;
  Par& operator=(const Par&) = delete;

  // Applies `operacao`, with `valor` where it takes one, to both, and
  // returns what differed afterwards, or "" when the results and the whole
  // lists agree.
  std::string Aplica(Operacao operacao, std::int32_t valor) {
    const auto achado = std::find(valores_.begin(), valores_.end(), valor);
    const bool presente = achado != valores_.end();
    switch (operacao) {
      case Operacao::InsereNoInicio:
        if (lista_.InsereNoInicio(valor) != 1) return "InsereNoInicio failed";
        valores_.insert(valores_.begin(), valor);
        break;
      case Operacao::InsereNoFim:
        if (lista_.InsereNoFim(valor) != 1) return "InsereNoFim failed";
        valores_.push_back(valor);
        break;
      case Operacao::RemoveDoInicio:
        if (lista_.RemoveDoInicio() != (valores_.empty() ? 0 : 1)) return "RemoveDoInicio's result";
        if (!valores_.empty()) valores_.erase(valores_.begin());
        break;
      case Operacao::RemoveDado:
        if (lista_.RemoveDado(valor) != (presente ? 1 : 0)) return "RemoveDado's result";
        if (presente) valores_.erase(achado);
        break;
      case Operacao::BuscaDado: {
        // The first match: as many nodes before it as values before it.
        const Nodo* n = lista_.BuscaDado(valor);
        if ((n != nullptr) != presente) return "BuscaDado found the wrong thing";
        if (n == nullptr) break;
        std::ptrdiff_t posicao = 0;
        for (const Nodo* m = lista_.inicio; m != n; m = m->prox) ++posicao;
        if (n->info != valor || posicao != achado - valores_.begin()) return "BuscaDado's node";
        break;
      }
      case Operacao::LiberaLista:
        lista_.LiberaLista();
        valores_.clear();
        break;
    }
    std::vector<std::int32_t> atuais;
    if (!Percorre(lista_, atuais)) return "the list runs on: a cycle?";
    return atuais == valores_ ? "" : "the list no longer matches";
  }

 private:
  ListaSE lista_{};
  std::vector<std::int32_t> valores_;
};

// Runs `dados` as operations on a fresh list: a byte chooses the operation,
// then comes its operand, one byte read as a small signed value so that
// repeats are common, or 0x80 and four more bytes for any 32-bit value.
// Returns what differed first, or "".
inline std::string ExecutaBytes(const std::uint8_t* dados, std::size_t tamanho) {
  Par par;
  const std::uint8_t* p = dados;
  const std::uint8_t* const fim = dados + tamanho;
  while (p != fim) {
    const auto operacao = static_cast<Operacao>(*p++ % 6);
    std::int32_t valor = 0;
    if (p != fim && *p == 0x80 && fim - p > 4) {
      std::memcpy(&valor, p + 1, sizeof valor);
      p += 5;
    } else if (p != fim) {
      valor = static_cast<std::int8_t>(*p++) % 8;
    }
    const std::string diferenca = par.Aplica(operacao, valor);
    if (!diferenca.empty()) {
      return diferenca + " after operation " + std::to_string(static_cast<int>(operacao)) +
             " with " + std::to_string(valor);
    }
  }
  return "";
}

}  // namespace modelo

#endif  // GRAFO_TESTS_MODELOLISTA_H
