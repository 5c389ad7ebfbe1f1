#include "Escrita.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace grafo::interno {

Impressao::Impressao(std::FILE* saida)
    : saida_(Tranca(saida)),
      errnoAntes_(errno),
      // A stream not yet oriented becomes a byte stream, as fputs makes it.
      larga_(std::fwide(saida_, -1) > 0),
      // Which way this printout goes, decided once, as the lock keeps it so.
      descritor_(larga_ ? -1 : fluxo::DescritorDireto(saida_)) {}

std::FILE* Impressao::Tranca(std::FILE* saida) {
  flockfile(saida);
  return saida;
}

Impressao::~Impressao() {
  Solta();
  if (!falhou_) errno = errnoAntes_;
}

void Impressao::Solta() {
  if (solta_) return;
  funlockfile(saida_);
  solta_ = true;
}

bool Impressao::Perdida() {
  falhou_ = true;
  return false;
}

bool Impressao::Recusada() {
  errno = EINVAL;
  return Perdida();
}

bool Escreve(std::FILE* saida, const char* dados, std::size_t tamanho) {
  return Impressao::Imprime(
      saida, [dados, tamanho](Impressao& impressao) { return impressao.Escreve(dados, tamanho); });
}

}  // namespace grafo::interno

namespace grafo {

using interno::Escreve;

int EncerraSaida(std::FILE* saida, int motivo, std::FILE* relatorio) {
  constexpr int kCausaDesconhecida = -1;
  int erro = motivo;
  // Output written by other means may have failed too.
  if (erro == 0 && std::ferror(saida) != 0) erro = kCausaDesconhecida;
  // What is still buffered is lost if it cannot be written. Each call's
  // errno is read right after it: a call that succeeds may change errno.
  errno = 0;
  if (std::fflush(saida) != 0 && erro == 0) erro = errno != 0 ? errno : kCausaDesconhecida;
  // With nothing left to write, a descriptor that was never open (EBADF)
  // loses nothing.
  errno = 0;
  if (std::fclose(saida) != 0 && erro == 0 && errno != EBADF) {
    erro = errno != 0 ? errno : kCausaDesconhecida;
  }
  if (erro == 0) return EXIT_SUCCESS;

  // One bounded line, written as any printout is: no stdio buffer of
  // `relatorio`'s, nor fprintf's staging of an unbuffered stream.
  constexpr std::string_view kSemCausa = "Problemas na escrita!\n";
  constexpr std::string_view kPrefixo = "Problemas na escrita: ";
  if (erro == kCausaDesconhecida) {
    Escreve(relatorio, kSemCausa.data(), kSemCausa.size());
    return EXIT_FAILURE;
  }
  std::array<char, kMaiorRelatorio> linha{};
  const std::string_view causa = std::strerror(erro);
  char* fim = std::copy(kPrefixo.begin(), kPrefixo.end(), linha.begin());
  fim = std::copy_n(causa.begin(), std::min(causa.size(), linha.size() - kPrefixo.size() - 1), fim);
  *fim++ = '\n';
  Escreve(relatorio, linha.data(), static_cast<std::size_t>(fim - linha.data()));
  return EXIT_FAILURE;
}

}  // namespace grafo
