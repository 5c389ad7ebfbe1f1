#ifndef GRAFO_NUMEROS_VETORIAL_CORRIDAS_H
#define GRAFO_NUMEROS_VETORIAL_CORRIDAS_H

// What the vector scanners share for numbers between runs of whitespace
// longer than one byte, as in columns, indentation, files two spaces
// apart or with tabs and spaces mixed: lone digits read a register at a
// time from two masks of it (LeSoltosNaJanela), numbers of one or two
// digits the same way, with one register of their values
// (LePequenosNaJanela), which numbers of up to four digits and a sign
// end in a register (FinsDeMedios), lone digits two spaces apart sixteen
// a pass (LeSoltosADoisEspacos), and other numbers one after each run
// (LeNumerosAposEspacos). Each implementation builds its kernels from
// these, inline, with its own loads.
#include <array>
#include <cstddef>
#include <cstdint>

#include "numeros/Gramatica.h"
#include "numeros/Trecho.h"
#include "numeros/vetorial/Varredura.h"

namespace grafo::interno::numeros::vetorial {

/// A register's bytes by class: for each byte, kBits bits (1 on x86, 4 on
/// NEON, as each builds its masks), the first byte's lowest, set in each
/// mask that the byte belongs to.
struct Classes {
  std::uint64_t digitos;
  std::uint64_t espacos;
};

/// The masks' constants for kBytes bytes of kBits bits each.
template <std::size_t kBytes, unsigned kBits>
struct Bits {
  static constexpr unsigned kTotal = kBytes * kBits;
  static_assert(kTotal <= 64, "the masks are 64-bit words");
  static_assert(kBits == 1 || kBits == 4, "a bit or a nibble a byte");
  static constexpr std::uint64_t kCheio =
      kTotal == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << kTotal) - 1;
  // The lowest bit of each byte's kBits.
  static constexpr std::uint64_t kUmBitPorByte = kBits == 1 ? kCheio : 0x1111111111111111U & kCheio;
};

/// The bits of `mascara` below its lowest set bit; all of kCheio where none
/// is set.
constexpr std::uint64_t Antes(std::uint64_t mascara, std::uint64_t cheio) {
  return mascara == 0 ? cheio : (mascara & (0 - mascara)) - 1;
}

/// Stores `valor(i)` for each byte i whose lowest bit is set in `pontas`
/// (not 0), in order, into onde.guardado onwards, up to `fim`; the bytes
/// hold at most kBytes / 2 of them, and where there is room for that many
/// the count needs no check. Returns the whitespace byte after the last
/// one stored, onde.p[i + 1], or `onde` itself when there was no room for
/// one.
template <std::size_t kBytes, unsigned kBits, typename Valor>
inline Onde GuardaPontas(std::uint64_t pontas, const Valor& valor, Onde onde,
                         const std::int32_t* fim) {
  std::int32_t* guardado = onde.guardado;
  unsigned i = 0;  // the last byte stored
  const auto Guarda = [&valor, &guardado, &pontas, &i] {
    i = static_cast<unsigned>(__builtin_ctzll(pontas)) / kBits;
    *guardado++ = static_cast<std::int32_t>(valor(i));
    pontas &= pontas - 1;
  };
  if (fim - guardado >= static_cast<std::ptrdiff_t>(kBytes / 2)) {
    do Guarda();
    while (pontas != 0);
  } else {
    if (guardado == fim) return onde;
    do Guarda();
    while (pontas != 0 && guardado != fim);
  }
  return {onde.p + i + 1, guardado};
}

/// GuardaPontas, a bit a byte, of the values in `valores`, one for each of
/// its kBytes bytes: where an implementation's window stores them in order
/// before taking them one at a time.
template <std::size_t kBytes, typename Valor>
inline Onde GuardaPontasDe(const std::array<Valor, kBytes>& valores, std::uint64_t pontas,
                           Onde onde, const std::int32_t* fim) {
  return GuardaPontas<kBytes, 1>(
      pontas, [&valores](unsigned i) { return valores[i]; }, onde, fim);
}

