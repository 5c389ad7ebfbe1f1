// The reader: hands the chunks of its source to a scanner, and mends what a
// chunk's end cuts.
#include <grafo/Leitor.h>

#include <array>
#include <cerrno>

#include "Gramatica.h"
#include "Varredura.h"

namespace grafo {

namespace {

using interno::Parada;
using interno::Trecho;

// Callers built against 2.0.0's header allocate a reader of that size.
static_assert(sizeof(void*) != 8 || sizeof(Leitor) <= 72, "no larger than 2.0.0's reader");

// A number cut by a chunk's end, gathered across refills: its sign and its
// digits, with the zeros before the first significant digit kept as one and
// the digits past the eleventh dropped. It so fits a few bytes and reads as
// the same value, or out of range as the whole would be (eleven significant
// digits are at least 10^10, above 2^31).
class Emenda {
 public:
  bool vazia() const { return tamanho_ == 0; }

  // Adds [de, ate): a sign (only ever first) or digits.
  void Junta(const char* de, const char* ate) {
    for (; de != ate; ++de) {
      const char c = *de;
      if (!gramatica::EhDigito(c)) {
        bytes_[tamanho_++] = c;
      } else if (significativos_ == 0 && c == '0') {
        if (!temZero_) bytes_[tamanho_++] = c;
        temZero_ = true;
      } else if (significativos_ < kSignificativos) {
        bytes_[tamanho_++] = c;
        ++significativos_;
      }
    }
  }

  // The number as a final chunk, zeros after it.
  Trecho trecho() const { return {bytes_.data(), bytes_.data() + tamanho_, true}; }

 private:
  static constexpr std::size_t kSignificativos = 11;
  // A sign, one leading zero, the digits, and the chunk's zeros.
  std::array<char, 2 + kSignificativos + Trecho::kFolga> bytes_{};
  std::size_t tamanho_ = 0;
  std::size_t significativos_ = 0;
  bool temZero_ = false;
};

}  // namespace

Leitor::Leitor(int origem, char* buffer, std::size_t tamanho)
    : fonte_(origem, nullptr, buffer, tamanho),
      atual_(fonte_.dados()),
      fim_(atual_),
      varredor_(interno::kVarredorPadrao) {}

Leitor::Leitor(std::FILE* origem, char* buffer, std::size_t tamanho)
    : fonte_(-1, origem, buffer, tamanho),
      atual_(fonte_.dados()),
      fim_(atual_),
      varredor_(interno::kVarredorPadrao) {}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos) {
  std::size_t guardados = 0;
  return Le(destino, quantos, guardados);
}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos,
                                     std::size_t& guardados) {
  guardados = 0;
  return Le(destino, quantos, guardados);
}

Leitor::Resultado Leitor::Le(std::int32_t* destino, std::size_t quantos, std::size_t& guardados) {
  for (;;) {
    const Trecho trecho{fonte_.dados(), fim_, false};
    const interno::Varredura v =
        varredor_(trecho, atual_, destino + guardados, quantos - guardados);
    atual_ = v.posicao;
    guardados += v.guardados;
    switch (v.parada) {
      case Parada::Completo:
        return Resultado::Numero;
      case Parada::Invalido:
        return Resultado::Invalido;
      case Parada::FimDosDados:  // not for a chunk that is not final
      case Parada::FimDoTrecho:
        break;
    }
    const Resultado r = Costura(destino + guardados, guardados);
    if (r != Resultado::Numero) return r;
    if (guardados == quantos) return Resultado::Numero;
  }
}

Leitor::Resultado Leitor::Costura(std::int32_t* destino, std::size_t& guardados) {
  Emenda emenda;
  emenda.Junta(atual_, fim_);
  atual_ = fim_;
  for (;;) {
    if (!Recarrega()) {
      // A number cut by a read error may have gone on: none is taken.
      if (fonte_.falhou()) return Resultado::Erro;
      if (emenda.vazia()) return Resultado::Fim;
      break;  // the end of the source ends the number
    }
    if (emenda.vazia()) return Resultado::Numero;  // nothing was cut
    const char* p = atual_;
    while (gramatica::EhDigito(*p)) ++p;  // stops at the zeros after fim_
    emenda.Junta(atual_, p);
    atual_ = p;
    if (p != fim_) break;  // the number ended inside this chunk
  }
  const Trecho trecho = emenda.trecho();
  if (varredor_(trecho, trecho.inicio, destino, 1).parada != Parada::Completo) {
    return Resultado::Invalido;
  }
  ++guardados;
  return Resultado::Numero;
}

bool Leitor::Recarrega() {
  const std::size_t lidos = fonte_.Recarrega();
  if (lidos == 0) return false;
  atual_ = fonte_.dados();
  fim_ = atual_ + lidos;
  return true;
}

void Leitor::DevolveNaoLido() {
  if (atual_ == fim_) return;
  const int errnoAntes = errno;
  // Only once the source has moved back may the buffered bytes be dropped.
  if (fonte_.Volta(static_cast<std::size_t>(fim_ - atual_))) atual_ = fim_;
  errno = errnoAntes;
}

}  // namespace grafo
