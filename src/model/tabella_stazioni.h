#ifndef MODEL_TABELLA_STAZIONI_H_
#define MODEL_TABELLA_STAZIONI_H_

#include <array>
#include <cstdint>
#include <string>

/// VoceStazione is one row of the station and settings table; members in
/// file order. Settings rows reuse the members of a station row.
struct VoceStazione {
  uint8_t categoria = 0;
  int32_t inizio_area = 0;
  int32_t fine_area = 0;
  int32_t posizione_stazione = 0;
  uint8_t valore_4 = 0;
  std::string testo;  // 8-bit characters of the code page
  int16_t valore_7 = 0;
  int16_t valore_8 = 0;
  int16_t valore_10 = 0;
  int16_t valore_11 = 0;
  int16_t valore_12 = 0;
  uint8_t valore_9 = 0;
  uint8_t valore_13 = 0;
  uint8_t prolunga_fine = 0;
  uint8_t valore_5 = 0;
  int32_t orario = 0;
};

/// Fixed rows of the table.
enum RigaTabella : int {
  kPrimaStazione = 1,
  kPrimoCartello = 80,
  kRigaProgressivaTre = 81,
  kRigaProgressivaDue = 82,
  kRigaProgressivaUno = 83,
  kRigaTreno = 84,
  kRigaScenario = 85,
  kRigaRipetizione = 86,
  kRigheTabella = 87,
};

/// The longest text a row's record carries: its length is stored in 16 bits.
constexpr size_t kTestoMassimo = 32767;

/// The 87 rows, 0 to 86: stations from row 1 up, signboard texts from row 80
/// down, settings in rows 81 to 86.
using TabellaStazioni = std::array<VoceStazione, kRigheTabella>;

/// Every number member of every row 0 and every text empty.
inline void azzera(TabellaStazioni& tabella) { tabella.fill(VoceStazione()); }

#endif  // MODEL_TABELLA_STAZIONI_H_
