#ifndef ISPEZIONE_DUMP_H_
#define ISPEZIONE_DUMP_H_

// `scenario-tool dump`: a compiled file as a person reads it, or as JSON.

#include <string>
#include <utility>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/coerenza_file.h"
#include "output/formato_file.h"
#include "output/significato_righe.h"
#include "platform/disk.h"
#include "util/json.h"

/// The kind named by a --kind word: "celle", "stazioni", "geometria" (or
/// "cells", "stations", "geometry"). False for any other word.
bool tipo_da_parola(const std::string& parola, TipoFile* tipo);

struct OpzioniDump {
  bool json = false;
  bool tutte = false;      // --all: every cell, every row
  bool riepilogo = false;  // --summary: the geometry in figures
  int ogni = 1;            // --every N: every N-th metre of the geometry
};

/// One line per cell that holds an event, a value, an approach mark or a
/// tunnel, or whose speed, gradient or adhesion differs from the cell before;
/// every cell with --all. |nome| heads the listing.
std::string dump_celle(const std::vector<Cella>& celle, const std::string& nome, const OpzioniDump& opzioni);

/// The table by role: stations, signboards, the settings rows 81 to 86 with
/// their members named; every row as stored with --all.
std::string dump_stazioni(const TabellaStazioni& tabella, const std::string& nome,
                          const OpzioniDump& opzioni);

/// Every metre with its two tagged values, or with --summary the length, the
/// bounding box and the total turn of the plan.
std::string dump_geometria(const Geometria& geometria, const std::string& nome, const OpzioniDump& opzioni);

/// The figures of the plan that --summary prints.
struct RiepilogoGeometria {
  int32_t ultimo_metro = 0;                 // metres 0 to ultimo_metro in the file
  int32_t ultimo_calcolato = -1;            // the last metre whose x and y are both values
  size_t interi = 0, reali = 0, vuoti = 0;  // entries of each type, both components
  double sviluppo = 0;                      // the sum of the steps' lengths, metres
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  double x_fine = 0, y_fine = 0;
  double svolta_netta = 0;     // degrees, positive towards +x from +y
  double svolta_assoluta = 0;  // the sum of every metre's turn, unsigned
};
RiepilogoGeometria riepiloga(const Geometria& geometria);

/// A tagged value of the geometry: "i16 1", "f64 0.0004", "vuoto".
std::string valore_etichettato(const ValoreEtichettato& valore);

/// The last part of a path.
std::string nome_base(const std::string& path);

/// Why a command cannot read |path|, which is |genere|, in Italian: it is
/// missing, a folder, or cannot be read.
std::string motivo_illeggibile(const std::string& path, Genere genere);

/// Reads a whole file for a command; false, with the reason in Italian in
/// |errore|, when it is missing, a folder or cannot be read.
bool leggi_file(const std::string& path, std::string* bytes, std::string* errore);

/// The report of a file that a decoder refused: its name, size and kind, and
/// what does not fit.
std::string rifiuto(const std::string& nome, size_t byte, TipoFile tipo, const std::string& motivo);

/// "" when the other two files of the set that |path| names by its name
/// (NAME_TRAIN.dat, NAME_TRAIN.sim, NAME_linea.dat; for a geometry file, the
/// folder's only NAME_*.sim), those of them that are there and decode, agree
/// with the file itself, given in |proprio|; otherwise what disagrees. ""
/// for an empty |path|.
std::string discordanza_accanto(const std::string& path, TipoFile tipo, const InsiemeCompilato& proprio);

/// `dump`: the compiled file |path| of kind |tipo| shown on standard output
/// as |opzioni| ask, after the files beside it were found to agree with it
/// (only when the kind came from the name, not |tipo_dato| by --kind); a
/// file missing, refused or disagreeing on standard error. 0, or 1 then.
int mostra_file_compilato(const std::string& path, TipoFile tipo, bool tipo_dato, const OpzioniDump& opzioni);

/// A member of a table row as dump and diff write it in JSON: its number, or
/// its text.
Json json_membro(const ValoreMembro& valore);

#endif  // ISPEZIONE_DUMP_H_