/// Reads the lone digits of the kBytes bytes at onde.p, whose classes are
/// `classes`, into onde.guardado onwards, up to `fim`: each digit with
/// whitespace on both sides inside them, in order, up to the first byte
/// that is neither whitespace nor such a digit (a number of two digits, a
/// sign, any other byte). onde.p must be whitespace. Returns where it got
/// to, the whitespace byte after the last digit stored, or `onde` itself
/// when it stored none.
///
/// The bytes may run past the chunk's end into the zeros after it, which
/// are neither whitespace nor digits: a digit they end is not taken.
template <std::size_t kBytes, unsigned kBits>
inline Onde LeSoltosNaJanela(const Classes& classes, Onde onde, const std::int32_t* fim) {
  using B = Bits<kBytes, kBits>;
  const std::uint64_t espacos = classes.espacos;
  if ((espacos & 1U) == 0) return onde;
  // Lone digits: whitespace before and after each.
  const std::uint64_t unicos = classes.digitos & (espacos << kBits) & (espacos >> kBits);
  // The lone digits before the first byte that is neither whitespace nor
  // one of them.
  const std::uint64_t soltos =
      unicos & Antes(B::kCheio & ~(espacos | unicos), B::kCheio) & B::kUmBitPorByte;
  if (soltos == 0) return onde;
  const char* const p = onde.p;
  return GuardaPontas<kBytes, kBits>(
      soltos, [p](unsigned i) { return p[i] - '0'; }, onde, fim);
}

/// The bytes that end a number of one or two digits, unsigned, with
/// whitespace on both sides inside the kBytes bytes whose classes are
/// `classes`, up to the first byte that is neither whitespace nor in such a
/// number (a third digit, a sign, any other byte, the zeros after the
/// chunk), as the lowest bit of each byte's kBits; 0 where the first byte
/// is not whitespace.
template <std::size_t kBytes, unsigned kBits>
inline std::uint64_t FinsDePequenos(const Classes& classes) {
  using B = Bits<kBytes, kBits>;
  const std::uint64_t espacos = classes.espacos;
  if ((espacos & 1U) == 0) return 0;
  const std::uint64_t digitos = classes.digitos;
  const std::uint64_t inicios = digitos & (espacos << kBits);  // whitespace before
  const std::uint64_t pontas = digitos & (espacos >> kBits);   // whitespace after
  const std::uint64_t um = inicios & pontas;
  const std::uint64_t doisInicio = inicios & (pontas >> kBits);
  const std::uint64_t doisFim = doisInicio << kBits;
  const std::uint64_t outros = B::kCheio & ~(espacos | um | doisInicio | doisFim);
  return (um | doisFim) & Antes(outros, B::kCheio) & B::kUmBitPorByte;
}

/// A register's bytes by class, as Classes, with its signs, '-' and '+'.
struct ClassesComSinais {
  std::uint64_t digitos;
  std::uint64_t espacos;
  std::uint64_t sinais;
};

/// The most digits a number of FinsDeMedios has.
constexpr unsigned kDigitosDeMedios = 4;

/// The bytes that end a number of one to four digits, with an optional
/// sign, with whitespace before it (before its sign) and after it, inside
/// the kBytes bytes whose classes are `classes`, up to the first byte that
/// is neither whitespace nor in such a number (a fifth digit, a sign not so
/// placed, any other byte, the zeros after the chunk), as the lowest bit of
/// each byte's kBits; 0 where the first byte is not whitespace. Digits that
/// run up to the last byte are not taken: they may go on past it.
template <std::size_t kBytes, unsigned kBits>
inline std::uint64_t FinsDeMedios(const ClassesComSinais& classes) {
  using B = Bits<kBytes, kBits>;
  const std::uint64_t espacos = classes.espacos;
  if ((espacos & 1U) == 0) return 0;
  const std::uint64_t digitos = classes.digitos;
  // A sign with whitespace before it and a digit after it.
  const std::uint64_t sinais = classes.sinais & (espacos << kBits) & (digitos >> kBits);
  // A run's first digit, and what may come before it.
  const std::uint64_t inicios = digitos & ~(digitos << kBits);
  const std::uint64_t antesDoInicio = (espacos | sinais) << kBits;
  // Where five digits in a row start.
  std::uint64_t cinco = digitos;
  for (unsigned k = 1; k <= kDigitosDeMedios; ++k) cinco &= digitos >> (k * kBits);
  const std::uint64_t outros =
      B::kCheio & (~(espacos | digitos | sinais) | (inicios & ~antesDoInicio) | cinco);
  return digitos & (espacos >> kBits) & Antes(outros, B::kCheio) & B::kUmBitPorByte;
}

