// The language server replaying an author's edits: 200 changes of one
// field of the train description, each followed by the folder's check, on
// the built-in scenario (a scenario folder) and on a route of 1000 km (a run
// folder: a scenario folder's list holds 1000 lines); then hover and
// completion on the edited text. Prints the median and 95th percentile of
// each, in milliseconds, and the memory the server holds against the
// scenario's text.
//
//   build/bench/bench/lsp_bench

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/cartelle.h"
#include "lsp/server.h"
#include "lsp/testo.h"
#include "platform/codepage.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "sources/lista_righe.h"
#include "sources/sorgenti.h"
#include "testing/sintetico.h"

using json = nlohmann::json;

// The bytes the process holds on its heap, counted by every allocation:
// what the server keeps between two checks is the count after a check less
// the count before it was made.
std::atomic<int64_t> g_heap{0};

// Counts the block by its usable size rather than by n. libera_contata can ask malloc for the same
// figure later, so no size has to be stored beside the block.
void* alloca_contata(size_t n) {
  // malloc(0) may return null, which the next line would take for exhausted memory; asking for one
  // byte keeps a zero-size new valid.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  g_heap += static_cast<int64_t>(malloc_usable_size(p));
  return p;
}

void libera_contata(void* p) {
  if (p == nullptr) return;
  // The size has to be read before the block is freed, because afterwards the pointer may no
  // longer be queried.
  g_heap -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}

// These replacements hold for the whole program, the server and the JSON library included. New and
// delete must stay paired: replacing just one side would make g_heap drift.
void* operator new(size_t n) { return alloca_contata(n); }
void* operator new[](size_t n) { return alloca_contata(n); }
void operator delete(void* p) noexcept { libera_contata(p); }
void operator delete[](void* p) noexcept { libera_contata(p); }
// The size the compiler passes is ignored, since the count went up by the usable size, which can
// be larger.
void operator delete(void* p, size_t) noexcept { libera_contata(p); }
void operator delete[](void* p, size_t) noexcept { libera_contata(p); }

