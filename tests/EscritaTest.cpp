// Output whose failure belongs to its stream. The three printouts (the
// adjacency and incidence matrices and the list) are each written to
// streams of every kind that matters: a memory stream; a stream that counts
// its writes, with and without a descriptor, which pins one flushed write
// per row; streams that fail at their k-th write, or on a full device, and
// are then cleared; a slow pipe under signals that interrupt its writes.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Escrita.h"
#if GRAFO_ESCRITA_DIRETA
#include "FluxoGlibc.h"
#endif
#include "FalhaES.h"
#include "Lista.h"
#include "Memoria.h"
#include "Saida.h"
#include "Sinais.h"
#include "Temporario.h"
#include <grafo/Grafo.h>
#include <grafo/ListaSE.h>

namespace {

using namespace std::chrono_literals;

// Where `obtido` first differs from `esperado`, with a little of each
// around it; "" when they are equal. Short, where a megabyte would not be.
std::string Divergencia(const std::string& obtido, const std::string& esperado) {
  if (obtido == esperado) return "";
  std::size_t k = 0;
  while (k < obtido.size() && k < esperado.size() && obtido[k] == esperado[k]) ++k;
  return "at byte " + std::to_string(k) + " of " + std::to_string(obtido.size()) + " (expected " +
         std::to_string(esperado.size()) + "): \"" + obtido.substr(k, 20) + "\", expected \"" +
         esperado.substr(k, 20) + "\"";
}

std::string Junta(const std::vector<std::string>& partes) {
  std::string tudo;
  for (const std::string& p : partes) tudo += p;
  return tudo;
}

// A stream without a descriptor that keeps each write it is given, and
// fails its `falhaNa`-th one (1 the first; 0 never) with ENOSPC.
class Contador {
 public:
  explicit Contador(int falhaNa = 0) : falhaNa_(falhaNa) {
    const cookie_io_functions_t funcoes = {nullptr, &Escreve, nullptr, nullptr};
    arquivo_ = fopencookie(this, "w", funcoes);
    if (arquivo_ == nullptr) std::abort();
  }
  ~Contador() { std::fclose(arquivo_); }
  Contador(const Contador&) = delete;
  Contador& operator=(const Contador&) = delete;

  std::FILE* arquivo() const { return arquivo_; }
  const std::vector<std::string>& escritas() const { return escritas_; }

 private:
  static ssize_t Escreve(void* c, const char* dados, std::size_t n) {
    auto* contador = static_cast<Contador*>(c);
    if (++contador->chamadas_ == contador->falhaNa_) {
      errno = ENOSPC;
      return -1;
    }
    contador->escritas_.emplace_back(dados, n);
    return static_cast<ssize_t>(n);
  }

  int falhaNa_;
  int chamadas_ = 0;
  std::vector<std::string> escritas_;
  std::FILE* arquivo_;
};

// The records that arrived at the reading end `leitura` of a packet socket,
// one a write.
std::vector<std::string> Registros(int leitura) {
  std::vector<std::string> registros;
  std::vector<char> pacote(1 << 16);
  for (ssize_t n; (n = recv(leitura, pacote.data(), pacote.size(), MSG_DONTWAIT)) > 0;) {
    registros.emplace_back(pacote.data(), static_cast<std::size_t>(n));
  }
  return registros;
}

// A printout, and the writes it must come out in.
struct Impressora {
  const char* nome;
  std::function<bool(std::FILE*)> imprime;
  std::vector<std::string> unidades;
};

// The 3 x 3 adjacency block that the printouts here print: both ends of
// int32 and values of every width in few rows.
void PoeAdjacencias(Grafo& g) {
  const std::int32_t adj[3][3] = {{0, 1, -1}, {2147483647, 0, 0}, {-2147483647 - 1, 5, 10}};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) g.matrizAdj[i][j] = adj[i][j];
  }
}

class Impressoras : public ComLista {
 protected:
  void SetUp() override {
    ComLista::SetUp();
    g->nVertices = 3;
    g->nArestas = 2;
    PoeAdjacencias(*g);
    for (std::size_t i = 0; i < 3; ++i) {
      g->matrizInc[i][0] = static_cast<std::int32_t>(i);
      g->matrizInc[i][1] = -1;
    }
    Preenche({1, -2, 3});
  }

