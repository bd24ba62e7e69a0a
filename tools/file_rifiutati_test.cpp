// dump, diff, plot and view refuse a damaged compiled file, naming it and the
// byte of its first bad value, and a folder whose three files come from
// different compiles, naming the files and what disagrees.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "testing/caso_di_prova.h"
#include "testing/fixture.h"
#include "util/coding.h"

using testing_support::Compilazione;
using testing_support::esegui_programma;
using testing_support::Uscita;

namespace {

/// |bytes| with the 8 bytes at |offset| holding |valore|.
std::string con_reale(std::string bytes, size_t offset, double valore) {
  char otto[8];
  std::memcpy(otto, &valore, 8);  // little-endian, as the file
  bytes.replace(offset, 8, otto, 8);
  return bytes;
}

struct Caso {
  const char* nome;
  const char* file;                 // the file changed
  int altro_percorso;               // 0: the bytes changed in place; else from a compile of this length
  size_t offset;                    // with 0 == altro_percorso: where the changed value starts
  double reale;                     // the geometry's value put there; NaN: cell 1's code changed instead
  std::vector<const char*> attesi;  // in the report
};

const Caso kCasi[] = {
    // The first real value of the plan: x of metre 2, after two 4-byte entries.
    {"reale enorme", "Prova_linea.dat", 0, 10, 2.7e300, {"Prova_linea.dat", "al byte 10", "2.7e+300"}},
    {"reale infinito",
     "Prova_linea.dat",
     0,
     10,
     std::numeric_limits<double>::infinity(),
     {"Prova_linea.dat", "al byte 10", "non un numero finito"}},
    {"reale NaN", "Prova_linea.dat", 0, 20, std::nan(""), {"Prova_linea.dat", "al byte 20"}},
    {"celle di un percorso pi\xC3\xB9 lungo",
     "Prova_1.dat",
     30000,
     0,
     0,
     {"Prova_1.sim e ", "Prova_1.dat non sono dello stesso risultato", "20000 m", "0 a 740"}},
    {"geometria di un percorso pi\xC3\xB9 lungo",
     "Prova_linea.dat",
     30000,
     0,
     0,
     {"Prova_linea.dat e ", "Prova_1.sim non sono dello stesso risultato", "30000 m", "20000 m"}},
    {"cella 1 di un'altra identit\xC3\xA0",
     "Prova_1.dat",
     0,
     18,
     -1,
     {"Prova_1.sim e ", "Prova_1.dat non sono dello stesso risultato", "scenario \"Prova\", treno \"1\"",
      "la cella 1 porta il codice"}},
};

class FileRifiutati : public ::testing::TestWithParam<Caso> {};

TEST_P(FileRifiutati, EveryCommandRefusesItAndSaysWhy) {
  const Caso& caso = GetParam();
  Compilazione buona, guasta;
  testing_support::compila_caso_di_prova(buona);
  testing_support::compila_caso_di_prova(guasta);
  std::string bytes = guasta.leggi(caso.file);
  if (caso.altro_percorso != 0) {
    Compilazione altra;
    testing_support::compila_caso_di_prova(altra, testing_support::record_caso_di_prova(),
                                           caso.altro_percorso);
    bytes = altra.leggi(caso.file);
  } else if (caso.reale == -1) {
    bytes[caso.offset] = static_cast<char>(bytes[caso.offset] + 1);
  } else {
    bytes = con_reale(bytes, caso.offset, caso.reale);
  }
  guasta.disco.Create(guasta.cartella.file(caso.file), bytes);
  const std::string dir = guasta.cartella.path();
  struct {
    std::vector<std::string> argomenti;
    int stato;
  } comandi[] = {
      {{"dump", guasta.cartella.file(caso.file)}, 1},
      {{"plot", dir, "-o", dir + "/p.svg"}, 1},
      {{"view", dir, "-o", dir + "/p.html"}, 1},
      {{"diff", buona.cartella.path(), dir, "--scenario", "Prova", "--train", "1"}, 65},
      {{"diff", buona.cartella.file(caso.file), guasta.cartella.file(caso.file)}, 65},
  };
  for (const auto& comando : comandi) {
    const Uscita u = esegui_programma(SCENARIO_TOOL_PATH, comando.argomenti, "/");
    EXPECT_EQ(u.stato, comando.stato) << comando.argomenti[0] << ": " << u.err;
    EXPECT_EQ(u.out, "") << comando.argomenti[0];
    for (const char* atteso : caso.attesi)
      EXPECT_NE(u.err.find(atteso), std::string::npos) << comando.argomenti[0] << ": " << u.err;
  }
  EXPECT_FALSE(guasta.esiste("p.svg"));
  EXPECT_FALSE(guasta.esiste("p.html"));
}

INSTANTIATE_TEST_SUITE_P(Casi, FileRifiutati, ::testing::ValuesIn(kCasi),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                           std::string nome;
                           for (const char* c = info.param.nome; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) nome += *c;
                           return nome;
                         });

}  // namespace
