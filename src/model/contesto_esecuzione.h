#ifndef MODEL_CONTESTO_ESECUZIONE_H_
#define MODEL_CONTESTO_ESECUZIONE_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/avvisi.h"
#include "model/nomi_file.h"
#include "model/profilo.h"
#include "model/rallentamento.h"
#include "platform/disk.h"

/// LuogoOrario: where a station record's time stands in the train
/// description, for notices about the time.
struct LuogoOrario {
  int32_t riga_tabella = 0;  // the station's table row
  std::string file;          // the description's name
  int riga = 0;              // the line of the hours field, from 1
  int colonna = 0;           // its column, from 1
};

/// ContestoEsecuzione is what one run works with and for, beside the model
/// it builds: the scenario's identity and the names it gives the files, the
/// folder and its file system, the switches of the compile, the hooks that
/// collect what a caller asks for, and the files the run has replaced.
struct ContestoEsecuzione {
  ContestoEsecuzione(std::string nome_scenario, std::string numero_treno, std::string cartella, Disk* disco)
      : nome_scenario(std::move(nome_scenario)),
        numero_treno(std::move(numero_treno)),
        cartella(std::move(cartella)),
        disco(disco) {}

  std::string nome_scenario;
  std::string numero_treno;
  std::string cartella;   // the folder every file of the run lies in
  Disk* disco = nullptr;  // the file system of that folder

  /// When set, the compile also collects here what it accepts but an author
  /// would hardly mean, and every fault of the code pass; it changes nothing
  /// else.
  Diagnostiche* avvisi = nullptr;
  /// When set, the train reader notes here the place of every station's
  /// time; it changes nothing else.
  std::vector<LuogoOrario>* luoghi_orari = nullptr;
  /// When set, the train reader notes here every slow-down record it reads
  /// whole, in the order read; it changes nothing else.
  std::vector<RecordRallentamento>* rallentamenti_letti = nullptr;

  /// Not 0: the geometry profile is built and its file written.
  int32_t j = 1;

  /// The profile is not kept: the compile writes it into the geometry file's
  /// temporary file while the line reader computes it, so that it never
  /// stands whole in memory. A caller that reads |profilo| after the compile
  /// leaves this unset.
  bool rilascia_profilo = false;
  /// Where the line reader puts the profile; null for |profilo|.
  UscitaProfilo* uscita_profilo = nullptr;

  /// The names of the files that this run replaces for its user, and the
  /// paths of those it has replaced so far (the descriptions too): what the
  /// report of a failure lists as new and as kept.
  std::vector<std::string> uscite;
  std::vector<std::string> sostituiti;
  /// Files were renamed into the folder that no flush of the folder has
  /// made durable yet: the documents, until the compiled set's flush.
  bool cartella_da_registrare = false;
  /// The three documents, then the compiled files (the geometry file only
  /// when |j_uscite| is not 0).
  std::vector<std::string> nomi_uscite(bool documenti, int32_t j_uscite) const;

  std::string percorso(const std::string& nome_file) const;
  std::string nome_linea() const { return nome(FileScenario::kLinea); }
  std::string nome_treno() const { return nome(FileScenario::kTreno); }
  std::string nome_note() const { return nome(FileScenario::kNote); }
  std::string nome_rallentamenti() const { return nome(FileScenario::kRallentamenti); }
  std::string nome_scheda() const { return nome(FileScenario::kScheda); }
  std::string nome_geometria() const { return nome(FileScenario::kGeometria); }
  std::string nome_stazioni() const { return nome(FileScenario::kStazioni); }
  std::string nome_celle() const { return nome(FileScenario::kCelle); }
  std::string nome(FileScenario file) const { return nome_file(file, nome_scenario, numero_treno); }
};

#endif  // MODEL_CONTESTO_ESECUZIONE_H_
