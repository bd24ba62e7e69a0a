/*
 * Builds the file names of a scenario from one table of endings and checks that an identity can
 * safely form them. UTF-8 text is decoded one character at a time, and both the character rules
 * and the quoting in messages rest on that decoder. A rule function returns the Italian message of
 * the first rule broken, or an empty string, so callers chain them and stop at the first text that
 * is not empty. The identity check runs the rules of each part first, because the later checks on
 * the built names rely on them. The reader of the identity text applies the same rules line by
 * line, then once more to the pair.
 */
#include "model/nomi_file.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/codepage.h"

// The rows stand in the order of the FileScenario values, because nome_file and coda_nome_file use
// the enum value as the index. A row moved or added here needs the same change in the enum.
const VoceNomeFile kNomiFile[8] = {
    {FileScenario::kLinea, false, "_linea.txt"},
    {FileScenario::kTreno, true, "-.txt"},
    {FileScenario::kNote, true, "_note.txt"},
    {FileScenario::kRallentamenti, true, "_rallentamenti.txt"},
    {FileScenario::kScheda, true, "_scheda_treno.txt"},
    {FileScenario::kGeometria, false, "_linea.dat"},
    {FileScenario::kStazioni, true, ".sim"},
    {FileScenario::kCelle, true, ".dat"},
};