/// Reads those numbers of the kBytes bytes at onde.p, as LeSoltosNaJanela
/// reads lone digits, where `valores[i]` is the value of the number whose
/// last digit is byte i, for every such byte: its digit plus ten times the
/// one before, where that is a digit.
template <std::size_t kBytes, unsigned kBits>
inline Onde LePequenosNaJanela(const Classes& classes, const std::uint8_t* valores, Onde onde,
                               const std::int32_t* fim) {
  const std::uint64_t fins = FinsDePequenos<kBytes, kBits>(classes);
  if (fins == 0) return onde;
  return GuardaPontas<kBytes, kBits>(
      fins, [valores](unsigned i) { return valores[i]; }, onde, fim);
}

/// Numbers from `onde`, a window at a time while one takes some:
/// `Janela(onde, fim)` reads the lone digits of the bytes at onde.p, as
/// LeSoltosNaJanela does with an implementation's loads, or the numbers of
/// one or two digits, as LePequenosNaJanela does.
template <auto Janela>
inline Onde JanelaAJanela(Onde onde, const std::int32_t* fim) {
  for (;;) {
    const Onde depois = Janela(onde, fim);
    if (depois.p == onde.p) return onde;
    onde = depois;
  }
}

/// A window of 32 bytes, read from onde.p, a whitespace byte and so data,
/// is taken while it ends by fim + 15, inside the zeros after the chunk:
/// while this many bytes of the chunk are left from onde.p.
constexpr std::size_t kJanelaDupla = 32;
constexpr std::ptrdiff_t kRestoParaJanelaDupla =
    static_cast<std::ptrdiff_t>(kJanelaDupla - kZerosAposOTrecho);
static_assert(kRestoParaJanelaDupla > 0);

/// Whatever is left of a scan, left as it is: the `Resto` of
/// JanelasDuplas where nothing reads on after the windows of 32 bytes.
inline Onde NadaMais(Onde onde, const std::int32_t* /*fim*/) { return onde; }

/// Numbers from `onde`, a window of 32 bytes at a time
/// (`Dupla(onde, fim)`, as JanelaAJanela's windows) while one takes some
/// and has room in the chunk; then, where the chunk's end stopped them,
/// `Resto(onde, fim)`, windows of 16 bytes, say. Always inline, so that an
/// AVX2 kernel's Dupla, an AVX2 function, inlines into it too: called from
/// a copy of this compiled for the baseline, each window was a call, which
/// cost AVX2's files of values from 0 to 99 17 % more instructions.
template <auto Dupla, auto Resto>
__attribute__((always_inline)) inline Onde JanelasDuplas(Trecho trecho, Onde onde,
                                                         const std::int32_t* fim) {
  while (trecho.fim - onde.p >= kRestoParaJanelaDupla) {
    const Onde depois = Dupla(onde, fim);
    if (depois.p == onde.p) return onde;
    onde = depois;
  }
  return Resto(onde, fim);
}

/// Lone digits two spaces apart ("0  1  1  0  "), as `printf("%d  ")`
/// writes a 0/1 row, sixteen a pass: each pass reads the 48 bytes from
/// onde.p + 1, sixteen groups of a space, a digit and a space, and stores
/// their digits. An implementation's pass,
///   bool Dezesseis(const char* r, std::int32_t* destino)
/// checks that the 48 bytes at r have that form and stores their sixteen
/// values at `destino`, or returns false, storing nothing; it reads r[0]
/// to r[47] only. Passes are taken while there is room for sixteen and
/// r[47] is by fim + 15, inside the zeros after the chunk. Returns the
/// last space of the last pass, so that onde.p stays whitespace, or
/// `onde` itself where not one pass had the form. Callers try it only
/// where PodemSerADoisEspacos: other layouts pay that check, and a first
/// pass that fails where only it passes.
constexpr std::size_t kADoisEspacos = 16;
constexpr std::size_t kBytesADoisEspacos = 3 * kADoisEspacos;
constexpr std::ptrdiff_t kRestoADoisEspacos =
    static_cast<std::ptrdiff_t>(kBytesADoisEspacos - kZerosAposOTrecho);
