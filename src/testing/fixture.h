#ifndef TESTING_FIXTURE_H_
#define TESTING_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "driver/esito.h"
#include "model/scenario.h"
#include "platform/disk.h"
#include "platform/env.h"

namespace testing_support {

/// A fresh, empty folder under the system's temporary folder, removed with
/// everything in it when the object goes.
class CartellaTemporanea {
 public:
  CartellaTemporanea();
  ~CartellaTemporanea();
  CartellaTemporanea(const CartellaTemporanea&) = delete;
  CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const;
  /// The names of the files in the folder, sorted.
  std::vector<std::string> elenco() const;

 private:
  std::string path_;
};

/// Removes |path| and, for a folder, everything in it; a link is removed,
/// never followed. What cannot be removed stays.
void cancella_tutto(const std::string& path);

/// Copies the program file |da| to |a|, with the same permissions.
void copia_programma(const std::string& da, const std::string& a);

/// Gives |path| the permission bits |modo| (0755, 0555...).
void imposta_permessi(const std::string& path, uint32_t modo);

/// Makes |nome| a symbolic link to |bersaglio|, which need not exist.
void crea_collegamento(const std::string& bersaglio, const std::string& nome);

/// The lines joined as a description file: each ended by CR LF.
std::string righe(const std::vector<std::string>& lines);

/// FinestraRegistrata keeps what the run showed instead of showing it.
class FinestraRegistrata : public Window {
 public:
  void ShowProgress(const std::string& label) override { progress.push_back(label); }
  void ShowMessage(const std::string& message) override { messages.push_back(message); }
  void ShowFailure(const std::string& report) override { failures.push_back(report); }

  std::vector<std::string> progress;
  std::vector<std::string> messages;
  std::vector<std::string> failures;
};

/// A compile of two descriptions in a temporary folder, as the run does it,
/// with the scenario "Prova" and the train "1" unless told another identity
/// (descrizioni writes under the names of "Prova", "1").
class Compilazione {
 public:
  static constexpr const char* kNomeLinea = "Prova_linea.txt";
  static constexpr const char* kNomeTreno = "Prova_1-.txt";

  explicit Compilazione(std::string nome_scenario = "Prova", std::string numero_treno = "1");

  /// Writes the line description; the train description too unless
  /// |treno| is null.
  void descrizioni(const std::string& linea, const std::string* treno);
  void descrizioni(const std::string& linea, const std::string& treno) { descrizioni(linea, &treno); }

  /// Runs the compile step (memorizza_percorso) with |j|.
  Esito compila(int32_t j = 1);

  /// The file's bytes, or "" when missing.
  std::string leggi(const std::string& name) const;
  bool esiste(const std::string& name) const;

  CartellaTemporanea cartella;
  RealDisk disco;
  FinestraRegistrata finestra;
  Scenario s;
};

/// The eight records of a general section with route length |lunghezza|,
/// no kilometre ranges and no cab signal repetition.
std::vector<std::string> generale_minima(int lunghezza);

/// A line description: "[generale]" (line 1), |generale|, "[curve]", the
/// later |records| (already formatted lines), "[fine]".
std::string linea_con_generale(const std::vector<std::string>& generale,
                               const std::vector<std::string>& records = {});

/// linea_con_generale with generale_minima(|lunghezza|).
std::string linea_minima(int lunghezza, const std::vector<std::string>& records = {});

/// A train description: "[generale]" then |records|, then "[fine]".
std::string treno_minimo(const std::vector<std::string>& records = {});

/// The files that an earlier run of another scenario left under the built-in
/// run's names, by file name: a short route compiled, documents of other
/// text, no descriptions. Every one differs from what the built-in run writes.
std::map<std::string, std::string> file_precedenti();

/// What a program run as a process of its own left: its exit status (-1 when
/// it did not exit by itself) and what it wrote to its two outputs.
struct Uscita {
  int stato = -1;
  bool ucciso = false;  // a signal ended it
  std::string out;
  std::string err;
};

/// What |comando|, a command's work run in this process, printed on
/// standard output and error, and the exit status it returned.
Uscita in_processo(const std::function<int()>& comando);

/// How a process is started. With |senza_privilegi| a process of the
/// superuser becomes the user "nobody" first, so that the folder's
/// permissions hold for it; |limite_file| caps the size of every file it
/// writes (RLIMIT_FSIZE, as prlimit --fsize sets it), -1 for none.
struct Avvio {
  bool senza_privilegi = false;
  int64_t limite_file = -1;
};

/// Processo is |programma| with |argomenti| running in the folder |cartella|
/// as a process of its own, with an empty standard input. Dropped while
/// running, it is killed.
class Processo {
 public:
  Processo(const std::string& programma, const std::vector<std::string>& argomenti,
           const std::string& cartella, const Avvio& avvio = Avvio());
  ~Processo();
  Processo(const Processo&) = delete;
  Processo& operator=(const Processo&) = delete;

  /// Ends it at once with SIGKILL, as a user or a crash would.
  void uccidi();
  /// Waits for its end.
  Uscita attendi();

 private:
  int pid_ = -1;
  std::string out_path_, err_path_;
};

/// Runs |programma| with |argomenti| in the folder |cartella| to its end.
Uscita esegui_programma(const std::string& programma, const std::vector<std::string>& argomenti,
                        const std::string& cartella, bool senza_privilegi = false);

/// The line |json| is the object |atteso|, possibly with further members
/// after those of |atteso|.
::testing::AssertionResult OggettoJson(const std::string& json, const std::string& atteso);

}  // namespace testing_support

#endif  // TESTING_FIXTURE_H_