namespace {

/// The characters Windows refuses in a file name, besides the controls.
constexpr char kVietatiWindows[] = "\\/:*?\"<>|";

/// Names Windows gives to devices, alone or before an extension. The
/// superscript digits are those of the code page (U+00B9, U+00B2, U+00B3).
const char* const kDispositivi[] = {
    "CON",  "PRN",  "AUX",         "NUL",         "CONIN$",      "CONOUT$",     "COM0",        "COM1",
    "COM2", "COM3", "COM4",        "COM5",        "COM6",        "COM7",        "COM8",        "COM9",
    "LPT0", "LPT1", "LPT2",        "LPT3",        "LPT4",        "LPT5",        "LPT6",        "LPT7",
    "LPT8", "LPT9", "COM\xC2\xB9", "COM\xC2\xB2", "COM\xC2\xB3", "LPT\xC2\xB9", "LPT\xC2\xB2", "LPT\xC2\xB3"};

/// One character of UTF-8 text: its code point and its bytes; a malformed
/// sequence is one byte with |valido| false.
struct Carattere {
  uint32_t codice = 0;
  // Stays 1 for a malformed sequence, so a loop that adds it moves on by one byte and always ends.
  size_t byte = 1;
  bool valido = false;
};

// Needs i below the size of the text. On a malformed sequence codice may hold leftover bits, so
// test valido before using it.
Carattere leggi_carattere(const std::string& testo, size_t i) {
  const unsigned char primo = static_cast<unsigned char>(testo[i]);
  Carattere c;
  size_t seguito;
  if (primo < 0x80) {
    c.codice = primo;
    c.valido = true;
    return c;
  } else if (primo >= 0xC2 && primo <= 0xDF) {
    c.codice = primo & 0x1F;
    seguito = 1;
  } else if (primo >= 0xE0 && primo <= 0xEF) {
    c.codice = primo & 0x0F;
    seguito = 2;
  } else if (primo >= 0xF0 && primo <= 0xF4) {
    c.codice = primo & 0x07;
    seguito = 3;
  } else {
    // A first byte from 0x80 to 0xC1 or above 0xF4 starts no valid sequence. 0xC0 and 0xC1 could
    // only begin overlong forms.
    return c;
  }
  // A sequence cut off by the end of the text is malformed: for "a\xC3" read at 1, 1 + 1 reaches
  // the size 2.
  if (i + seguito >= testo.size()) return c;
  for (size_t k = 1; k <= seguito; ++k) {
    const unsigned char dopo = static_cast<unsigned char>(testo[i + k]);
    if ((dopo & 0xC0) != 0x80) return c;
    // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    c.codice = (c.codice << 6) | (dopo & 0x3F);
  }
  // The smallest code point that needs each number of following bytes; a lower one is an overlong
  // form. E0 80 AF decodes to 0x2F, below 0x800, and is refused, as are surrogates and values
  // above 0x10FFFF.
  static constexpr uint32_t kMinimo[4] = {0, 0x80, 0x800, 0x10000};
  if (c.codice < kMinimo[seguito] || c.codice > 0x10FFFF || (c.codice >= 0xD800 && c.codice <= 0xDFFF))
    return Carattere{};
  c.byte = seguito + 1;
  c.valido = true;
  return c;
}

bool di_controllo(uint32_t codice) { return codice < 0x20 || (codice >= 0x7F && codice <= 0x9F); }

// The format must hold exactly one conversion that takes an unsigned int; a result beyond 95 bytes
// would be cut.
std::string esadecimale(const char* formato, uint32_t valore) {
  char testo[96];
  std::snprintf(testo, sizeof testo, formato, static_cast<unsigned>(valore));
  return testo;
}

/// |testo| as a message shows it: controls, the BOM and bytes that are no
/// UTF-8 written out, so that nothing of the name is invisible.
std::string mostrato(const std::string& testo) {
  std::string uscita;
  for (size_t i = 0; i < testo.size();) {
    const Carattere c = leggi_carattere(testo, i);
    // These are all single bytes, so the raw byte is shown: a tab becomes \x09. Controls from
    // U+0080 up take two bytes and are shown by code point instead, such as <U+0085>.
    if (!c.valido || c.codice < 0x20 || c.codice == 0x7F) {
      uscita += esadecimale("\\x%02X", static_cast<unsigned char>(testo[i]));
    } else if (di_controllo(c.codice) || c.codice == 0xFEFF) {
      uscita += esadecimale("<U+%04X>", c.codice);
    } else {
      uscita += testo.substr(i, c.byte);
    }
    i += c.byte;
  }
  return uscita;
}

/// The rule one character of a scenario name breaks; "" for none.
std::string regola_carattere(const std::string& nome, size_t i, const Carattere& c) {
  // Validity comes first, since the later tests read a code point that means nothing for a
  // malformed byte.
  if (!c.valido) return esadecimale("il byte 0x%02X non è UTF-8 valido", static_cast<unsigned char>(nome[i]));
  if (c.codice == 0xFEFF) return "contiene il segno BOM (U+FEFF), che non si vede";
  if (di_controllo(c.codice)) return esadecimale("contiene il carattere di controllo U+%04X", c.codice);
  // The bound of 0x80 keeps the cast to char exact; without it a larger code point could be cut
  // down to a forbidden character.
  if (c.codice < 0x80 && std::string(kVietatiWindows).find(static_cast<char>(c.codice)) != std::string::npos)
    return std::string("contiene '") + static_cast<char>(c.codice) +
           "', che Windows non accetta nei nomi dei file (nessuno di \\ / : * ? \" < > |)";
  if (c.codice == '#') return "contiene '#', che in identita.txt comincia un commento";
  try {
    // Called only to learn whether the character converts; the exception is the answer. U+20AC
    // passes, U+0100 does not.
    codepage::FromUtf8(nome.substr(i, c.byte));
  } catch (const std::invalid_argument&) {
    return "contiene '" + nome.substr(i, c.byte) + "' (" + esadecimale("U+%04X", c.codice) +
           "), che non è nella code page Windows-1252 dei testi del programma";
  }
  return "";
}

// Needs a name that is not empty, because front and back are read below. Characters are judged
// before the ends, so "../Prova" is refused for its slash and not for its first dot.
std::string regola_caratteri(const std::string& nome) {
  for (size_t i = 0; i < nome.size();) {
    const Carattere c = leggi_carattere(nome, i);
    const std::string regola = regola_carattere(nome, i, c);
    if (!regola.empty()) return regola;
    i += c.byte;
  }
  if (nome.front() == ' ') return "comincia con uno spazio, che identita.txt toglie";
  if (nome.front() == '.')
    return "comincia con un punto: su POSIX i file sarebbero nascosti e i nomi \".compila.*\" "
           "sono dei file del programma";
  if (nome.back() == ' ' || nome.back() == '.')
    return "finisce con uno spazio o un punto, che Windows toglie dai nomi dei file";
  return "";
}

// Changes ASCII letters only, so the bytes of the superscript digits in the device names stay as
// they are.
std::string maiuscole_ascii(std::string testo) {
  for (char& c : testo)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return testo;
}

/// True when Windows takes |nome| for a device: the part before its first
/// dot, without the blanks at its end, is a device name.
bool nome_di_dispositivo(const std::string& nome) {
  // Without a dot, find gives npos and the whole name is taken. "AUX .a" gives "AUX ", which the
  // next step trims to "AUX".
  std::string base = nome.substr(0, nome.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  base = maiuscole_ascii(base);
  for (const char* dispositivo : kDispositivi)
    if (base == dispositivo) return true;
  return false;
}

/// |nome| as Windows compares names: in the code page, without letter case.
std::string confrontabile(const std::string& nome) {
  try {
    return codepage::Lower(codepage::FromUtf8(nome));
  } catch (const std::invalid_argument&) {
    // A name the code page cannot hold is compared by its own bytes, letter case included.
    return nome;
  }
}

std::string spazi_tolti(const std::string& testo) {
  // The carriage return counts as a blank because getline leaves it at the end of a line that ends
  // in CR LF.
  const size_t inizio = testo.find_first_not_of(" \t\r");
  if (inizio == std::string::npos) return "";
  const size_t fine = testo.find_last_not_of(" \t\r");
  return testo.substr(inizio, fine - inizio + 1);
}

std::string valore(const char* chiave, const std::string& testo) {
  return std::string(chiave) + " \"" + mostrato(testo) + "\"";
}

}  // namespace

std::string nome_file(FileScenario file, const std::string& nome_scenario, const std::string& numero_treno) {
  const VoceNomeFile& voce = kNomiFile[static_cast<int32_t>(file)];
  return nome_scenario + (voce.con_treno ? "_" + numero_treno : "") + voce.coda;
}

const char* coda_nome_file(FileScenario file) { return kNomiFile[static_cast<int32_t>(file)].coda; }

bool file_dal_nome(const std::string& nome, FileScenario* file, std::string* prefisso) {
  size_t piu_lunga = 0;
  for (const VoceNomeFile& voce : kNomiFile) {
    const std::string coda = voce.coda;
    // Only a strictly longer ending replaces the one found, so the row order does not matter:
    // "Borgo_linea.dat" keeps the 10 bytes of "_linea.dat" over the 4 of ".dat".
    if (coda.size() <= piu_lunga || nome.size() < coda.size() ||
        nome.compare(nome.size() - coda.size(), coda.size(), coda) != 0)
      continue;
    piu_lunga = coda.size();
    *file = voce.file;
  }
  // With no match, neither output has been written.
  if (piu_lunga == 0) return false;
  *prefisso = nome.substr(0, nome.size() - piu_lunga);
  return true;
}

std::vector<std::string> nomi_file(const std::string& nome_scenario, const std::string& numero_treno) {
  std::vector<std::string> nomi;
  for (const VoceNomeFile& voce : kNomiFile)
    nomi.push_back(nome_file(voce.file, nome_scenario, numero_treno));
  return nomi;
}

std::string regola_nome_scenario(const std::string& nome_scenario) {
  // The test for an empty name guards regola_caratteri, which must not get one.
  const std::string regola = nome_scenario.empty() ? "è vuoto" : regola_caratteri(nome_scenario);
  if (regola.empty()) return "";
  return valore("nome_scenario", nome_scenario) + " non può stare nel nome di un file: " + regola;
}

std::string regola_numero_treno(const std::string& numero_treno) {
  // The lower bound also refuses an empty number, for which the loop below would find nothing
  // wrong.
  bool cifre = numero_treno.size() >= kCifreTrenoMinime && numero_treno.size() <= kCifreTrenoMassime;
  for (char c : numero_treno) cifre = cifre && c >= '0' && c <= '9';
  if (cifre) return "";
  return valore("numero_treno", numero_treno) + " non è un numero di treno: da " +
         std::to_string(kCifreTrenoMinime) + " a " + std::to_string(kCifreTrenoMassime) + " cifre da 0 a 9";
}

std::string regola_identita(const std::string& nome_scenario, const std::string& numero_treno) {
  for (const std::string& regola : {regola_nome_scenario(nome_scenario), regola_numero_treno(numero_treno)})
    if (!regola.empty()) return regola;
  const std::vector<std::string> nomi = nomi_file(nome_scenario, numero_treno);
  // The built names are tested, not the scenario name: "con" is accepted, since "con_linea.txt"
  // has the base "con_linea", while "CON.x" gives "CON.x_linea.txt" with the base "CON".
  for (const std::string& nome : nomi)
    if (nome_di_dispositivo(nome))
      return valore("nome_scenario", nome_scenario) + " non può stare nel nome di un file: " + nome +
             " avrebbe il nome di un dispositivo di Windows (CON, PRN, AUX, NUL, " +
             "COM0-COM9, LPT0-LPT9, anche prima di un punto)";
  size_t piu_lungo = 0;
  for (size_t k = 1; k < nomi.size(); ++k)
    if (nomi[k].size() > nomi[piu_lungo].size()) piu_lungo = k;
  // The temporary name is longer than the final one, so its extra bytes count too.
  if (nomi[piu_lungo].size() + kAggiuntaTemporaneo > kByteMassimiNome) {
    const size_t resto = nomi[piu_lungo].size() - nome_scenario.size();
    // With train 871 the longest ending, "_871_rallentamenti.txt", has 22 bytes, so 255 - 35 - 22
    // leaves 198. The subtraction cannot wrap, because the train number has already been held to
    // six digits.
    const size_t massimo = kByteMassimiNome - kAggiuntaTemporaneo - resto;
    return valore("nome_scenario", nome_scenario) + " è troppo lungo: con numero_treno \"" + numero_treno +
           "\" ha al più " + std::to_string(massimo) + " byte (ne ha " +
           std::to_string(nome_scenario.size()) + "), perché il nome più lungo, NOME" +
           nomi[piu_lungo].substr(nome_scenario.size()) + ", e quello del suo file " +
           "temporaneo stiano nei " + std::to_string(kByteMassimiNome) + " byte di un nome di file";
  }
  const std::string uguali = nomi_uguali(nomi);
  if (!uguali.empty())
    return valore("nome_scenario", nome_scenario) + ", " + valore("numero_treno", numero_treno) + ": " +
           uguali;
  return "";
}

// Reports the first pair in list order; "A_1.dat" and "a_1.DAT" count as one name.
std::string nomi_uguali(const std::vector<std::string>& nomi) {
  for (size_t a = 0; a < nomi.size(); ++a)
    for (size_t b = a + 1; b < nomi.size(); ++b)
      if (confrontabile(nomi[a]) == confrontabile(nomi[b]))
        return "i file " + nomi[a] + " e " + nomi[b] + " avrebbero lo stesso nome (Windows non " +
               "distingue maiuscole e minuscole) e l'uno prenderebbe il posto dell'altro";
  return "";
}

TestoIdentita leggi_testo_identita(const std::string& testo) {
  TestoIdentita letta;
  // Values read before the fault stay in the result, so a caller must look at causa before using
  // them.
  auto guasto = [&](int riga, const std::string& causa) {
    letta.riga = riga;
    letta.causa = causa;
    return letta;
  };
  int riga_nome = 0;
  std::istringstream righe(testo);
  std::string riga;
  int numero = 0;
  while (std::getline(righe, riga)) {
    ++numero;
    // The comment is cut before the blanks are trimmed, so blanks between a value and its "#" go
    // too.
    const std::string pulita = spazi_tolti(riga.substr(0, riga.find('#')));
    if (pulita.empty()) continue;
    const size_t uguale = pulita.find('=');
    // A line without "=" is all key with an empty value, so a bare "nome_scenario" is refused as
    // empty.
    const std::string chiave = uguale == std::string::npos ? pulita : spazi_tolti(pulita.substr(0, uguale));
    const std::string valore = uguale == std::string::npos ? "" : spazi_tolti(pulita.substr(uguale + 1));
    const bool nome = chiave == "nome_scenario";
    // A BOM at the start of the text becomes part of the first key, which then matches neither
    // name; mostrato makes it visible in the message.
    if (!nome && chiave != "numero_treno")
      return guasto(numero, "\"" + mostrato(chiave) + "\" non è nome_scenario né numero_treno");
    const std::string regola = nome ? regola_nome_scenario(valore) : regola_numero_treno(valore);
    if (!regola.empty()) return guasto(numero, regola);
    (nome ? letta.nome_scenario : letta.numero_treno) = valore;
    // A repeated key overwrites the earlier value, and this line number follows the name that was
    // kept.
    if (nome) riga_nome = numero;
  }
  // Empty values were refused in the loop, so an empty one here means that its key never appeared.
  if (letta.nome_scenario.empty() || letta.numero_treno.empty())
    return guasto(0, "servono sia nome_scenario sia numero_treno");
  // Each value has passed alone; this finds what only the pair can break, such as the length of
  // the names.
  const std::string regola = regola_identita(letta.nome_scenario, letta.numero_treno);
  if (!regola.empty()) return guasto(riga_nome, regola);
  return letta;
}
