/*
 * Turns a scenario folder into the run's text files in memory, and checks the folders and
 * identities a command is given. Reading a scenario folder settles the identity first, because the
 * run names are built from it, then takes each source through a check of its lines and a
 * ListaRighe to the bytes of the run file. For a run folder the identity is instead matched
 * against, or recovered from, the names of the files in it. A folder or identity that cannot be
 * used is thrown with its exit status, while refused lines are collected, so that one call can
 * report many.
 */
#include "tools/cartella_scenario.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/nomi_file.h"
#include "platform/codepage.h"
#include "sources/lista_righe.h"

namespace fs = std::filesystem;

const char kFileIdentita[] = "identita.txt";

namespace {

/// The five sources of a scenario folder, in the order the program writes
/// them, with the run file each becomes.
struct Sorgente {
  const char* file;
  FileScenario esecuzione;
};
// The order is relied on: entries 0 and 1 are taken by position as the two descriptions, and
// nomi_sorgenti returns the names in this order.
constexpr Sorgente kSorgenti[] = {
    {"linea.txt", FileScenario::kLinea},
    {"treno.txt", FileScenario::kTreno},
    {"note.txt", FileScenario::kNote},
    {"rallentamenti.txt", FileScenario::kRallentamenti},
    {"scheda_treno.txt", FileScenario::kScheda},
};

std::string nome_esecuzione(const Sorgente& sorgente, const Identita& identita) {
  return nome_file(sorgente.esecuzione, identita.nome_scenario, identita.numero_treno);
}

bool leggi_file(const std::string& percorso, std::string* testo) {
  // Binary, so that line ends and every other byte arrive unchanged.
  std::ifstream in(percorso, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  // For an empty file this sets the fail state of |bytes|, not of |in|; the text is then empty and
  // the result still true.
  bytes << in.rdbuf();
  *testo = bytes.str();
  return true;
}

// With the error_code a path that cannot be examined gives false instead of an exception.
bool esiste_file(const std::string& percorso) {
  std::error_code e;
  return fs::is_regular_file(percorso, e);
}

}  // namespace

ProblemaIdentita::ProblemaIdentita(const std::string& file, int riga, const std::string& causa,
                                   int stato)
    : ProblemaCartella((file.empty() ? "" : riga == 0 ? file + ": "
                                                      : file + ":" + std::to_string(riga) + ": ") +
                           causa,
                       stato),
      file_(file),
      riga_(riga),
      causa_(causa) {}

// For an identity that comes from no file: an empty rule means it is accepted, and a refusal names
// neither file nor line and carries the status of a wrong use.
void controlla_identita(const Identita& identita) {
  const std::string regola = regola_identita(identita.nome_scenario, identita.numero_treno);
  if (!regola.empty()) throw ProblemaIdentita("", 0, regola, kEsitoUso);
}

Identita leggi_identita(const std::string& cartella) {
  const std::string percorso = (fs::path(cartella) / kFileIdentita).string();
  std::string testo;
  if (!leggi_file(percorso, &testo))
    throw ProblemaCartella("manca " + percorso + ": dice il nome dello scenario e il numero del " +
                               "treno (\"nome_scenario = ...\", \"numero_treno = ...\")",
                           kEsitoMancante);
  const TestoIdentita letta = leggi_testo_identita(testo);
  // The file is there but its content is refused: status 65, where a missing file gives 66.
  if (!letta.causa.empty()) throw ProblemaIdentita(percorso, letta.riga, letta.causa, kEsitoDati);
  return {letta.nome_scenario, letta.numero_treno};
}

bool e_cartella_scenario(const std::string& cartella) {
  // One of the two is enough, so that a folder lacking the other still counts as a scenario folder
  // and reading it can name the missing source.
  return esiste_file((fs::path(cartella) / "linea.txt").string()) ||
         esiste_file((fs::path(cartella) / "treno.txt").string());
}

void controlla_cartella(const std::string& cartella) {
  std::error_code e;
  const fs::file_status stato = fs::status(cartella, e);
  if (!fs::exists(stato)) throw ProblemaCartella("la cartella " + cartella + " non esiste", kEsitoMancante);
  if (!fs::is_directory(stato))
    throw ProblemaCartella(cartella + " è un file, non una cartella", kEsitoUso);
}

void controlla_descrizioni(const std::string& cartella, const Identita& identita) {
  const std::string linea = nome_esecuzione(kSorgenti[0], identita);
  const std::string treno = nome_esecuzione(kSorgenti[1], identita);
  const bool c_linea = esiste_file((fs::path(cartella) / linea).string());
  const bool c_treno = esiste_file((fs::path(cartella) / treno).string());
  if (c_linea && c_treno) return;
  if (c_linea || c_treno)
    throw ProblemaCartella("nella cartella " + cartella + " c'è " + (c_linea ? linea : treno) +
                               " ma manca " + (c_linea ? treno : linea),
                           kEsitoMancante);
  std::error_code e;
  if (fs::is_empty(cartella, e))
    throw ProblemaCartella("la cartella " + cartella + " è vuota: servono " + linea + " e " + treno,
                           kEsitoDati);
  throw ProblemaCartella("nella cartella " + cartella + " non ci sono " + linea + " e " + treno +
                             " (altro scenario? --scenario e --train)",
                         kEsitoDati);
}

std::vector<std::string> nomi_sorgenti(const Identita& identita) {
  std::vector<std::string> nomi;
  for (const Sorgente& sorgente : kSorgenti) nomi.push_back(nome_esecuzione(sorgente, identita));
  return nomi;
}

bool trova_identita(const std::string& cartella, Identita* identita) {
  std::vector<Identita> trovate;
  std::error_code e;
  for (const auto& voce : fs::directory_iterator(cartella, e)) {
    const std::string f = voce.path().filename().string();
    const std::string coda = kNomiFile[0].coda;
    // The "<=" also drops a file whose name is the ending alone, which would give an empty
    // scenario name.
    if (f.size() <= coda.size() || f.compare(f.size() - coda.size(), coda.size(), coda) != 0)
      continue;
    const std::string nome = f.substr(0, f.size() - coda.size());
    const std::string coda_treno = kNomiFile[1].coda;
    for (const auto& altra : fs::directory_iterator(cartella, e)) {
      const std::string g = altra.path().filename().string();
      const std::string inizio = nome + "_";
      const size_t n = coda_treno.size();
      // The train is what stands between "NAME_" and the ending, and must not be empty. Names may
      // hold "_" themselves: beside A_linea.txt and A_B_linea.txt, the file A_B_1-.txt fits both
      // as train B_1 of A and as train 1 of A_B, so two pairs are found.
      if (g.size() > inizio.size() + n && g.compare(0, inizio.size(), inizio) == 0 &&
          g.compare(g.size() - n, n, coda_treno) == 0)
        trovate.push_back({nome, g.substr(inizio.size(), g.size() - inizio.size() - n)});
    }
  }
  // |identita| is left untouched unless exactly one pair was found.
  if (trovate.size() != 1) return false;
  *identita = trovate[0];
  return true;
}

bool leggi_file_dal_disco(const std::string& percorso, std::string* testo) {
  // The test for a regular file comes first because on some systems a stream also opens on a
  // folder.
  return esiste_file(percorso) && leggi_file(percorso, testo);
}

SorgentiScenario leggi_cartella_scenario(const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni,
                                         std::vector<RigaRifiutata>* rifiutate) {
  return leggi_cartella_scenario(cartella, forzata, solo_descrizioni, rifiutate, leggi_file);
}

SorgentiScenario leggi_cartella_scenario(const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni,
                                         std::vector<RigaRifiutata>* rifiutate,
                                         const LeggiFile& leggi) {
  // |rifiutate| must not be null and should come in empty: the test at the end looks at the whole
  // list, so entries from an earlier call would empty this result too.
  SorgentiScenario sorgenti;
  // With |forzata| identita.txt is not read and need not exist.
  sorgenti.identita = forzata != nullptr ? *forzata : leggi_identita(cartella);
  for (const Sorgente& sorgente : kSorgenti) {
    // Compares addresses, which works only because the loop variable is a reference into
    // kSorgenti; a copy would never be equal.
    const bool descrizione = &sorgente == &kSorgenti[0] || &sorgente == &kSorgenti[1];
    const std::string percorso = (fs::path(cartella) / sorgente.file).string();
    std::string testo;
    if (!leggi(percorso, &testo)) {
      // A skipped document gets no entry in |file| or |nomi|.
      if (solo_descrizioni && !descrizione) continue;
      throw ProblemaCartella("manca " + percorso, kEsitoMancante);
    }
    // Line by line first, so that a refusal names its line.
    const std::vector<std::string_view> righe = dividi_righe(testo);
    bool rifiutato = false;
    for (size_t i = 0; i < righe.size(); ++i) {
      try {
        // Called only for its exception; the converted text is dropped.
        codepage::FromUtf8(righe[i]);
      } catch (const std::invalid_argument& e) {
        rifiutate->push_back({percorso, static_cast<int>(i + 1), e.what()});
        rifiutato = true;
      }
    }
    // A list of kPosti lines is already too long; the refusal points at line kPosti, the first one
    // too many.
    if (righe.size() >= ListaRighe::kPosti) {
      rifiutate->push_back({percorso, static_cast<int>(ListaRighe::kPosti),
                            "una lista ha al massimo 1000 righe, questa ne ha " +
                                std::to_string(righe.size())});
      rifiutato = true;
    }
    // Goes on to the next source instead of returning, so that the refusals of all the files are
    // gathered.
    if (rifiutato) continue;
    auto lista = std::make_unique<ListaRighe>();
    lista->riempi(righe);
    const std::string nome = nome_esecuzione(sorgente, sorgenti.identita);
    sorgenti.file[nome] = lista->testo_file();
    sorgenti.nomi[nome] = percorso;
  }
  // All or nothing: one refused line empties every file, while |identita| and the entries of
  // |nomi| already made stay.
  if (!rifiutate->empty()) sorgenti.file.clear();
  return sorgenti;
}
