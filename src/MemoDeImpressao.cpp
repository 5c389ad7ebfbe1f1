/*
 * Remembers rows' values beside their printed text: Abre lends the space, Grava commits the sizes,
 * and Texto returns the text only for identical values.
 */
#include <grafo/MemoDeImpressao.h>

#include <cstring>

namespace grafo {

static_assert(MemoDeImpressao::MaxTexto <= UINT16_MAX, "a row's size must fit its field");

MemoDeImpressao::Espaco MemoDeImpressao::Abre(std::size_t linha) {
  // Zero means no text, so a half-filled row cannot match before Grava.
  tamanhos_[linha] = 0;
  return {valores_[linha].data(), textos_[linha].data()};
}

void MemoDeImpressao::Grava(std::size_t linha, std::size_t colunas, std::size_t tamanho) {
  colunas_[linha] = static_cast<std::uint16_t>(colunas);
  tamanhos_[linha] = static_cast<std::uint16_t>(tamanho);
}

std::string_view MemoDeImpressao::Texto(std::size_t linha, const std::int32_t* valores,
                                        std::size_t colunas) const {
  // The bound is tested first because it guards the indexing after it.
  if (linha >= MaxLinhas || tamanhos_[linha] == 0 || colunas_[linha] != colunas ||
      std::memcmp(valores, valores_[linha].data(), colunas * sizeof(std::int32_t)) != 0) {
    return {};
  }
  return {textos_[linha].data(), tamanhos_[linha]};
}

}  // namespace grafo
