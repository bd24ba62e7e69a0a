#ifndef CONFRONTO_DIFF_H_
#define CONFRONTO_DIFF_H_

// `scenario-tool diff`: what changed between two compiled results, so that
// an author sees what an edit of the descriptions did.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/formato_file.h"

/// A cell whose event, data or approach mark differ between A and B, or a
/// cell with an event or a mark that only one of them has.
struct CellaCambiata {
  size_t cella = 0;
  bool in_a = true, in_b = true;  // false beyond the last cell of that side
  Cella a, b;                     // an empty cell for a side that lacks it
  std::string significato_a, significato_b;
  int64_t ora_alla_cella = -1;    // A's event, gone here, stands in this cell of B
  int64_t prima_alla_cella = -1;  // B's event, new here, stood in this cell of A
};

/// Neighbouring cells in which one value along the route changed alike.
struct TrattoCambiato {
  const char* campo = "";   // "velocita", "pendenza", "aderenza", "galleria"
  size_t da = 0, a = 0;     // first and last cell
  int prima = 0, dopo = 0;  // the field's values as stored, in A and in B
};

struct ConfrontoCelle {
  size_t numero_a = 0, numero_b = 0;
  std::vector<CellaCambiata> celle;    // in cell order
  std::vector<TrattoCambiato> tratti;  // by field, then in cell order
  bool uguali() const { return numero_a == numero_b && celle.empty() && tratti.empty(); }
};

/// A table row with at least one member changed; |membri| index the members
/// of membri_riga in file order.
struct RigaCambiata {
  size_t riga = 0;
  VoceStazione a, b;
  std::vector<size_t> membri;
};

struct ConfrontoStazioni {
  std::vector<RigaCambiata> righe;  // in row order, rows 81 to 86 included
  bool uguali() const { return righe.empty(); }
};

struct ConfrontoGeometria {
  bool in_a = false, in_b = false;  // the file was there
  int32_t ultimo_a = -1, ultimo_b = -1;
  int64_t primo_diverso = -1;  // the first metre whose x or y differ, -1 for none
  // The values at that metre; a side without that metre has none.
  std::optional<ValoreEtichettato> x_a, y_a, x_b, y_b;
  size_t metri_diversi = 0;     // metres of both whose x or y differ
  double distanza_massima = 0;  // over the metres computed in both
  int64_t metro_distanza = -1;  // where it is reached, -1 when no metre is
  bool uguali() const { return in_a == in_b && ultimo_a == ultimo_b && primo_diverso < 0; }
};

/// The compared cells, in the order of the file (0 to N): an event or a
/// data field differing cell by cell, a changed approach mark; speed,
/// gradient, adhesion and tunnel type as stretches. An event gone from one
/// cell and the same event with the same data new in another is paired
/// as moved, the first gone with the first new.
ConfrontoCelle confronta_celle(const std::vector<Cella>& a, const std::vector<Cella>& b);

ConfrontoStazioni confronta_stazioni(const TabellaStazioni& a, const TabellaStazioni& b);

/// Null for a side whose geometry file is missing.
ConfrontoGeometria confronta_geometria(const Geometria* a, const Geometria* b);

/// The whole comparison; a part that was not compared is empty.
struct Confronto {
  std::string a, b;    // the two folders or files compared
  std::string radice;  // of two folders: the files' common part, "NAME_TRAIN"
  std::optional<ConfrontoCelle> celle;
  std::optional<ConfrontoStazioni> stazioni;
  std::optional<ConfrontoGeometria> geometria;
  bool uguali() const;
};

/// The report as a person reads it: a heading, one part per file kind, a
/// closing line.
std::string testo_confronto(const Confronto& confronto);

/// The report as one line of JSON.
std::string json_confronto(const Confronto& confronto);

/// What `diff` was asked on its command line.
struct OpzioniDiff {
  std::vector<std::string> percorsi;  // A and B
  std::string nome;                   // --scenario
  std::string treno;                  // --train
  bool nome_o_treno = false;          // either given
  bool tipo_dato = false;             // --kind given
  TipoFile tipo = TipoFile::kCelle;
  bool json = false;
};

/// What diff reports: the comparison's text (or JSON) and the exit status,
/// 0 when A and B are the same, 1 when they differ; or the refusal, 64 for
/// a wrong command (then uso_sbagliato), 65 for a file refused by its
/// decoder, 66 for a missing or unreadable one.
struct RiportoDiff {
  int stato = 0;
  std::string testo;
  std::string rifiuto;  // "" unless refused
  bool uso_sbagliato = false;
};

/// The comparison of |o|.percorsi.
RiportoDiff confronto_riportato(const OpzioniDiff& o);

#endif  // CONFRONTO_DIFF_H_