  std::vector<Impressora> Todas() const {
    return {
        {"the adjacency matrix",
         [this](std::FILE* f) { return g->ImprimeMatrizAdjacencias(f); },
         {"0,1,-1,\n", "2147483647,0,0,\n", "-2147483648,5,10,\n"}},
        {"the incidence matrix",
         [this](std::FILE* f) { return g->ImprimeMatrizIncidencias(f); },
         {"0 -1 \n", "1 -1 \n", "2 -1 \n"}},
        {"the list",
         [this](std::FILE* f) { return lista.ImprimeLista(f); },
         {"Info = 1\nInfo = -2\nInfo = 3\n--- fim da lista ---\n\n"}},
    };
  }

  std::unique_ptr<Grafo> g = std::make_unique<Grafo>();
};

TEST_F(Impressoras, MemoryStreamsGetEveryByte) {
  for (const Impressora& impressora : Todas()) {
    SCOPED_TRACE(impressora.nome);
    const auto [texto, escrito] = CapturaEmMemoria(impressora.imprime);
    EXPECT_TRUE(escrito);
    EXPECT_EQ(texto, Junta(impressora.unidades));
  }
}

// Each row is one write, flushed as it is made, whether the stream has a
// descriptor (a packet socket keeps each write a record) or not; errno is
// left as it was.
TEST_F(Impressoras, OneWriteARowAndErrnoKept) {
  for (const Impressora& impressora : Todas()) {
    SCOPED_TRACE(impressora.nome);
    int par[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, par), 0);
    std::FILE* socket = fdopen(par[0], "w");
    ASSERT_NE(socket, nullptr);
    const Contador contador;
    for (std::FILE* f : {socket, contador.arquivo()}) {
      errno = EDOM;
      EXPECT_TRUE(impressora.imprime(f));
      EXPECT_EQ(errno, EDOM);
    }
    EXPECT_EQ(Registros(par[1]), impressora.unidades) << "through a descriptor";
    EXPECT_EQ(contador.escritas(), impressora.unidades) << "through stdio";
    std::fclose(socket);
    close(par[1]);
  }
}

// A write that fails stops the printout there, leaves the stream's error
// indicator set and errno saying why; nothing more is written until
// clearerr, and then everything is.
TEST_F(Impressoras, AFailedWriteStopsThePrintoutUntilCleared) {
  for (const Impressora& impressora : Todas()) {
    for (std::size_t k = 1; k <= impressora.unidades.size(); ++k) {
      SCOPED_TRACE(testing::Message() << impressora.nome << ", write " << k << " fails");
      const Contador contador(static_cast<int>(k));
      std::FILE* f = contador.arquivo();
      errno = 0;
      EXPECT_FALSE(impressora.imprime(f));
      EXPECT_EQ(errno, ENOSPC);
      EXPECT_NE(std::ferror(f), 0);
      std::vector<std::string> esperadas(impressora.unidades.begin(),
                                         impressora.unidades.begin() + static_cast<long>(k - 1));
      EXPECT_EQ(contador.escritas(), esperadas);

      EXPECT_FALSE(impressora.imprime(f));
      EXPECT_EQ(contador.escritas(), esperadas) << "written with the indicator set";

      std::clearerr(f);
      EXPECT_TRUE(impressora.imprime(f));
      esperadas.insert(esperadas.end(), impressora.unidades.begin(), impressora.unidades.end());
      EXPECT_EQ(contador.escritas(), esperadas);
    }
  }
}

// A stream whose descriptor is a full device fails; pointed at a file with
// dup2 and cleared, it prints in full again: one passing fault silences
// nothing else.
TEST_F(Impressoras, AFullDeviceThenAFile) {
  for (const Impressora& impressora : Todas()) {
    SCOPED_TRACE(impressora.nome);
    std::FILE* f = std::fopen("/dev/full", "w");
    ASSERT_NE(f, nullptr);
    errno = 0;
    EXPECT_FALSE(impressora.imprime(f));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_NE(std::ferror(f), 0);

    const ArquivoEmMemoria arquivo;
    ASSERT_GE(dup2(arquivo.descritor(), fileno(f)), 0);
    EXPECT_FALSE(impressora.imprime(f)) << "the indicator is still set";
    std::clearerr(f);
    EXPECT_TRUE(impressora.imprime(f));
    std::fclose(f);
    EXPECT_EQ(arquivo.Conteudo(), Junta(impressora.unidades));
  }
}

