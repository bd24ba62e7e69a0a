/*
 * Lays the values of a materiale.txt over the defaults, and writes the template text from the same
 * tables. leggi_materiale fills a Materiale with the defaults, then passes the lines in order to a
 * LettoreMateriale, which cuts the comment, splits at the first "=" and stores a number or the
 * curve. A faulty line adds a note and leaves the value held so far, so the result is complete
 * even when there are faults: the caller has to look at the notes. forza_a interpolates the curve
 * and relies on the strictly increasing speeds the reader checks.
 */
#include "corsa/materiale.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

#include "sources/lista_righe.h"

// The header's extern declaration gives this constant external linkage; without that include a
// const at namespace scope would be local to this unit.
const char kFileMateriale[] = "materiale.txt";

namespace nota_materiale {
const char kNonValido[] = "materiale_non_valido";
const char kInsolito[] = "materiale_insolito";
}  // namespace nota_materiale

namespace {

/// One number key of the file: where it goes, its unit, the values any train
/// can have (a fault outside), those a locomotive-hauled passenger train has
/// (a warning outside), its default and what it means.
struct Chiave {
  const char* nome;
  // A pointer to member lets one loop set, read or print any number key, so a new key needs a
  // field in Materiale and a row in kChiavi, but no new branch.
  double Materiale::*membro;
  const char* unita;
  double minimo, massimo;  // allowed: minimo < value <= massimo (minimo itself when ammette_minimo)
  bool ammette_minimo;
  double usuale_min, usuale_max;
  double predefinito;
  const char* spiegazione;
};

// Row order is the order of the keys in materiale_predefinito_testo(). Each default has to lie
// within both of its ranges, or the template would give notes when read back.
const Chiave kChiavi[] = {
    {"massa_locomotiva", &Materiale::massa_locomotiva, "t", 0, 1000, false, 40, 140, 84,
     "massa della locomotiva: quattro assi da 21 t"},
    {"lunghezza_locomotiva", &Materiale::lunghezza_locomotiva, "m", 0, 100, false, 10, 30, 19,
     "lunghezza della locomotiva tra i respingenti"},
    {"velocita_massima", &Materiale::velocita_massima, "km/h", 0, 500, false, 60, 250, 200,
     "velocità massima del treno"},
    {"massa_vettura", &Materiale::massa_vettura, "t", 0, 200, true, 20, 70, 38,
     "massa di una vettura; le vetture sono quante ne dà \"numero vetture\""},
    {"lunghezza_vettura", &Materiale::lunghezza_vettura, "m", 0, 100, true, 10, 30, 26.4,
     "lunghezza di una vettura tra i respingenti"},
    {"resistenza_a", &Materiale::resistenza_a, "N/t", 0, 1000, true, 5, 40, 15,
     "resistenza all'avanzamento per tonnellata, A + B·v + C·v²: A"},
    {"resistenza_b", &Materiale::resistenza_b, "N/t per km/h", 0, 10, true, 0, 1, 0,
     "B, per la velocità v in km/h"},
    {"resistenza_c", &Materiale::resistenza_c, "N/t per (km/h)²", 0, 1, true, 0.0005, 0.01, 0.0022,
     "C, per il quadrato della velocità (l'aria)"},
    {"coefficiente_inerzia", &Materiale::coefficiente_inerzia, "", 1, 2, true, 1.02, 1.15, 1.06,
     "masse rotanti: nell'accelerazione la massa conta tante volte"},
    {"accelerazione_avvio", &Materiale::accelerazione_avvio, "m/s²", 0, 3, true, 0, 0.5, 0.1,
     "accelerazione minima partendo da una fermata, fino a velocita_avvio"},
    {"velocita_avvio", &Materiale::velocita_avvio, "km/h", 0, 100, true, 0, 30, 10,
     "la velocità fino alla quale vale accelerazione_avvio"},
    {"accelerazione_comfort", &Materiale::accelerazione_comfort, "m/s²", 0, 3, false, 0.3, 1.5, 0.5,
     "accelerazione massima, per il comfort dei viaggiatori"},
    {"decelerazione_frenatura", &Materiale::decelerazione_frenatura, "m/s²", 0, 3, false, 0.3, 1.0, 0.5,
     "decelerazione della frenatura di servizio in piano"},
    {"sosta_minima", &Materiale::sosta_minima, "s", 0, 3600, true, 20, 300, 60,
     "sosta minima a ogni fermata con orario, tranne la prima e l'ultima"},
};

const char kChiaveSforzo[] = "sforzo_trazione";

/// The default curve: 250 kN (the adhesion of 84 t at 0.30) up to 80 km/h,
/// then a constant power of 5.56 MW at the rim (F · v = 20000 kN · km/h).
const PuntoSforzo kSforzoPredefinito[] = {{0, 250},     {80, 250},  {100, 200},   {120, 166.7},
                                          {140, 142.9}, {160, 125}, {180, 111.1}, {200, 100}};

// Ten significant digits print 26.4 and 0.0022 as written. %g turns to an exponent below 0.0001,
// which leggi_numero refuses, so a default smaller than that could not be read back.
std::string numero(double x) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%.10g", x);
  return testo;
}