static_assert(kRestoADoisEspacos > 0);
template <auto Dezesseis>
__attribute__((always_inline)) inline Onde LeSoltosADoisEspacos(Trecho trecho, Onde onde,
                                                                const std::int32_t* fim) {
  const char* r = onde.p + 1;
  std::int32_t* guardado = onde.guardado;
  while (fim - guardado >= static_cast<std::ptrdiff_t>(kADoisEspacos) &&
         trecho.fim - r >= kRestoADoisEspacos && Dezesseis(r, guardado)) {
    r += kBytesADoisEspacos;
    guardado += kADoisEspacos;
  }
  return {r - 1, guardado};
}

/// Where PodemSerADoisEspacos, lone digits two spaces apart from `onde` by
/// `ADoisEspacos(trecho, onde, fim)`, LeSoltosADoisEspacos with an
/// implementation's pass; `onde` itself elsewhere. The first step of a
/// kernel for lone digits between runs (Varredura.h's SoltosEntreEspacos),
/// whose other layouts its own code reads after it.
template <auto ADoisEspacos>
inline Onde ADoisEspacosSePuder(Trecho trecho, Onde onde, const std::int32_t* fim) {
  return PodemSerADoisEspacos(onde.p) ? ADoisEspacos(trecho, onde, fim) : onde;
}

/// How many numbers one whitespace byte after the last LeNumerosAposEspacos
/// reads in a row: runs of both kinds mixed stay with it, and a row of
/// numbers one whitespace byte apart goes back to the kernel for them
/// after these.
constexpr unsigned kSimplesSeguidos = 2;

/// Numbers each after a run of whitespace, from `onde`, up to `fim`, one a
/// pass, from three steps of an implementation's:
///   unsigned Corrida(const char* p)
///     how many whitespace bytes begin at p, which is data; 0, or more
///     than kMaisCorrida, where it cannot tell;
///   bool Forma(Trecho trecho, const char* ultimo, Numero& numero)
///     whether a number of the form it reads comes after the whitespace
///     byte `ultimo`, and where: numero.fim, numero.digitos and
///     numero.negativo, at least;
///   bool Guarda(const Numero& numero, std::int32_t& destino)
///     its value into `destino`, or false, storing nothing, outside 32
///     bits.
/// Runs of one byte are taken up to kSimplesSeguidos in a row; a lone
/// digit right after another is left to the lone digits' kernels, which
/// read them cheaper. Returns where it stopped.
template <typename Numero, unsigned kMaisCorrida, auto Corrida, auto Forma, auto Guarda>
inline Onde LeNumerosAposEspacos(Trecho trecho, Onde onde, const std::int32_t* fim) {
  auto [p, guardado] = onde;
  bool solto = false;
  unsigned simples = 0;
  while (guardado != fim) {
    const unsigned corrida = Corrida(p);
    simples = corrida == 1 ? simples + 1 : 0;
    if (corrida == 0 || corrida > kMaisCorrida || simples > kSimplesSeguidos) break;
    Numero numero{};
    if (!Forma(trecho, p + corrida - 1, numero)) break;
    const bool outroSolto = numero.digitos == 1 && !numero.negativo;
    if ((solto && outroSolto) || !Guarda(numero, *guardado)) break;
    solto = outroSolto;
    ++guardado;
    p = numero.fim;
  }
  return {p, guardado};
}

}  // namespace grafo::interno::numeros::vetorial

#endif  // GRAFO_NUMEROS_VETORIAL_CORRIDAS_H
