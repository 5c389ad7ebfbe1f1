// The reader's source: a descriptor or a stream, and the buffer that each
// refill replaces; the reader's own members, which only this unit and the
// constructors touch.
#include <grafo/Leitor.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "Espera.h"

namespace grafo {

namespace {

// The buffer of a reader whose own has no room: the zeros of an empty
// chunk. Never written, as such a reader fails before any refill.
constexpr std::array<char, Leitor::Folga> kVazio{};

}  // namespace

void Leitor::PreparaBuffer(std::size_t tamanho) {
  recarga_ = std::min(tamanho - std::min(tamanho, Folga), Bloco);
  if (recarga_ == 0) {
    buffer_ = const_cast<char*>(kVazio.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    falhou_ = true;
  } else {
    std::memset(buffer_, 0, Folga);  // an empty chunk
  }
  atual_ = fim_ = buffer_;
}

std::size_t Leitor::Recarrega() {
  if (falhou_ || acabou_) return 0;
  const std::size_t lidos = arquivo_ != nullptr ? LeDoArquivo() : LeDoDescritor();
  if (lidos != 0) std::memset(buffer_ + lidos, 0, Folga);
  return lidos;
}

std::size_t Leitor::LeDoDescritor() {
  for (;;) {
    const ssize_t lidos = read(descritor_, buffer_, recarga_);
    if (lidos > 0) return static_cast<std::size_t>(lidos);
    if (lidos == 0) {
      acabou_ = true;
      return 0;
    }
    const int erro = errno;
    if (!TentaDeNovo(erro, descritor_, POLLIN)) {
      errno = erro;
      break;
    }
  }
  falhou_ = true;
  return 0;
}

std::size_t Leitor::LeDoArquivo() {
  for (;;) {
    const std::size_t lidos = std::fread(buffer_, 1, recarga_, arquivo_);
    if (std::ferror(arquivo_) == 0) {
      // A short read that is not an error is the end; its data comes first.
      acabou_ = lidos < recarga_;
      return lidos;
    }
    // fread's reason, before fileno may set its own (EBADF, on a stream
    // without a descriptor).
    const int erro = errno;
    const int descritor = fileno(arquivo_);
    if (!TentaDeNovo(erro, descritor, POLLIN)) {
      // Data that came before the error is used first; the error is
      // reported at the next refill.
      errno = erro;
      falhou_ = true;
      return lidos;
    }
    std::clearerr(arquivo_);
    if (lidos != 0) return lidos;
  }
}

bool Leitor::Volta(std::size_t bytes) {
  const auto recuo = -static_cast<off_t>(bytes);
  const bool voltou = arquivo_ != nullptr
                          ? std::fseek(arquivo_, static_cast<long>(recuo), SEEK_CUR) == 0
                          : lseek(descritor_, recuo, SEEK_CUR) >= 0;
  if (voltou) acabou_ = false;  // what was moved back over is still to come
  return voltou;
}

}  // namespace grafo