namespace {

// With 200 samples the 95th percentile is the value at index 190 of the sorted times, so ten or so
// slow rounds are needed to move it.
constexpr int kModifiche = 200;

/// The resident memory of the process, bytes.
int64_t residente() {
  RealDisk disco;
  const std::string statm = disco.Read("/proc/self/statm");
  char* dopo_le_pagine = nullptr;
  // The first number in statm is the total size in pages and is read just to step over it; the
  // second is the resident part. From "5000 1200 ..." the second call yields 1200, which with
  // 4096-byte pages makes 4915200 bytes.
  std::strtoll(statm.c_str(), &dopo_le_pagine, 10);
  const int64_t residenti = std::strtoll(dopo_le_pagine, nullptr, 10);
  return residenti * sysconf(_SC_PAGESIZE);
}

void scrivi(const std::string& percorso, const std::string& bytes) {
  RealDisk disco;
  disco.Create(percorso, bytes);
}

/// A new folder |nome| under the system's temporary folder (TMPDIR, else /tmp).
std::string cartella_temporanea(const std::string& nome) {
  // An empty TMPDIR counts as unset.
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string cartella = env::JoinPath(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp", nome);
  RealDisk disco;
  disco.MakeFolder(cartella);
  return cartella;
}

/// Removes |cartella| and the files in it.
void cancella_cartella(const std::string& cartella) {
  RealDisk disco;
  // The files go before the folder that holds them. A FileError ends the removal quietly and
  // leaves the rest in place; the measurements have been recorded by then.
  try {
    for (const std::string& nome : disco.Children(cartella)) disco.Remove(env::JoinPath(cartella, nome));
    disco.Remove(cartella);
  } catch (const FileError&) {
  }
}

// Takes its own copy because it sorts, so the caller's samples keep their order. v must not be
// empty. For 200 values, q = 0.5 picks index 100, and q = 1.0 would give index 200, which the
// clamp brings back to 199, the maximum.
double percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  return v[k];
}

// A notification has no id and expects no reply. It opens the document at version 1, from which
// the edits in misura count on.
std::string apertura(const std::string& uri, const std::string& testo) {
  return json{
      {"jsonrpc", "2.0"},
      {"method", "textDocument/didOpen"},
      {"params", {{"textDocument", {{"uri", uri}, {"languageId", "x"}, {"version", 1}, {"text", testo}}}}}}
      .dump();
}

// The id can be the same for every question because the replies are discarded without being
// matched. Line and character are zero-based, as the protocol has them.
std::string domanda(const char* metodo, const std::string& uri, int32_t riga, int32_t carattere) {
  return json{{"jsonrpc", "2.0"},
              {"id", 7},
              {"method", metodo},
              {"params",
               {{"textDocument", {{"uri", uri}}}, {"position", {{"line", riga}, {"character", carattere}}}}}}
      .dump();
}

/// The scenario of a benchmark: its folder, its two descriptions in UTF-8,
/// the paths of the two.
struct Banco {
  std::string cartella;
  // These are the texts sent to the server as the open documents; on disk banco_lungo stores them
  // converted by file_di_esecuzione instead.
  std::string linea, treno;
  std::string percorso_linea, percorso_treno;
};

Banco banco_incorporato() {
  Banco b;
  // The process id in the name keeps two benchmarks running at once out of each other's folder.
  b.cartella = cartella_temporanea("lsp_bench_incorporato_" + std::to_string(getpid()));
  b.linea = std::string(sorgenti::linea());
  b.treno = std::string(sorgenti::treno());
  scrivi(env::JoinPath(b.cartella, "linea.txt"), b.linea);
  scrivi(env::JoinPath(b.cartella, "treno.txt"), b.treno);
  scrivi(env::JoinPath(b.cartella, "rallentamenti.txt"), std::string(sorgenti::rallentamenti()));
  scrivi(env::JoinPath(b.cartella, "scheda_treno.txt"), std::string(sorgenti::scheda()));
  scrivi(env::JoinPath(b.cartella, "note.txt"), std::string(sorgenti::note()));
  scrivi(env::JoinPath(b.cartella, "identita.txt"), std::string("nome_scenario = ") +
                                                        sorgenti::kNomeScenario +
                                                        "\nnumero_treno = " + sorgenti::kNumeroTreno + "\n");
  b.percorso_linea = env::JoinPath(b.cartella, "linea.txt");
  b.percorso_treno = env::JoinPath(b.cartella, "treno.txt");
  return b;
}

Banco banco_lungo(int32_t lunghezza) {
  Banco b;
  b.cartella = cartella_temporanea("lsp_bench_" + std::to_string(lunghezza) + "_" + std::to_string(getpid()));
  const DescrizioniSintetiche d = genera_descrizioni(lunghezza);
  b.linea = d.linea;
  b.treno = d.treno;
  b.percorso_linea = env::JoinPath(b.cartella, "Lungo_linea.txt");
  b.percorso_treno = env::JoinPath(b.cartella, "Lungo_1-.txt");
  scrivi(b.percorso_linea, file_di_esecuzione(b.linea));
  scrivi(b.percorso_treno, file_di_esecuzione(b.treno));
  return b;
}

/// The train's first slow-down: the line and character of its speed, and
/// the character of its position.
struct CampoDaModificare {
  int32_t riga = 0;
  int32_t carattere = 0;
  int32_t posizione = 0;
};

// For a line "rallentamento, 1200, 60" the commas are at 13 and 19, so the speed's first digit is
// at 21 and the position's at 15. The line needs two commas with a digit after each. Offsets are
// bytes, which equal the protocol's characters as long as the text before them is ASCII.
CampoDaModificare campo_da_modificare(const std::string& treno) {
  const std::vector<std::string_view> righe = righe_del_testo(treno);
  for (size_t r = 0; r < righe.size(); ++r) {
    // Searching backwards from offset 0 can match at the start of the line alone, so this is a
    // prefix test.
    if (righe[r].rfind("rallentamento", 0) != 0) continue;
    const size_t prima = righe[r].find(',');
    const size_t seconda = righe[r].find(',', prima + 1);
    const size_t cifra = righe[r].find_first_of("0123456789", seconda + 1);
    const size_t x = righe[r].find_first_of("0123456789", prima + 1);
    return {static_cast<int32_t>(r), static_cast<int32_t>(cifra), static_cast<int32_t>(x)};
  }
  return {};
}

void misura(benchmark::State& state, Banco b) {
  for (auto _ : state) {
    // Both baselines are taken before the server exists. The texts in b are already allocated, so
    // they stay out of the growth measured below.
    const int64_t prima = g_heap.load();
    const int64_t residente_prima = residente();
    int64_t picco = 0;
    Server server;
    std::vector<std::string> uscita;
    const auto adesso = std::chrono::steady_clock::now();
    // The protocol requires initialize before any other message.
    server.ricevi(json{{"jsonrpc", "2.0"},
                       {"id", 1},
                       {"method", "initialize"},
                       {"params", {{"capabilities", json::object()}}}}
                      .dump(),
                  &uscita, adesso);
    const std::string uri_linea = uri_di_percorso(b.percorso_linea);
    const std::string uri_treno = uri_di_percorso(b.percorso_treno);
    server.ricevi(apertura(uri_linea, b.linea), &uscita, adesso);
    server.ricevi(apertura(uri_treno, b.treno), &uscita, adesso);
    const std::string& cartella = b.cartella;
    // This first check is left untimed, so the samples below describe edits to a folder that has
    // already been checked once.
    server.controlla_cartella(cartella);
    // Found once and valid for all the edits: each replaces one digit by one digit, so no column
    // moves.
    const CampoDaModificare campo = campo_da_modificare(b.treno);
    std::vector<double> diagnostiche, hover, completamento;
    size_t errori = 0;
    for (int k = 0; k < kModifiche; ++k) {
      // Alternating 4 and 7 makes every edit differ from the one before it; a speed of 60 becomes
      // 40, then 70, then 40 again.
      const std::string cifra = std::to_string(k % 2 == 0 ? 4 : 7);
      // The end of a range is exclusive, so carattere to carattere + 1 covers one digit. Versions
      // run from 2 upwards, after the 1 of didOpen.
      const json cambio = {{"jsonrpc", "2.0"},
                           {"method", "textDocument/didChange"},
                           {"params",
                            {{"textDocument", {{"uri", uri_treno}, {"version", k + 2}}},
                             {"contentChanges",
                              {{{"range",
                                 {{"start", {{"line", campo.riga}, {"character", campo.carattere}}},
                                  {"end", {{"line", campo.riga}, {"character", campo.carattere + 1}}}}},
                                {"text", cifra}}}}}}};
      // The interval from t0 to t1 covers serialising the message, applying the edit and the
      // check, which is called directly rather than waited for.
      const auto t0 = std::chrono::steady_clock::now();
      server.ricevi(cambio.dump(), &uscita, t0);
      const ControlloFatto fatto = server.controlla_cartella(cartella);
      const auto t1 = std::chrono::steady_clock::now();
      // Severity 1 is the protocol's Error. A notification adds at most 1, however many errors it
      // carries.
      for (const std::string& n : fatto.notifiche) errori += n.find("\"severity\":1") != std::string::npos;
      // On the slow-down's position: its cell, kilometre and stations.
      server.ricevi(domanda("textDocument/hover", uri_treno, campo.riga, campo.posizione), &uscita, t1);
      const auto t2 = std::chrono::steady_clock::now();
      server.ricevi(domanda("textDocument/completion", uri_treno, campo.riga, 0), &uscita, t2);
      const auto t3 = std::chrono::steady_clock::now();
      // Cleared after the last time stamp, so that old replies neither cost measured time nor pile
      // up in the heap count.
      uscita.clear();
      // Sampled once a round, outside the timed intervals, because reading the resident size is
      // itself a file access.
      picco = std::max(picco, residente() - residente_prima);
      diagnostiche.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      hover.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      completamento.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    const double testo = static_cast<double>(b.linea.size() + b.treno.size());
    // Has to be read while the server is still alive; its destructor at the end of this iteration
    // gives the memory back.
    const int64_t tenuta = g_heap.load() - prima;
    state.counters["diag_mediana_ms"] = percentile(diagnostiche, 0.5);
    state.counters["diag_p95_ms"] = percentile(diagnostiche, 0.95);
    state.counters["hover_p95_ms"] = percentile(hover, 0.95);
    state.counters["hover_max_ms"] = percentile(hover, 1.0);
    state.counters["compl_p95_ms"] = percentile(completamento, 0.95);
    state.counters["testo_MB"] = testo / 1e6;
    state.counters["memoria_MB"] = static_cast<double>(tenuta) / 1e6;
    // Heap bytes held per byte of description text: 30 MB held for 10 MB of text gives 3.
    state.counters["memoria_su_testo"] = static_cast<double>(tenuta) / testo;
    state.counters["crescita_residente_MB"] = static_cast<double>(picco) / 1e6;
    state.counters["errori"] = static_cast<double>(errori);
  }
  cancella_cartella(b.cartella);
}

// The folder is built while the argument is evaluated, before the benchmark loop starts, so its
// cost is not timed.
void BM_LspIncorporato(benchmark::State& state) { misura(state, banco_incorporato()); }
void BM_LspL1000000(benchmark::State& state) { misura(state, banco_lungo(1000000)); }

// One iteration already replays all the edits and computes its own percentiles; further ones would
// just overwrite the counters.
BENCHMARK(BM_LspIncorporato)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LspL1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
