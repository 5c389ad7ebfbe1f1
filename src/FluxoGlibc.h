#ifndef GRAFO_FLUXOGLIBC_H
#define GRAFO_FLUXOGLIBC_H

// The one place that reads or sets the fields of glibc's FILE, included by
// FluxoGlibc.cpp alone (and its tests). The writer may send a printout
// straight to a stream's descriptor only where stdio itself would send the
// same bytes there; these functions say where that is, and keep the
// stream's own state (buffer, cached offset, error indicator) what stdio
// would have made it. Each mirrors a named piece of glibc
// (libio/fileops.c, libio/fileno.c, libio/__freading.c); the flag values
// are libio.h's as of glibc 2.36, Debian 12's, which the tests run on.
#include <stdio_ext.h>

#include <cstddef>
#include <cstdio>

#ifndef __GLIBC__
#error "FluxoGlibc.h reads glibc's FILE"
#endif

namespace grafo::interno::glibc {

// libio/libio.h's flags of FILE::_flags and _flags2, which the public
// header leaves out; _IO_ERR_SEEN is public.
inline constexpr int kSemEscrita = 0x0008;             // _IO_NO_WRITES
inline constexpr int kSemBuffer = 0x0002;              // _IO_UNBUFFERED
inline constexpr int kPorLinha = 0x0200;               // _IO_LINE_BUF
inline constexpr int kAcrescenta = 0x1000;             // _IO_IS_APPENDING
inline constexpr int kArquivo = 0x2000;                // _IO_IS_FILEBUF
inline constexpr int kSemCancelamento = 0x0002;        // _IO_FLAGS2_NOTCANCEL, of _flags2
inline constexpr __off64_t kPosicaoDesconhecida = -1;  // _IO_pos_BAD

/// The stream's descriptor, or -1 where it has none, as fileno(3) gives
/// it (libio/fileno.c): a file stream's `_fileno`, when it is one. A
/// memory or cookie stream (fmemopen, fopencookie) carries the file flag
/// too, with `_fileno` -2, which the test for a negative one turns away.
/// Unlike fileno, leaves errno alone. O(1).
inline int Descritor(const std::FILE* f) {
  return (f->_flags & kArquivo) != 0 && f->_fileno >= 0 ? f->_fileno : -1;
}

/// Whether stdio's idea of where the stream stands is the descriptor's
/// offset, so that bytes written to the descriptor land where stdio would
/// put them: new_do_write's test. An appending stream always writes at the
/// end; any other must have no read-ahead between its buffer and the
/// descriptor (`_IO_read_end == _IO_write_base`), which a stream that read
/// and then was written fails until stdio seeks back. O(1).
inline bool PosicaoNoDescritor(const std::FILE* f) {
  return (f->_flags & kAcrescenta) != 0 || f->_IO_read_end == f->_IO_write_base;
}

/// The descriptor that a printout may write straight to, holding the
/// stream's lock, or -1 when it must go through stdio: a file stream with a
/// descriptor, open for writing, whose writes may be cancellation points
/// (not opened with "c"), with nothing being read (`__freading`) and its
/// position the descriptor's. A fresh write-only stream, such as a
/// program's stdout, passes. O(1).
inline int DescritorDireto(std::FILE* f) {
  const int descritor = Descritor(f);
  if (descritor < 0 || (f->_flags & kSemEscrita) != 0 || (f->_flags2 & kSemCancelamento) != 0) {
    return -1;
  }
  return __freading(f) == 0 && PosicaoNoDescritor(f) ? descritor : -1;
}

/// What stdio holds of the caller's output, not yet written: where it
/// starts and how long it is (`__fpending`'s count). O(1).
struct Pendente {
  const char* dados;
  std::size_t tamanho;
};
inline Pendente Pendentes(std::FILE* f) { return {f->_IO_write_base, __fpending(f)}; }

/// Empties the buffer once what it held was written, or lost, elsewhere,
/// as new_do_write leaves it after its write: get and put areas back at
/// the buffer's start, and the put area's end where this stream's
/// buffering wants it (at the start for a line-buffered or unbuffered byte
/// stream, so that the next output is looked at at once). O(1).
inline void EsvaziaBuffer(std::FILE* f) {
  f->_IO_read_base = f->_IO_read_ptr = f->_IO_read_end = f->_IO_buf_base;
  f->_IO_write_base = f->_IO_write_ptr = f->_IO_buf_base;
  f->_IO_write_end = f->_mode <= 0 && (f->_flags & (kPorLinha | kSemBuffer)) != 0 ? f->_IO_buf_base
                                                                                  : f->_IO_buf_end;
}

/// Accounts for a write straight to the descriptor as stdio's own flush
/// would: once all of it went out, the cached file offset is dropped, as
/// _IO_new_file_sync drops it after a flush, so that ftell and relative
/// seeks ask the descriptor, which a dup of it, an lseek or O_APPEND may
/// have moved since stdio cached the offset; after a write that failed
/// with `escritos` bytes out, the offset moves on by as many, as
/// _IO_new_file_write moves it, where it is known (an appending stream's
/// never is, as new_do_write leaves it). Stores only what changes: a stream
/// whose offset is not cached (none is until a seek or an ftell asks) is
/// not written at all. O(1).
inline void AcertaPosicao(std::FILE* f, std::size_t escritos, bool completa) {
  if (f->_offset < 0) return;  // unknown already
  if (completa || (f->_flags & kAcrescenta) != 0) {
    f->_offset = kPosicaoDesconhecida;
  } else {
    f->_offset += static_cast<__off64_t>(escritos);
  }
}

/// Sets the stream's error indicator, as _IO_new_file_write does when its
/// write fails, without writing anything. O(1).
inline void MarcaFalha(std::FILE* f) { f->_flags |= _IO_ERR_SEEN; }

}  // namespace grafo::interno::glibc

#endif  // GRAFO_FLUXOGLIBC_H