// Where a printout's bytes go on a stream in a given state.
enum class Caminho {
  Direto,      // straight to the descriptor
  Biblioteca,  // through fwrite and fflush
  Recusado,    // nowhere: the stream is wide-oriented
};

// A stream in a state that a caller may leave it in, and what it wrote.
// Each state is made twice, in the same way, once for the printout and
// once for fputs and fflush of the same bytes, and the two must end alike.
class Alvo {
 public:
  explicit Alvo(const DiretorioTemporario& dir) : caminho_(dir.caminho() / "alvo") {
    std::ofstream(caminho_, std::ios::binary) << "abcdefgh\n";
  }
  Alvo(const Alvo&) = delete;
  Alvo& operator=(const Alvo&) = delete;
  ~Alvo() { std::free(memoria_); }

  std::FILE* Abre(const char* modo) { return std::fopen(caminho_.c_str(), modo); }
  // The file opened with open(2)'s `flags`, then wrapped by fdopen in
  // `modo`.
  std::FILE* AbreDescritor(int flags, const char* modo) {
    const int fd = open(caminho_.c_str(), flags | O_CLOEXEC);
    return fd < 0 ? nullptr : fdopen(fd, modo);
  }
  std::FILE* Memoria() { return open_memstream(&memoria_, &tamanho_); }
  std::FILE* Fixo() {
    fixo_.assign(256, '.');
    return fmemopen(fixo_.data(), fixo_.size(), "w");
  }
  std::FILE* Cookie() {
    const cookie_io_functions_t funcoes = {
        nullptr,
        [](void* alvo, const char* dados, std::size_t n) -> ssize_t {
          static_cast<Alvo*>(alvo)->cookie_.append(dados, n);
          return static_cast<ssize_t>(n);
        },
        nullptr, nullptr};
    return fopencookie(this, "w", funcoes);
  }

  // Everything the stream's target holds, once the stream is closed.
  std::string Conteudo() const {
    return LeArquivo(caminho_) + "|" + std::string(memoria_ != nullptr ? memoria_ : "", tamanho_) +
           "|" + fixo_ + "|" + cookie_;
  }

 private:
  std::filesystem::path caminho_;
  char* memoria_ = nullptr;
  std::size_t tamanho_ = 0;
  std::string fixo_;
  std::string cookie_;
};

// What became of a stream after one write of `texto` on it: the bytes its
// target holds, where ftell put it, and whether a seek back by one and a
// write after it then worked; all after `escreve` returned `sucesso`.
struct Desfecho {
  bool sucesso;
  long posicao;
  int recuo;
  std::string conteudo;
  bool operator==(const Desfecho& o) const {
    return sucesso == o.sucesso && posicao == o.posicao && recuo == o.recuo &&
           conteudo == o.conteudo;
  }
};

std::ostream& operator<<(std::ostream& os, const Desfecho& d) {
  return os << "{" << d.sucesso << ", ftell " << d.posicao << ", seek " << d.recuo << ", \""
            << d.conteudo << "\"}";
}

// Every state that the table below puts a stream in before a printout.
struct EstadoDoFluxo {
  const char* descricao;
  std::function<std::FILE*(Alvo&)> prepara;
  Caminho caminho;
};

// "r+" over the target's file, two bytes read, which reads the whole file
// ahead, then moved back inside what was read.
std::FILE* LidoEReposicionado(Alvo& a) {
  std::FILE* f = a.Abre("r+");
  std::fgetc(f);
  std::fgetc(f);
  std::fseek(f, 1, SEEK_SET);
  return f;
}

