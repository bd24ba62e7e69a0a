#ifndef CORSA_CORSA_CARTELLA_H_
#define CORSA_CORSA_CARTELLA_H_

// `scenario-tool corsa`: the fastest run of the scenario's train over its
// route, held against the station times; and what check says of it.

#include <optional>
#include <string>
#include <vector>

#include "corsa/corsa.h"
#include "corsa/materiale.h"
#include "driver/esito.h"
#include "model/diagnostica.h"
#include "model/scenario.h"

/// The rolling stock of a folder: its materiale.txt when it holds one, the
/// defaults otherwise.
struct MaterialeDellaCartella {
  Materiale materiale;
  std::vector<NotaMateriale> note;
  std::string file;   // the file's path, "" when the folder holds none
  std::string testo;  // its text (UTF-8)
  bool con_errori() const;
};
MaterialeDellaCartella materiale_della_cartella(Disk& disco, const std::string& cartella);

/// The fastest run of the model |celle|, |tabella| (the train's coaches from
/// table row 84) with |materiale|.
RisultatoCorsa corsa_del_modello(const std::vector<Cella>& celle, const TabellaStazioni& tabella,
                                 const Materiale& materiale);

/// The report of |r| as a table, as one JSON object, as CSV.
std::string tabella_corsa(const RisultatoCorsa& r, const Treno& treno, const std::string& titolo);
std::string corsa_json(const RisultatoCorsa& r, const Treno& treno);
std::string corsa_csv(const RisultatoCorsa& r);

/// check's warnings of the timetable: orario_impossibile at the time of a
/// station's record (|luoghi|, noted by the compile) whose stretch the
/// fastest run cannot keep, or, with |margine_percento|, keeps with less
/// slack than that. |treno| is the train description's bytes (for the line
/// shown), |nomi| names its file.
std::vector<Diagnostica> problemi_orari(const RisultatoCorsa& r, const std::vector<LuogoOrario>& luoghi,
                                        const std::string& treno, const NomiFile& nomi,
                                        std::optional<double> margine_percento);

/// The notes of materiale.txt as check lists them, in the file |file|.
std::vector<Diagnostica> problemi_materiale(const std::vector<NotaMateriale>& note, const std::string& file);

/// What `corsa` was asked on its command line.
struct OpzioniCorsa {
  std::string cartella;
  std::string nome, treno;  // --scenario, --train; "" when not given
  bool json = false;
  bool csv = false;
};

/// The fastest run of the folder |o|.cartella, as a table, JSON or CSV on
/// standard output; a refused folder, faulty descriptions or materiale.txt
/// on standard error. The exit status. The folder is one of |disco|.
int corsa_e_riporta(Disk& disco, const OpzioniCorsa& o);

#endif  // CORSA_CORSA_CARTELLA_H_
