// The reader, through the loader, against `>>`: every input is loaded with
// buffers of several sizes, so that numbers and whitespace straddle refills
// in every possible place, and compared with the reference reading.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Leitor.h"
#include "ReferenciaCarga.h"

namespace {

using namespace std::string_literals;

const std::string kMarcaDeOrdem = "\xEF\xBB\xBF";  // UTF-8's byte-order mark

void ComparaComAReferencia(const std::string& texto) {
  for (const std::size_t tamanho : referencia::kTamanhosDeBuffer) {
    EXPECT_EQ(referencia::Confere(texto, tamanho), "")
        << "input \"" << testing::PrintToString(texto) << "\", buffer of " << tamanho;
  }
}

TEST(Leitor, MatchesFormattedExtractionOnTrickyNumbers) {
  // Laid out a row a case, by hand.
  // clang-format off
  const std::string numeros[] = {
      "",  " \t\n",  "0",  "-0",  "+0",  "007",  "0009", "+7",  // empty, zeros, signs
      "-", "+", "--1", "+-5", "-+1", "- 1", "+ ",              // signs without digits
      "1-1", "1+1", "12abc", "3,4", "1.5", ".5", "1e5",         // what ends a number
      "0x1A", "0X", "00x5",                                     // no hexadecimal
      "12345678", "123456789", "1234567890", "12345678901",     // around eight digits a word
      "2147483647", "2147483648", "-2147483648", "-2147483649",  // 32-bit limits
      "4294967296", "-4294967296", "9999999999", "18446744073709551616",
      "000000000000000000000002147483647",                      // long but in range
      "00000000000000000000002147483648",                       // long and out of range
      "\v\f\r\n\t 12 \n",                                       // every whitespace kind
      "\0 1"s, "1\0 2"s, "\xff"s + "1", kMarcaDeOrdem + "1",    // bytes that are not text
  };
  // clang-format on
  for (const std::string& numero : numeros) {
    // As the count, as the only entry, and among entries.
    ComparaComAReferencia(numero);
    ComparaComAReferencia("1 " + numero);
    ComparaComAReferencia("2 " + numero + " " + numero + " 7 -8");
  }
}

TEST(Leitor, MatchesFormattedExtractionOnRandomInputs) {
  const std::string alfabeto = "0123456789012345678999999+- \t\n\v\f\rax.,\0\xff"s;
  const std::string prefixos[] = {"", "0 ", "1 ", "2 ", "3 "};
  std::mt19937 gerador(20261222);
  std::uniform_int_distribution<std::size_t> tamanho(0, 40);
  std::uniform_int_distribution<std::size_t> letra(0, alfabeto.size() - 1);
  std::uniform_int_distribution<std::size_t> prefixo(0, std::size(prefixos) - 1);
  for (int i = 0; i < 4000; ++i) {
    std::string texto(tamanho(gerador), ' ');
    for (char& c : texto) c = alfabeto[letra(gerador)];
    ComparaComAReferencia(prefixos[prefixo(gerador)] + texto);
  }
}

// Inputs longer than a refill of the program's own buffer.
TEST(Leitor, RunsLongerThanTheBuffer) {
  const std::size_t maisQueUmBuffer = Leitor::Capacidade + 1000;
  ComparaComAReferencia("1 " + std::string(maisQueUmBuffer, '0') + "7");  // leading zeros
  ComparaComAReferencia("1 " + std::string(maisQueUmBuffer, '9'));        // out of range
  ComparaComAReferencia(std::string(3 * Leitor::Capacidade, ' ') + "1 7");
  ComparaComAReferencia(std::string(3 * Leitor::Capacidade, '\n'));
  ComparaComAReferencia("1 " + std::string(maisQueUmBuffer, '-'));
}

// A full matrix of full-range values, mixed with numbers that are not in
// plain form, which the printout must still show plainly.
TEST(Leitor, MatchesAtCapacity) {
  std::mt19937 gerador(7);
  std::uniform_int_distribution<std::int32_t> valor(INT32_MIN, INT32_MAX);
  std::string texto = "100\n";
  for (int k = 0; k < 100 * 100; ++k) {
    const std::int32_t v = valor(gerador);
    texto += k % 97 == 0 ? "+" + std::to_string(v < 0 ? -(v / 2) : v) : std::to_string(v);
    texto += k % 100 == 99 ? "\n" : k % 7 == 0 ? "\t " : " ";
  }
  ComparaComAReferencia(texto);
}

}  // namespace
