// Fuzz target of the field reader: any bytes are read field by field, text
// fields and numbers of every width in an order the input itself chooses,
// until the end of the file.
//
// Input: byte 0 gives the number n (1 to 16) of order bytes that follow; the
// order bytes pick the kind of each read in turn (cycling); the rest is the
// description text. Checked beyond what the sanitizers see:
// - the reading terminates: every read before the end consumes at least one
//   byte, so there are never more reads than bytes;
// - the end-of-file test is consistent: once fine() holds, every kind of
//   read fails with ReadFailure and fine() never turns false again; before
//   it, a text field never fails (a number may, when it does not fit);
// - a text field that holds a delimiter was quoted, so holds no double quote;
// - the line count never goes back and never passes the line ends + 1.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compiler/lettore_campi.h"
#include "util/failure.h"

namespace {

enum class Lettura { kTesto, kIntero32, kIntero16, kByte8 };
constexpr int kLetture = 4;

[[noreturn]] void Guasto(const char* what) {
  std::fprintf(stderr, "fuzz_lettore_campi: %s\n", what);
  std::abort();
}

/// Reads one field of |kind|; checks what a read that succeeded returned.
void Leggi(LettoreCampi& campi, Lettura kind) {
  switch (kind) {
    case Lettura::kTesto: {
      // Only a quoted field can hold a delimiter, and a quoted field ends at
      // its second double quote.
      const std::string testo = campi.testo();
      if (testo.find_first_of(",\r\n") != std::string::npos && testo.find('"') != std::string::npos)
        Guasto("a text field holds both a delimiter and a double quote");
      return;
    }
    case Lettura::kIntero32:
      campi.intero32("il numero");
      return;
    case Lettura::kIntero16:
      campi.intero16("il numero");
      return;
    case Lettura::kByte8:
      campi.byte8("il numero");
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t n = std::min<size_t>(size - 1, (data[0] % 16) + 1);
  const uint8_t* ordine = data + 1;
  const std::string testo(reinterpret_cast<const char*>(data + 1 + n), size - 1 - n);
  if (n == 0) return 0;

  size_t fine_riga = 0;
  for (char c : testo)
    if (c == '\n' || c == '\r') ++fine_riga;

  LettoreCampi campi(testo);
  size_t letture = 0;
  int riga = 0;
  for (size_t passo = 0;; ++passo) {
    const Lettura kind = static_cast<Lettura>(ordine[passo % n] % kLetture);
    const bool alla_fine = campi.fine();
    if (alla_fine) {
      // At the end every kind of read fails, and the end stays the end.
      for (int k = 0; k < kLetture; ++k) {
        bool fallita = false;
        try {
          Leggi(campi, static_cast<Lettura>(k));
        } catch (const ReadFailure&) {
          fallita = true;
        }
        if (!fallita) Guasto("a read at the end of the file succeeded");
        if (!campi.fine()) Guasto("fine() turned false after the end");
      }
      break;
    }
    if (++letture > testo.size()) Guasto("more reads than bytes: a read consumed nothing");
    try {
      Leggi(campi, kind);
    } catch (const ReadFailure&) {
      if (kind == Lettura::kTesto) Guasto("a text field failed before the end of the file");
    }
    if (campi.riga() < riga) Guasto("the line count went back");
    riga = campi.riga();
    if (static_cast<size_t>(riga) > fine_riga + 1) Guasto("more lines than line ends");
  }
  return 0;
}
