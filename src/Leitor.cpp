#include "Leitor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Decimal.h"

namespace {

// The classic locale's whitespace, as a table: the scans test every byte.
constexpr std::array<bool, 256> kEspacos = [] {
  std::array<bool, 256> t{};
  for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

bool EhEspaco(char c) { return kEspacos[static_cast<unsigned char>(c)]; }

// The value of a decimal digit, or something above 9 for any other byte.
unsigned Digito(char c) { return static_cast<unsigned char>(c - '0'); }

bool EhDigito(char c) { return Digito(c) <= 9; }

// The largest magnitude a number may have: 2^31 - 1, or 2^31 after a minus.
std::uint64_t Limite(bool negativo) { return (std::uint64_t{1} << 31U) - (negativo ? 0 : 1); }

std::int32_t ComSinal(std::uint64_t absoluto, bool negativo) {
  return static_cast<std::int32_t>(negativo ? -static_cast<std::int64_t>(absoluto)
                                            : static_cast<std::int64_t>(absoluto));
}

constexpr std::uint64_t kZeros = 0x3030303030303030U;  // '0' in every byte

// The eight bytes at `p` as a word, the first byte lowest, less '0' from
// each: a digit becomes its value, any other byte a value above 9.
std::uint64_t Valores(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w ^ kZeros;
}

// How many of the bytes of `x` (see Valores), from the first, are digits:
// 0 to 8. Any value above 9 sets its byte's top bit; a carry may spoil the
// bytes after the first non-digit, never those before it, and only the
// first non-digit counts.
unsigned DigitosIniciais(std::uint64_t x) {
  const std::uint64_t naoDigitos = ((x + 0x7676767676767676U) | x) & 0x8080808080808080U;
  return naoDigitos == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(naoDigitos)) / 8;
}

// The number written by the eight digit values of `x`, the first the most
// significant: pairs, then quadruples, then the whole, each by one multiply.
std::uint64_t ValorDeOito(std::uint64_t x) {
  x = (x * 2561) >> 8U;
  x = ((x & 0x00FF00FF00FF00FFU) * 6553601) >> 16U;
  return ((x & 0x0000FFFF0000FFFFU) * 42949672960001U) >> 32U;
}

// The number written by the first `k` values of `x`, all digits, 1 <= k <=
// 7: moved to the top of the word, they have zero bytes before them, which
// count as leading zeros, and the bytes after them are gone.
std::uint64_t ValorDe(std::uint64_t x, unsigned k) { return ValorDeOito(x << (64 - 8 * k)); }

// The magnitude of the run of digits at `p`, whose first eight values `x`
// start with `k` digits (at least one), leaving `p` after its last digit. Past ten
// digits, the result is only known to be out of range, unless most of them
// are leading zeros. Reads up to sixteen bytes from `p`, which the buffer's
// spare bytes allow.
std::uint64_t LeDigitos(std::uint64_t x, unsigned k, const char*& p) {
  if (k < 8) {
    p += k;
    return ValorDe(x, k);
  }
  // Full-range numbers have nine or ten digits: the last ones by hand.
  const std::uint64_t oito = ValorDeOito(x);
  const std::uint64_t d8 = Digito(p[8]);
  const std::uint64_t d9 = Digito(p[9]);
  if (d8 <= 9 && d9 <= 9 && !EhDigito(p[10])) {
    p += 10;
    return oito * 100 + d8 * 10 + d9;
  }
  if (d8 > 9) {
    p += 8;
    return oito;
  }
  if (d9 > 9) {
    p += 9;
    return oito * 10 + d8;
  }

  // Eleven digits or more: in range only with leading zeros.
  while (*p == '0') ++p;
  const char* const significativos = p;
  std::uint64_t absoluto = 0;
  for (unsigned d = Digito(*p); d <= 9; d = Digito(*++p)) absoluto = absoluto * 10 + d;
  return p - significativos > 10 ? Limite(true) + 1 : absoluto;
}

}  // namespace

Leitor::Leitor(std::FILE* origem, char* buffer, std::size_t tamanho)
    : origem_(origem),
      buffer_(buffer),
      tamanho_(tamanho),
      atual_(buffer),
      fim_(buffer),
      erro_(std::ferror(origem) != 0) {
  if (tamanho <= Folga) {
    // Too small to read into: every read fails, and the scans look only at
    // spare bytes of the reader's own.
    static std::array<char, Folga> vazio;
    buffer_ = vazio.data();
    tamanho_ = vazio.size();
    atual_ = fim_ = buffer_;
    erro_ = true;
  }
  std::memset(buffer_, 0, Folga);  // an empty buffer, ended as after a refill
}

