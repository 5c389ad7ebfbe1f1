// The vector scanner: two forms with 16-byte loads, and the scalar step for
// everything else. Built wherever the target has SSE2, whatever GRAFO_SIMD
// says, so that every build can test it against the scalar one.
#include "Varredura.h"

#if GRAFO_SSE2

#include "Gramatica.h"
#include "VarreduraEscalar.h"

namespace grafo::interno {

namespace {

using gramatica::EhEspaco;
using vetorial::kLargura;

constexpr auto kLarguraComSinal = static_cast<std::ptrdiff_t>(kLargura);

// Eight lone digits and their whitespace take the 16 bytes of one load,
// with the byte that ends the last digit, p[16], in it or read on its own.
constexpr std::size_t kOito = kLargura / 2;
// Four take half a load, and p[8] ends them.
constexpr std::size_t kQuatro = kOito / 2;

// Numbers one whitespace byte apart, from `p`, into destino[i] onwards, up
// to `quantos`, while they have a plain form: one whitespace byte, an
// optional sign, 1 to 15 digits, a value inside 32 bits. Each is read with
// a 16-byte load that finds where its digits end and one that ends with
// them, both inside the chunk: the first because 18 bytes of data are left
// (the whitespace byte, the sign and 16), the second because `p` is at
// least 16 bytes from the chunk's start, and only moves on. Two are read a
// pass while there is room for both, as a number and its whitespace byte
// take at most 17 bytes. Moves `p` and `i` past what it read; stops,
// storing nothing more, at any other form.
void LeNumerosSeguidos(Trecho trecho, const char*& p, std::int32_t* destino, std::size_t& i,
                       std::size_t quantos) {
  constexpr std::ptrdiff_t kAdiante = kLarguraComSinal + 2;
  if (p - trecho.inicio < kLarguraComSinal) return;
  const char* atual = p;
  std::int32_t* guardado = destino + i;
  std::int32_t* const fim = destino + quantos;
  // The number at `atual`, into *guardado; false, moving nothing, at any
  // other form.
  const auto LeUm = [&atual, &guardado] {
    if (!EhEspaco(*atual)) return false;
    const char* q = atual + 1;
    const bool negativo = *q == '-';
    if (gramatica::EhSinal(*q)) ++q;
    const unsigned k = vetorial::DigitosIniciaisNoRegistro(q);
    if (k == 0 || k == kLargura) return false;
    if (!gramatica::GuardaSeCabe(vetorial::ValorAte(q + k, k), negativo, *guardado)) return false;
    ++guardado;
    atual = q + k;
    return true;
  };
  while (fim - guardado >= 2 && trecho.fim - atual >= 2 * kAdiante) {
    if (!LeUm() || !LeUm()) break;
  }
  while (guardado != fim && trecho.fim - atual >= kAdiante && LeUm()) {
  }
  p = atual;
  i = static_cast<std::size_t>(guardado - destino);
}

}  // namespace

Varredura VarreSSE2(Trecho trecho, const char* p, std::int32_t* destino, std::size_t quantos) {
  // A pass over lone digits reads p[0] to p[16], and p[0] is data at every
  // pass: at the first, p[2] is; at the next, p[0] was the last pass's
  // p[16], whitespace, which the zeros after fim never are. So p[16] is at
  // most 15 bytes past fim.
  static_assert(Trecho::kFolga >= kLargura, "p[0] is data: p[16] must be readable");
  std::size_t i = 0;
  while (i < quantos) {
    const char* const antes = p;
    if (EhEspaco(p[0]) && gramatica::EhDigito(p[1]) && EhEspaco(p[2])) {
      // p[0] is whitespace here, and after each group p[16] was: the plain
      // form, each digit followed by a space, needs no other check.
      while (quantos - i >= kOito &&
             (vetorial::OitoDigitosEntreEspacos(p + 1, destino + i) ||
              (EhEspaco(p[kLargura]) && vetorial::OitoDigitosSoltos(p, destino + i)))) {
        p += kLargura;
        i += kOito;
      }
      if (quantos - i >= kQuatro && EhEspaco(p[kLargura / 2]) &&
          vetorial::QuatroDigitosEntreEspacos(p, destino + i)) {
        p += kLargura / 2;
        i += kQuatro;
      }
      if (p == antes) {  // fewer than four: this one alone, as the scalar step would
        destino[i++] = static_cast<std::int32_t>(p[1] - '0');
        p += 2;
      }
      continue;
    }
    // Exactly two whitespace bytes, as where a line ends with a space: the
    // first is passed over, so that the number after them is read by the
    // forms above, with those after it. p[1], whitespace, is data, so p[2]
    // is readable.
    if (EhEspaco(p[0]) && EhEspaco(p[1]) && !EhEspaco(p[2])) {
      ++p;
      continue;
    }
    LeNumerosSeguidos(trecho, p, destino, i, quantos);
    if (p != antes) continue;
    // Every other form, in one place: the scalar step.
    const Parada parada = escalar::LeItem(trecho, p, destino[i]);
    if (parada != Parada::Completo) return {p, static_cast<std::uint32_t>(i), parada};
    ++i;
  }
  return {p, static_cast<std::uint32_t>(quantos), Parada::Completo};
}

}  // namespace grafo::interno

#endif  // GRAFO_SSE2
