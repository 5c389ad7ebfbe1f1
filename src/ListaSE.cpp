#include <grafo/ListaSE.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Escrita.h"

namespace {

// Writes the text `texto` on `saida`, as one flushed unit.
bool EscreveTexto(std::FILE* saida, const char* texto) {
  return grafo::interno::Escreve(saida, texto, std::strlen(texto));
}

// A printout of the list, gathered in a batch of BlocoDaImpressao bytes on
// the stack and written a batch at a time, so that a long list costs few
// writes, under one lock.
class ImpressaoDaLista {
 public:
  explicit ImpressaoDaLista(grafo::interno::Impressao& impressao) : impressao_(impressao) {}

  // Adds "Info = <valor>" and a line break. False when a write failed.
  bool Info(std::int32_t valor) {
    if (usados_ + kMaiorInfo > lote_.size() && !Descarrega()) return false;
    const int n = std::snprintf(lote_.data() + usados_, lote_.size() - usados_, "Info = %d\n",
                                static_cast<int>(valor));
    usados_ += static_cast<std::size_t>(n);
    return true;
  }

  // Adds `texto`, the short closing line, and writes everything gathered.
  // False when a write failed.
  bool Fecha(const char* texto) {
    const std::size_t n = std::strlen(texto);
    if (usados_ + n > lote_.size() && !Descarrega()) return false;
    std::memcpy(lote_.data() + usados_, texto, n);
    usados_ += n;
    return Descarrega();
  }

 private:
  // "Info = -2147483648\n" and its terminating 0.
  static constexpr std::size_t kMaiorInfo = 20;

  bool Descarrega() {
    const bool escrito = impressao_.Escreve(lote_.data(), usados_);
    usados_ = 0;
    return escrito;
  }

  grafo::interno::Impressao& impressao_;
  std::array<char, ListaSE::BlocoDaImpressao> lote_;  // only what is gathered is ever read
  std::size_t usados_ = 0;
};

}  // namespace

Nodo* ListaSE::NovoNodo(std::int32_t valor) {
  auto* nodo = static_cast<Nodo*>(std::malloc(sizeof(Nodo)));
  if (nodo == nullptr) {
    EscreveTexto(stdout, "Erro de alocacao\n");
    return nullptr;
  }
  nodo->info = valor;
  nodo->prox = nullptr;
  nodo->prev = nullptr;  // unused by this list, but never garbage
  return nodo;
}

void ListaSE::CriaLista() { inicio = nullptr; }

std::int32_t ListaSE::InsereNoInicio(std::int32_t valor) {
  Nodo* nodo = NovoNodo(valor);
  if (nodo == nullptr) return 0;
  nodo->prox = inicio;
  inicio = nodo;
  return 1;
}

std::int32_t ListaSE::InsereNoFim(std::int32_t valor) {
  Nodo* nodo = NovoNodo(valor);
  if (nodo == nullptr) return 0;
  // Walk the links, not the nodes, so an empty list needs no special case.
  Nodo** elo = &inicio;
  while (*elo != nullptr) elo = &(*elo)->prox;
  *elo = nodo;
  return 1;
}

std::int32_t ListaSE::RemoveDoInicio() {
  if (inicio == nullptr) return 0;
  Nodo* primeiro = inicio;
  inicio = primeiro->prox;
  std::free(primeiro);
  return 1;
}

std::int32_t ListaSE::RemoveDado(std::int32_t valor) {
  for (Nodo** elo = &inicio; *elo != nullptr; elo = &(*elo)->prox) {
    Nodo* nodo = *elo;
    if (nodo->info == valor) {
      *elo = nodo->prox;
      std::free(nodo);
      return 1;
    }
  }
  return 0;
}

Nodo* ListaSE::BuscaDado(std::int32_t valor) const {
  for (Nodo* nodo = inicio; nodo != nullptr; nodo = nodo->prox) {
    if (nodo->info == valor) return nodo;
  }
  return nullptr;
}

bool ListaSE::ImprimeLista(std::FILE* saida) const {
  if (inicio == nullptr) return EscreveTexto(saida, "--- Lista Vazia\n");
  return grafo::interno::Impressao::Imprime(saida, [this](grafo::interno::Impressao& impressao) {
    ImpressaoDaLista lista(impressao);
    for (const Nodo* nodo = inicio; nodo != nullptr; nodo = nodo->prox) {
      if (!lista.Info(nodo->info)) return false;
    }
    return lista.Fecha("--- fim da lista ---\n\n");
  });
}

// The indicator of stdout keeps a failure.
void ListaSE::ImprimeLista() const { static_cast<void>(ImprimeLista(stdout)); }

void ListaSE::LiberaLista() {
  while (RemoveDoInicio() != 0) {
  }
}
