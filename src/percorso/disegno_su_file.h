#ifndef PERCORSO_DISEGNO_SU_FILE_H_
#define PERCORSO_DISEGNO_SU_FILE_H_

// What the commands that draw a compiled scenario into one file (the route
// viewer's page, the picture) share: their options, the scenario of the
// folder, and the file written.

#include <string>
#include <vector>

#include "percorso/scenario_compilato.h"

/// What such a command is asked:
/// `COMANDO CARTELLA [-o FILE] [--scenario NOME] [--train NUMERO] [--help]`.
struct RichiestaDisegno {
  std::string cartella;
  std::string uscita;  // "" for CARTELLA/NAME_TRAIN + the command's extension
  std::string nome;
  std::string treno;
  bool aiuto = false;
};

/// The options of |comando| in |args|: "" or, in Italian, what is wrong
/// with them (a wrong use: exit status 64).
std::string leggi_richiesta_disegno(const std::vector<std::string>& args, const std::string& comando,
                                    RichiestaDisegno* richiesta);

/// "uso: scenario-tool COMANDO CARTELLA [-o FILE.EXT] ...\n".
std::string uso_disegno(const std::string& comando, const std::string& estensione);

/// The help's part about the options and the exit status.
std::string aiuto_opzioni_disegno(const std::string& estensione);

/// How the drawing went: |stato| 0 with the file written in |uscita|, or the
/// exit status with the reason in |problema|.
struct EsitoDisegno {
  int stato = 0;
  std::string problema;
  std::string uscita;
};

/// The scenario of the folder (identita.txt, --scenario / --train, or the
/// only one compiled) read back, drawn with |disegna| and written to the
/// file asked for, or to CARTELLA/NAME_TRAIN + |estensione|, all on |disco|.
EsitoDisegno disegna_su_file(Disk& disco, const RichiestaDisegno& richiesta, const std::string& estensione,
                             std::string (*disegna)(const ScenarioCompilato&));

#endif  // PERCORSO_DISEGNO_SU_FILE_H_
