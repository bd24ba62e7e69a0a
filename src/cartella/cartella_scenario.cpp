/*
 * Finds out which scenario a folder holds and loads its source texts through Disk. A folder comes
 * in two layouts: the scenario folder, with fixed names such as linea.txt beside identita.txt, is
 * read by leggi_cartella_scenario; in the other the file names carry the identity, and
 * scenario_della_cartella works back from them. What stops the work is thrown as a
 * ProblemaCartella with a status, while lines that cannot be encoded are gathered in the caller's
 * list, so that one run reports them together. Nothing is kept between calls. The functions share
 * the table kSorgenti, whose first two rows must stay the two descriptions.
 */
#include "cartella/cartella_scenario.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "model/nomi_file.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/percorsi.h"
#include "sources/lista_righe.h"

const char kFileIdentita[] = "identita.txt";

namespace {

/// The five sources of a scenario folder, in the order the program writes
/// them, with the run file each becomes.
struct Sorgente {
  const char* file;
  FileScenario esecuzione;
};
// Positions matter here: rows 0 and 1 are picked by index in controlla_descrizioni and recognised
// by address in documenti_mancanti and leggi_cartella_scenario. A row inserted before them would
// change which files are mandatory.
constexpr Sorgente kSorgenti[] = {
    {"linea.txt", FileScenario::kLinea},         {"treno.txt", FileScenario::kTreno},
    {"note.txt", FileScenario::kNote},           {"rallentamenti.txt", FileScenario::kRallentamenti},
    {"scheda_treno.txt", FileScenario::kScheda},
};

std::string nome_esecuzione(const Sorgente& sorgente, const Identita& identita) {
  return nome_file(sorgente.esecuzione, identita.nome_scenario, identita.numero_treno);
}

// Turns a FileError into false; other exceptions pass through. On false *testo keeps its old
// value, because the assignment happens only after Read has returned.
bool leggi_file(Disk& disco, const std::string& percorso, std::string* testo) {
  try {
    *testo = disco.Read(percorso);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

// A folder that bears the name of a source does not count as the file.
bool esiste_file(Disk& disco, const std::string& percorso) { return disco.Kind(percorso) == Genere::kFile; }

/// The names in |cartella|, none for a folder that cannot be read.
std::vector<std::string> nomi_della_cartella(Disk& disco, const std::string& cartella) {
  try {
    return disco.Children(cartella);
  } catch (const FileError&) {
    return {};
  }
}

/// True when |cartella| can be read and holds nothing.
bool cartella_vuota(Disk& disco, const std::string& cartella) {
  try {
    // Asks Children directly instead of using nomi_della_cartella, which gives an empty list for
    // an unreadable folder too; such a folder must not be reported as empty.
    return disco.Children(cartella).empty();
  } catch (const FileError&) {
    return false;
  }
}

std::string manca(const std::string& percorso) { return "manca " + percorso; }

/// |riga| (UTF-8) in the code page, each character it cannot carry shown as
/// "?", so that the columns stay those of the author's characters.
std::string riga_mostrabile(std::string_view riga) {
  // Each round tries the whole remainder and stops at its first fault. For "a", a three-byte
  // character outside the code page, then "b", the fault is at byte 1 with length 3: "a?" is
  // written, four bytes are dropped, and the next round adds "b", giving "a?b".
  std::string out;
  while (!riga.empty()) {
    try {
      out += codepage::FromUtf8(riga);
      break;
    } catch (const codepage::NonConvertibile& e) {
      out += codepage::FromUtf8(riga.substr(0, e.byte())) + "?";
      // A byte that breaks a character may begin the next one.
      const bool interrotto = e.difetto() == codepage::NonConvertibile::kNonValido && e.lunghezza() > 1;
      // For the bytes C3 41, reported as a broken sequence of length 2, only C3 is dropped and the
      // "A" is read again. A fault of length 1 is dropped whole, otherwise nothing would be
      // removed and the loop would not advance.
      riga.remove_prefix(e.byte() + (interrotto ? e.lunghezza() - 1 : e.lunghezza()));
    }
  }
  return out;
}

/// Why line |numero| (|riga|, UTF-8) cannot be carried, with the column of
/// the character at fault (from 1) and its bytes.
Diagnostica rifiuto(const std::string& percorso, int numero, std::string_view riga,
                    const codepage::NonConvertibile& e) {
  using Nc = codepage::NonConvertibile;
  Diagnostica r;
  r.errore = true;
  r.file = percorso;
  r.riga = numero;
  r.colonna = 1;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the column counts
  // characters, not bytes. With "è" (C3 A8) before a fault at byte 2, only C3 counts and the
  // column is 2.
  for (size_t i = 0; i < e.byte(); ++i)
    if ((static_cast<unsigned char>(riga[i]) & 0xC0) != 0x80) ++r.colonna;
  r.testo_riga = riga_mostrabile(riga);
  std::string esadecimale;
  // The second bound keeps the index inside the line even when the reported length reaches past
  // its end, as a truncated sequence could.
  for (size_t i = e.byte(); i < e.byte() + e.lunghezza() && i < riga.size(); ++i) {
    char byte[4];
    // Without the cast a byte from 80 up could be sign-extended where char is signed, and E8 would
    // become FFFFFFE8, cut to fit the buffer. Two digits and the terminator fit in four chars.
    std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(riga[i]));
    esadecimale += (esadecimale.empty() ? "" : " ") + std::string(byte);
  }
  const std::string i_byte = (e.lunghezza() == 1 ? "il byte " : "i byte ") + esadecimale;
  const std::string colonna = "alla colonna " + std::to_string(r.colonna);
  const std::string salva = ": il file va salvato in UTF-8";
  if (e.difetto() == Nc::kFuoriDallaCodePage && e.carattere() == 0xFEFF) {
    r.causa =
        numero == 1 && r.colonna == 1
            ? "un BOM (" + i_byte + ") all'inizio del file: il programma non lo può " +
                  "scrivere; il file va salvato in UTF-8 senza BOM"
            : "un BOM (U+FEFF, " + i_byte + ") " + colonna + ": il programma non lo può scrivere; va tolto";
  } else if (e.difetto() == Nc::kFuoriDallaCodePage) {
    char nome[16];
    std::snprintf(nome, sizeof nome, "U+%04X", static_cast<unsigned>(e.carattere()));
    r.causa = std::string("il carattere ") + nome + " (" + i_byte + ") " + colonna +
              " non è nella code page Windows-1252: il programma non lo può scrivere";
  } else if (e.difetto() == Nc::kFormaLunga) {
    r.causa = "UTF-8 non valido " + colonna + " (" + i_byte + ", una forma troppo lunga)" + salva;
  } else {
    // Takes every remaining defect, cut sequences included. The hint fits a common cause: "è" in
    // Latin-1 is the single byte E8, which in UTF-8 opens a three-byte sequence, so a plain letter
    // after it makes the text invalid.
    r.causa = "UTF-8 non valido " + colonna + " (" + i_byte +
              (e.difetto() == Nc::kTroncato ? " alla fine della riga" : "") +
              "): forse il file è in Windows-1252 o Latin-1 e va salvato in UTF-8";
  }
  return r;
}

}  // namespace

std::vector<Diagnostica> documenti_mancanti(Disk& disco, const std::string& cartella) {
  std::vector<Diagnostica> mancanti;
  for (const Sorgente& sorgente : kSorgenti) {
    // The two descriptions are left out because leggi_cartella_scenario throws for them in any
    // case; only the other documents can be skipped there, with solo_descrizioni. Existence alone
    // is tested, not the content.
    if (&sorgente == &kSorgenti[0] || &sorgente == &kSorgenti[1]) continue;
    const std::string percorso = percorsi::unisci(cartella, sorgente.file);
    if (!esiste_file(disco, percorso)) mancanti.push_back(errore_in(0, percorso, 0, 0, manca(percorso)));
  }
  return mancanti;
}

// The base class gets the place and the cause joined in one message, while diagnostica_ keeps them
// as separate fields for callers that show diagnostics. The general id set by errore_in is then
// replaced with the one for identities.
ProblemaIdentita::ProblemaIdentita(const std::string& file, int riga, const std::string& causa, int stato)
    : ProblemaCartella(luogo_diagnostica(errore_in(0, file, riga, 0, causa)) + causa, stato),
      diagnostica_(errore_in(0, file, riga, 0, causa)) {
  diagnostica_.id = "identita_non_valida";
}

void controlla_identita(const Identita& identita) {
  const std::string regola = regola_identita(identita.nome_scenario, identita.numero_treno);
  if (!regola.empty()) throw ProblemaIdentita("", 0, regola, kEsitoUso);
}

Identita leggi_identita(Disk& disco, const std::string& cartella) {
  const std::string percorso = percorsi::unisci(cartella, kFileIdentita);
  std::string testo;
  if (!leggi_file(disco, percorso, &testo))
    throw ProblemaCartella("manca " + percorso + ": dice il nome dello scenario e il numero del " +
                               "treno (\"nome_scenario = ...\", \"numero_treno = ...\")",
                           kEsitoMancante);
  const TestoIdentita letta = leggi_testo_identita(testo);
  if (!letta.causa.empty()) throw ProblemaIdentita(percorso, letta.riga, letta.causa, kEsitoDati);
  return {letta.nome_scenario, letta.numero_treno};
}

// One description is enough, so a folder with half the pair is still taken for a scenario folder
// and the reading can then name the half that is not there.
bool e_cartella_scenario(Disk& disco, const std::string& cartella) {
  return esiste_file(disco, percorsi::unisci(cartella, "linea.txt")) ||
         esiste_file(disco, percorsi::unisci(cartella, "treno.txt"));
}

void controlla_cartella(Disk& disco, const std::string& cartella) {
  const Genere genere = disco.Kind(cartella);
  if (genere == Genere::kNiente)
    throw ProblemaCartella("la cartella " + cartella + " non esiste", kEsitoMancante);
  if (genere != Genere::kCartella)
    throw ProblemaCartella(cartella + " è un file, non una cartella", kEsitoUso);
}

void controlla_cartella_scenario(Disk& disco, const std::string& cartella) {
  // Goes first, otherwise a folder that does not exist would be reported as one without linea.txt
  // and treno.txt.
  controlla_cartella(disco, cartella);
  if (!e_cartella_scenario(disco, cartella))
    throw ProblemaCartella(cartella + " non è una cartella dello scenario: mancano linea.txt e treno.txt",
                           kEsitoDati);
}

// Looks for the names that carry the identity, not for linea.txt and treno.txt. Returns only when
// both are there; one alone gives kEsitoMancante, neither gives kEsitoDati.
void controlla_descrizioni(Disk& disco, const std::string& cartella, const Identita& identita) {
  const std::string linea = nome_esecuzione(kSorgenti[0], identita);
  const std::string treno = nome_esecuzione(kSorgenti[1], identita);
  const bool c_linea = esiste_file(disco, percorsi::unisci(cartella, linea));
  const bool c_treno = esiste_file(disco, percorsi::unisci(cartella, treno));
  if (c_linea && c_treno) return;
  if (c_linea || c_treno)
    throw ProblemaCartella("nella cartella " + cartella + " c'è " + (c_linea ? linea : treno) + " ma manca " +
                               (c_linea ? treno : linea),
                           kEsitoMancante);
  if (cartella_vuota(disco, cartella))
    throw ProblemaCartella("la cartella " + cartella + " è vuota: servono " + linea + " e " + treno,
                           kEsitoDati);
  // An unreadable folder ends here too, since cartella_vuota is false for it.
  throw ProblemaCartella("nella cartella " + cartella + " non ci sono " + linea + " e " + treno +
                             " (altro scenario? --scenario e --train)",
                         kEsitoDati);
}

std::vector<std::string> nomi_sorgenti(const Identita& identita) {
  std::vector<std::string> nomi;
  for (const Sorgente& sorgente : kSorgenti) nomi.push_back(nome_esecuzione(sorgente, identita));
  return nomi;
}

bool leggi_file_dal_disco(Disk& disco, const std::string& percorso, std::string* testo) {
  // The kind is asked first, so no read is tried on a folder or on a name that does not exist.
  return esiste_file(disco, percorso) && leggi_file(disco, percorso, testo);
}

SorgentiScenario leggi_cartella_scenario(Disk& disco, const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni, std::vector<Diagnostica>* rifiutate) {
  const LeggiFile leggi = [&disco](const std::string& percorso, std::string* testo) {
    return leggi_file(disco, percorso, testo);
  };
  return leggi_cartella_scenario(disco, cartella, forzata, solo_descrizioni, rifiutate, leggi);
}

// |rifiutate| must not be null, and should come in empty: any entry in it at the end empties the
// returned texts. A non-null |forzata| replaces identita.txt, which is then not read at all. The
// texts come through |leggi|, so a caller can supply them from elsewhere than the disk.
SorgentiScenario leggi_cartella_scenario(Disk& disco, const std::string& cartella, const Identita* forzata,
                                         bool solo_descrizioni, std::vector<Diagnostica>* rifiutate,
                                         const LeggiFile& leggi) {
  SorgentiScenario sorgenti;
  sorgenti.identita = forzata != nullptr ? *forzata : leggi_identita(disco, cartella);
  for (const Sorgente& sorgente : kSorgenti) {
    const bool descrizione = &sorgente == &kSorgenti[0] || &sorgente == &kSorgenti[1];
    const std::string percorso = percorsi::unisci(cartella, sorgente.file);
    std::string testo;
    if (!leggi(percorso, &testo)) {
      // A description that cannot be read stops everything even with solo_descrizioni; another
      // document is then left out without a word.
      if (solo_descrizioni && !descrizione) continue;
      throw ProblemaCartella(manca(percorso), kEsitoMancante);
    }
    // Line by line first, so that a refusal names its line.
    const std::vector<std::string_view> righe = dividi_righe(testo);
    bool rifiutato = false;
    for (size_t i = 0; i < righe.size(); ++i) {
      try {
        // The converted text is thrown away: the call is made only for its exception. It reports
        // the first fault of a line, so a line gives at most one diagnostic, while the loop goes
        // on to the lines after it.
        codepage::FromUtf8(righe[i]);
      } catch (const codepage::NonConvertibile& e) {
        rifiutate->push_back(rifiuto(percorso, static_cast<int>(i + 1), righe[i], e));
        rifiutato = true;
      }
    }
    // Checked before riempi, which therefore gets fewer than kPosti lines.
    if (righe.size() >= ListaRighe::kPosti) {
      rifiutate->push_back(
          errore_in(0, percorso, static_cast<int>(ListaRighe::kPosti), 0,
                    "una lista ha al massimo 1000 righe, questa ne ha " + std::to_string(righe.size())));
      rifiutato = true;
    }
    // Goes on to the next source instead of stopping, so that the refusals of all the files come
    // out together.
    if (rifiutato) continue;
    auto lista = std::make_unique<ListaRighe>();
    lista->riempi(righe);
    const std::string nome = nome_esecuzione(sorgente, sorgenti.identita);
    // What is kept is the text the list writes, not the bytes read, under the name that carries
    // the identity; nomi leads from that name back to the author's path.
    sorgenti.file[nome] = lista->testo_file();
    sorgenti.nomi[nome] = percorso;
  }
  // All or nothing: a partial set of texts is not handed on when any line or file was refused.
  if (!rifiutate->empty()) sorgenti.file.clear();
  return sorgenti;
}

// --- Which scenario of a folder a command works on.

namespace {

/// What the name of |file| holds after the identity.
std::string coda(FileScenario file) { return kNomiFile[static_cast<int>(file)].coda; }

bool finisce_per(const std::string& testo, const std::string& fine) {
  // Strictly longer, so that a name made of the ending alone does not match and the part before
  // the ending is not empty.
  return testo.size() > fine.size() && testo.compare(testo.size() - fine.size(), fine.size(), fine) == 0;
}

bool inizia_per(const std::string& testo, const std::string& inizio) {
  return testo.size() > inizio.size() && testo.compare(0, inizio.size(), inizio) == 0;
}

/// The names of the files of |cartella|, in order.
std::vector<std::string> file_della_cartella(Disk& disco, const std::string& cartella) {
  std::vector<std::string> nomi;
  for (const std::string& nome : nomi_della_cartella(disco, cartella))
    if (esiste_file(disco, percorsi::unisci(cartella, nome))) nomi.push_back(nome);
  // Sorted so that matches and messages do not depend on the order in which the disk lists the
  // names.
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

bool stessa_identita(const Identita& a, const Identita& b) {
  return a.nome_scenario == b.nome_scenario && a.numero_treno == b.numero_treno;
}

/// The identities of the description pairs among |file|: NAME_linea.txt
/// with a NAME_TRAIN-.txt beside it.
std::vector<Identita> coppie_di_descrizioni(const std::vector<std::string>& file) {
  std::vector<Identita> trovate;
  const std::string coda_linea = coda(FileScenario::kLinea), coda_treno = coda(FileScenario::kTreno);
  for (const std::string& f : file) {
    if (!finisce_per(f, coda_linea)) continue;
    const std::string nome = f.substr(0, f.size() - coda_linea.size());
    for (const std::string& g : file) {
      const std::string inizio = nome + "_";
      // The size test leaves at least one character for the train. "A_-.txt" has 7 characters, 2
      // of prefix and 5 of ending, and is skipped; were the two to overlap, the unsigned
      // subtraction below would wrap around.
      if (!inizia_per(g, inizio) || !finisce_per(g, coda_treno) ||
          g.size() <= inizio.size() + coda_treno.size())
        continue;
      const std::string treno = g.substr(inizio.size(), g.size() - inizio.size() - coda_treno.size());
      // One line file may pair with several trains: A_linea.txt beside A_12-.txt and A_34-.txt
      // gives two identities. The rule discards what merely happens to lie between the prefix and
      // the ending.
      if (regola_numero_treno(treno).empty()) trovate.push_back({nome, treno});
    }
  }
  return trovate;
}

/// The identities of the compiled sets among |file|: NAME_TRAIN.sim.
std::vector<Identita> insiemi_compilati(const std::vector<std::string>& file) {
  std::vector<Identita> trovate;
  for (const std::string& f : file) {
    const std::string sim = coda(FileScenario::kStazioni);
    if (!finisce_per(f, sim)) continue;
    const std::string radice = f.substr(0, f.size() - sim.size());
    // The last underscore divides, since the scenario name may hold others: Alta_Valle_12.sim
    // gives "Alta_Valle" and "12". Names with no underscore, or with nothing before or after it,
    // are skipped.
    const size_t sotto = radice.rfind('_');
    if (sotto == std::string::npos || sotto == 0 || sotto + 1 == radice.size()) continue;
    trovate.push_back({radice.substr(0, sotto), radice.substr(sotto + 1)});
  }
  return trovate;
}

/// A description of a pair whose other half is missing: its name and the
/// name the other half would have.
bool descrizione_spaiata(const std::vector<std::string>& file, std::string* presente, std::string* mancante) {
  const std::string coda_linea = coda(FileScenario::kLinea), coda_treno = coda(FileScenario::kTreno);
  // Collects every description without looking for its partner, so it makes sense only after
  // coppie_di_descrizioni has found no pair. A_linea.txt suggests A_NUMERO-.txt, where NUMERO
  // stands for the unknown train; A_12-.txt suggests A_linea.txt.
  std::vector<std::pair<std::string, std::string>> spaiate;
  for (const std::string& f : file) {
    if (finisce_per(f, coda_linea)) {
      spaiate.push_back({f, f.substr(0, f.size() - coda_linea.size()) + "_NUMERO" + coda_treno});
    } else if (finisce_per(f, coda_treno)) {
      const std::string radice = f.substr(0, f.size() - coda_treno.size());
      const size_t sotto = radice.rfind('_');
      if (sotto != std::string::npos && sotto > 0)
        spaiate.push_back({f, radice.substr(0, sotto) + coda_linea});
    }
  }
  // With two or more candidates it is unclear which one to complete, so no advice is given and the
  // output strings stay as they were.
  if (spaiate.size() != 1) return false;
  *presente = spaiate[0].first;
  *mancante = spaiate[0].second;
  return true;
}

std::string elenco_file(const std::vector<std::string>& file) {
  constexpr size_t kMostrati = 8;
  std::string out;
  for (size_t i = 0; i < file.size() && i < kMostrati; ++i) out += (i == 0 ? "" : ", ") + file[i];
  // For 10 files the message shows 8 names and " e altri 2".
  if (file.size() > kMostrati) out += " e altri " + std::to_string(file.size() - kMostrati);
  return out;
}

std::string elenco_identita(const std::vector<Identita>& trovate, ContenutoCercato cercato) {
  std::string out;
  for (const Identita& i : trovate) {
    out += out.empty() ? "" : ", ";
    out += cercato == ContenutoCercato::kCompilati
               ? nome_file(FileScenario::kStazioni, i.nome_scenario, i.numero_treno)
               : nome_file(FileScenario::kLinea, i.nome_scenario, i.numero_treno) + " e " +
                     nome_file(FileScenario::kTreno, i.nome_scenario, i.numero_treno);
  }
  return out;
}

}  // namespace

void controlla_compilato(Disk& disco, const std::string& cartella, const Identita& identita) {
  const std::string radice = identita.nome_scenario + "_" + identita.numero_treno;
  const std::string sim = nome_file(FileScenario::kStazioni, identita.nome_scenario, identita.numero_treno);
  // The .sim file alone decides; the folder is listed only to word the error.
  if (esiste_file(disco, percorsi::unisci(cartella, sim))) return;
  const std::vector<std::string> file = file_della_cartella(disco, cartella);
  throw ProblemaCartella("nella cartella " + cartella + " non c'è il risultato compilato " + radice + " (" +
                             radice + ".sim e " + radice + ".dat)" +
                             (file.empty() ? ": la cartella è vuota" : "; ci sono: " + elenco_file(file)),
                         kEsitoMancante);
}

void controlla_parte_data(const std::string& opzione, const std::string& valore) {
  const std::string regola =
      opzione == "--scenario" ? regola_nome_scenario(valore) : regola_numero_treno(valore);
  if (!regola.empty()) throw ProblemaCartella(opzione + ": " + regola, kEsitoUso);
}

Identita scenario_della_cartella(Disk& disco, const std::string& cartella, const Identita& data,
                                 ContenutoCercato cercato) {
  if (!data.nome_scenario.empty()) controlla_parte_data("--scenario", data.nome_scenario);
  if (!data.numero_treno.empty()) controlla_parte_data("--train", data.numero_treno);
  // A complete identity from the options is returned without touching the disk. Otherwise
  // identita.txt comes next, and the file names last.
  if (!data.nome_scenario.empty() && !data.numero_treno.empty()) return data;
  if (esiste_file(disco, percorsi::unisci(cartella, kFileIdentita))) {
    // An identita.txt that is present but wrong throws here, with no fall back to the file names,
    // even when an option would replace the part at fault.
    Identita identita = leggi_identita(disco, cartella);
    if (!data.nome_scenario.empty()) identita.nome_scenario = data.nome_scenario;
    if (!data.numero_treno.empty()) identita.numero_treno = data.numero_treno;
    return identita;
  }
  const std::vector<std::string> file = file_della_cartella(disco, cartella);
  const bool descrizioni = cercato == ContenutoCercato::kDescrizioni;
  std::vector<Identita> trovate;
  for (const Identita& i : descrizioni ? coppie_di_descrizioni(file) : insiemi_compilati(file)) {
    if (!data.nome_scenario.empty() && i.nome_scenario != data.nome_scenario) continue;
    if (!data.numero_treno.empty() && i.numero_treno != data.numero_treno) continue;
    // Keeps one entry for each identity, because a repeated one would make a single scenario look
    // ambiguous below.
    if (std::none_of(trovate.begin(), trovate.end(),
                     [&](const Identita& t) { return stessa_identita(t, i); }))
      trovate.push_back(i);
  }
  if (trovate.size() == 1) return trovate[0];
  // Also serves as a flag: it is empty exactly when neither part was given.
  const std::string filtro =
      data.nome_scenario.empty() && data.numero_treno.empty() ? "" : " (con --scenario / --train dati)";
  if (trovate.size() > 1)
    throw ProblemaCartella("nella cartella " + cartella + " ci sono più scenari" + filtro + ": " +
                               elenco_identita(trovate, cercato) + "; indica quale con --scenario e --train",
                           kEsitoUso);
  const std::string cosa = descrizioni ? "le due descrizioni (NOME_linea.txt e NOME_NUMERO-.txt, o una "
                                         "cartella dello scenario con identita.txt)"
                                       : "un risultato compilato (NOME_NUMERO.sim e NOME_NUMERO.dat, "
                                         "come li scrive scenario-tool build)";
  if (file.empty())
    throw ProblemaCartella(
        "la cartella " + cartella + " è vuota: " + (descrizioni ? "servono " : "serve ") + cosa, kEsitoDati);
  std::string presente, mancante;
  // Only without a filter, because with one an empty |trovate| may mean that complete pairs exist
  // but were excluded, and calling a description unpaired would be false.
  if (descrizioni && filtro.empty() && descrizione_spaiata(file, &presente, &mancante))
    throw ProblemaCartella("nella cartella " + cartella + " c'è " + presente + " ma manca " + mancante,
                           kEsitoMancante);
  throw ProblemaCartella("nella cartella " + cartella + (descrizioni ? " non ci sono " : " non c'è ") + cosa +
                             filtro + "; ci sono: " + elenco_file(file),
                         kEsitoDati);
}
