// Fuzz target of the whole compile step: any pair of descriptions is
// compiled in a folder held in memory, exactly as the run compiles its own.
//
// Input: the line description, then a NUL byte and the train description.
// Without a NUL byte there is no train description at all.
//
// Checked beyond "no crash" (the sanitizers see the rest):
// - the run ends in one of its four ways, and a failure no step handles is
//   only a table text too long for its 16-bit length;
// - the recorded code is one the compile knows;
// - the files left in the folder are exactly those the outcome leaves: the
//   line description never; the train description only when the line reader
//   stopped early with a code of its own (never with 15 or 25); the compiled
//   files only when they were written, none after errore 1250/1251 or a
//   compile without cells, and only the geometry file, written first, after
//   a text too long for the station file;
// - the compiled files have the sizes their layouts give: 15 x (N + 1) for
//   the cells, the sum of 34 + text length over the 87 rows, and 2 x (L +
//   7001) tagged geometry entries that fill the file exactly, in the order
//   the profile is computed (two integers, the 64-bit values, then empty),
//   reaching metre L + 6998 at least when the line reader finished;
// - the stamps 5121 and 610 stand at their places, the identity texts in
//   rows 85 and 86;
// - the cells hold only events that the compile places;
// - the compile that writes the profile into its file while computing it, as
//   the program does, ends the same way and leaves the same files, byte for
//   byte, as the one that keeps the profile whole (checked above).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "driver/esito.h"
#include "driver/esito_json.h"
#include "driver/form1.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "testing/memory_disk.h"
#include "util/arithmetic.h"
#include "util/coding.h"

namespace {

constexpr const char kCartella[] = "/fuzz";

/// Codes the line reader records when it stops before the train
/// description is read.
const std::set<int32_t> kFermateLinea = {1, 3, 4, 5, 6, 21, 102, 103};

/// Every code the compile records (101 needs a missing line description).
const std::set<int32_t> kCodiciNoti = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,
                                       13, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 102, 103};

/// Events that the compile places in a cell.
const std::set<int> kEventiNoti = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14};

class FinestraCheRegistra : public Window {
 public:
  void ShowProgress(const std::string&) override {}
  void ShowMessage(const std::string& message) override { messages.push_back(message); }
  void ShowFailure(const std::string& report) override { messages.push_back(report); }
  std::vector<std::string> messages;
};

const Scenario* g_s = nullptr;
const Esito* g_esito = nullptr;

[[noreturn]] void Guasto(const std::string& what) {
  std::fprintf(stderr, "fuzz_compila: %s\n", what.c_str());
  if (g_s != nullptr && g_esito != nullptr)
    std::fprintf(stderr, "  outcome %s, codice_errore %d, posizione_errore %d\n",
                 esito_json(*g_s, *g_esito).c_str(), g_s->codice_errore, g_s->posizione_errore);
  std::abort();
}

// The checks walk every cell and metre: they are left out of the coverage
// that guides the fuzzer, which is the compile's own.
#define SENZA_COPERTURA __attribute__((no_sanitize("coverage")))

// The message is built only when the check fails.
#define ATTESO(condizione, what)     \
  do {                               \
    if (!(condizione)) Guasto(what); \
  } while (0)

/// The route length as read, when it is the one that sized the cells.
SENZA_COPERTURA bool LunghezzaValida(const Scenario& s, int64_t* lunghezza) {
  const int32_t l = s.tabella_stazioni[kRigaTreno].fine_area;
  if (l < 0 || l > 1000000) return false;
  *lunghezza = l;
  return true;
}

SENZA_COPERTURA void ControllaCelle(const Scenario& s, const std::string& bytes) {
  const size_t celle = s.celle.tutte().size();
  ATTESO(bytes.size() == 15 * celle, "the track cell file is not 15 bytes per cell");
  ATTESO(DecodeFixed16(bytes.data() + 16) == 5121, "cell 1 does not carry the stamp 5121");
  for (size_t i = 0; i < celle; ++i)
    ATTESO(kEventiNoti.count(static_cast<uint8_t>(bytes[15 * i])) != 0,
           "cell " + std::to_string(i) + " holds an event the compile never places");
}

