// identita_build: the identity of the scenario the build carries, checked by
// the same rules as the programs (model/nomi_file.h) before anything is
// built. CMake runs it at configure time (cmake/identita.cmake):
//
//   identita_build DIR --scenario=NOME --train=NUMERO OUT
//
// NOME and NUMERO replace the values of DIR/identita.txt when not empty; with
// both given the file is not needed. On success it writes OUT, the C++
// definitions of the two values (every byte but letters, digits and "_" as an
// octal escape, so that no value changes the source), when they differ from
// what OUT holds, and prints the two values on two lines. Otherwise it prints
// the rule broken on standard error and ends with status 1; 64 for wrong
// arguments.

#include <cstdio>
#include <string>
#include <vector>

#include "model/nomi_file.h"
#include "platform/disk.h"
#include "platform/env.h"

namespace {

bool leggi(const std::string& percorso, std::string* testo) {
  try {
    *testo = RealDisk().Read(percorso);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

bool scrivi(const std::string& percorso, const std::string& testo) {
  try {
    RealDisk().Create(percorso, testo);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

std::string letterale(const std::string& valore) {
  std::string uscita = "\"";
  for (char c : valore) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_') {
      uscita += c;
    } else {
      char ottale[8];
      std::snprintf(ottale, sizeof ottale, "\\%03o", b);
      uscita += ottale;
    }
  }
  return uscita + "\"";
}

int rifiuta(const std::string& messaggio) {
  std::fprintf(stderr, "%s\n", messaggio.c_str());
  return 1;
}

/// The value of |argomento| when it begins with |prefisso|.
bool opzione(const std::string& argomento, const std::string& prefisso, std::string* valore) {
  if (argomento.compare(0, prefisso.size(), prefisso) != 0) return false;
  *valore = argomento.substr(prefisso.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> argomenti = env::Arguments(argc, argv);
  std::string nome, treno;
  if (argomenti.size() != 5 || !opzione(argomenti[2], "--scenario=", &nome) ||
      !opzione(argomenti[3], "--train=", &treno)) {
    std::fprintf(stderr, "uso: identita_build CARTELLA --scenario=NOME --train=NUMERO USCITA\n");
    return 64;
  }
  const std::string percorso = argomenti[1] + "/identita.txt";
  TestoIdentita identita;
  if (nome.empty() || treno.empty()) {
    std::string testo;
    if (!leggi(percorso, &testo))
      return rifiuta("manca " + percorso + ": dice il nome dello scenario e il numero del treno " +
                     "(\"nome_scenario = ...\", \"numero_treno = ...\"), se SCENARIO_NOME e " +
                     "SCENARIO_TRENO non li danno");
    identita = leggi_testo_identita(testo);
    if (!identita.causa.empty())
      return rifiuta(percorso + (identita.riga > 0 ? ":" + std::to_string(identita.riga) : "") + ": " +
                     identita.causa);
  }
  if (!nome.empty()) identita.nome_scenario = nome;
  if (!treno.empty()) identita.numero_treno = treno;
  const std::string regola = regola_identita(identita.nome_scenario, identita.numero_treno);
  if (!regola.empty()) return rifiuta("SCENARIO_NOME, SCENARIO_TRENO: " + regola);

  const std::string sorgente = "const char kNomeScenario[] = " + letterale(identita.nome_scenario) +
                               ";\nconst char kNumeroTreno[] = " + letterale(identita.numero_treno) + ";\n";
  std::string prima;
  const std::string& uscita = argomenti[4];
  if ((!leggi(uscita, &prima) || prima != sorgente) && !scrivi(uscita, sorgente))
    return rifiuta("impossibile scrivere " + uscita);
  std::printf("%s\n%s\n", identita.nome_scenario.c_str(), identita.numero_treno.c_str());
  return 0;
}