// |inizio_tolto| receives the number of bytes dropped at the front, from which riga() works out
// columns; for a blank text that is its whole length. Stripping "\r" makes lines ending in CRLF
// read like the others.
std::string spazi_tolti(const std::string& testo, size_t* inizio_tolto = nullptr) {
  const size_t inizio = testo.find_first_not_of(" \t\r");
  if (inizio_tolto) *inizio_tolto = inizio == std::string::npos ? testo.size() : inizio;
  if (inizio == std::string::npos) return "";
  const size_t fine = testo.find_last_not_of(" \t\r");
  return testo.substr(inizio, fine - inizio + 1);
}

/// |testo| whole as a plain decimal number ("84", "26.4", "-3"); false for
/// anything else ("26,4", "1e3", "").
bool leggi_numero(const std::string& testo, double* valore) {
  if (testo.empty()) return false;
  // from_chars also takes words such as "inf" and "nan"; this filter leaves only digits, "-" and
  // ".".
  for (char c : testo)
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
  const char* fine = testo.data() + testo.size();
  const auto esito = std::from_chars(testo.data(), fine, *valore, std::chars_format::fixed);
  // from_chars stops at the first character it cannot use, so "1.2.3" or "4-5" passes the filter
  // but ends before |fine| and is refused.
  return esito.ec == std::errc() && esito.ptr == fine && std::isfinite(*valore);
}

std::string con_unita(double x, const char* unita) {
  return numero(x) + (unita[0] != '\0' ? std::string(" ") + unita : "");
}

/// True when |testo| is well-formed UTF-8.
bool utf8_valido(const std::string& testo) {
  for (size_t i = 0; i < testo.size();) {
    const unsigned char c = static_cast<unsigned char>(testo[i]);
    size_t seguenti = 0;
    if (c >= 0xC2 && c <= 0xDF)
      seguenti = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      seguenti = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      seguenti = 3;
    else if (c >= 0x80)
      return false;
    // Checked before the loop below reads ahead: the last continuation byte, at i + seguenti, must
    // still be inside the text.
    if (i + seguenti >= testo.size() && seguenti > 0) return false;
    for (size_t k = 1; k <= seguenti; ++k)
      if ((static_cast<unsigned char>(testo[i + k]) & 0xC0) != 0x80) return false;
    i += seguenti + 1;
  }
  return true;
}

/// The column, from 1, of the byte |indice| of a UTF-8 line: characters, not bytes.
int colonna_di(const std::string& riga, size_t indice) {
  // Continuation bytes (10xxxxxx) are not counted. In "più=" the "=" is byte 4, but "ù" takes two
  // bytes, so the column is 4 and not 5.
  int colonna = 1;
  for (size_t i = 0; i < indice && i < riga.size(); ++i)
    colonna += (static_cast<unsigned char>(riga[i]) & 0xC0) != 0x80;
  return colonna;
}

/// Reads one file: the place of every value, the notes.
class LettoreMateriale {
 public:
  LettoreMateriale(Materiale* m, std::vector<NotaMateriale>* note) : m_(m), note_(note) {}

  // Lines must come in file order, because viste_ remembers the keys of earlier ones. Each line
  // yields at most one fault, since every fault ends its handling.
  void riga(const std::string& testo, int numero) {
    // nota() takes the line and its number from these two members, so they are set before anything
    // can be reported.
    testo_ = testo;
    numero_ = numero;
    if (!utf8_valido(testo)) {
      // Emptied before nota() copies it, so that the note does not carry bytes that are not UTF-8.
      testo_.clear();
      nota(true, 1, "la riga non è testo UTF-8");
      note_->back().colonna = 0;  // no column to point at in a line that cannot be shown
      return;
    }
    // Only the tail is cut, so byte positions in |contenuto| are also positions in the whole line.
    // Without a "#", find gives npos and substr keeps everything.
    std::string contenuto = testo.substr(0, testo.find('#'));
    size_t rientro = 0;
    if (spazi_tolti(contenuto, &rientro).empty()) return;
    const size_t uguale = contenuto.find('=');
    if (uguale == std::string::npos) {
      nota(true, static_cast<int>(rientro) + 1, "manca \"=\": una riga è \"chiave = valore\"");
      return;
    }
    const std::string chiave = spazi_tolti(contenuto.substr(0, uguale));
    size_t inizio_valore = 0;
    const std::string valore = spazi_tolti(contenuto.substr(uguale + 1), &inizio_valore);
    // Byte column, from 1, of the value. In "massa_vettura = 45,5" the "=" is byte 14 and one
    // blank follows: 14 + 1 + 1 + 1 = 17. With nothing after the "=", it is the column just past
    // it.
    const int colonna = static_cast<int>(uguale + 1 + inizio_valore) + 1;
    // The key is recorded before its value is looked at, so a second line is a repetition even if
    // the first had a faulty value. The first line's outcome stands.
    if (!viste_.insert(chiave).second) {
      nota(true, static_cast<int>(rientro) + 1, "la chiave " + chiave + " è già data più sopra");
      return;
    }
    if (chiave == kChiaveSforzo) return curva(valore, colonna);
    for (const Chiave& k : kChiavi)
      if (chiave == k.nome) return numero_chiave(k, valore, colonna);
    nota(true, static_cast<int>(rientro) + 1, "chiave sconosciuta \"" + chiave + "\"");
  }

