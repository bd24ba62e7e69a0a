/*
 * Tells what a scenario or run file is from its name, and turns file URIs into paths and back. A
 * path is first brought to its normal form, then its name is tried against the fixed scenario
 * names and after that against the run names, which carry a prefix. The folder, role and prefix
 * found there are what percorso_del_ruolo needs to build the path of a neighbouring file.
 */
#include "lsp/cartelle.h"

#include <cstdio>

#include "model/nomi_file.h"
#include "platform/percorsi.h"

namespace {

// Gives -1 for a character that is no hex digit, which percorso_di_uri uses to tell an escape from
// a plain "%".
int valore_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percorso_normale(const std::string& percorso) { return percorsi::normale(percorso); }

FileServito file_servito(const std::string& percorso) {
  FileServito f;
  const std::string normale = percorsi::normale(percorso);
  f.cartella = percorsi::cartella_di(normale);
  const std::string nome = percorsi::nome_di(normale);
  static const struct {
    const char* nome;
    Ruolo ruolo;
  } kScenario[] = {{"linea.txt", Ruolo::kLinea},         {"treno.txt", Ruolo::kTreno},
                   {"scheda_treno.txt", Ruolo::kScheda}, {"rallentamenti.txt", Ruolo::kOrdine},
                   {"note.txt", Ruolo::kNote},           {"identita.txt", Ruolo::kIdentita}};
  for (const auto& s : kScenario) {
    if (nome == s.nome) {
      f.ruolo = s.ruolo;
      return f;
    }
  }
  static const struct {
    FileScenario file;
    Ruolo ruolo;
  } kEsecuzione[] = {{FileScenario::kScheda, Ruolo::kScheda},
                     {FileScenario::kRallentamenti, Ruolo::kOrdine},
                     {FileScenario::kNote, Ruolo::kNote},
                     {FileScenario::kLinea, Ruolo::kLinea},
                     {FileScenario::kTreno, Ruolo::kTreno}};
  FileScenario file = FileScenario::kLinea;
  std::string prefisso;
  // A run's name has its identity before the end.
  if (!file_dal_nome(nome, &file, &prefisso) || prefisso.empty()) return f;
  for (const auto& s : kEsecuzione) {
    if (file == s.file) {
      f.ruolo = s.ruolo;
      f.esecuzione = true;
      f.prefisso = prefisso;
      return f;
    }
  }
  // A run name of a kind that is not in the table stays kAltro, with its folder filled in.
  return f;
}

std::string percorso_di_uri(const std::string& uri) {
  const std::string schema = "file://";
  if (uri.compare(0, schema.size(), schema) != 0) return "";
  std::string percorso;
  for (size_t k = schema.size(); k < uri.size(); ++k) {
    if (uri[k] == '%' && k + 2 < uri.size() && valore_esadecimale(uri[k + 1]) >= 0 &&
        valore_esadecimale(uri[k + 2]) >= 0) {
      // "%3A" gives 3 * 16 + 10 = 58, a colon. A "%" without two hex digits after it is copied as
      // it stands.
      percorso += static_cast<char>(valore_esadecimale(uri[k + 1]) * 16 + valore_esadecimale(uri[k + 2]));
      k += 2;
    } else {
      percorso += uri[k];
    }
  }
  // "file:///C:/x" names "C:/x".
  if (percorso.size() >= 3 && percorso[0] == '/' && percorso[2] == ':') percorso.erase(0, 1);
  return percorso;
}

std::string uri_di_percorso(const std::string& percorso) {
  std::string uri = "file://";
  // "C:/x" needs the extra slash, or the drive would stand where a URI has its host.
  if (!percorso.empty() && percorso[0] != '/') uri += '/';
  // The bytes must be unsigned: a negative char would print as more than two hex digits and be cut
  // short in |escape|.
  for (unsigned char c : percorso) {
    const bool libero = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (libero) {
      uri += static_cast<char>(c);
    } else if (c == '\\') {
      uri += '/';
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      uri += escape;
    }
  }
  return uri;
}

std::string percorso_del_ruolo(const FileServito& accanto, Ruolo ruolo) {
  const std::string& cartella = accanto.cartella;
  if (!accanto.esecuzione) {
    // The names follow the order of Ruolo, whose value is the index. kAltro comes after the last
    // of them and is turned away before the array is read.
    const char* nomi[] = {"linea.txt",         "treno.txt", "scheda_treno.txt",
                          "rallentamenti.txt", "note.txt",  "identita.txt"};
    if (ruolo == Ruolo::kAltro) return "";
    return percorso_normale(percorsi::unisci(cartella, nomi[static_cast<int>(ruolo)]));
  }
  // In a run folder the line's prefix is "NOME" and the other files' is "NOME_TRENO", so neither
  // kind leads to the other; the line is found from itself alone.
  if (accanto.ruolo == Ruolo::kLinea || ruolo == Ruolo::kLinea) {
    if (accanto.ruolo == ruolo)
      return percorso_normale(
          percorsi::unisci(cartella, accanto.prefisso + coda_nome_file(FileScenario::kLinea)));
    return "";  // the train number is not in the line's name
  }
  auto accanto_di = [&](FileScenario file) {
    return percorso_normale(percorsi::unisci(cartella, accanto.prefisso + coda_nome_file(file)));
  };
  switch (ruolo) {
    case Ruolo::kTreno:
      return accanto_di(FileScenario::kTreno);
    case Ruolo::kScheda:
      return accanto_di(FileScenario::kScheda);
    case Ruolo::kOrdine:
      return accanto_di(FileScenario::kRallentamenti);
    case Ruolo::kNote:
      return accanto_di(FileScenario::kNote);
    default:
      return "";
  }
}