SENZA_COPERTURA void ControllaTabella(const Scenario& s, const std::string& bytes) {
  size_t atteso = 0;
  for (const VoceStazione& riga : s.tabella_stazioni) atteso += 34 + riga.testo.size();
  ATTESO(bytes.size() == atteso, "the station file is not the sum of 34 + text length per row");
  size_t off = 0;
  for (int r = 0; r < kRigheTabella; ++r) {
    ATTESO(off + 34 <= bytes.size(), "the station file ends inside row " + std::to_string(r));
    const int16_t n = static_cast<int16_t>(DecodeFixed16(bytes.data() + off + 14));
    ATTESO(n >= 0 && static_cast<size_t>(n) == s.tabella_stazioni[r].testo.size(),
           "row " + std::to_string(r) + " carries a wrong text length");
    const std::string testo = bytes.substr(off + 16, static_cast<size_t>(n));
    if (r == kRigaScenario) {
      ATTESO(testo == "Prova", "row 85 does not carry the scenario name");
      ATTESO(DecodeFixed16(bytes.data() + off + 16 + n) == 610, "row 85 lacks the stamp 610");
    }
    if (r == kRigaRipetizione) ATTESO(testo == "1", "row 86 does not carry the train number");
    off += 34 + static_cast<size_t>(n);
  }
  ATTESO(off == bytes.size(), "bytes after row 86 of the station file");
}

/// The geometry file: tagged entries, the x values of every metre and then
/// the y values; each component holds two 16-bit integers (0, 0 and 0, 1),
/// then 64-bit values, then empty entries, or nothing but empty entries;
/// both components reach the same metre.
SENZA_COPERTURA void ControllaGeometria(const Scenario& s, const std::string& bytes, bool linea_finita) {
  // First pass: the entries fill the file exactly and carry known types.
  size_t voci = 0;
  for (size_t off = 0; off < bytes.size(); ++voci) {
    ATTESO(off + 2 <= bytes.size(), "the geometry file ends inside a type code");
    const uint16_t tipo = DecodeFixed16(bytes.data() + off);
    ATTESO(tipo == 0 || tipo == 2 || tipo == 5, "the geometry file holds type code " + std::to_string(tipo));
    off += 2 + (tipo == 5 ? 8 : tipo == 2 ? 2 : 0);
    ATTESO(off <= bytes.size(), "the geometry file ends inside a value");
  }
  ATTESO(voci % 2 == 0, "an odd number of geometry entries");
  const size_t metri = voci / 2;
  int64_t lunghezza;
  if (LunghezzaValida(s, &lunghezza)) {
    ATTESO(metri == static_cast<size_t>(lunghezza) + 7001,
           "the geometry file does not hold metres 0 to L + 7000");
  }
  ATTESO(metri >= 3 && arrotonda(static_cast<int64_t>(metri) - 1, 50) == s.celle.ultima(),
         "the geometry file and the cells disagree on the model length");
  // Second pass: each component in the order the profile is computed.
  size_t off = 0;
  size_t primo_vuoto[2];
  for (int c = 0; c < 2; ++c) {
    size_t m = 0;
    auto tipo = [&] { return DecodeFixed16(bytes.data() + off); };
    auto avanti = [&] {
      const uint16_t t = tipo();
      off += 2 + (t == 5 ? 8 : t == 2 ? 2 : 0);
      ++m;
    };
    if (tipo() != 0) {
      for (int k = 0; k < 2; ++k) {
        ATTESO(tipo() == 2, "the profile does not start with two 16-bit integers");
        const int16_t v = static_cast<int16_t>(DecodeFixed16(bytes.data() + off + 2));
        ATTESO(v == (c == 1 && k == 1 ? 1 : 0), "the profile does not start at (0, 0), (0, 1)");
        avanti();
      }
      while (m < metri && tipo() == 5) avanti();
    }
    primo_vuoto[c] = m;
    while (m < metri) {
      ATTESO(tipo() == 0, "a computed metre after an empty one");
      avanti();
    }
  }
  ATTESO(primo_vuoto[0] == primo_vuoto[1], "the two components reach different metres");
  // The straight run at the end stops at metre L + 6998; only a curve that
  // ends at L + 6999 or L + 7000 computes the last two metres.
  if (linea_finita) ATTESO(primo_vuoto[0] >= metri - 2, "the finished profile does not reach metre L + 6998");
}

/// Compiles the descriptions of |input| on |disco|, the disk of |s|; with
/// |rilascia| the profile goes into its file while it is computed.
Esito Compila(const std::string& input, bool rilascia, MemoryDisk* disco, Scenario* s,
              FinestraCheRegistra* finestra) {
  s->rilascia_profilo = rilascia;
  const size_t taglio = input.find('\0');
  disco->files[s->percorso(s->nome_linea())] = input.substr(0, taglio);
  if (taglio != std::string::npos) disco->files[s->percorso(s->nome_treno())] = input.substr(taglio + 1);
  int32_t j = 1;
  return esegui([&] { memorizza_percorso(*s, *finestra, j); });
}