std::vector<EstadoDoFluxo> EstadosDoFluxo() {
  const std::string longo(10000, 'x');
  return {
      {"a fresh \"w\"", [](Alvo& a) { return a.Abre("w"); }, Caminho::Direto},
      {"\"w\" after a write and an fseek",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::fputs("0123456789", f);
         std::fflush(f);
         std::fseek(f, 2, SEEK_SET);
         return f;
       },
       Caminho::Direto},
      {"pending text",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::fputs("antes ", f);
         return f;
       },
       Caminho::Direto},
      {"pending text after a rewind",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::fputs("0123456789", f);
         std::rewind(f);
         std::fputs("ab", f);
         return f;
       },
       Caminho::Direto},
      {"\"r+\" after reads and an fseek inside the read-ahead", LidoEReposicionado,
       Caminho::Biblioteca},
      {"the same, and pending text",
       [](Alvo& a) {
         std::FILE* f = LidoEReposicionado(a);
         std::fputs("X", f);
         return f;
       },
       Caminho::Biblioteca},
      {"\"w+\" written, rewound, read and repositioned",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w+");
         std::fputs("0123456789", f);
         std::rewind(f);
         std::fgetc(f);
         std::fgetc(f);
         std::fseek(f, 0, SEEK_CUR);
         return f;
       },
       Caminho::Biblioteca},
      // The descriptor's offset moved underneath, after stdio cached it:
      // by a write through a dup of it, by an lseek on it, by O_APPEND.
      {"rewound, then written through a dup of its descriptor",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::fputs("0123456789", f);
         std::rewind(f);
         const int outro = dup(fileno(f));
         if (outro < 0 || write(outro, "dup", 3) != 3) std::abort();
         close(outro);
         return f;
       },
       Caminho::Direto},
      {"its descriptor moved by lseek",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::fputs("0123456789", f);
         std::fflush(f);
         if (std::ftell(f) < 0) std::abort();  // stdio caches the offset
         lseek(fileno(f), 4, SEEK_SET);
         return f;
       },
       Caminho::Direto},
      {"an O_APPEND descriptor under fdopen \"w\", seeked to the start",
       [](Alvo& a) {
         std::FILE* f = a.AbreDescritor(O_WRONLY | O_APPEND, "w");
         if (f != nullptr) std::fseek(f, 0, SEEK_SET);
         return f;
       },
       Caminho::Direto},
      {"\"a\"", [](Alvo& a) { return a.Abre("a"); }, Caminho::Direto},
      {"\"a+\" after a read",
       [](Alvo& a) {
         std::FILE* f = a.Abre("a+");
         std::fgetc(f);
         std::fseek(f, 0, SEEK_CUR);
         std::fputs("+", f);
         return f;
       },
       Caminho::Direto},
      {"unbuffered",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::setvbuf(f, nullptr, _IONBF, 0);
         std::fputs("antes ", f);
         return f;
       },
       Caminho::Direto},
      {"line-buffered, a line left open",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::setvbuf(f, nullptr, _IOLBF, BUFSIZ);
         std::fputs("linha\nsem fim", f);
         return f;
       },
       Caminho::Direto},
      {"more written than the buffer holds",
       [longo](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::fputs(longo.c_str(), f);
         return f;
       },
       Caminho::Direto},
      {"wide-oriented",
       [](Alvo& a) {
         std::FILE* f = a.Abre("w");
         std::fwide(f, 1);
         std::fputws(L"wide", f);
         return f;
       },
       Caminho::Recusado},
      {"open_memstream", [](Alvo& a) { return a.Memoria(); }, Caminho::Biblioteca},
      {"fmemopen", [](Alvo& a) { return a.Fixo(); }, Caminho::Biblioteca},
      {"a cookie stream", [](Alvo& a) { return a.Cookie(); }, Caminho::Biblioteca},
  };
}

// A stream made in `estado`, written by `escreve`, then asked where it
// stands, moved back by one and written again, and closed.
Desfecho Escreve(const EstadoDoFluxo& estado, const std::function<bool(std::FILE*)>& escreve) {
  const DiretorioTemporario dir;
  Alvo alvo(dir);
  std::FILE* f = estado.prepara(alvo);
  if (f == nullptr) std::abort();
  Desfecho d{};
  d.sucesso = escreve(f);
  d.posicao = std::ftell(f);
  d.recuo = std::fseek(f, -1, SEEK_CUR);
  std::fputs("Z", f);
  std::fclose(f);
  d.conteudo = alvo.Conteudo();
  return d;
}

