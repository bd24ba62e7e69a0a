#ifndef MODEL_NOMI_FILE_H_
#define MODEL_NOMI_FILE_H_

// Every name a scenario's files take, built in one place, and the rules an
// identity (nome_scenario, numero_treno) keeps so that each of those names is
// a file name that Windows and POSIX both accept, that the program can write
// through its temporary file, and that names one file only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// The files of one run, in the order the run writes them.
enum class FileScenario : int32_t {
  kLinea,          // the line description
  kTreno,          // the train description
  kNote,           // the notes
  kRallentamenti,  // the slow-down order
  kScheda,         // the train sheet
  kGeometria,      // the geometry file
  kStazioni,       // the station and settings file
  kCelle,          // the track cell file
};

/// One row of the table of names: nome_scenario, then "_" and numero_treno
/// when |con_treno|, then |coda|.
struct VoceNomeFile {
  FileScenario file;
  bool con_treno;
  const char* coda;
};
extern const VoceNomeFile kNomiFile[8];

/// The name of |file| for the identity |nome_scenario|, |numero_treno|.
std::string nome_file(FileScenario file, const std::string& nome_scenario, const std::string& numero_treno);

/// The end that every name of |file| has ("_linea.txt", ".sim", ...).
const char* coda_nome_file(FileScenario file);

/// The file that the name |nome| is, told by its end (the longest end of
/// the table that it has: "_linea.dat" before ".dat"), and in |prefisso| what
/// comes before that end ("NAME" or "NAME_TRAIN", possibly empty); false
/// for a name with none of the ends.
bool file_dal_nome(const std::string& nome, FileScenario* file, std::string* prefisso);

/// The eight names of the identity, in the order of kNomiFile.
std::vector<std::string> nomi_file(const std::string& nome_scenario, const std::string& numero_treno);

/// The most bytes one name in a folder may have (most POSIX file systems
/// count bytes, Windows UTF-16 units, never more than a name's UTF-8 bytes).
constexpr size_t kByteMassimiNome = 255;
/// What a temporary file's name adds to the name of the file it becomes:
/// ".compila." + name + "." + process id (at most 10 digits) + "-" +
/// counter (at most 10 digits) + ".tmp".
constexpr size_t kAggiuntaTemporaneo = 9 + 1 + 10 + 1 + 10 + 4;
/// The digits a train number has, at least and at most.
constexpr size_t kCifreTrenoMinime = 1;
constexpr size_t kCifreTrenoMassime = 6;

/// The rule |nome_scenario| breaks on its own, as the message the commands
/// print ("nome_scenario \"a*b\" non può stare nel nome di un file: ...");
/// "" when it keeps them all.
std::string regola_nome_scenario(const std::string& nome_scenario);

/// The rule |numero_treno| breaks on its own; "" when it keeps them all.
std::string regola_numero_treno(const std::string& numero_treno);

/// The first rule the identity breaks: each part's own, then those of the
/// names built from both (a Windows device name, the length, two files of
/// one name); "" when it keeps them all.
std::string regola_identita(const std::string& nome_scenario, const std::string& numero_treno);

/// Two names of |nomi| that a folder on Windows takes for one (compared
/// without letter case, in the code page), as a message; "" when there are
/// none.
std::string nomi_uguali(const std::vector<std::string>& nomi);

/// What the text of identita.txt gives: "nome_scenario = ..." and
/// "numero_treno = ..." lines, "#" beginning a comment, blanks around keys
/// and values left out. |causa| tells the first fault, at |riga| (0 for the
/// whole text): a line that is no identity value, a value that breaks the
/// rules, a value missing, or the two values breaking them together (told
/// at the scenario name's line).
struct TestoIdentita {
  std::string nome_scenario;
  std::string numero_treno;
  std::string causa;  // "" when the text gives an identity that keeps the rules
  int riga = 0;
};
TestoIdentita leggi_testo_identita(const std::string& testo);

#endif  // MODEL_NOMI_FILE_H_
