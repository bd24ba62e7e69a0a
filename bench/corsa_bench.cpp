// The fastest run over a made-up route: the route taken from the compiled
// model and the calculation, at L = 316000 and L = 1000000, every station
// of the route timed so that the run goes from the first to the last.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "compilazione/in_memoria.h"
#include "corsa/corsa.h"
#include "driver/form1.h"
#include "platform/codepage.h"
#include "platform/env.h"
#include "sources/lista_righe.h"
#include "testing/sintetico.h"

namespace {

/// The model of the made-up route of |lunghezza| metres, compiled once, its
/// stations given a time each, 20 minutes apart.
struct Modello {
  std::vector<Cella> celle;
  TabellaStazioni tabella;
};

const Modello& modello(int32_t lunghezza) {
  static std::map<int32_t, Modello> cache;
  auto trovato = cache.find(lunghezza);
  if (trovato != cache.end()) return trovato->second;
  const DescrizioniSintetiche d = genera_descrizioni(lunghezza);
  CompilazioneInMemoria compilazione("Bench", "1", "mem");
  Scenario& s = compilazione.s;
  s.rilascia_profilo = true;
  compilazione.compila(file_di_esecuzione(d.linea), file_di_esecuzione(d.treno), 1);
  Modello m{s.celle.tutte(), s.tabella_stazioni};
  int32_t orario = 6 * 3600;
  for (int r = kPrimaStazione; r < s.riga_cartello && m.tabella[r].categoria != 0; ++r) {
    m.tabella[r].orario = orario;
    orario += 1200;
  }
  return cache[lunghezza] = m;
}

Treno treno_predefinito(const TabellaStazioni& tabella) {
  Treno t;
  t.materiale = materiale_predefinito();
  t.vetture = tabella[kRigaTreno].posizione_stazione;
  return t;
}

// Argument: the route length.
void BM_Corsa(benchmark::State& state) {
  const Modello& m = modello(static_cast<int32_t>(state.range(0)));
  const Treno treno = treno_predefinito(m.tabella);
  size_t tratte = 0;
  std::string problema;
  for (auto _ : state) {
    const RisultatoCorsa r = calcola_corsa(tracciato_del_modello(m.celle, m.tabella), treno);
    tratte = r.tratte.size();
    problema = r.problema;
    benchmark::DoNotOptimize(r.tempo.back());
  }
  if (!problema.empty() || tratte == 0) state.SkipWithError(("no run: " + problema).c_str());
  state.counters["tratte"] = static_cast<double>(tratte);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Corsa)->Arg(316000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
