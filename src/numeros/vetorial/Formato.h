#ifndef GRAFO_NUMEROS_VETORIAL_FORMATO_H
#define GRAFO_NUMEROS_VETORIAL_FORMATO_H

// A row formatter built from two kernels of an implementation's, for the
// vector implementations: a run of lone digits from the left, a group of
// them a store, as long as they come, and the rest of the row from the
// right. SSE2 and NEON format the rest four values at a time, each value's
// digits computed by a kernel and written with fixed-size stores
// (FormataDaDireita, FormataAntes), or, where every value has at most four
// digits, by a kernel for those (FormataPequenoAntes). Inline, as the
// printout calls it for every row.
//
// The kernels:
//   std::size_t Soltos(const std::int32_t* valores, std::size_t n,
//                      char separador, char* texto)
//     writes lone digits, 0 to 9, from the first of the n values on,
//     each followed by the separator, as two bytes at texto, for as long
//     as they come in the groups it writes, and returns how many it
//     wrote; EmGrupos makes one from a kernel for a group of a fixed size.
//   LinhaFormatada Direita(const std::int32_t* linha, std::size_t j,
//                          std::size_t colunas, char separador, char* buffer)
//     values j to colunas - 1 of the row, and the line break, ending
//     kMargem bytes before the buffer's end, or starting right after the
//     lone digits' text, 2 * j bytes after kMargem.
// and FormataDaDireita's:
//   unsigned Quatro(const std::int32_t* v, std::array<std::uint32_t, 4>& altos,
//                   std::array<std::uint64_t, 4>& baixos)
//     splits the four values' magnitudes at 10^8: the part above the last
//     eight digits (altos), those eight as digit values, the first lowest
//     (baixos, as OitoDigitos gives them); returns which are
//     negative, bit i for v[i].
//   bool Pequenos(const std::int32_t* v, std::size_t grupos)
//     whether each of the 4 * grupos values at v has at most four digits:
//     magnitudes up to kMaiorPequeno.
//   unsigned QuatroPequenos(const std::int32_t* v, std::array<std::uint32_t, 4>& digitos)
//     the same for four such values: each one's four digits, leading
//     zeros included, as digit values, the first lowest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numeros/Decimal.h"
#include "numeros/Formatador.h"
#include "numeros/Palavra.h"
#include "numeros/Potencias.h"
#include "numeros/vetorial/Embaralha.h"