// Each printout, on a stream in each state, leaves the file, ftell and a
// later relative write just as fputs and fflush of the same bytes do, and
// takes the path the state calls for, its error indicator included. A
// wide stream gets nothing, as from fputs, and the printout says so: false,
// EINVAL.
TEST_F(Impressoras, EveryStreamStateEndsAsFputsAndFflush) {
  for (const EstadoDoFluxo& estado : EstadosDoFluxo()) {
    for (const Impressora& impressora : Todas()) {
      SCOPED_TRACE(testing::Message() << impressora.nome << ", " << estado.descricao);
      const std::string bytes = Junta(impressora.unidades);
      bool indicadorEsperado = false;
      const Desfecho esperado = Escreve(estado, [&](std::FILE* f) {
        const bool sucesso = std::fputs(bytes.c_str(), f) != EOF && std::fflush(f) == 0;
        indicadorEsperado = std::ferror(f) != 0;
        return sucesso;
      });
      int erro = 0;
      bool indicador = false;
      const Desfecho obtido = Escreve(estado, [&](std::FILE* f) {
#if GRAFO_ESCRITA_DIRETA
        if (estado.caminho != Caminho::Recusado) {
          EXPECT_EQ(grafo::interno::glibc::DescritorDireto(f) >= 0,
                    estado.caminho == Caminho::Direto);
        }
#endif
        errno = 0;
        const bool sucesso = impressora.imprime(f);
        erro = errno;
        indicador = std::ferror(f) != 0;
        return sucesso;
      });
      EXPECT_EQ(obtido, esperado);
      EXPECT_EQ(obtido.sucesso, estado.caminho != Caminho::Recusado);
      EXPECT_EQ(indicador, indicadorEsperado);
      if (!obtido.sucesso) {
        EXPECT_EQ(erro, EINVAL);
      }
    }
  }
}

// Runs `escreve()` with this process's file-size limit at `limite` bytes
// and SIGXFSZ ignored, so that a write that reaches the limit comes back
// short and the next one fails with EFBIG; returns what it returns.
bool ComLimiteDeTamanho(rlim_t limite, const std::function<bool()>& escreve) {
  rlimit antes{};
  if (getrlimit(RLIMIT_FSIZE, &antes) != 0) std::abort();
  rlimit limitado = antes;
  limitado.rlim_cur = limite;
  struct sigaction ignora {};
  ignora.sa_handler = SIG_IGN;
  struct sigaction anterior {};
  if (sigaction(SIGXFSZ, &ignora, &anterior) != 0 || setrlimit(RLIMIT_FSIZE, &limitado) != 0) {
    std::abort();
  }
  const bool escrito = escreve();
  if (setrlimit(RLIMIT_FSIZE, &antes) != 0 || sigaction(SIGXFSZ, &anterior, nullptr) != 0) {
    std::abort();
  }
  return escrito;
}

// A printout that fails part-way: its first part reaches a file-size
// limit three bytes on, after a seek cached the stream's offset. The
// stream ends as fputs and fflush of the same bytes leave it under the same
// limit, ftell and a later write included: on an appending stream, whose
// file another descriptor appended to since that seek, the offset is no
// longer known; on a plain one, it moved on by the three bytes.
TEST_F(Impressoras, AFailurePartWayEndsAsFputsAndFflush) {
  struct Caso {
    const char* modo;
    bool outroAcrescenta;  // "xyz" appended through another descriptor after the seek
  };
  for (const Caso& caso : {Caso{"a", true}, Caso{"w", false}}) {
    const EstadoDoFluxo estado{caso.modo,
                               [&caso](Alvo& alvo) {
                                 std::FILE* f = alvo.Abre(caso.modo);
                                 // A seek, which caches the offset it finds.
                                 if (f == nullptr || std::fseek(f, 0, SEEK_END) != 0) std::abort();
                                 if (caso.outroAcrescenta) {
                                   std::FILE* outro = alvo.Abre("a");
                                   if (outro == nullptr || std::fputs("xyz", outro) == EOF) {
                                     std::abort();
                                   }
                                   std::fclose(outro);
                                 }
                                 return f;
                               },
                               Caminho::Direto};
    // `escreve` under a limit three bytes past the file's end.
    const auto limitado = [](const std::function<bool(std::FILE*)>& escreve) {
      return [&escreve](std::FILE* f) {
        struct stat tamanho {};
        if (fstat(fileno(f), &tamanho) != 0) std::abort();
        return ComLimiteDeTamanho(static_cast<rlim_t>(tamanho.st_size) + 3,
                                  [&escreve, f] { return escreve(f); });
      };
    };
    for (const Impressora& impressora : Todas()) {
      SCOPED_TRACE(testing::Message() << impressora.nome << ", \"" << caso.modo << "\"");
      const std::string bytes = Junta(impressora.unidades);
      const std::function<bool(std::FILE*)> modelo = [&bytes](std::FILE* f) {
        return std::fputs(bytes.c_str(), f) != EOF && std::fflush(f) == 0;
      };
      const Desfecho esperado = Escreve(estado, limitado(modelo));
      EXPECT_FALSE(esperado.sucesso);
      EXPECT_EQ(Escreve(estado, limitado(impressora.imprime)), esperado);
    }
  }
}

