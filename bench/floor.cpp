// floor: the file operations of one run with its bytes already in memory,
// in the folder that holds it and with the same disk primitives as the
// program. Two floors:
//  - plain (no argument): the five text sources written, the two
//    descriptions read back and deleted, the three compiled files written,
//    through temporary files and renames but without any flush;
//  - durable ("durevole"): what a run that loses nothing must do with the
//    same bytes: the two descriptions written, read back and deleted without
//    flushing; each of the six outputs written to a temporary file and
//    flushed, one after the other; all renamed; the folder flushed once.
// What the program spends beyond them is the cost of compiling, and beyond
// the plain one the cost of the flushes.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/nomi_file.h"
#include "platform/disk.h"
#include "platform/env.h"

// The reference files of a run, linked in by floor_data.S.
extern "C" {
extern const char floor_linea[], floor_linea_end[];
extern const char floor_treno[], floor_treno_end[];
extern const char floor_note[], floor_note_end[];
extern const char floor_rallentamenti[], floor_rallentamenti_end[];
extern const char floor_scheda[], floor_scheda_end[];
extern const char floor_geometria[], floor_geometria_end[];
extern const char floor_stazioni[], floor_stazioni_end[];
extern const char floor_celle[], floor_celle_end[];
}

namespace {

struct File {
  FileScenario file;
  const char* inizio;
  const char* fine;
  std::string_view bytes() const { return {inizio, static_cast<size_t>(fine - inizio)}; }
};

/// The plain floor.
void piano(const std::string& folder, const File (&testi)[5], const File (&compilati)[3],
           const std::function<std::string(const File&)>& nome) {
  RealDisk disco(RealDisk::kNoFlush);
  const auto blocco = disco.LockFolder(folder, [] {});
  disco.RemoveLeftovers(folder);
  for (const File& f : testi) disco.Replace(nome(f), f.bytes());
  size_t letti = disco.Read(nome(testi[0])).size() + disco.Read(nome(testi[1])).size();
  disco.Remove(nome(testi[0]));
  disco.Remove(nome(testi[1]));
  FileSet insieme(disco);
  for (const File& f : compilati) insieme.Add(nome(f)).Write(f.bytes());
  insieme.Commit();
  if (letti == 0) throw FileError(nome(testi[0]), "impossibile rileggere", "vuoto");
}

/// The durable floor.
void durevole(const std::string& folder, const File (&testi)[5], const File (&compilati)[3],
              const std::function<std::string(const File&)>& nome) {
  RealDisk senza(RealDisk::kNoFlush);
  RealDisk disco;
  const auto blocco = disco.LockFolder(folder, [] {});
  disco.RemoveLeftovers(folder);
  senza.Replace(nome(testi[0]), testi[0].bytes());
  senza.Replace(nome(testi[1]), testi[1].bytes());
  size_t letti = disco.Read(nome(testi[0])).size() + disco.Read(nome(testi[1])).size();
  disco.Remove(nome(testi[0]));
  disco.Remove(nome(testi[1]));
  std::vector<std::unique_ptr<TempFile>> uscite;
  auto scrivi = [&](const File& f) {
    uscite.push_back(disco.CreateTemp(nome(f)));
    uscite.back()->Write(f.bytes());
    uscite.back()->Flush();
  };
  for (size_t i = 2; i < 5; ++i) scrivi(testi[i]);
  for (const File& f : compilati) scrivi(f);
  for (auto& uscita : uscite) uscita->Commit();
  disco.FlushFolder(folder);
  if (letti == 0) throw FileError(nome(testi[0]), "impossibile rileggere", "vuoto");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = env::ProgramFolder();
  const std::string scenario = FLOOR_SCENARIO;
  const std::string treno = FLOOR_TRENO;
  const File testi[] = {
      {FileScenario::kLinea, floor_linea, floor_linea_end},
      {FileScenario::kTreno, floor_treno, floor_treno_end},
      {FileScenario::kNote, floor_note, floor_note_end},
      {FileScenario::kRallentamenti, floor_rallentamenti, floor_rallentamenti_end},
      {FileScenario::kScheda, floor_scheda, floor_scheda_end},
  };
  const File compilati[] = {
      {FileScenario::kGeometria, floor_geometria, floor_geometria_end},
      {FileScenario::kStazioni, floor_stazioni, floor_stazioni_end},
      {FileScenario::kCelle, floor_celle, floor_celle_end},
  };
  auto nome = [&](const File& f) { return env::JoinPath(folder, nome_file(f.file, scenario, treno)); };
  try {
    if (argc > 1 && std::string(argv[1]) == "durevole") {
      durevole(folder, testi, compilati, nome);
    } else {
      piano(folder, testi, compilati, nome);
    }
  } catch (const FileError& e) {
    std::fprintf(stderr, "floor: %s\n", e.what());
    return 1;
  }
  return 0;
}
