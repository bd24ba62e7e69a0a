#include "output/file_compilati.h"

#include <cstdint>

#include "output/coding.h"

std::string serializza_celle(const Celle& celle) {
  std::string out;
  out.reserve(celle.tutte().size() * kByteCella);
  for (const cella& c : celle.tutte()) {
    PutFixed8(&out, c.evento);
    PutFixed16(&out, static_cast<uint16_t>(c.dato1));
    PutFixed16(&out, static_cast<uint16_t>(c.dato2));
    PutFixed16(&out, static_cast<uint16_t>(c.dato3));
    PutFixed16(&out, static_cast<uint16_t>(c.dato4));
    PutFixed8(&out, c.dato5);
    PutFixed8(&out, c.dato6);
    PutFixed8(&out, c.galleria);
    PutFixed8(&out, c.velocita);
    PutFixed8(&out, c.pendenza);
    PutFixed8(&out, c.aderenza);
  }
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
  std::string out;
  out.reserve(size);
  for (const voce_stazione& riga : tabella) {
    PutFixed8(&out, riga.categoria);
    PutFixed32(&out, static_cast<uint32_t>(riga.inizio_area));
    PutFixed32(&out, static_cast<uint32_t>(riga.fine_area));
    PutFixed32(&out, static_cast<uint32_t>(riga.posizione_stazione));
    PutFixed8(&out, riga.valore_4);
    PutFixed16(&out, static_cast<uint16_t>(riga.testo.size()));
    out += riga.testo;
    PutFixed16(&out, static_cast<uint16_t>(riga.valore_7));
    PutFixed16(&out, static_cast<uint16_t>(riga.valore_8));
    PutFixed16(&out, static_cast<uint16_t>(riga.valore_10));
    PutFixed16(&out, static_cast<uint16_t>(riga.valore_11));
    PutFixed16(&out, static_cast<uint16_t>(riga.valore_12));
    PutFixed8(&out, riga.valore_9);
    PutFixed8(&out, riga.valore_13);
    PutFixed8(&out, riga.prolunga_fine);
    PutFixed8(&out, riga.valore_5);
    PutFixed32(&out, static_cast<uint32_t>(riga.orario));
  }
  return out;
}

std::string serializza_profilo(const Profilo& profilo) {
  const int32_t ultimo = profilo.ultimo_metro();
  size_t size = 0;
  for (int component = 0; component < 2; ++component) {
    for (int32_t m = 0; m <= ultimo; ++m) {
      TipoValore tipo = profilo.tipo(m, component);
      size += 2 + (tipo == kReale64 ? 8 : tipo == kIntero16 ? 2 : 0);
    }
  }
  std::string out;
  out.reserve(size);
  for (int component = 0; component < 2; ++component) {
    for (int32_t m = 0; m <= ultimo; ++m) {
      TipoValore tipo = profilo.tipo(m, component);
      PutFixed16(&out, tipo);
      if (tipo == kReale64) {
        PutDouble(&out, profilo.valore(m, component));
      } else if (tipo == kIntero16) {
        PutFixed16(&out, static_cast<uint16_t>(static_cast<int16_t>(profilo.valore(m, component))));
      }
    }
  }
  return out;
}

void scrivi_file_compilati(Scenario& s) {
  if (s.j != 0) s.disco->Replace(s.percorso(s.nome_geometria()), serializza_profilo(s.profilo));
  s.disco->Replace(s.percorso(s.nome_stazioni()), serializza_tabella(s.tabella_stazioni));
  s.disco->Replace(s.percorso(s.nome_celle()), serializza_celle(s.celle));
}
