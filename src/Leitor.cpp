#include <grafo/Leitor.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace grafo {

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

// Whether a number's text is already in plain decimal, as it prints: no
// '+', and no leading zero unless the number is a lone "0".
bool EhSimples(char sinal, char primeiroDigito, bool soUmDigito) {
  return sinal != '+' && (primeiroDigito != '0' || (soUmDigito && sinal != '-'));
}

// The longest plain text of a number in range: "-2147483648".
constexpr std::size_t kMaiorTexto = 11;

// Copies the text of a number, from `inicio` to `fim`, at `texto` with
// `separador` after it when it is `simples`; otherwise only marks the echo
// as no longer complete. Copies sixteen bytes at once, though at most
// eleven are the number's: the buffer's spare bytes make that safe.
void Ecoa(const char* inicio, const char* fim, bool simples, char separador, char*& texto,
          bool& completo) {
  if (!simples) {
    completo = false;
    return;
  }
  std::memcpy(texto, inicio, 16);
  texto += fim - inicio;
  *texto++ = separador;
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
// start with `k` digits (at least one), leaving `p` after its last digit.
// Past ten digits, the result is only known to be out of range, unless most
// of them are leading zeros. Reads up to sixteen bytes from `p`, which the
// buffer's spare bytes allow.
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
  if (tamanho_ == 0) {
    // No room to read into: every read fails, and the scans look only at
    // the reader's own spare bytes.
    buffer_ = vazio_.data();
    erro_ = true;
  }
  atual_ = fim_ = buffer_;
  std::memset(buffer_, 0, Folga);  // an empty buffer, ended as after a refill
}

std::size_t Leitor::LeDaOrigem(char* destino, std::size_t tamanho) {
  if (arquivo_ != nullptr) {
    const std::size_t lidos = std::fread(destino, 1, tamanho, arquivo_);
    // A short read may carry data and an error at once: the data is used
    // first, and the error is reported at the next refill.
    erro_ = std::ferror(arquivo_) != 0;
    return lidos;
  }
  for (;;) {
    const ssize_t lidos = read(descritor_, destino, tamanho);
    if (lidos >= 0) return static_cast<std::size_t>(lidos);
    if (errno != EINTR) break;
  }
  erro_ = true;
  return 0;
}

bool Leitor::Recarrega() {
  if (erro_) return false;
  const std::size_t lidos = LeDaOrigem(buffer_, tamanho_);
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

Leitor::Resultado Leitor::PulaEspacosDevagar() {
  // Whitespace a chunk at a time: the 0 after the buffered bytes stops it.
  for (;;) {
    while (EhEspaco(*atual_)) ++atual_;
    if (atual_ != fim_) return Resultado::Numero;
    if (!Recarrega()) return erro_ ? Resultado::Erro : Resultado::Fim;
  }
}

Leitor::Resultado Leitor::LeNumeroDevagar(std::int32_t& valor, Eco& eco) {
  const Resultado espacos = PulaEspacosDevagar();
  if (espacos != Resultado::Numero) return espacos;
  int c = Atual();
  const char sinal = static_cast<char>(c);
  const bool negativo = c == '-';
  if (negativo || c == '+') {
    ++atual_;
    c = Atual();
  }
  if (c < 0 || !EhDigito(static_cast<char>(c))) {
    return c < 0 && erro_ ? Resultado::Erro : Resultado::Invalido;
  }
  // The text is kept as it comes, up to the longest a plain number can be.
  char* texto = eco.fim;
  if (negativo) *texto++ = '-';
  const char primeiro = static_cast<char>(c);
  std::size_t digitos = 0;
  // Saturating one past the limit lets any run of digits fit.
  const std::uint64_t limite = Limite(negativo);
  std::uint64_t absoluto = 0;
  do {
    absoluto = std::min(absoluto * 10 + Digito(static_cast<char>(c)), limite + 1);
    if (digitos++ < kMaiorTexto) *texto++ = static_cast<char>(c);
    ++atual_;
    c = Atual();
  } while (c >= 0 && EhDigito(static_cast<char>(c)));
  // A read error must not pass for the end of the number.
  if (c < 0 && erro_) return Resultado::Erro;
  if (absoluto > limite) return Resultado::Invalido;
  valor = ComSinal(absoluto, negativo);
  if (EhSimples(sinal, primeiro, digitos == 1)) {
    *texto++ = eco.separador;
    eco.fim = texto;
  } else {
    eco.completo = false;
  }
  return Resultado::Numero;
}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos, Eco& eco) {
  // The 0 after the buffered bytes stops every scan of whitespace or digits;
  // only then is p compared with the end. Everything the loop needs is kept
  // in locals: the stores into the text may alias any member.
  const char* p = atual_;
  const char* fim = fim_;
  char* texto = eco.fim;
  const char separador = eco.separador;
  bool completo = eco.completo;
  Resultado resultado = Resultado::Numero;
  for (const std::int32_t* const ultimo = destino + quantos; destino != ultimo; ++destino) {
    // Numbers are mostly one whitespace byte apart, and in most adjacency
    // matrices they are lone digits.
    if (EhEspaco(*p) && EhDigito(*++p)) {
      if (EhEspaco(p[1])) {
        *destino = static_cast<std::int32_t>(Digito(*p));
        texto[0] = *p;
        texto[1] = separador;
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
    if (p == fim) {
      // At the end of the buffer: the whitespace or the number may go on in
      // the next chunk, so start over from here, slowly.
      atual_ = inicio;
      Eco devagar{texto, separador, completo};
      resultado = LeNumeroDevagar(*destino, devagar);
      if (resultado != Resultado::Numero) break;
      p = atual_;
      fim = fim_;
      texto = devagar.fim;
      completo = devagar.completo;
      continue;
    }
    if (absoluto > Limite(negativo)) {  // no digits, or too many
      resultado = Resultado::Invalido;
      break;
    }
    *destino = ComSinal(absoluto, negativo);
    Ecoa(inicio, p, EhSimples(sinal, inicio[negativo ? 1 : 0], iniciais == 1), separador, texto,
         completo);
  }
  atual_ = p;
  eco.fim = texto;
  eco.completo = completo;
  return resultado;
}

void Leitor::DevolveNaoLido() {
  if (atual_ == fim_) return;
  const auto naoLidos = -static_cast<long>(fim_ - atual_);
  // Only once the source has moved back may the buffered bytes be dropped.
  const bool voltou = arquivo_ != nullptr ? std::fseek(arquivo_, naoLidos, SEEK_CUR) == 0
                                          : lseek(descritor_, naoLidos, SEEK_CUR) >= 0;
  if (voltou) atual_ = fim_;
}

}  // namespace grafo
