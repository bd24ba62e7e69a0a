// Fuzz target of the compiled files: the three decoders on any bytes, the
// listings of dump on what they accept, and, for a set that agrees with
// itself, the picture of plot and the data of view.
//
// Input: byte 0 picks what is read; 0 to 2: the rest is one file (cells,
// stations, geometry); 3: the rest is a set: two 32-bit little-endian sizes,
// the cell file and the station file of those sizes, then the geometry file
// (none when empty). Checked beyond what the sanitizers see:
// - a decoded cell or station file encodes back to the very same bytes;
// - a decoded geometry has as many x as y values, metres within the bounds
//   of a route, and every value finite and within a route's reach;
// - the listings, the picture and the page data are made and end (the
//   fuzzer's timeout catches one that does not).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "disegno/disegno.h"
#include "ispezione/dump.h"
#include "output/coerenza_file.h"
#include "output/formato_file.h"
#include "util/coding.h"
#include "vista/dati_vista.h"

namespace {

[[noreturn]] void Guasto(const char* what) {
  std::fprintf(stderr, "fuzz_file_compilati: %s\n", what);
  std::abort();
}

std::optional<std::vector<Cella>> LeggiCelle(std::string_view bytes) {
  try {
    std::vector<Cella> celle = decodifica_celle(bytes);
    Celle tutte;
    tutte.crea(static_cast<int32_t>(celle.size()) - 1);
    for (size_t i = 0; i < celle.size(); ++i) tutte.at(static_cast<int32_t>(i)) = celle[i];
    if (serializza_celle(tutte) != bytes) Guasto("a cell file does not encode back to its bytes");
    return celle;
  } catch (const FileRifiutato&) {
    return std::nullopt;
  }
}

std::optional<TabellaStazioni> LeggiTabella(std::string_view bytes) {
  try {
    TabellaStazioni tabella = decodifica_stazioni(bytes);
    if (serializza_tabella(tabella) != bytes) Guasto("a station file does not encode back to its bytes");
    return tabella;
  } catch (const FileRifiutato&) {
    return std::nullopt;
  }
}

void ControllaValori(const std::vector<ValoreEtichettato>& valori) {
  for (const ValoreEtichettato& v : valori)
    if (!std::isfinite(v.valore) || std::fabs(v.valore) > static_cast<double>(kMetriMassimi))
      Guasto("a geometry value is not finite or out of a route's reach");
}

std::optional<Geometria> LeggiGeometria(std::string_view bytes) {
  try {
    Geometria g = decodifica_geometria(bytes);
    if (g.x.size() != g.y.size()) Guasto("a geometry has not as many x as y values");
    if (g.x.size() < kMetriMinimi || g.x.size() > kMetriMassimi) Guasto("a geometry out of bounds");
    ControllaValori(g.x);
    ControllaValori(g.y);
    return g;
  } catch (const FileRifiutato&) {
    return std::nullopt;
  }
}

void UnFile(uint8_t tipo, std::string_view bytes) {
  OpzioniDump opzioni;
  if (tipo == 0) {
    if (auto celle = LeggiCelle(bytes)) dump_celle(*celle, "f.dat", opzioni);
  } else if (tipo == 1) {
    if (auto tabella = LeggiTabella(bytes)) dump_stazioni(*tabella, "f.sim", opzioni);
  } else if (auto g = LeggiGeometria(bytes)) {
    opzioni.riepilogo = true;
    dump_geometria(*g, "f_linea.dat", opzioni);
  }
}

void UnInsieme(std::string_view bytes) {
  if (bytes.size() < 8) return;
  const size_t n_celle = DecodeFixed32(bytes.data()), n_tabella = DecodeFixed32(bytes.data() + 4);
  bytes.remove_prefix(8);
  if (n_celle > bytes.size() || n_tabella > bytes.size() - n_celle) return;
  auto celle = LeggiCelle(bytes.substr(0, n_celle));
  auto tabella = LeggiTabella(bytes.substr(n_celle, n_tabella));
  if (!celle || !tabella) return;
  ScenarioCompilato sc;
  sc.nome_scenario = "Fuzz";
  sc.numero_treno = "1";
  sc.celle = std::move(*celle);
  sc.tabella = *tabella;
  const std::string_view geometria = bytes.substr(n_celle + n_tabella);
  if (!geometria.empty()) {
    auto g = LeggiGeometria(geometria);
    if (!g) return;
    sc.con_geometria = true;
    sc.geometria = std::move(*g);
  }
  InsiemeCompilato insieme;
  insieme.celle = &sc.celle;
  insieme.tabella = &sc.tabella;
  if (sc.con_geometria) insieme.geometria = &sc.geometria;
  if (!discordanza_insieme(insieme).empty()) return;
  disegna_svg(sc);
  dati_vista(sc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const uint8_t tipo = data[0] % 4;
  if (tipo < 3) {
    UnFile(tipo, bytes);
  } else {
    UnInsieme(bytes);
  }
  return 0;
}
