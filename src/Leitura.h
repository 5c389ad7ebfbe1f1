#ifndef GRAFO_LEITURA_H
#define GRAFO_LEITURA_H

// The reader's work, behind grafo::Leitor and the library's own loads: its
// source, a descriptor or a stream, refilled into the caller's buffer; each
// chunk handed to a scanner; and a number that a chunk's end cuts, mended
// across refills. A Leitura scans with the scanner it is given: the
// library's loads and Leitor give it the default implementation's
// (Implementacoes.h), and the tests each implementation's in turn. It
// knows nothing of Leitor, which states the same results and sizes and
// checks them against these (Leitor.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "numeros/Trecho.h"
#include "numeros/Varredor.h"

namespace grafo::interno {

/// What a reading keeps between two reads. A Leitor holds these fields
/// itself, as its public layout has them, and resumes a Leitura from them
/// at each call.
struct EstadoDaLeitura {
  int descritor;        ///< the source when it is a descriptor, else -1
  bool falhou;          ///< the source reported an error
  bool acabou;          ///< the source reported its end
  bool invalido;        ///< a read was invalid: nothing more is read
  std::FILE* arquivo;   ///< the source when it is a stream, else null
  std::size_t recarga;  ///< what one refill asks for
  char* buffer;         ///< where each refill puts its bytes
  const char* fim;      ///< one past the chunk's last byte; zeros follow
  const char* atual;    ///< next unconsumed byte
};

/// A reading of one source with one scanner: what Leitor's public
/// functions do, with the same results and the same edge cases (see
/// grafo/Leitor.h).
class Leitura {
 public:
  /// What a read found: Leitor::Resultado's values.
  enum class Resultado { Numero, Fim, Invalido, Erro };

  /// How many bytes one refill asks the source for, at most.
  static constexpr std::size_t kBloco = 4096;
  /// The bytes after the data that a refill leaves zero: the scanners'.
  static constexpr std::size_t kFolga = numeros::kZerosAposOTrecho;

  /// A reading of the stream `arquivo`, or, when it is null, of the
  /// descriptor `descritor`, through the `tamanho` bytes at `buffer`,
  /// scanned by `varre`. A buffer of kFolga bytes or fewer gives Erro on
  /// the first read; a stream whose error flag is set, too.
  Leitura(numeros::Varredor varre, int descritor, std::FILE* arquivo, char* buffer,
          std::size_t tamanho);

  /// A reading that goes on from `estado`, as an earlier one left it.
  Leitura(numeros::Varredor varre, const EstadoDaLeitura& estado)
      : varre_(varre), estado_(estado) {}

  const EstadoDaLeitura& Estado() const { return estado_; }

  /// Leitor::LeInteiros: `quantos` numbers into `destino`, `guardados`
  /// counting those stored. O(bytes read).
  Resultado LeInteiros(std::int32_t* destino, std::size_t quantos, std::size_t& guardados);

  Resultado LeInteiros(std::int32_t* destino, std::size_t quantos) {
    std::size_t guardados = 0;
    return LeInteiros(destino, quantos, guardados);
  }

  Resultado LeInteiro(std::int32_t& valor) { return LeInteiros(&valor, 1); }

  /// Leitor::DevolveNaoLido: the source moved back over what is buffered
  /// but unread, where it can seek. errno is left as it was.
  void DevolveNaoLido();

 private:
  // What Costura came to: Numero when scanning may go on, having stored a
  // number or not; otherwise why not.
  struct Emendado {
    Resultado resultado;
    bool guardou;
  };

  // Ends the reading on input it cannot read: Invalido, now and from then on.
  Resultado Invalida();

  // With the chunk used up but for a number that its end may cut, at
  // atual: refills, reads on until that number ends, and stores it at
  // `destino`.
  Emendado Costura(std::int32_t* destino);

  // The next chunk into the buffer: false when none came, the position
  // left where it was.
  bool ProximoTrecho();

  // Replaces the buffer's contents with the next bytes of the source,
  // followed by kFolga zeros, and returns how many came. Returns 0, the
  // buffer untouched, when nothing more came: at the end or on a read
  // error, now or at an earlier refill.
  std::size_t Recarrega();
  std::size_t LeDoDescritor();
  std::size_t LeDoArquivo();

  // Moves the source back by `bytes`; false when it cannot seek.
  bool Volta(std::size_t bytes);

  numeros::Varredor varre_;
  EstadoDaLeitura estado_;
};

}  // namespace grafo::interno

#endif  // GRAFO_LEITURA_H
