#ifndef DOCUMENTI_DOCUMENTI_H_
#define DOCUMENTI_DOCUMENTI_H_

// The train sheet and the slow-down order against the train description:
// the driver's two documents are text of their own, written by hand beside
// the description, so check tells where they say something else than what
// the compile read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/tabella_stazioni.h"
#include "model/diagnostica.h"

/// A station of the train description as the compile put it into the table.
struct StazioneDelTreno {
  std::string nome;       // code page bytes
  int32_t posizione = 0;  // metres
  int32_t orario = 0;     // seconds of the day; 0 for none
};

/// A slow-down record of the train description, as read.
struct RallentamentoDelTreno {
  int32_t x = 0, v = 0, l = 0, f_tt = 0, f_ta = 0;
};

/// What the documents are compared with.
struct TrenoDescritto {
  std::vector<StazioneDelTreno> stazioni;            // in table order
  std::vector<RallentamentoDelTreno> rallentamenti;  // in the order read
};

/// The stations of a compiled table: rows 1 up to |riga_cartello| (the next
/// free signboard row), up to the first empty one.
std::vector<StazioneDelTreno> stazioni_della_tabella(const TabellaStazioni& tabella,
                                                     int32_t riga_cartello);

/// The slow-down records of the train description |treno| (code page bytes):
/// each line after "[generale]" whose keyword field holds "rallentamento",
/// its numbers read by the field reader as the compile reads them. A record
/// the reader cannot read is left out (the compile reports it).
std::vector<RallentamentoDelTreno> rallentamenti_del_treno(const std::string& treno);

/// True when the name |scritto| on a document stands for the station
/// |descritto|, letter case aside: word by word the same, or a word
/// shortened with one dot to a beginning and an ending of the station's
/// word ("C.LE" for "CENTRALE", "S." for "SAN"). With |troncato| (the text
/// fills its column to the last place) the last words may be cut off.
bool stesso_nome(std::string_view scritto, std::string_view descritto, bool troncato);

/// True when |stampato| (seconds, from "hh.mm" with "½" for 30) is what a
/// document can print for the description's time |descritto|: the time cut
/// to the whole minute, or to the half minute.
bool orario_concorde(int32_t stampato, int32_t descritto);

/// The lines of |testo| without their line ends (CR LF, LF or CR).
std::vector<std::string> righe_di(const std::string& testo);

/// Line |numero| (from 1) of |testo|, line ends as righe_di counts them; ""
/// outside the text. One pass up to that line, without splitting the rest.
std::string riga_numero(const std::string& testo, int numero);

/// The train sheet |testo| (code page bytes) against |treno|: a warning
/// (documento_discorde) in the file |file| for a station with a time that
/// the sheet lacks or shows at another time, a stop time for a station
/// without one, and a station name that is no station of the description.
/// A sheet whose tables do not have the sheet's layout gives one warning
/// and no other.
std::vector<Diagnostica> confronta_scheda(const TrenoDescritto& treno, const std::string& testo,
                                       const std::string& file);

/// The slow-down order |testo| against |treno|: a warning for a slow-down of
/// the description that the order lacks or gives with another speed, length,
/// prescription A or E or between other stations, for a row the description
/// lacks, and for a station name that is no station of the description. An
/// order without the order's table gives one warning and no other.
std::vector<Diagnostica> confronta_ordine(const TrenoDescritto& treno, const std::string& testo,
                                       const std::string& file);

#endif  // DOCUMENTI_DOCUMENTI_H_
