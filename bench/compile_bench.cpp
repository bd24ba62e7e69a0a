// Benchmarks of the compile step (its compiled files thrown away), the
// integration of the profile, the serialisation of each compiled array and
// the field reader.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "compilazione/in_memoria.h"
#include "compiler/geometria.h"
#include "compiler/lettore_campi.h"
#include "driver/form1.h"
#include "output/formato_file.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "sources/lista_righe.h"
#include "sources/sorgenti.h"
#include "testing/sintetico.h"

namespace {

/// A compile of |linea| and |treno| on a disk in memory; with |rilascia|
/// the profile goes into its file while it is computed, as the program runs,
/// otherwise it is kept whole and serialised at the end.
struct Corsa {
  // The descriptions in memory, the compiled files thrown away: the compile
  // step without the cost of keeping its files.
  std::optional<CompilazioneInMemoria> compilazione;

  void compila(const std::string& linea, const std::string& treno, bool rilascia = false) {
    compilazione.emplace("Bench", "1", "mem");
    compilazione->s.rilascia_profilo = rilascia;
    compilazione->compila(linea, treno, 1);
  }
  const Scenario& s() const { return compilazione->s; }
};

struct Descrizioni {
  std::string linea;
  std::string treno;
};

const Descrizioni& descrizioni(int32_t lunghezza) {
  static std::map<int32_t, Descrizioni> cache;
  auto found = cache.find(lunghezza);
  if (found != cache.end()) return found->second;
  Descrizioni d;
  if (lunghezza == 0) {
    d = {file_di_esecuzione(sorgenti::linea()), file_di_esecuzione(sorgenti::treno())};
  } else {
    DescrizioniSintetiche testo = genera_descrizioni(lunghezza);
    d = {file_di_esecuzione(testo.linea), file_di_esecuzione(testo.treno)};
  }
  return cache[lunghezza] = d;
}

// Argument: 1 when the profile is written while it is computed.
void BM_CompilaIncorporato(benchmark::State& state) {
  const Descrizioni& d = descrizioni(0);
  Corsa corsa;
  for (auto _ : state) {
    corsa.compila(d.linea, d.treno, state.range(0) != 0);
    benchmark::DoNotOptimize(corsa.s().celle.ultima());
  }
  if (corsa.s().codice_errore != 0) state.SkipWithError("the built-in compile recorded a fault");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.linea.size() + d.treno.size()));
}
BENCHMARK(BM_CompilaIncorporato)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: the route length; 1 when the profile is written while it is
// computed.
void BM_CompilaSintetico(benchmark::State& state) {
  const Descrizioni& d = descrizioni(static_cast<int32_t>(state.range(0)));
  Corsa corsa;
  for (auto _ : state) {
    corsa.compila(d.linea, d.treno, state.range(1) != 0);
    benchmark::DoNotOptimize(corsa.s().celle.ultima());
  }
  if (corsa.s().codice_errore != 0)
    state.SkipWithError(
        ("synthetic compile recorded fault " + std::to_string(corsa.s().codice_errore)).c_str());
}
BENCHMARK(BM_CompilaSintetico)
    ->ArgsProduct({{100000, 316000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

/// The integration alone, into a profile in memory: |curva| 0 a straight
/// run of a million metres, otherwise a curve of that length. Each metre
/// waits for the one before (two dependent additions, four operations in a
/// curve), so the time per metre is the length of that chain.
void BM_Integrazione(benchmark::State& state) {
  constexpr int32_t kMetri = 1000000;
  const double k = state.range(0) == 0 ? 0.0 : 0.0001;
  Profilo profilo;
  profilo.crea(kMetri + 2);
  for (auto _ : state) {
    Tracciato tracciato(profilo);
    tracciato.avvia();
    if (k == 0.0) {
      tracciato.estendi();
    } else {
      tracciato.curva(1, kMetri - 2, k);
    }
    benchmark::DoNotOptimize(profilo.slot(kMetri / 2, 0));
  }
  state.SetItemsProcessed(state.iterations() * kMetri);
}
BENCHMARK(BM_Integrazione)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The model of the synthetic route of 316000 m, compiled once.
const Scenario& modello() {
  static Corsa* corsa = [] {
    auto* c = new Corsa;
    const Descrizioni& d = descrizioni(316000);
    c->compila(d.linea, d.treno);
    return c;
  }();
  return corsa->s();
}

void BM_SerializzaCelle(benchmark::State& state) {
  const Scenario& s = modello();
  for (auto _ : state) benchmark::DoNotOptimize(serializza_celle(s.celle));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.celle.tutte().size() * kByteCella));
}
BENCHMARK(BM_SerializzaCelle);

void BM_SerializzaTabella(benchmark::State& state) {
  const Scenario& s = modello();
  for (auto _ : state) benchmark::DoNotOptimize(serializza_tabella(s.tabella_stazioni));
}
BENCHMARK(BM_SerializzaTabella);

void BM_SerializzaProfilo(benchmark::State& state) {
  const Scenario& s = modello();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = serializza_profilo(s.profilo);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SerializzaProfilo)->Unit(benchmark::kMillisecond);

void BM_LettoreCampi(benchmark::State& state) {
  const std::string& testo = descrizioni(1000000).treno;
  for (auto _ : state) {
    LettoreCampi campi(testo);
    size_t campi_letti = 0;
    while (!campi.fine()) {
      benchmark::DoNotOptimize(campi.testo());
      ++campi_letti;
    }
    benchmark::DoNotOptimize(campi_letti);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(testo.size()));
}
BENCHMARK(BM_LettoreCampi);

}  // namespace

BENCHMARK_MAIN();