/// The same compile with the profile written while it is computed.
SENZA_COPERTURA void ControllaScrittoMentreCalcolato(const std::string& input, const Scenario& s,
                                                     const Esito& esito, const MemoryDisk& disco) {
  MemoryDisk altro_disco;
  Scenario altro("Prova", "1", kCartella, &altro_disco);
  FinestraCheRegistra finestra;
  const Esito altro_esito = Compila(input, true, &altro_disco, &altro, &finestra);
  ATTESO(altro_esito.tipo == esito.tipo && altro_esito.messaggio == esito.messaggio,
         "written while computed, the compile ends otherwise: " + altro_esito.messaggio);
  ATTESO(altro.codice_errore == s.codice_errore,
         "written while computed, the compile records " + std::to_string(altro.codice_errore));
  for (const auto& file : disco.files) {
    const auto trovato = altro_disco.files.find(file.first);
    ATTESO(trovato != altro_disco.files.end() && trovato->second == file.second,
           "written while computed, " + file.first + " differs or is missing");
  }
  ATTESO(altro_disco.files.size() == disco.files.size(),
         "written while computed, the compile leaves other files");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const bool con_treno = input.find('\0') != std::string::npos;

  MemoryDisk disco;
  Scenario s("Prova", "1", kCartella, &disco);
  FinestraCheRegistra finestra;
  const Esito esito = Compila(input, false, &disco, &s, &finestra);
  const std::string linea = s.percorso(s.nome_linea());
  const std::string treno = s.percorso(s.nome_treno());
  const std::string geometria = s.percorso(s.nome_geometria());
  const std::string stazioni = s.percorso(s.nome_stazioni());
  const std::string celle = s.percorso(s.nome_celle());
  g_s = &s;
  g_esito = &esito;

  const int32_t codice = s.codice_errore;
  ATTESO(kCodiciNoti.count(codice) != 0, "an unknown code " + std::to_string(codice));
  const bool linea_fermata = kFermateLinea.count(codice) != 0;

  std::set<std::string> attesi;
  if (con_treno && linea_fermata) attesi.insert(treno);
  bool tabella_troppo_lunga = false;
  for (const VoceStazione& riga : s.tabella_stazioni)
    if (riga.testo.size() > 32767) tabella_troppo_lunga = true;

  switch (esito.tipo) {
    case Esito::kScritto:
      ATTESO(!tabella_troppo_lunga, "a table text too long for its length was written");
      ATTESO(finestra.messages.empty(), "a written run showed a message");
      attesi.insert({geometria, stazioni, celle});
      break;
    case Esito::kErrore:
      ATTESO(esito.messaggio == " Errore n. 1250" || esito.messaggio == " Errore n. 1251",
             "errore with the message \"" + esito.messaggio + "\"");
      ATTESO(finestra.messages.size() == 1 && finestra.messages[0] == esito.messaggio,
             "errore's message was not shown once");
      break;
    case Esito::kNessunaCella:
      ATTESO(s.celle.vuote(), "a compile with cells ended as one without");
      ATTESO(codice == 1 || codice == 3 || codice == 4 || codice == 5 || codice == 25 || codice == 102,
             "no cells after code " + std::to_string(codice));
      break;
    case Esito::kGuasto:
      ATTESO(tabella_troppo_lunga, "a failure that no step handles: " + esito.messaggio);
      // No compiled file: the three are replaced as one set.
      break;
  }

  std::set<std::string> presenti;
  for (const auto& file : disco.files) presenti.insert(file.first);
  if (presenti != attesi) {
    std::string elenco = "files left:";
    for (const std::string& f : presenti) elenco += " " + f;
    elenco += "; expected:";
    for (const std::string& f : attesi) elenco += " " + f;
    Guasto(elenco);
  }

  if (esito.tipo == Esito::kScritto) {
    ControllaCelle(s, disco.files[celle]);
    ControllaTabella(s, disco.files[stazioni]);
    ControllaGeometria(s, disco.files[geometria], !linea_fermata && codice != 25);
    int64_t lunghezza;
    if (LunghezzaValida(s, &lunghezza))
      ATTESO(s.celle.ultima() == arrotonda(lunghezza + 7000, 50),
             "the cells do not reach 7000 m beyond the route length");
  }
  ControllaScrittoMentreCalcolato(input, s, esito, disco);
  g_s = nullptr;
  g_esito = nullptr;
  return 0;
}