 private:
  // |colonna_byte| counts bytes from 1 and must not be 0, as one is subtracted before the
  // conversion to size_t. The note gets the column in characters.
  void nota(bool errore, int colonna_byte, std::string messaggio) {
    NotaMateriale n;
    n.errore = errore;
    n.id = errore ? nota_materiale::kNonValido : nota_materiale::kInsolito;
    n.riga = numero_;
    n.colonna = colonna_di(testo_, static_cast<size_t>(colonna_byte - 1));
    n.messaggio = std::move(messaggio);
    n.testo_riga = testo_;
    note_->push_back(std::move(n));
  }

  // An unreadable or disallowed value is a fault and is not stored; an unusual one gives a warning
  // and is stored all the same.
  void numero_chiave(const Chiave& k, const std::string& valore, int colonna) {
    double x = 0;
    if (!leggi_numero(valore, &x)) {
      nota(true, colonna,
           std::string(k.nome) + " vuole un numero in " + (k.unita[0] ? k.unita : "unità") +
               " con il punto decimale, non \"" + valore + "\"");
      return;
    }
    // The lower end counts only when ammette_minimo is set: 0 is refused for massa_locomotiva but
    // allowed for massa_vettura, where it then gets the warning for being under 20 t.
    const bool ammesso = (x > k.minimo || (k.ammette_minimo && x == k.minimo)) && x <= k.massimo;
    if (!ammesso) {
      nota(true, colonna,
           std::string(k.nome) + " = " + valore + ": deve stare " + (k.ammette_minimo ? "tra " : "oltre ") +
               con_unita(k.minimo, k.unita) + (k.ammette_minimo ? " e " : " fino a ") +
               con_unita(k.massimo, k.unita));
      return;
    }
    if (x < k.usuale_min || x > k.usuale_max)
      nota(false, colonna,
           std::string(k.nome) + " = " + valore + ": un treno passeggeri trainato ha da " +
               con_unita(k.usuale_min, k.unita) + " a " + con_unita(k.usuale_max, k.unita));
    m_->*k.membro = x;
  }

  /// "v:F v:F ...", speeds in km/h strictly increasing, forces in kN.
  void curva(const std::string& valore, int colonna) {
    // Points gather here and reach the Materiale only after the last one has passed, so a bad
    // point leaves the default curve whole instead of a mixture.
    std::vector<PuntoSforzo> punti;
    size_t i = 0;
    while (i < valore.size()) {
      const size_t inizio = valore.find_first_not_of(" \t", i);
      if (inizio == std::string::npos) break;
      // Blanks separate points, so none may stand around the colon: "80 : 250" is read as three
      // points, and the first, "80", is refused.
      size_t fine = valore.find_first_of(" \t", inizio);
      if (fine == std::string::npos) fine = valore.size();
      const std::string punto = valore.substr(inizio, fine - inizio);
      // The column of this point, not of the value: in "sforzo_trazione = 0:250 80" the value
      // begins at 19 and "80" is 6 bytes further, which gives 25.
      const int col = colonna + static_cast<int>(inizio);
      const size_t due_punti = punto.find(':');
      PuntoSforzo p;
      if (due_punti == std::string::npos || !leggi_numero(punto.substr(0, due_punti), &p.velocita_kmh) ||
          !leggi_numero(punto.substr(due_punti + 1), &p.forza_kn)) {
        nota(true, col, "un punto della curva è \"velocità:forza\" (km/h:kN), non \"" + punto + "\"");
        return;
      }
      if (p.velocita_kmh < 0 || p.forza_kn < 0) {
        nota(true, col, "il punto " + punto + " ha un valore negativo");
        return;
      }
      // Equal speeds are refused too, because forza_a divides by the difference between
      // neighbouring speeds.
      if (!punti.empty() && p.velocita_kmh <= punti.back().velocita_kmh) {
        nota(true, col,
             "la curva non è una funzione della velocità: " + numero(p.velocita_kmh) +
                 " km/h non supera il punto prima, " + numero(punti.back().velocita_kmh) + " km/h");
        return;
      }
      if (p.forza_kn > 1000) {
        nota(true, col, "il punto " + punto + " ha più di 1000 kN");
        return;
      }
      punti.push_back(p);
      i = fine;
    }
    if (punti.empty()) {
      nota(true, colonna, "la curva dello sforzo di trazione non ha punti");
      return;
    }
    // Negative forces were refused above, so this means exactly 0. It is a warning, and the curve
    // is still taken.
    if (punti.front().forza_kn <= 0)
      nota(false, colonna, "alla velocità più bassa della curva lo sforzo è 0");
    m_->sforzo_trazione = std::move(punti);
  }

