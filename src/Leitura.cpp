// The reader's work (Leitura.h): the source refilled into the buffer, the
// chunks handed to the scanner, and what a chunk's end cuts mended.
#include "Leitura.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "Espera.h"
#include "numeros/Gramatica.h"
#include "numeros/UmNumero.h"

namespace grafo::interno {

namespace {

using numeros::Parada;
using numeros::Trecho;

// The buffer of a reading whose own has no room: the zeros of an empty
// chunk. Never written, as such a reading fails before any refill.
constexpr std::array<char, Leitura::kFolga> kVazio{};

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
      if (!numeros::EhDigito(c)) {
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

// The state of a new reading: its buffer's room checked, and the first
// chunk, empty, followed by its zeros.
EstadoDaLeitura Inicial(int descritor, std::FILE* arquivo, char* buffer, std::size_t tamanho) {
  EstadoDaLeitura estado{};
  estado.descritor = descritor;
  estado.arquivo = arquivo;
  estado.falhou = arquivo != nullptr && std::ferror(arquivo) != 0;
  estado.recarga = std::min(tamanho - std::min(tamanho, Leitura::kFolga), Leitura::kBloco);
  if (estado.recarga == 0) {
    buffer = const_cast<char*>(kVazio.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    estado.falhou = true;
  } else {
    std::memset(buffer, 0, Leitura::kFolga);  // an empty chunk
  }
  estado.buffer = buffer;
  estado.atual = estado.fim = buffer;
  return estado;
}

}  // namespace

Leitura::Leitura(numeros::Varredor varre, int descritor, std::FILE* arquivo, char* buffer,
                 std::size_t tamanho)
    : varre_(varre), estado_(Inicial(descritor, arquivo, buffer, tamanho)) {}

Leitura::Resultado Leitura::LeInteiros(std::int32_t* destino, std::size_t quantos,
                                       std::size_t& guardados) {
  guardados = 0;
  if (estado_.invalido) return Resultado::Invalido;
  while (guardados < quantos) {
    const std::size_t pedidos = std::min(quantos - guardados, numeros::kMaiorVarredura);
    const numeros::Avanco v =
        varre_(Trecho{estado_.buffer, estado_.fim}, estado_.atual, destino + guardados, pedidos);
    estado_.atual = v.posicao;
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

Leitura::Resultado Leitura::Invalida() {
  estado_.invalido = true;
  return Resultado::Invalido;
}

Leitura::Emendado Leitura::Costura(std::int32_t* destino) {
  Emenda emenda;
  emenda.Junta(estado_.atual, estado_.fim);
  estado_.atual = estado_.fim;
  for (;;) {
    if (!ProximoTrecho()) {
      // A number cut by a read error may have gone on: none is taken.
      if (estado_.falhou) return {Resultado::Erro, false};
      if (emenda.vazia()) return {Resultado::Fim, false};
      break;  // the end of the source ends the number
    }
    if (emenda.vazia()) return {Resultado::Numero, false};  // nothing was cut
    const char* p = estado_.atual;
    while (numeros::EhDigito(*p)) ++p;  // stops at the zeros after fim
    emenda.Junta(estado_.atual, p);
    estado_.atual = p;
    if (p != estado_.fim) break;  // the number ended inside this chunk
  }
  // One number, read by the base's one-number step.
  const Trecho trecho = emenda.ComoTrecho();
  const char* p = trecho.inicio;
  if (numeros::LeUmNumero(trecho, p, *destino) != Parada::Completo) {
    return {Resultado::Invalido, false};
  }
  return {Resultado::Numero, true};
}

bool Leitura::ProximoTrecho() {
  const std::size_t lidos = Recarrega();
  if (lidos == 0) return false;
  estado_.atual = estado_.buffer;
  estado_.fim = estado_.atual + lidos;
  return true;
}

std::size_t Leitura::Recarrega() {
  if (estado_.falhou || estado_.acabou) return 0;
  const std::size_t lidos = estado_.arquivo != nullptr ? LeDoArquivo() : LeDoDescritor();
  if (lidos != 0) std::memset(estado_.buffer + lidos, 0, kFolga);
  return lidos;
}

std::size_t Leitura::LeDoDescritor() {
  for (;;) {
    const ssize_t lidos = read(estado_.descritor, estado_.buffer, estado_.recarga);
    if (lidos > 0) return static_cast<std::size_t>(lidos);
    if (lidos == 0) {
      estado_.acabou = true;
      return 0;
    }
    const int erro = errno;
    if (!TentaDeNovo(erro, estado_.descritor, POLLIN)) {
      errno = erro;
      break;
    }
  }
  estado_.falhou = true;
  return 0;
}

std::size_t Leitura::LeDoArquivo() {
  for (;;) {
    const std::size_t lidos = std::fread(estado_.buffer, 1, estado_.recarga, estado_.arquivo);
    if (std::ferror(estado_.arquivo) == 0) {
      // A short read that is not an error is the end; its data comes first.
      estado_.acabou = lidos < estado_.recarga;
      return lidos;
    }
    // fread's reason, before fileno may set its own (EBADF, on a stream
    // without a descriptor).
    const int erro = errno;
    const int descritor = fileno(estado_.arquivo);
    if (!TentaDeNovo(erro, descritor, POLLIN)) {
      // Data that came before the error is used first; the error is
      // reported at the next refill.
      errno = erro;
      estado_.falhou = true;
      return lidos;
    }
    std::clearerr(estado_.arquivo);
    if (lidos != 0) return lidos;
  }
}

void Leitura::DevolveNaoLido() {
  if (estado_.atual == estado_.fim) return;
  const int errnoAntes = errno;
  // Only once the source has moved back may the buffered bytes be dropped.
  if (Volta(static_cast<std::size_t>(estado_.fim - estado_.atual))) estado_.atual = estado_.fim;
  errno = errnoAntes;
}

bool Leitura::Volta(std::size_t bytes) {
  const auto recuo = -static_cast<off_t>(bytes);
  const bool voltou = estado_.arquivo != nullptr
                          ? std::fseek(estado_.arquivo, static_cast<long>(recuo), SEEK_CUR) == 0
                          : lseek(estado_.descritor, recuo, SEEK_CUR) >= 0;
  if (voltou) estado_.acabou = false;  // what was moved back over is still to come
  return voltou;
}

}  // namespace grafo::interno
