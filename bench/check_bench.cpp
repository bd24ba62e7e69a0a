// Benchmarks of `scenario-tool check` on long routes and on descriptions of
// many records, each beside one compile of the same descriptions: check
// should stay a small multiple of a compile, in time and in memory.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>

#include "compilazione/in_memoria.h"
#include "controllo/check.h"
#include "driver/form1.h"
#include "platform/codepage.h"
#include "platform/env.h"
#include "sources/lista_righe.h"
#include "sources/sorgenti.h"
#include "testing/sintetico.h"

namespace {

/// The made-up route of |lunghezza| metres (0: the built-in one); with |record| above 0, as many
/// more line speed records in the train description, one a metre, and as
/// many more tunnels in the line description, one every ten metres.
const DescrizioniDaControllare& descrizioni(int32_t lunghezza, int32_t record) {
  static std::map<std::pair<int32_t, int32_t>, DescrizioniDaControllare> cache;
  const auto chiave = std::make_pair(lunghezza, record);
  const auto trovato = cache.find(chiave);
  if (trovato != cache.end()) return trovato->second;
  DescrizioniSintetiche testo =
      lunghezza == 0 ? DescrizioniSintetiche{std::string(sorgenti::linea()), std::string(sorgenti::treno())}
                     : genera_descrizioni(lunghezza);
  if (record > 0) {
    std::string velocita;
    for (int32_t m = 0; m < record; ++m)
      velocita += "velocita,   " + std::to_string(m % 1000000) + ",    100\n";
    const size_t sezione = testo.treno.find("[vel_limite]\n");
    if (sezione != std::string::npos) testo.treno.insert(sezione + 13, velocita);
  }
  DescrizioniDaControllare& d = cache[chiave];
  d.nome_scenario = "Bench";
  d.numero_treno = "1";
  d.linea = file_di_esecuzione(testo.linea);
  d.treno = file_di_esecuzione(testo.treno);
  d.cartella_esecuzione = true;
  return d;
}

/// Arguments: the route length, the extra records.
void BM_Check(benchmark::State& state) {
  const DescrizioniDaControllare& d =
      descrizioni(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  size_t problemi = 0;
  for (auto _ : state) {
    const std::vector<Diagnostica> p = controlla(d);
    problemi = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  state.counters["problemi"] = static_cast<double>(problemi);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.linea.size() + d.treno.size()));
}
BENCHMARK(BM_Check)
    ->Args({0, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond);

/// One compile of the same descriptions in memory, its files thrown away,
/// as the yardstick of BM_Check.
void BM_Compila(benchmark::State& state) {
  const DescrizioniDaControllare& d =
      descrizioni(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    CompilazioneInMemoria compilazione(d.nome_scenario, d.numero_treno, "mem");
    compilazione.s.rilascia_profilo = true;
    compilazione.compila(d.linea, d.treno, 1);
    benchmark::DoNotOptimize(compilazione.s.celle.ultima());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.linea.size() + d.treno.size()));
}
BENCHMARK(BM_Compila)
    ->Args({0, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond);

/// Check of a line of |state.range(0)| fields that each give a warning.
void BM_CheckRigaDiCampi(benchmark::State& state) {
  DescrizioniDaControllare d = descrizioni(0, 0);
  std::string riga;
  for (int64_t k = 0; k < state.range(0); ++k) riga += "zzz  ,";
  d.linea.insert(d.linea.find("\r\n") + 2, riga + "\r\n");
  for (auto _ : state) benchmark::DoNotOptimize(controlla(d).size());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.linea.size() + d.treno.size()));
}
BENCHMARK(BM_CheckRigaDiCampi)->Arg(32000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
