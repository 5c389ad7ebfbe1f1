// The reader: hands the chunks of its source to a scanner, and mends what a
// chunk's end cuts.
#include <grafo/Leitor.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "numeros/Gramatica.h"
#include "numeros/Implementacoes.h"
#include "numeros/Item.h"

namespace grafo {

namespace {

using numeros::Parada;
using numeros::Trecho;

// The zeros that the reader keeps after its buffer are those that the
// scanners may read: the public header states the number, the scanners'
// base owns it.
static_assert(Leitor::Folga == numeros::kZerosAposOTrecho, "the header's Folga is the scanners'");

// Callers built against 2.0.0's header allocate a reader of that size.
static_assert(sizeof(void*) != 8 || sizeof(Leitor) <= 72, "no larger than 2.0.0's reader");

// A number cut by a chunk's end, gathered across refills: its sign and its
// digits, with the zeros before the first significant digit kept as one and
// the digits past the eleventh dropped. It so fits a few bytes and reads as
// the same value, or out of range as the whole would be (eleven significant
// digits are at least 10^10, above 2^31). Once it has ended, a space after
// it ends it for the scanner too.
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

  // The number, ended, as a chunk.
  Trecho ComoTrecho() {
    bytes_[tamanho_++] = ' ';
    return {bytes_.data(), bytes_.data() + tamanho_};
  }

 private:
  static constexpr std::size_t kSignificativos = 11;
  // A sign, one leading zero, the digits, the space, and the chunk's zeros.
  std::array<char, 3 + kSignificativos + numeros::kZerosAposOTrecho> bytes_{};
  std::size_t tamanho_ = 0;
  std::size_t significativos_ = 0;
  bool temZero_ = false;
};

}  // namespace

Leitor::Leitor(int origem, char* buffer, std::size_t tamanho)
    : Leitor(origem, nullptr, buffer, tamanho) {}

Leitor::Leitor(std::FILE* origem, char* buffer, std::size_t tamanho)
    : Leitor(-1, origem, buffer, tamanho) {}

Leitor::Leitor(int descritor, std::FILE* arquivo, char* buffer, std::size_t tamanho)
    : descritor_(descritor),
      falhou_(arquivo != nullptr && std::ferror(arquivo) != 0),
      acabou_(false),
      implementacao_(numeros::kIndicePredefinido),
      arquivo_(arquivo),
      recarga_(0),
      buffer_(buffer),
      fim_(nullptr),
      atual_(nullptr) {
  PreparaBuffer(tamanho);
}

inline Leitor::Resultado Leitor::Le(std::int32_t* destino, std::size_t quantos,
                                    std::size_t& guardados) {
  if (invalido_) return Resultado::Invalido;
  while (guardados < quantos) {
    const std::size_t pedidos = std::min(quantos - guardados, numeros::kMaiorVarredura);
    const numeros::Avanco v = numeros::kImplementacoes[implementacao_].varre(
        Trecho{buffer_, fim_}, atual_, destino + guardados, pedidos);
    atual_ = v.posicao;
    guardados += v.guardados;
    if (v.parada == Parada::Completo) continue;
    if (v.parada == Parada::Invalido) return Invalida();
    const Emendado e = Costura(destino + guardados);
    if (e.resultado == Resultado::Invalido) return Invalida();
    if (e.resultado != Resultado::Numero) return e.resultado;
    guardados += e.guardou ? 1 : 0;
  }
  return Resultado::Numero;
}

Leitor::Resultado Leitor::Invalida() {
  invalido_ = true;
  return Resultado::Invalido;
}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos) {
  std::size_t guardados = 0;
  return Le(destino, quantos, guardados);
}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos,
                                     std::size_t& guardados) {
  guardados = 0;
  return Le(destino, quantos, guardados);
}

Leitor::Emendado Leitor::Costura(std::int32_t* destino) {
  Emenda emenda;
  emenda.Junta(atual_, fim_);
  atual_ = fim_;
  for (;;) {
    if (!ProximoTrecho()) {
      // A number cut by a read error may have gone on: none is taken.
      if (falhou_) return {Resultado::Erro, false};
      if (emenda.vazia()) return {Resultado::Fim, false};
      break;  // the end of the source ends the number
    }
    if (emenda.vazia()) return {Resultado::Numero, false};  // nothing was cut
    const char* p = atual_;
    while (gramatica::EhDigito(*p)) ++p;  // stops at the zeros after fim_
    emenda.Junta(atual_, p);
    atual_ = p;
    if (p != fim_) break;  // the number ended inside this chunk
  }
  // One number, read by the base's one-number step.
  const Trecho trecho = emenda.ComoTrecho();
  const char* p = trecho.inicio;
  if (numeros::LeItem(trecho, p, *destino) != Parada::Completo) return {Resultado::Invalido, false};
  return {Resultado::Numero, true};
}

bool Leitor::ProximoTrecho() {
  const std::size_t lidos = Recarrega();
  if (lidos == 0) return false;
  atual_ = buffer_;
  fim_ = atual_ + lidos;
  return true;
}

void Leitor::DevolveNaoLido() {
  if (atual_ == fim_) return;
  const int errnoAntes = errno;
  // Only once the source has moved back may the buffered bytes be dropped.
  if (Volta(static_cast<std::size_t>(fim_ - atual_))) atual_ = fim_;
  errno = errnoAntes;
}

}  // namespace grafo
