#include <grafo/Leitor.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "Espera.h"
#include "Palavra.h"
#include "Vetorial.h"

namespace grafo {

namespace {

// The classic locale's whitespace, as a table: the scans test every byte.
constexpr std::array<bool, 256> kEspacos = [] {
  std::array<bool, 256> t{};
  for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

bool EhEspaco(char c) { return kEspacos[static_cast<unsigned char>(c)]; }

bool EhDigito(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// The largest magnitude a number may have: 2^31 - 1, or 2^31 after a minus.
std::uint64_t Limite(bool negativo) { return (std::uint64_t{1} << 31U) - (negativo ? 0 : 1); }

// Where a magnitude being read stops growing: above both limits, so a run of
// digits of any length ends out of range, and small enough that ten times it
// plus eight more digits stays far inside 64 bits.
constexpr std::uint64_t kForaDeAlcance = (std::uint64_t{1} << 31U) + 1;

std::int32_t ComSinal(std::uint64_t absoluto, bool negativo) {
  return static_cast<std::int32_t>(negativo ? -static_cast<std::int64_t>(absoluto)
                                            : static_cast<std::int64_t>(absoluto));
}

// --- Eight bytes at a time -------------------------------------------------
//
// A word holds eight bytes of the buffer, the first lowest (CarregaPalavra).
// Less '0' from each byte, a digit becomes its value 0 to 9 and any other
// byte a value of 10 or more.

constexpr std::uint64_t kZeros = '0' * kUmPorByte;
// Added to a byte value of 0 to 127, 0x80 - 10 sets its top bit exactly when
// the value is 10 or more; OR-ing the value itself in flags 128 to 255.
constexpr std::uint64_t kAcimaDeNove = (0x80 - 10) * kUmPorByte;
constexpr std::uint64_t kBitsAltos = 0x80 * kUmPorByte;

// The digit values of eight digits, d0 the first (lowest byte), become one
// number in three multiplies, each folding neighbours together: with
// x * (m << s | 1), the lane above each pair gets m * low + high.
//   pairs:      m = 10,    s = 8:   byte 2i+1 holds 10 d(2i) + d(2i+1)
//   quadruples: m = 100,   s = 16:  then each 32-bit lane holds four digits
//   all eight:  m = 10000, s = 32:  the top 32 bits hold the whole number
constexpr std::uint64_t kJuntaPares = 10U << 8U | 1U;
constexpr std::uint64_t kJuntaQuadras = 100U << 16U | 1U;
constexpr std::uint64_t kJuntaOito = std::uint64_t{10000} << 32U | 1U;
constexpr std::uint64_t kPares = 0x00FF00FF00FF00FFU;    // one pair in each 16-bit lane
constexpr std::uint64_t kQuadras = 0x0000FFFF0000FFFFU;  // four digits in each 32-bit lane
static_assert(kJuntaPares == 2561 && kJuntaQuadras == 6553601 && kJuntaOito == 42949672960001U);

// 10^k, for the k digits that one word adds to a number.
constexpr std::array<std::uint64_t, 9> kPotencias = {1,      10,      100,      1000,     10000,
                                                     100000, 1000000, 10000000, 100000000};

// The eight bytes at `p` as digit values.
std::uint64_t Valores(const char* p) { return CarregaPalavra(p) ^ kZeros; }

// How many of the bytes of `x`, from the first, are digits: 0 to 8. A carry
// out of a byte may spoil the bytes after the first non-digit, never those
// before it, and only the first non-digit counts.
unsigned DigitosIniciais(std::uint64_t x) {
  const std::uint64_t naoDigitos = ((x + kAcimaDeNove) | x) & kBitsAltos;
  return naoDigitos == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(naoDigitos)) / 8;
}

// The number written by the eight digit values of `x`, the first the most
// significant.
std::uint64_t ValorDeOito(std::uint64_t x) {
  x = (x * kJuntaPares) >> 8U;
  x = ((x & kPares) * kJuntaQuadras) >> 16U;
  return ((x & kQuadras) * kJuntaOito) >> 32U;
}

// The number written by the first `k` values of `x`, all digits, 1 <= k <=
// 8: moved to the top of the word, they have zero bytes below them, which
// count as leading zeros, and the bytes after them are gone. A lone digit,
// the common case in adjacency matrices, needs no multiply.
std::uint64_t ValorDe(std::uint64_t x, unsigned k) {
  if (k == 1) return x & 0xFFU;
  return ValorDeOito(x << (64 - 8 * k));
}

}  // namespace

Leitor::Leitor(int origem, char* buffer, std::size_t tamanho)
    : descritor_(origem), arquivo_(nullptr) {
  Inicia(buffer, tamanho, false);
}

Leitor::Leitor(std::FILE* origem, char* buffer, std::size_t tamanho)
    : descritor_(-1), arquivo_(origem) {
  Inicia(buffer, tamanho, std::ferror(origem) != 0);
}

void Leitor::Inicia(char* buffer, std::size_t tamanho, bool erro) {
  buffer_ = buffer;
  tamanho_ = std::min(tamanho - std::min(tamanho, Folga), Bloco);
  erro_ = erro;
  acabou_ = false;
  if (tamanho_ == 0) {
    // No room to read into: every read fails, and the scans look only at
    // the reader's own spare bytes.
    buffer_ = vazio_.data();
    erro_ = true;
  }
  atual_ = fim_ = buffer_;
  std::memset(buffer_, 0, Folga);  // an empty buffer, ended as after a refill
}

std::size_t Leitor::LeDoDescritor(char* destino, std::size_t tamanho) {
  for (;;) {
    const ssize_t lidos = read(descritor_, destino, tamanho);
    if (lidos > 0) return static_cast<std::size_t>(lidos);
    if (lidos == 0) {
      acabou_ = true;
      return 0;
    }
    if (!TentaDeNovo(errno, descritor_, POLLIN)) break;
  }
  erro_ = true;
  return 0;
}

std::size_t Leitor::LeDoArquivo(char* destino, std::size_t tamanho) {
  for (;;) {
    const std::size_t lidos = std::fread(destino, 1, tamanho, arquivo_);
    if (std::ferror(arquivo_) == 0) {
      // A short read that is not an error is the end; its data comes first.
      acabou_ = lidos < tamanho;
      return lidos;
    }
    if (!TentaDeNovo(errno, fileno(arquivo_), POLLIN)) {
      // Data that came before the error is used first; the error is
      // reported at the next refill.
      erro_ = true;
      return lidos;
    }
    std::clearerr(arquivo_);
    if (lidos != 0) return lidos;
  }
}

std::size_t Leitor::LeDaOrigem(char* destino, std::size_t tamanho) {
  return arquivo_ != nullptr ? LeDoArquivo(destino, tamanho) : LeDoDescritor(destino, tamanho);
}

bool Leitor::Recarrega() {
  if (erro_ || acabou_) return false;
  const std::size_t lidos = LeDaOrigem(buffer_, tamanho_);
  // A 0 ends every scan of digits or whitespace; the rest of the spare bytes
  // are cleared too, as eight of them may be loaded at once.
  std::memset(buffer_ + lidos, 0, Folga);
  atual_ = buffer_;
  fim_ = buffer_ + lidos;
  return lidos != 0;
}

// One path for every number: the 0 after the buffered bytes stops each scan,
// and only then is the position compared with the end of the buffer. There,
// whitespace, a sign or digits may go on in the next chunk, so the buffer is
// refilled and the scan goes on, carrying the number read so far. The
// position is kept in a local `p`, and stored back before each refill and
// on the way out.

inline bool Leitor::Continua(const char*& p) {
  atual_ = p;
  const bool veio = Recarrega();
  p = atual_;  // at the new data, or, when none came, at the end of the buffer
  return veio;
}

inline bool Leitor::PulaEspacos(const char*& p) {
  for (;;) {
    while (EhEspaco(*p)) ++p;
    if (p != fim_) return true;
    if (!Continua(p)) return false;
  }
}

inline unsigned Leitor::LeDigitos(const char*& p, std::uint64_t& absoluto) {
  unsigned digitos = 0;
  for (;;) {
    const std::uint64_t x = Valores(p);
    const unsigned k = DigitosIniciais(x);
    if (k != 0) {
      absoluto = std::min(absoluto * kPotencias[k] + ValorDe(x, k), kForaDeAlcance);
      p += k;
      digitos += k;
      if (k == 8) continue;
    }
    if (p != fim_ || !Continua(p)) return digitos;
  }
}

inline Leitor::Resultado Leitor::LeNumero(std::int32_t& valor) {
  const char* p = atual_;
  const bool haAlgo = PulaEspacos(p);
  atual_ = p;
  if (!haAlgo) return erro_ ? Resultado::Erro : Resultado::Fim;

  const bool negativo = *p == '-';
  if (negativo || *p == '+') {
    ++p;
    if (p == fim_ && !Continua(p)) return erro_ ? Resultado::Erro : Resultado::Invalido;
  }
  std::uint64_t absoluto = 0;
  const unsigned digitos = LeDigitos(p, absoluto);
  atual_ = p;
  // A run of digits cut short by a read error may have gone on: no number.
  if (p == fim_ && erro_) return Resultado::Erro;
  if (digitos == 0) return Resultado::Invalido;
  return Termina(absoluto, negativo, valor);
}

inline Leitor::Resultado Leitor::Termina(std::uint64_t absoluto, bool negativo,
                                         std::int32_t& valor) {
  if (absoluto > Limite(negativo)) return Resultado::Invalido;
  valor = ComSinal(absoluto, negativo);
  return Resultado::Numero;
}

#if GRAFO_VETORIAL
// Numbers one whitespace byte apart, each read with one 16-byte load that
// finds where its digits end and one that ends with them, for as long as
// they come and the buffer holds 16 bytes on either side: the digits then
// end inside the first load, at a byte that is data, and the second starts
// inside the buffer. A sign is taken; anything else, no digits, 16 digits
// or more, or a number outside 32 bits, is left to the scalar path.
inline void Leitor::LeNumerosSeguidos(const char*& p, std::int32_t* destino, std::size_t& i,
                                      std::size_t quantos) {
  constexpr auto kLargura = static_cast<std::ptrdiff_t>(vetorial::kLargura);
  // A whitespace byte, a sign, then the 16 bytes that the first load reads.
  constexpr std::ptrdiff_t kAdiante = kLargura + 2;
  if (p - buffer_ < kLargura) return;  // and p only moves on
  while (i < quantos && fim_ - p >= kAdiante && EhEspaco(*p)) {
    const char* q = p + 1;
    const bool negativo = *q == '-';
    if (negativo || *q == '+') ++q;
    const unsigned k = vetorial::DigitosIniciais(q);
    if (k == 0 || k == vetorial::kLargura) return;
    if (Termina(vetorial::ValorAte(q + k, k), negativo, destino[i]) != Resultado::Numero) return;
    ++i;
    p = q + k;
  }
}
#endif

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos) {
  std::size_t i = 0;
  while (i < quantos) {
    const char* p = atual_;
    // Most adjacency matrices are lone digits one whitespace byte apart. A
    // whitespace byte after the digit is data, not the 0 that ends the
    // buffer, so the number ends there; it is left for the next read.
    if (EhEspaco(p[0]) && EhDigito(p[1]) && EhEspaco(p[2])) {
#if GRAFO_VETORIAL
      // Eight of them at a time, for as long as they come. The 17 bytes
      // looked at stay inside the spare bytes, as p[2] is data; past the
      // data they are 0, which never has the form, so eight digits are
      // taken only when all of them and the byte after them are data.
      static_assert(Folga >= vetorial::kLargura - 1, "p[2] is data: p[16] is a spare byte at most");
      constexpr std::size_t kOito = vetorial::kLargura / 2;
      const std::size_t antes = i;
      while (quantos - i >= kOito &&
             vetorial::OitoDigitosSoltos(p, destino + i, EhEspaco(p[vetorial::kLargura]))) {
        p += vetorial::kLargura;
        i += kOito;
      }
      if (i != antes) {
        atual_ = p;
        continue;
      }
#endif
      destino[i++] = static_cast<std::int32_t>(p[1] - '0');
      atual_ = p + 2;
      continue;
    }
#if GRAFO_VETORIAL
    const std::size_t antes = i;
    LeNumerosSeguidos(p, destino, i, quantos);
    if (i != antes) {
      atual_ = p;
      continue;
    }
#endif
    const Resultado resultado = LeNumero(destino[i]);
    if (resultado != Resultado::Numero) return resultado;
    ++i;
  }
  return Resultado::Numero;
}

void Leitor::DevolveNaoLido() {
  if (atual_ == fim_) return;
  const auto naoLidos = -static_cast<long>(fim_ - atual_);
  // Only once the source has moved back may the buffered bytes be dropped.
  const bool voltou = arquivo_ != nullptr ? std::fseek(arquivo_, naoLidos, SEEK_CUR) == 0
                                          : lseek(descritor_, naoLidos, SEEK_CUR) >= 0;
  if (!voltou) return;
  atual_ = fim_;
  acabou_ = false;  // what was moved back over is still to come
}

}  // namespace grafo