// When the caller's later output reaches the file, for a stream of each
// buffering: the caller's own output left in the buffer, a printout, then
// more of the caller's own, a byte at a time, with the file read after each
// step. A printout written straight to the descriptor must leave the
// stream buffering as fputs and fflush would: a line-buffered stream sends
// at each newline, an unbuffered one at once, a fully buffered one when
// full or closed.
TEST(Escreve, LaterOutputLeavesWhenItWouldAfterFputsAndFflush) {
  struct Caso {
    const char* nome;
    int modo;
  };
  const Caso casos[] = {
      {"line-buffered", _IOLBF}, {"unbuffered", _IONBF}, {"fully buffered", _IOFBF}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // What the file held after each step, with `imprime` printing "linha\n".
    const auto passos = [&caso](const std::function<bool(std::FILE*)>& imprime) {
      const DiretorioTemporario dir;
      const std::filesystem::path caminho = dir.caminho() / "saida";
      std::FILE* f = std::fopen(caminho.c_str(), "w");
      if (f == nullptr || std::setvbuf(f, nullptr, caso.modo, BUFSIZ) != 0) std::abort();
      std::vector<std::string> vistos;
      std::fputs("antes", f);
      vistos.push_back(LeArquivo(caminho));
      EXPECT_TRUE(imprime(f));
      vistos.push_back(LeArquivo(caminho));
      for (const char c : std::string("depois\nz")) {
        std::fputc(c, f);
        vistos.push_back(LeArquivo(caminho));
      }
      std::fclose(f);
      vistos.push_back(LeArquivo(caminho));
      return vistos;
    };
    const std::string linha = "linha\n";
    EXPECT_EQ(passos([&linha](std::FILE* f) {
                return grafo::interno::Escreve(f, linha.data(), linha.size());
              }),
              passos([&linha](std::FILE* f) {
                return std::fputs(linha.c_str(), f) != EOF && std::fflush(f) == 0;
              }));
  }
}

// With no rows to print, a wide stream still gets nothing: false and
// EINVAL, as fputs("") fails there; a byte stream gets true, as fputs("")
// and fflush succeed, even with its indicator set.
TEST(Impressao, NoRowsOnAWideOrAFailedStream) {
  const auto g = std::make_unique<Grafo>();
  const DiretorioTemporario dir;
  struct Caso {
    const char* descricao;
    bool larga;
    bool indicador;
    bool sucesso;
  };
  for (const Caso& caso : {Caso{"wide", true, false, false}, Caso{"byte", false, false, true},
                           Caso{"byte, indicator set", false, true, true}}) {
    for (int matriz = 0; matriz < 2; ++matriz) {
      SCOPED_TRACE(testing::Message() << caso.descricao << ", matrix " << matriz);
      // A failed flush to a full device sets the indicator.
      std::FILE* f =
          std::fopen(caso.indicador ? "/dev/full" : (dir.caminho() / "vazio").c_str(), "w");
      ASSERT_NE(f, nullptr);
      if (caso.larga) std::fwide(f, 1);
      if (caso.indicador) {
        std::fputs("x", f);
        ASSERT_NE(std::fflush(f), 0);
        ASSERT_NE(std::ferror(f), 0);
      }
      EXPECT_EQ(std::fputs("", f) != EOF, caso.sucesso) << "fputs, the model";
      errno = EDOM;
      EXPECT_EQ(matriz == 0 ? g->ImprimeMatrizAdjacencias(f) : g->ImprimeMatrizIncidencias(f),
                caso.sucesso);
      EXPECT_EQ(errno, caso.sucesso ? EDOM : EINVAL);
      std::fclose(f);
    }
  }
}