namespace grafo::interno::numeros::vetorial {

// 0 to kMaiorAlto as two digits each, "00" to "21": the part of a
// value above its last eight digits, right-aligned. (kParesDeDigitos
// holds the same left-aligned, for the forward writer: each layout spares
// its writer a step a value, which one table for both measured.)
constexpr std::string_view kDoisDigitos = "00010203040506070809101112131415161718192021";
static_assert(kDoisDigitos.size() == 2 * (std::size_t{kMaiorAlto} + 1));

// The magnitude divisions that the Quatro kernels make in their lanes, by
// multiplying and shifting, exact over their ranges (checked at every
// boundary by the tests):
//   m / 10^8 = (m * 1441151881) >> 57   for m < 2^32   (ceil(2^57 / 10^8))
//   m / 10^4 = (m * 109951163) >> 40    for m < 10^8   (ceil(2^40 / 10^4))
constexpr std::uint32_t kPorCemMilhoes = 1441151881;
constexpr unsigned kDeslocaCemMilhoes = 57;
constexpr std::uint32_t kPorDezMil = 109951163;
constexpr unsigned kDeslocaDezMil = 40;
static_assert(std::uint64_t{UINT32_MAX} * kPorCemMilhoes < UINT64_MAX / 2);

// Formats a value of magnitude `alto` * 10^8 + the eight digits of
// `baixos` (digit values, the first lowest), with a minus when `negativo`,
// and `separador`, to end right before `fim`; returns where it starts.
// Stores the 11 bytes before `fim` whatever the value's length (two digits,
// eight and the separator), and the minus's byte before the digits: 12
// bytes for a ten-digit value, 11 for a lone digit, which so spills 9
// bytes before its start. A shorter value's leading bytes are covered by
// the value formatted next, to its left.
constexpr std::size_t kEscritoAntesDoFim = 2 + kBytesPorPalavra + 1;
static_assert(kEscritoAntesDoFim - 2 <= kMargem, "the first value's spill stays in the buffer");
inline char* FormataAntes(char* fim, std::uint32_t alto, std::uint64_t baixos, bool negativo,
                          char separador) {
  fim[-1] = separador;
  GuardaPalavra(fim - 1 - kBytesPorPalavra, baixos + kZeroEmCadaByte);
  std::memcpy(fim - 3 - kBytesPorPalavra, kDoisDigitos.data() + 2 * std::size_t{alto}, 2);
  // How many digits the value has: all of the part above 10^8 and the last
  // eight, or the last eight less their leading zeros, "0" at the least.
  const std::size_t digitos =
      alto != 0 ? kBytesPorPalavra + (alto >= 10 ? 2U : 1U)
      : baixos == 0
          ? 1U
          : kBytesPorPalavra - static_cast<unsigned>(__builtin_ctzll(baixos)) / kBitsPorByte;
  // The minus goes before the digits either way, where a shorter value's
  // leading bytes go, and counts only when the value is negative.
  char* const inicio = fim - 1 - digitos;
  inicio[-1] = '-';
  return inicio - (negativo ? 1 : 0);
}

// The most a magnitude of at most four digits is.
constexpr std::int32_t kMaiorPequeno = 9999;

// '0' in each byte of 32 bits.
constexpr std::uint32_t kZeroEmQuatro = '0' * 0x01010101U;

// Formats a value of at most four digits, `quatro` (digit values, the
// first lowest, leading zeros included), with a minus when `negativo`, and
// `separador`, to end right before `fim`; returns where it starts. Stores
// the 9 bytes before `fim` whatever the value's length (four zeros, the
// four digits, the separator), and the minus's byte before the digits: so
// a lone digit spills 7 bytes before its start, which the value formatted
// next, to its left, covers, as FormataAntes's do.
inline char* FormataPequenoAntes(char* fim, std::uint32_t quatro, bool negativo, char separador) {
  fim[-1] = separador;
  GuardaPalavra(fim - 1 - kBytesPorPalavra, std::uint64_t{quatro + kZeroEmQuatro} << 32U);
  const std::size_t digitos =
      quatro == 0 ? 1U : 4U - static_cast<unsigned>(__builtin_ctz(quatro)) / kBitsPorByte;
  char* const inicio = fim - 1 - digitos;
  inicio[-1] = '-';
  return inicio - (negativo ? 1 : 0);
}

// Where a row's text goes on after its first j values, lone digits that
// FormataLinha's Soltos kernel wrote at kMargem, two bytes each: a Direita
// kernel that writes the rest forward from here gives FormataLinha the
// row whole, with nothing to move.
inline char* AposOsSoltos(char* buffer, std::size_t j) { return buffer + kMargem + 2 * j; }

// The most a value is that the formatters for rows of values from 0 to 99
// take: two digits, no sign.
constexpr std::uint32_t kMaiorDeDois = 99;

// A forward 16-byte store of four such values writes up to 16 bytes from
// their start, of which 8 or more are theirs: a row of them, its line
// break and that store's spill fit the buffer from the row's start on.
static_assert(kMargem + kMaisValores * 3 + 1 + 16 <= kBuffer);

// Values j to k - 1 of `linha`, each followed by `separador`, a value at a
// time, right to left, to end right before `fim`; returns where they
// start. What is left of a row after the groups of a kernel.
inline char* FormataUmAUmAntes(char* fim, const std::int32_t* linha, std::size_t j, std::size_t k,
                               char separador) {
  for (; k > j; --k) {
    const std::int32_t v = linha[k - 1];
    const std::uint32_t m =
        v < 0 ? 0U - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    fim = FormataAntes(fim, m / kCemMilhoes, OitoDigitos(m % kCemMilhoes), v < 0, separador);
  }
  return fim;
}

// Values j to colunas - 1 of `linha`, and the line break, right to left
// from the end of `buffer`, four at a time: by QuatroPequenos where every
// group of four has at most four digits a value, by Quatro otherwise. Out
// of line, so that its constants are loaded only for the rows that need
// them.
template <auto Quatro, auto Pequenos, auto QuatroPequenos>
__attribute__((noinline)) LinhaFormatada FormataDaDireita(const std::int32_t* linha, std::size_t j,
                                                          std::size_t colunas, char separador,
                                                          char* buffer) {
  char* const fim = buffer + kBuffer - kMargem;
  char* p = fim;
  *--p = '\n';
  std::size_t k = colunas;
  const std::size_t grupos = (k - j) / 4;
  if (Pequenos(linha + k - 4 * grupos, grupos)) {
    std::array<std::uint32_t, 4> quatros;
    for (; k - j >= 4; k -= 4) {
      const unsigned negativos = QuatroPequenos(linha + k - 4, quatros);
      p = FormataPequenoAntes(p, quatros[3], (negativos & 8U) != 0, separador);
      p = FormataPequenoAntes(p, quatros[2], (negativos & 4U) != 0, separador);
      p = FormataPequenoAntes(p, quatros[1], (negativos & 2U) != 0, separador);
      p = FormataPequenoAntes(p, quatros[0], (negativos & 1U) != 0, separador);
    }
    return {FormataUmAUmAntes(p, linha, j, k, separador), fim};
  }
  std::array<std::uint32_t, 4> altos;
  std::array<std::uint64_t, 4> baixos;
  for (; k - j >= 4; k -= 4) {
    const unsigned negativos = Quatro(linha + k - 4, altos, baixos);
    p = FormataAntes(p, altos[3], baixos[3], (negativos & 8U) != 0, separador);
    p = FormataAntes(p, altos[2], baixos[2], (negativos & 4U) != 0, separador);
    p = FormataAntes(p, altos[1], baixos[1], (negativos & 2U) != 0, separador);
    p = FormataAntes(p, altos[0], baixos[0], (negativos & 1U) != 0, separador);
  }
  return {FormataUmAUmAntes(p, linha, j, k, separador), fim};
}

/// A Soltos kernel from one that writes the kGrupo values at `valores`,
/// each followed by `separador`, as 2 * kGrupo bytes at `texto` when every
/// one is a lone digit and returns true, and otherwise writes nothing and
/// returns false: a group at a time, while whole groups come.
template <auto Grupo, std::size_t kGrupo>
inline std::size_t EmGrupos(const std::int32_t* valores, std::size_t n, char separador,
                            char* texto) {
  std::size_t j = 0;
  while (n - j >= kGrupo && Grupo(valores + j, separador, texto + 2 * j)) j += kGrupo;
  return j;
}

/// A Formatador (numeros/Formatador.h) from the two kernels: lone digits
/// from the left by Soltos, as long as they come; the rest of the row,
/// unless only a few values are left, by Direita.
template <auto Soltos, auto Direita>
inline LinhaFormatada FormataLinha(const std::int32_t* linha, std::size_t colunas, char separador,
                                   char* buffer) {
  char* const inicio = buffer + kMargem;
  // A row that does not start with a lone digit is not offered to Soltos.
  const bool soltos = colunas != 0 && static_cast<std::uint32_t>(linha[0]) <= 9;
  const std::size_t j = soltos ? Soltos(linha, colunas, separador, inicio) : 0;
  char* const texto = AposOsSoltos(buffer, j);
  // A few values left, as after a run of lone digits: a value at a time
  // costs less than a group and the move that joins it to the run.
  if (colunas - j < kPoucos) {
    return {inicio, TerminaAdiante(linha, j, colunas, separador, texto)};
  }
  const LinhaFormatada resto = Direita(linha, j, colunas, separador, buffer);
  // Written forward right after the lone digits, or from the buffer's end
  // with no lone digits before it: whole.
  if (resto.inicio == texto) return {inicio, resto.fim};
  if (texto == inicio) return resto;
  // After a run of lone digits: the rest joins it.
  const auto tamanho = static_cast<std::size_t>(resto.fim - resto.inicio);
  std::memmove(texto, resto.inicio, tamanho);
  return {inicio, texto + tamanho};
}

/// The Formatador of SSE2 and NEON: sixteen lone digits a store by
/// Dezesseis (as EmGrupos makes a Soltos kernel of it), the rest of a row
/// four values at a time by Quatro, or by QuatroPequenos where Pequenos
/// says every value has at most four digits (FormataDaDireita).
template <auto Dezesseis, auto Quatro, auto Pequenos, auto QuatroPequenos>
inline LinhaFormatada FormataLinhaDeQuatro(const std::int32_t* linha, std::size_t colunas,
                                           char separador, char* buffer) {
  constexpr std::size_t kDezesseis = 16;
  return FormataLinha<EmGrupos<Dezesseis, kDezesseis>,
                      FormataDaDireita<Quatro, Pequenos, QuatroPequenos>>(linha, colunas, separador,
                                                                          buffer);
}

}  // namespace grafo::interno::numeros::vetorial

#endif  // GRAFO_NUMEROS_VETORIAL_FORMATO_H
