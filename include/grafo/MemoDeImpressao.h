#ifndef GRAFO_MEMODEIMPRESSAO_H
#define GRAFO_MEMODEIMPRESSAO_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace grafo {

/// The printed text of matrix rows, kept beside the values it was made
/// from. The loader has each number's text at hand as it reads a row, so it
/// records the row's printout there; printing that row again is then one
/// copy instead of formatting every value.
///
/// A row's text is handed back only while the row asked about holds exactly
/// the values, in exactly as many columns, as when it was recorded: an
/// edited row, a graph cut to fewer vertices, another graph's load or a
/// failed load can never bring back a text that does not match. A plain
/// record: a zero-filled memo holds no row, and a copy holds the same rows.
class MemoDeImpressao {
 public:
  static constexpr std::size_t MaxLinhas = 100;
  static constexpr std::size_t MaxColunas = 100;
  /// Room for a row's text: every value at its widest ("-2147483648") with
  /// its separator, the line break, and 16 bytes that a writer may spill.
  static constexpr std::size_t MaxTexto = MaxColunas * 12 + 1 + 16;

  /// Where a row's values and its text are written before Grava records them.
  struct Espaco {
    std::int32_t* valores;  ///< room for MaxColunas values
    char* texto;            ///< room for MaxTexto bytes
  };

  /// Forgets row `linha` (below MaxLinhas) and hands out its room, to be
  /// filled and then recorded with Grava, or used as scratch and left
  /// forgotten. Rows not opened again keep their texts: those still match
  /// their own values, which is all that Texto asks of them.
  Espaco Abre(std::size_t linha);

  /// Records row `linha` as its room now holds it: `colunas` values and the
  /// `tamanho` bytes of their printout, which must be the printout of exactly
  /// those values.
  void Grava(std::size_t linha, std::size_t colunas, std::size_t tamanho);

  /// The values in the room of row `linha`, recorded or not.
  const std::int32_t* Valores(std::size_t linha) const { return valores_[linha].data(); }

  /// The recorded printout of row `linha`, or an empty view unless that row
  /// was recorded with `colunas` columns holding the first `colunas` values
  /// of `valores`. Costs one comparison of the row's values.
  std::string_view Texto(std::size_t linha, const std::int32_t* valores, std::size_t colunas) const;

 private:
  std::array<std::array<std::int32_t, MaxColunas>, MaxLinhas> valores_;
  std::array<std::array<char, MaxTexto>, MaxLinhas> textos_;
  std::array<std::uint16_t, MaxLinhas> tamanhos_;  // 0 for a row with no text
  std::array<std::uint16_t, MaxLinhas> colunas_;
};

static_assert(std::is_trivial_v<MemoDeImpressao>, "a zero-filled memo must be valid and empty");

}  // namespace grafo

#endif  // GRAFO_MEMODEIMPRESSAO_H
