// grafo::Leitor, the public reader: its fields hold a reading's state
// between calls, and each call resumes a Leitura (Leitura.h) from them with
// the default implementation's scanner, then puts the state back.
#include <grafo/Leitor.h>

#include "Implementacoes.h"
#include "Leitura.h"

namespace grafo {

namespace {

using interno::EstadoDaLeitura;
using interno::Leitura;

// Callers built against 2.0.0's header allocate a reader of that size.
static_assert(sizeof(void*) != 8 || sizeof(Leitor) <= 72, "no larger than 2.0.0's reader");

// What the header promises is what the reading does.
static_assert(Leitor::Bloco == Leitura::kBloco && Leitor::Folga == Leitura::kFolga);
static_assert(
    static_cast<int>(Leitor::Resultado::Numero) == static_cast<int>(Leitura::Resultado::Numero) &&
    static_cast<int>(Leitor::Resultado::Fim) == static_cast<int>(Leitura::Resultado::Fim) &&
    static_cast<int>(Leitor::Resultado::Invalido) ==
        static_cast<int>(Leitura::Resultado::Invalido) &&
    static_cast<int>(Leitor::Resultado::Erro) == static_cast<int>(Leitura::Resultado::Erro));

Leitor::Resultado ComoDoLeitor(Leitura::Resultado resultado) {
  return static_cast<Leitor::Resultado>(resultado);
}

}  // namespace

Leitor::Leitor(int origem, char* buffer, std::size_t tamanho) {
  Guarda(Leitura(interno::numeros::Escolhida().varre, origem, nullptr, buffer, tamanho).Estado());
}

Leitor::Leitor(std::FILE* origem, char* buffer, std::size_t tamanho) {
  Guarda(Leitura(interno::numeros::Escolhida().varre, -1, origem, buffer, tamanho).Estado());
}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos) {
  std::size_t guardados = 0;
  return LeInteiros(destino, quantos, guardados);
}

Leitor::Resultado Leitor::LeInteiros(std::int32_t* destino, std::size_t quantos,
                                     std::size_t& guardados) {
  Leitura leitura(interno::numeros::Escolhida().varre, Estado());
  const Resultado resultado = ComoDoLeitor(leitura.LeInteiros(destino, quantos, guardados));
  Guarda(leitura.Estado());
  return resultado;
}

void Leitor::DevolveNaoLido() {
  Leitura leitura(interno::numeros::Escolhida().varre, Estado());
  leitura.DevolveNaoLido();
  Guarda(leitura.Estado());
}

EstadoDaLeitura Leitor::Estado() const {
  return {descritor_, falhou_, acabou_, invalido_, arquivo_, recarga_, buffer_, fim_, atual_};
}

void Leitor::Guarda(const EstadoDaLeitura& estado) {
  descritor_ = estado.descritor;
  falhou_ = estado.falhou;
  acabou_ = estado.acabou;
  invalido_ = estado.invalido;
  arquivo_ = estado.arquivo;
  recarga_ = estado.recarga;
  buffer_ = estado.buffer;
  fim_ = estado.fim;
  atual_ = estado.atual;
}

}  // namespace grafo
