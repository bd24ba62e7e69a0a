/*
 * Builds a small scenario whose sheet and order agree with its train description, and checks the
 * warnings that altered documents give. kRecordTreno is the source that the rows of scheda_piccola
 * and ordine_piccolo must match, so a change to one has to be carried into the others. A test
 * takes piccolo, fills in one or both documents and runs the check; con_riga first swaps a line,
 * and controlla_caso then compares the outcome with the case. Expected places are written as line
 * and column, so the fixed widths of the row builders are part of what the tests rely on.
 */
#ifndef DOCUMENTI_DOCUMENTI_TEST_H_
#define DOCUMENTI_DOCUMENTI_TEST_H_

// For the tests of the documents: a small scenario with its train sheet and
// its slow-down order, checked as check checks them, and the cases of one
// line of a document replaced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllo/check.h"
#include "model/avvisi.h"
#include "testing/fixture.h"

namespace documenti_di_prova {

using testing_support::linea_minima;
using testing_support::treno_minimo;

// The last three numbers before a station's name are its hour, minute and second; zeros mean no
// time. The slow-down at 3000 lies between PRATOROSSO CENTRALE and SAN MARCO, so the order can
// place it by CASE SPARSE; the one at 11000 lies between SAN MARCO and COLLEVERDE. Their figures
// after the length, 1, 0 and 0, 1, stand behind "A-E" and "---" in the order.
inline const std::vector<std::string> kRecordTreno = {
    "aderenza,  0,  90",
    "velocita,  0,  100",
    "stazione,  1000, 12, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 8, 0, 0, PRATOROSSO CENTRALE",
    "stazione,  5000, 12, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, CASE SPARSE",
    "stazione,  9000, 12, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 8, 10, 30, SAN MARCO",
    "stazione,  14000, 6, 400, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 8, 20, 15, COLLEVERDE",
    "rallentamento,  3000,  60,  300, 1,  0,  0",
    "rallentamento,  11000,  40,  200, 0,  1,  0",
};

inline std::string a_sinistra(const std::string& t, size_t larghezza) {
  // A text longer than its column is returned whole, not cut, so it pushes the following bars to
  // the right and the row loses its layout.
  return t.size() >= larghezza ? t : t + std::string(larghezza - t.size(), ' ');
}
inline std::string a_destra(const std::string& t, size_t larghezza) {
  return t.size() >= larghezza ? t : std::string(larghezza - t.size(), ' ') + t;
}
inline std::string al_centro(const std::string& t, size_t larghezza) {
  // An odd blank goes to the right: "2" in 12 places gets 5 blanks before it and 6 after. A text
  // that is too long gets none, which also keeps the subtraction from wrapping round.
  const size_t spazio = t.size() >= larghezza ? 0 : larghezza - t.size();
  return std::string(spazio / 2, ' ') + t + std::string(spazio - spazio / 2, ' ');
}

/// A timetable row of the sheet: |nome| with its indent (three blanks for a
/// point with a time), |orario| within the 15 places from position 50.
inline std::string riga_scheda(const std::string& velocita, const std::string& km, const std::string& nome,
                               const std::string& orario) {
  // The widths give a row of 83 characters, with the name at offset 25 and the times at offset 49.
  // A departure written 10 places into |orario| therefore starts at column 60, the place its
  // warning names.
  return " |" + a_destra(velocita, 4) + " |" + a_destra(velocita, 4) + " |" + a_destra(km, 8) + "  |" +
         a_sinistra(nome, 23) + "|" + a_sinistra(orario, 15) + "|    |       |    |";
}

inline const std::string kBordo = "  " + std::string(80, '_');
// The accented letter is a single byte, \xE0, as the documents hold it; two bytes would shift the
// bars after it by one place.
inline const std::string kTesta1 =
    " | Vel.| Vel.|   Prog.  | Localit\xE0 di Servizio  |    Orario     |SRS |Simbol.|SRS |";
inline const std::string kTesta2 =
    " | Max.|Marc.|    Km    |                       |               | SX |       | DX |";
inline const std::string kRegola =
    " |_____|_____|__________|_______________________|_______________|____|_______|____|";
// Made by the same builder as the filled rows, so it keeps their bars and width.
inline const std::string kVuotaScheda = riga_scheda("", "", "", "");

/// The small sheet, two pages; SAN MARCO ends the first and begins the
/// second, as a page boundary does.
inline std::vector<std::string> scheda_piccola() {
  return {
      "",                                                                   // 1
      kBordo,                                                               // 2
      kTesta1,                                                              // 3
      kTesta2,                                                              // 4
      kRegola,                                                              // 5
      riga_scheda("60", "1.000", "   PRATOROSSO C.LE", "          08.00"),  // 6
      riga_scheda("100", "", " Dev U. PRATOROSSO", ""),                     // 7
      riga_scheda("", "5.000", "   CASE SPARSE", "     08.05\xBD"),         // 8
      riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.10"),          // 9
      kRegola,                                                              // 10
      "",                                                                   // 11
      kBordo,                                                               // 12
      kTesta1,                                                              // 13
      kTesta2,                                                              // 14
      kRegola,                                                              // 15
      riga_scheda("", "9.000", "   SAN MARCO", "08.09     08.10"),          // 16
      riga_scheda("", "2.300", "", ""),                                     // 17: kilometres anew
      riga_scheda("", "7.300", "   COLLEVERDE", "08.20"),                   // 18
      kVuotaScheda,                                                         // 19
      kRegola,                                                              // 20
  };
}

/// A row of the order, each value centred in its cell.
inline std::string riga_ordine(const std::string& n, const std::string& stazioni, const std::string& cippo,
                               const std::string& velocita, const std::string& lunghezza,
                               const std::string& prescrizioni) {
  // The cells are 3, 28, 12, 10, 9 and 12 wide. A speed of two digits gets 4 blanks before it and
  // so starts at offset 52, column 53.
  return " |" + al_centro(n, 3) + "|" + al_centro(stazioni, 28) + "|" + al_centro(cippo, 12) + "|" +
         al_centro(velocita, 10) + "|" + al_centro(lunghezza, 9) + "|" + al_centro(prescrizioni, 12) + "|";
}

// Still has the six cells, so the reader takes it for an empty row of the table and not for a
// break in the layout.
inline const std::string kVuotaOrdine = riga_ordine("", "", "", "", "", "");

inline std::vector<std::string> ordine_piccolo() {
  return {
      "",                                                                                    // 1
      "                                Modulo M. 3",                                         // 2
      "                           ORDINE DI RALLENTAMENTO",                                  // 3
      " " + std::string(80, '_'),                                                            // 4
      "  Linea  PRATOROSSO - COLLEVERDE",                                                    // 5
      "",                                                                                    // 6
      "  Si ordina al macchinista del treno 1 di effettuare i seguenti rallentamenti",       // 7
      "  " + std::string(79, '_'),                                                           // 8
      " |   |                            |Inizio dopo |          |         |            |",  // 9
      " | N.|      FRA LE STAZIONI       | il cippo   | Velocit\xE0 |Lunghezza|Prescrizioni|",
      " |   |   (o nelle Stazioni di)    |chilometrico|          |  metri  | specifiche |",  // 11
      " |___|____________________________|____________|__________|_________|____________|",  // 12
      riga_ordine("1", "CASE SPARSE", "2", "60", "300", "A-E"),                              // 13
      riga_ordine("2", "SAN MARCO - COLLEVERDE", "10", "40", "200", "---"),                  // 14
      kVuotaOrdine,                                                                          // 15
      kVuotaOrdine,                                                                          // 16
      " |___|____________________________|____________|__________|_________|____________|",  // 17
      "",                                                                                    // 18
      "              Prescrizioni specifiche",                                               // 19
      " A - Da rispettare con tutto il treno (per i treni viaggiatori)",                     // 20
      " E - Segnale di avviso non preceduto da tavole distanziometriche",                    // 21
  };
}

// The sheet and the order are left for the caller to fill in. Passing other records changes the
// train description while the documents stay as they are.
inline DescrizioniDaControllare piccolo(const std::vector<std::string>& record_treno = kRecordTreno) {
  DescrizioniDaControllare d;
  d.nome_scenario = "Prova";
  d.numero_treno = "1";
  d.linea = linea_minima(20000);
  d.treno = treno_minimo(record_treno);
  d.cartella_esecuzione = true;
  return d;
}

/// "LINE:COL" of each warning of the documents, in listing order.
inline std::vector<std::string> discordi(const std::vector<Diagnostica>& problemi, const std::string& file) {
  // Warnings with another id or on another file are dropped here, so an empty result does not mean
  // that the check found nothing; controlla_caso compares the counts for that reason.
  std::vector<std::string> out;
  for (const Diagnostica& p : problemi)
    if (p.id == avviso::kDocumentoDiscorde && p.file == file)
      out.push_back(std::to_string(p.riga) + ":" + std::to_string(p.colonna));
  return out;
}

// rfind from position 0 can match only at the start, so this tests a prefix. It depends on the
// wording of the message: a change to that wording must be made here too.
inline bool fuori_forma(const Diagnostica& p) { return p.causa.rfind("non ha la forma di ", 0) == 0; }

/// One line of a document replaced, and the warnings it gives.
struct CasoDocumento {
  // Names the case in the failure messages.
  const char* nome;
  int riga;  // from 1; 0 for the whole text
  std::string testo;
  std::vector<std::string> attesi;  // "LINE:COL"
  bool forma;                       // the one warning says the layout is not kept
};

inline std::vector<std::string> con_riga(std::vector<std::string> righe_documento, const CasoDocumento& c) {
  if (c.riga == 0) return {c.testo};
  righe_documento[static_cast<size_t>(c.riga - 1)] = c.testo;
  return righe_documento;
}

inline void controlla_caso(const CasoDocumento& c, const std::vector<Diagnostica>& p,
                           const std::string& file) {
  EXPECT_EQ(discordi(p, file), c.attesi) << c.nome << "\n" << elenco_problemi(p);
  // discordi has filtered by file and id, so equal counts prove that no other problem came with
  // the expected ones.
  EXPECT_EQ(discordi(p, file).size(), p.size()) << c.nome << ": other problems\n" << elenco_problemi(p);
  if (c.forma) {
    // The ASSERT leaves the function when there is not exactly one warning, which protects the
    // access to p[0] below.
    ASSERT_EQ(p.size(), 1u) << c.nome;
    EXPECT_TRUE(fuori_forma(p[0])) << c.nome << ": " << p[0].causa;
  } else {
    for (const Diagnostica& x : p) EXPECT_FALSE(fuori_forma(x)) << c.nome << ": " << x.causa;
  }
}

}  // namespace documenti_di_prova

#endif  // DOCUMENTI_DOCUMENTI_TEST_H_