bool Leitor::Recarrega() {
  if (erro_) return false;
  const std::size_t lidos = std::fread(buffer_, 1, tamanho_ - Folga, origem_);
  // A short read may carry data and an error at once: the data is used
  // first, and the error is reported at the next refill.
  erro_ = std::ferror(origem_) != 0;
  // A 0 ends every scan of digits or whitespace; the rest of the spare bytes
  // are cleared too, as eight of them may be loaded at once.
  std::memset(buffer_ + lidos, 0, Folga);
  atual_ = buffer_;
  fim_ = buffer_ + lidos;
  return lidos != 0;
}

int Leitor::Atual() {
  if (atual_ == fim_ && !Recarrega()) return -1;
  return static_cast<unsigned char>(*atual_);
}

Leitor::Resultado Leitor::LeNumeroDevagar(std::int32_t& valor) {
  // Whitespace a chunk at a time: the 0 after the buffered bytes stops it.
  for (;;) {
    while (EhEspaco(*atual_)) ++atual_;
    if (atual_ != fim_) break;
    if (!Recarrega()) return erro_ ? Resultado::Erro : Resultado::Fim;
  }
  int c = Atual();
  const bool negativo = c == '-';
  if (negativo || c == '+') {
    ++atual_;
    c = Atual();
  }
  if (c < 0 || !EhDigito(static_cast<char>(c))) {
    return c < 0 && erro_ ? Resultado::Erro : Resultado::Invalido;
  }
  // Saturating one past the limit lets any run of digits fit.
  const std::uint64_t limite = Limite(negativo);
  std::uint64_t absoluto = 0;
  do {
    absoluto = std::min(absoluto * 10 + Digito(static_cast<char>(c)), limite + 1);
    ++atual_;
    c = Atual();
  } while (c >= 0 && EhDigito(static_cast<char>(c)));
  // A read error must not pass for the end of the number.
  if (c < 0 && erro_) return Resultado::Erro;
  if (absoluto > limite) return Resultado::Invalido;
  valor = ComSinal(absoluto, negativo);
  return Resultado::Numero;
}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos, char*& eco) {
  // The 0 after the buffered bytes stops every scan of whitespace or digits;
  // only then is p compared with the end. Everything the loop needs is kept
  // in locals: the stores into the text may alias any member.
  const char* p = atual_;
  const char* fim = fim_;
  char* texto = eco;
  Resultado resultado = Resultado::Numero;
  for (const std::int32_t* const ultimo = destino + quantos; destino != ultimo; ++destino) {
    // Numbers are mostly one whitespace byte apart, and in most adjacency
    // matrices they are lone digits.
    if (EhEspaco(*p) && EhDigito(*++p)) {
      if (EhEspaco(p[1])) {
        *destino = static_cast<std::int32_t>(Digito(*p));
        texto[0] = *p;
        texto[1] = ',';
        texto += 2;
        ++p;
        continue;
      }
    } else {
      while (EhEspaco(*p)) ++p;
    }
    const char* const inicio = p;
    const char sinal = *p;
    const bool negativo = sinal == '-';
    p += static_cast<int>(negativo || sinal == '+');
    const std::uint64_t x = Valores(p);
    const unsigned iniciais = DigitosIniciais(x);
    // No digits: Limite(true) + 1 marks that as out of range.
    const std::uint64_t absoluto = iniciais != 0 ? LeDigitos(x, iniciais, p) : Limite(true) + 1;
    // The text is already plain: no '+', no leading zero.
    bool simples = sinal != '+' && (x & 0xFFU) != 0;
    if (p == fim) {
      // At the end of the buffer: the whitespace or the number may go on in
      // the next chunk, so start over from here, slowly.
      atual_ = inicio;
      resultado = LeNumeroDevagar(*destino);
      if (resultado != Resultado::Numero) break;
      p = atual_;
      fim = fim_;
      simples = false;
    } else if (absoluto > Limite(negativo)) {  // no digits, or too many
      resultado = Resultado::Invalido;
      break;
    } else {
      *destino = ComSinal(absoluto, negativo);
    }
    if (simples) {
      // Sixteen bytes at once; the buffer's spare bytes make that safe.
      std::memcpy(texto, inicio, 16);
      texto += p - inicio;
    } else {
      texto = EscreveDecimal(texto, *destino);
    }
    *texto++ = ',';
  }
  atual_ = p;
  eco = texto;
  return resultado;
}

void Leitor::DevolveNaoLido() {
  if (atual_ == fim_) return;
  // Only once the stream has moved back may the buffered bytes be dropped.
  if (std::fseek(origem_, -static_cast<long>(fim_ - atual_), SEEK_CUR) == 0) atual_ = fim_;
}
