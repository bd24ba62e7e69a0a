#ifndef OUTPUT_COERENZA_FILE_H_
#define OUTPUT_COERENZA_FILE_H_

// Whether the three compiled files of a folder belong to one compile, as
// far as their contents tell: the identity codes that the station file and
// cell 1 carry, and the route length that sizes the cells and the geometry
// and that the station file records.

#include <string>
#include <vector>

#include "model/celle.h"
#include "model/tabella_stazioni.h"
#include "output/formato_file.h"

/// The decoded files of one set, each with the name it is reported by; a
/// null one is not there (or was not read).
struct InsiemeCompilato {
  const std::vector<Cella>* celle = nullptr;
  std::string nome_celle;
  const TabellaStazioni* tabella = nullptr;
  std::string nome_tabella;
  const Geometria* geometria = nullptr;
  std::string nome_geometria;
};

/// The last cell index of a route of |lunghezza| metres.
int64_t ultima_cella_di(int64_t lunghezza);

/// "" when the files present agree; otherwise, in Italian, the files that
/// disagree and on what: "A e B non sono dello stesso risultato: ...".
std::string discordanza_insieme(const InsiemeCompilato& insieme);

#endif  // OUTPUT_COERENZA_FILE_H_