  // Neither pointer is owned; both objects must outlive the reader.
  Materiale* m_;
  std::vector<NotaMateriale>* note_;
  std::set<std::string> viste_;
  std::string testo_;
  int numero_ = 0;
};

}  // namespace

double Materiale::forza_a(double v) const {
  const std::vector<PuntoSforzo>& c = sforzo_trazione;
  // A Materiale that was only default-constructed has no points, and front() on an empty vector is
  // undefined.
  if (c.empty()) return 0;
  if (v <= c.front().velocita_kmh) return c.front().forza_kn;
  for (size_t i = 1; i < c.size(); ++i) {
    if (v <= c[i].velocita_kmh) {
      // The first point at or above |v| closes the segment. With the default curve, 90 km/h lies
      // halfway between 80:250 and 100:200, so t = 0.5 and the force is 225 kN.
      const double t = (v - c[i - 1].velocita_kmh) / (c[i].velocita_kmh - c[i - 1].velocita_kmh);
      return c[i - 1].forza_kn + t * (c[i].forza_kn - c[i - 1].forza_kn);
    }
  }
  return c.back().forza_kn;
}

Materiale materiale_predefinito() {
  Materiale m;
  for (const Chiave& k : kChiavi) m.*k.membro = k.predefinito;
  m.sforzo_trazione.assign(std::begin(kSforzoPredefinito), std::end(kSforzoPredefinito));
  return m;
}

std::string materiale_predefinito_testo() {
  std::string out =
      "# Il materiale rotabile del treno, per il calcolo della marcia più veloce\n"
      "# (scenario-tool corsa, e l'avviso orario_impossibile di check).\n"
      "# Una riga \"chiave = valore\", con il punto decimale; \"#\" comincia un commento.\n"
      "# Una chiave che manca vale quanto qui sotto: una locomotiva elettrica da\n"
      "# 200 km/h con vetture passeggeri.\n";
  // Explanations begin with "#" and values go through numero(), so leggi_materiale reads this text
  // back without notes.
  for (const Chiave& k : kChiavi) {
    out += "\n# " + std::string(k.spiegazione) + (k.unita[0] ? std::string(", in ") + k.unita : "") + "\n";
    out += std::string(k.nome) + " = " + numero(k.predefinito) + "\n";
    // The curve is no row of kChiavi, so it is written here, right after the maximum speed.
    if (k.membro == &Materiale::velocita_massima) {
      out +=
          "\n# sforzo di trazione alla ruota: punti \"velocità:forza\" (km/h:kN), velocità\n"
          "# crescenti; fra due punti la forza cambia in linea retta, fuori vale quella del\n"
          "# punto più vicino. Qui 250 kN fino a 80 km/h, poi potenza costante di 5,6 MW.\n";
      out += std::string(kChiaveSforzo) + " =";
      for (const PuntoSforzo& p : kSforzoPredefinito)
        out += " " + numero(p.velocita_kmh) + ":" + numero(p.forza_kn);
      out += "\n";
    }
  }
  return out;
}

// Notes are appended to |note|, which must not be null; entries already there stay.
Materiale leggi_materiale(const std::string& testo, std::vector<NotaMateriale>* note) {
  Materiale m = materiale_predefinito();
  LettoreMateriale lettore(&m, note);
  int numero_riga = 1;
  for (const std::string_view riga : dividi_righe(testo)) {
    std::string letta(riga);
    // A byte order mark is valid UTF-8 and no blank, so left in place it would become part of the
    // first key and make it unknown. Columns of that line count from after the mark.
    if (numero_riga == 1 && letta.compare(0, 3, "\xEF\xBB\xBF") == 0) letta.erase(0, 3);
    lettore.riga(letta, numero_riga);
    ++numero_riga;
  }
  return m;
}
