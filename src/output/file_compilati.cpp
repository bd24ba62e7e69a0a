#include "output/file_compilati.h"

#include <algorithm>
#include <cstdint>

#include "model/coding.h"

namespace {

char* codifica_cella(char* p, const cella& c) {
  p = EncodeFixed8(p, c.evento);
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato1));
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato2));
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato3));
  p = EncodeFixed16(p, static_cast<uint16_t>(c.dato4));
  p = EncodeFixed8(p, c.dato5);
  p = EncodeFixed8(p, c.dato6);
  p = EncodeFixed8(p, c.galleria);
  p = EncodeFixed8(p, c.velocita);
  p = EncodeFixed8(p, c.pendenza);
  return EncodeFixed8(p, c.aderenza);
}

char* codifica_riga(char* p, const voce_stazione& riga) {
  p = EncodeFixed8(p, riga.categoria);
  p = EncodeFixed32(p, static_cast<uint32_t>(riga.inizio_area));
  p = EncodeFixed32(p, static_cast<uint32_t>(riga.fine_area));
  p = EncodeFixed32(p, static_cast<uint32_t>(riga.posizione_stazione));
  p = EncodeFixed8(p, riga.valore_4);
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.testo.size()));
  p = std::copy(riga.testo.begin(), riga.testo.end(), p);
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_7));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_8));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_10));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_11));
  p = EncodeFixed16(p, static_cast<uint16_t>(riga.valore_12));
  p = EncodeFixed8(p, riga.valore_9);
  p = EncodeFixed8(p, riga.valore_13);
  p = EncodeFixed8(p, riga.prolunga_fine);
  p = EncodeFixed8(p, riga.valore_5);
  return EncodeFixed32(p, static_cast<uint32_t>(riga.orario));
}

}  // namespace

std::string serializza_celle(const Celle& celle) {
  std::string out(celle.tutte().size() * kByteCella, '\0');
  char* p = &out[0];
  for (const cella& c : celle.tutte()) p = codifica_cella(p, c);
  return out;
}

std::string serializza_tabella(const TabellaStazioni& tabella) {
  size_t size = 0;
  for (size_t r = 0; r < tabella.size(); ++r) {
    const voce_stazione& riga = tabella[r];
    if (riga.testo.size() > INT16_MAX)
      throw TestoTroppoLungo("the text of table row " + std::to_string(r) + " has " +
                             std::to_string(riga.testo.size()) +
                             " characters; a record holds at most 32767");
    size += kByteRigaSenzaTesto + riga.testo.size();
  }
  std::string out(size, '\0');
  char* p = &out[0];
  for (const voce_stazione& riga : tabella) p = codifica_riga(p, riga);
  return out;
}

std::string serializza_profilo(const Profilo& profilo) {
  std::string out(2 * (static_cast<size_t>(profilo.ultimo_metro()) + 1) * Profilo::kSlot, '\0');
  out.resize(profilo.codifica(&out[0]));
  return out;
}

void scrivi_file_compilati(Scenario& s) {
  if (s.j != 0) {
    const std::string path = s.percorso(s.nome_geometria());
    if (s.rilascia_profilo) {
      s.disco->Replace(path, s.profilo.compatta());
    } else {
      s.disco->Replace(path, serializza_profilo(s.profilo));
    }
  }
  s.disco->Replace(s.percorso(s.nome_stazioni()), serializza_tabella(s.tabella_stazioni));
  s.disco->Replace(s.percorso(s.nome_celle()), serializza_celle(s.celle));
}