// Writes into a pipe that a slow reader empties block until it does, and a
// timer's signals, with a handler installed without SA_RESTART, interrupt
// them: every byte must still arrive, and every printout succeed.
TEST(Escreve, InterruptedWritesLoseNothing) {
  if (!GRAFO_ESCRITA_DIRETA) {
    GTEST_SKIP() << "the portable writer reports an interrupted write; only the direct path "
                    "makes it again";
  }
  auto g = std::make_unique<Grafo>();
  g->nVertices = Grafo::MaxVertices;
  for (auto& linha : g->matrizAdj) linha.fill(-2147483647 - 1);
  ListaSE lista{};
  for (std::int32_t v = 0; v < 2000; ++v) ASSERT_EQ(lista.InsereNoFim(v * 1001), 1);

  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  std::string recebido;
  std::thread leitor = SemAlarmes([&recebido, fd = tubo[0]] {
    char pedaco[4096];
    for (ssize_t n; (n = read(fd, pedaco, sizeof pedaco)) > 0;) {
      recebido.append(pedaco, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(1ms);
    }
  });
  std::FILE* saida = fdopen(tubo[1], "w");
  ASSERT_NE(saida, nullptr);

  // Each printout after text that the caller left in the stream's buffer,
  // which is written first, through the same path.
  const std::string antes(3000, 'a');
  std::string esperado;
  {
    const AlarmesSemReinicio alarmes(500);
    for (int vez = 0; vez < 4; ++vez) {
      std::fputs(antes.c_str(), saida);
      EXPECT_TRUE(g->ImprimeMatrizAdjacencias(saida)) << "printout " << vez;
      EXPECT_TRUE(lista.ImprimeLista(saida)) << "list " << vez;
    }
    EXPECT_GT(alarmes.recebidos(), 0);
  }
  EXPECT_EQ(std::ferror(saida), 0);
  std::fclose(saida);
  leitor.join();

  std::string linha;
  for (int j = 0; j < Grafo::MaxVertices; ++j) linha += "-2147483648,";
  std::string lista1 = "";
  for (std::int32_t v = 0; v < 2000; ++v) lista1 += "Info = " + std::to_string(v * 1001) + "\n";
  lista1 += "--- fim da lista ---\n\n";
  for (int vez = 0; vez < 4; ++vez) {
    esperado += antes;
    for (int i = 0; i < Grafo::MaxVertices; ++i) esperado += linha + "\n";
    esperado += lista1;
  }
  EXPECT_EQ(Divergencia(recebido, esperado), "");
  lista.LiberaLista();
}

// The descriptor path at its edges. Each case prints the adjacency matrix
// of a 3 x 3 graph on a stream over a file in memory, with write(2) made to
// fail, come back short or be interrupted as the plan says, after text that
// the caller left in the stream's buffer, on descriptor 0, or after input
// that stdio buffered. Then the stream is closed, and the file must hold
// exactly what was written once: nothing lost, nothing written twice.
TEST(Escreve, TableOfDescriptorFaults) {
  if (!GRAFO_ESCRITA_DIRETA) {
    GTEST_SKIP() << "the portable writer has no path of its own to the descriptor";
  }
  const std::string linhas = "0,1,-1,\n2147483647,0,0,\n-2147483648,5,10,\n";
  struct Caso {
    const char* descricao;
    std::string conteudo;  // of the file before
    bool noDescritorZero;
    bool leituraAntes;  // "r+", and a byte read before
    std::string antes;  // left in the stream's buffer by the caller
    std::vector<Escrita> plano;
    bool sucesso;
    int erro;                   // errno after a failure
    std::string arquivo;        // what the file holds after fclose
    std::size_t escritas;       // calls of write(2) by the library, not stdio's
    std::int32_t vertices = 3;  // of the graph printed, a part a row
  };
  const Escrita curta{0, 1};
  // Laid out a row a case, by hand.
  // clang-format off
  const Caso casos[] = {
      {"every write short", "", false, false, "", {curta, curta, {0, 5}, curta}, true, 0, linhas, 6},
      {"interrupted, then not ready", "", false, false, "", {{EINTR}, {EAGAIN}, {EINTR}}, true, 0,
       linhas, 6},
      {"the caller's text first", "", false, false, "antes ", {}, true, 0, "antes " + linhas, 4},
      {"the caller's text short and interrupted", "", false, false, "antes ",
       {{0, 2}, {EINTR}, curta}, true, 0, "antes " + linhas, 7},
      {"the caller's text fails", "", false, false, "antes ", {{EIO}}, false, EIO, "", 1},
      {"the caller's text fails before a printout of one part", "", false, false, "antes ",
       {{EIO}}, false, EIO, "", 1, 1},
      {"a write that takes nothing and gives no reason", "", false, false, "",
       {{0, 0, true}}, false, EIO, "", 1},
      {"the first row fails", "", false, false, "", {{EIO}}, false, EIO, "", 1},
      {"the second row fails", "", false, false, "", {{}, {ENOSPC}}, false, ENOSPC, "0,1,-1,\n", 2},
      {"a row fails after a short write", "", false, false, "", {{0, 3}, {EIO}}, false, EIO, "0,1", 2},
      {"a stream on descriptor 0", "", true, false, "", {}, true, 0, linhas, 3},
      {"descriptor 0 not ready, then interrupted", "", true, false, "", {{EAGAIN}, {EINTR}}, true,
       0, linhas, 5},
      // Only stdio knows where the stream stands: at byte 1, not at the end
      // of what it buffered. It writes the whole printout.
      {"after buffered input", "0123456789", false, true, "", {}, true, 0, "0" + linhas, 0},
  };
  // clang-format on
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.descricao);
    const ArquivoEmMemoria arquivo(caso.conteudo);
    int entradaGuardada = -1;
    int descritor = dup(arquivo.descritor());
    if (caso.noDescritorZero) {
      entradaGuardada = dup(0);
      ASSERT_EQ(dup2(descritor, 0), 0);
      close(descritor);
      descritor = 0;
    }
    std::FILE* f = fdopen(descritor, caso.leituraAntes ? "r+" : "w");
    ASSERT_NE(f, nullptr);
    if (caso.leituraAntes) {
      ASSERT_EQ(std::fgetc(f), '0');  // stdio reads all ten bytes ahead
    }
    std::fputs(caso.antes.c_str(), f);
    auto g = std::make_unique<Grafo>();
    g->nVertices = caso.vertices;
    PoeAdjacencias(*g);

    PlanejaEscritas(caso.plano);
    errno = 0;
    const bool sucesso = g->ImprimeMatrizAdjacencias(f);
    const int erro = errno;
    EXPECT_EQ(EscritasFeitas(), caso.escritas);
    PlanejaEscritas({});
    EXPECT_EQ(sucesso, caso.sucesso);
    EXPECT_EQ(std::ferror(f) != 0, !caso.sucesso);
    if (!caso.sucesso) {
      EXPECT_EQ(erro, caso.erro);
    }
    std::fclose(f);
    if (entradaGuardada >= 0) {
      dup2(entradaGuardada, 0);
      close(entradaGuardada);
    }
    EXPECT_EQ(arquivo.Conteudo(), caso.arquivo);
  }
}

// A stream without a descriptor fails with a reason that is true: what
// stdio set, or EIO when it set none; never the EBADF of asking for a
// descriptor it does not have.
TEST(Escreve, AStreamWithoutADescriptorGivesATrueReason) {
  char pequeno[4];
  std::FILE* f = fmemopen(pequeno, sizeof pequeno, "w");
  ASSERT_NE(f, nullptr);
  std::setvbuf(f, nullptr, _IONBF, 0);
  auto g = std::make_unique<Grafo>();
  g->nVertices = 3;
  errno = 0;
  EXPECT_FALSE(g->ImprimeMatrizAdjacencias(f));
  EXPECT_NE(errno, 0);
  EXPECT_NE(errno, EBADF);
  EXPECT_NE(std::ferror(f), 0);
  std::fclose(f);
}

}  // namespace
