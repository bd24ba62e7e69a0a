#include "lsp/cartelle.h"

#include <cstdio>

#include "platform/percorsi.h"


namespace {

bool finisce_con(const std::string& s, const std::string& coda) {
  return s.size() > coda.size() && s.compare(s.size() - coda.size(), coda.size(), coda) == 0;
}

int valore_esadecimale(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percorso_normale(const std::string& percorso) {
  return percorsi::normale(percorso);
}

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
    const char* coda;
    Ruolo ruolo;
  } kEsecuzione[] = {{"_scheda_treno.txt", Ruolo::kScheda}, {"_rallentamenti.txt", Ruolo::kOrdine},
                     {"_note.txt", Ruolo::kNote},           {"_linea.txt", Ruolo::kLinea},
                     {"-.txt", Ruolo::kTreno}};
  for (const auto& s : kEsecuzione) {
    if (finisce_con(nome, s.coda)) {
      f.ruolo = s.ruolo;
      f.esecuzione = true;
      f.prefisso = nome.substr(0, nome.size() - std::string(s.coda).size());
      return f;
    }
  }
  return f;
}

std::string percorso_di_uri(const std::string& uri) {
  const std::string schema = "file://";
  if (uri.compare(0, schema.size(), schema) != 0) return "";
  std::string percorso;
  for (size_t k = schema.size(); k < uri.size(); ++k) {
    if (uri[k] == '%' && k + 2 < uri.size() && valore_esadecimale(uri[k + 1]) >= 0 &&
        valore_esadecimale(uri[k + 2]) >= 0) {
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
  if (!percorso.empty() && percorso[0] != '/') uri += '/';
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
    const char* nomi[] = {"linea.txt", "treno.txt", "scheda_treno.txt", "rallentamenti.txt", "note.txt",
                          "identita.txt"};
    if (ruolo == Ruolo::kAltro) return "";
    return percorso_normale(percorsi::unisci(cartella, nomi[static_cast<int>(ruolo)]));
  }
  if (accanto.ruolo == Ruolo::kLinea || ruolo == Ruolo::kLinea) {
    if (accanto.ruolo == ruolo) return percorso_normale(percorsi::unisci(cartella, accanto.prefisso + "_linea.txt"));
    return "";  // the train number is not in the line's name
  }
  switch (ruolo) {
    case Ruolo::kTreno: return percorso_normale(percorsi::unisci(cartella, accanto.prefisso + "-.txt"));
    case Ruolo::kScheda: return percorso_normale(percorsi::unisci(cartella, accanto.prefisso + "_scheda_treno.txt"));
    case Ruolo::kOrdine: return percorso_normale(percorsi::unisci(cartella, accanto.prefisso + "_rallentamenti.txt"));
    case Ruolo::kNote: return percorso_normale(percorsi::unisci(cartella, accanto.prefisso + "_note.txt"));
    default: return "";
  }
}
