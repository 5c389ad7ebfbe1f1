// LeInteiro must behave exactly like `std::istream >> std::int32_t`: same
// value written (or not), same stream state, same characters consumed. Each
// input is read to its end with both, and every step is compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Grafo.h"

namespace {

using namespace std::string_literals;

struct Passo {
  bool sucesso;
  std::int32_t valor;
  std::ios_base::iostate estado;
  std::streamoff posicao;  // where the buffer stands after the read

  bool operator==(const Passo& o) const {
    return sucesso == o.sucesso && valor == o.valor && estado == o.estado &&
           posicao == o.posicao;
  }
};

std::ostream& operator<<(std::ostream& os, const Passo& p) {
  return os << "{ok " << p.sucesso << ", value " << p.valor << ", state " << p.estado
            << ", at " << p.posicao << "}";
}

bool Padrao(std::istream& entrada, std::int32_t& valor) {
  return static_cast<bool>(entrada >> valor);
}

// Reads values from `texto` until a read fails, one step per read.
template <typename Leitor>
std::vector<Passo> LeTudo(const std::string& texto, Leitor le) {
  std::istringstream entrada(texto);
  std::vector<Passo> passos;
  for (;;) {
    std::int32_t valor = 12345;  // shows whether a read wrote the value
    const bool sucesso = le(entrada, valor);
    passos.push_back({sucesso, valor, entrada.rdstate(),
                      entrada.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in)});
    if (!sucesso) return passos;
  }
}

void ComparaCom(const std::string& texto) {
  EXPECT_EQ(LeTudo(texto, LeInteiro), LeTudo(texto, Padrao))
      << "input: \"" << testing::PrintToString(texto) << "\"";
}

TEST(LeInteiro, MatchesFormattedExtractionOnTrickyInputs) {
  const std::string casos[] = {
      "",  " \t\n",  "0",  "-0",  "+0",  "007",  "0009",  // empty, zeros
      "-", "+", "--1", "+-1", "-+1", "- 1", "+ ",        // signs without digits
      "1-1", "1+1", "12abc", "3,4", "1.5", ".5", "1e5",   // what ends a number
      "0x1A", "0X", "00x5",                                // no hexadecimal
      "2147483647", "2147483648", "-2147483648", "-2147483649",  // 32-bit limits
      "4294967296", "-4294967296", "9223372036854775807", "9223372036854775808",
      "-9223372036854775809", "18446744073709551616",     // past 64 bits too
      "99999999999999999999999999999999 7",               // reading stops after overflow
      "000000000000000000000002147483647",                // long but in range
      "\v\f\r\n\t 12 \n",                                 // every whitespace kind
      "\0 1"s, "1\0 2"s, "\xff" "1", "\xEF\xBB\xBF" "1",  // bytes that are not text
      "1 2 3", "1 2 x", "-1-2-3", "+1+2",                 // several values
  };
  for (const std::string& texto : casos) ComparaCom(texto);
}

TEST(LeInteiro, MatchesFormattedExtractionOnRandomInputs) {
  const std::string alfabeto = "0123456789012345678999999+- \t\n\v\f\rax.,\0\xff"s;
  std::mt19937 gerador(20261222);
  std::uniform_int_distribution<std::size_t> tamanho(0, 30);
  std::uniform_int_distribution<std::size_t> letra(0, alfabeto.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    std::string texto(tamanho(gerador), ' ');
    for (char& c : texto) c = alfabeto[letra(gerador)];
    ComparaCom(texto);
  }
}

TEST(LeInteiro, LeavesAFailedStreamFailed) {
  std::istringstream entrada("x 5");
  std::int32_t valor = 1;
  EXPECT_FALSE(LeInteiro(entrada, valor));
  EXPECT_EQ(valor, 0);
  valor = 9;
  EXPECT_FALSE(LeInteiro(entrada, valor));
  EXPECT_EQ(valor, 9);
}

// A stream buffer whose reads fail once its text is used up, like a file
// that hits an I/O error.
class BufferQueFalha : public std::streambuf {
 public:
  explicit BufferQueFalha(std::string texto) : texto_(std::move(texto)) {
    setg(texto_.data(), texto_.data(), texto_.data() + texto_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("read error"); }

 private:
  std::string texto_;
};

TEST(LeInteiro, AReadErrorMarksTheStreamBadLikeFormattedExtraction) {
  for (const char* texto : {"", "  ", "12", "-"}) {
    SCOPED_TRACE(texto);
    BufferQueFalha b1(texto), b2(texto);
    std::istream s1(&b1), s2(&b2);
    std::int32_t v1 = 7, v2 = 7;
    EXPECT_FALSE(LeInteiro(s1, v1));
    EXPECT_FALSE(Padrao(s2, v2));
    EXPECT_EQ(s1.rdstate(), s2.rdstate());
    EXPECT_TRUE(s1.bad());
    EXPECT_EQ(v1, v2);
  }
}

}  // namespace
