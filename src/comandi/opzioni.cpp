/*
 * Declares a command's options in a table and reads the words against it in one pass. The chained
 * calls append entries, and leggi looks each word up and acts on the entry's kind, writing results
 * through the pointers or functions the caller supplied. Those targets must therefore outlive the
 * reading. The free functions at the end add options with checks of their own, or search the raw
 * words.
 */
#include "comandi/opzioni.h"

#include <algorithm>

#include "model/nomi_file.h"

LettoreOpzioni& LettoreOpzioni::segno(const std::string& nome, bool* dove) {
  opzioni_.push_back({nome, Opzione::Tipo::kSegno, dove, nullptr});
  return *this;
}

LettoreOpzioni& LettoreOpzioni::fermata(const std::string& nome) {
  opzioni_.push_back({nome, Opzione::Tipo::kFermata, nullptr, nullptr});
  return *this;
}

// Wraps the plain destination in a function that accepts whatever it gets, so leggi has a single
// path for options with a value.
LettoreOpzioni& LettoreOpzioni::valore(const std::string& nome, std::string* dove) {
  return valore(nome, [dove](const std::string& v) {
    *dove = v;
    return std::string();
  });
}

LettoreOpzioni& LettoreOpzioni::valore(const std::string& nome, Prendi prendi) {
  opzioni_.push_back({nome, Opzione::Tipo::kValore, nullptr, std::move(prendi)});
  return *this;
}

LettoreOpzioni& LettoreOpzioni::posizionali(std::vector<std::string>* dove, size_t massimo,
                                            const std::string& oltre) {
  posizionali_ = dove;
  massimo_ = massimo;
  oltre_ = oltre;
  return *this;
}

// Matches the whole word, and the first entry declared wins if a name is repeated. A joined form
// such as "--margine=5" is not found and ends up refused as unknown.
const LettoreOpzioni::Opzione* LettoreOpzioni::trova(const std::string& nome) const {
  for (const Opzione& o : opzioni_)
    if (o.nome == nome) return &o;
  return nullptr;
}

Lettura LettoreOpzioni::leggi(const std::vector<std::string>& args) const {
  Lettura l;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Opzione* o = trova(a);
    if (o == nullptr) {
      // An empty word passes this test and counts as positional; a lone "-" does not.
      if (posizionali_ == nullptr || (!a.empty() && a[0] == '-')) {
        l.problema = parole_.sconosciuta + a;
      } else if (posizionali_->size() >= massimo_ && posizionali_->back().empty()) {
        posizionali_->back() = a;  // an empty word held no place
      } else if (posizionali_->size() >= massimo_) {
        l.problema = oltre_;
      } else {
        posizionali_->push_back(a);
      }
    } else if (o->tipo == Opzione::Tipo::kFermata) {
      // Setting fermata makes ok() false, so the loop ends below with problema still empty.
      l.fermata = a;
    } else if (o->tipo == Opzione::Tipo::kSegno) {
      if (o->segno != nullptr) *o->segno = true;
    } else if (i + 1 >= args.size()) {
      l.problema = a + parole_.vuole_valore;
    } else {
      // Consumes the next word without looking it up, so "--margine --help" stores "--help" as the
      // value.
      l.problema = o->prendi(args[++i]);
    }
    // Stops at the first refusal; values stored by earlier words stay in their places.
    if (!l.ok()) break;
  }
  return l;
}

// Each option gets a function that runs its name rule first and stores the value if the rule
// returns "". A refused value leaves the destination as it was. The captures are copies because
// the function is called later, from leggi.
void identita_controllata(LettoreOpzioni* lettore, std::string* nome, std::string* treno,
                          const std::string& nome_opzione, const std::string& treno_opzione) {
  auto con_regola = [](const std::string& opzione, std::string (*regola)(const std::string&),
                       std::string* dove) {
    return [opzione, regola, dove](const std::string& v) {
      const std::string problema = regola(v);
      if (!problema.empty()) return opzione + ": " + problema;
      *dove = v;
      return std::string();
    };
  };
  lettore->valore(nome_opzione, con_regola(nome_opzione, regola_nome_scenario, nome));
  lettore->valore(treno_opzione, con_regola(treno_opzione, regola_numero_treno, treno));
}

void cartella_di_uscita(LettoreOpzioni* lettore, std::string* uscita) {
  lettore->valore("-o", [uscita](const std::string& v) {
    if (v.empty())
      return std::string(
          "-o vuole una cartella: un nome vuoto non è una cartella (per quella corrente, -o .)");
    *uscita = v;
    return std::string();
  });
}

// Independent of leggi, so it finds the word even when the reading stopped before reaching it.
bool chiede(const std::vector<std::string>& args, const std::string& parola) {
  return std::find(args.begin(), args.end(), parola) != args.end();
}
