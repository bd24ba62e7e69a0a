// floor: the file operations of one run with its bytes already in memory.
// It writes the five text sources, reads the two descriptions back, deletes
// them and writes the three compiled files, in the folder that holds it and
// with the same disk primitives as the program, but without their flushes.
// What the program spends beyond this is the cost of compiling and of the
// flushes.

#include <cstdio>
#include <string>
#include <string_view>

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
  const char* nome;
  const char* inizio;
  const char* fine;
  std::string_view bytes() const { return {inizio, static_cast<size_t>(fine - inizio)}; }
};

}  // namespace

int main() {
  const std::string folder = env::ProgramFolder();
  const std::string scenario = FLOOR_SCENARIO;
  const std::string treno = FLOOR_TRENO;
  const File testi[] = {
      {"_linea.txt", floor_linea, floor_linea_end},
      {"-.txt", floor_treno, floor_treno_end},
      {"_note.txt", floor_note, floor_note_end},
      {"_rallentamenti.txt", floor_rallentamenti, floor_rallentamenti_end},
      {"_scheda_treno.txt", floor_scheda, floor_scheda_end},
  };
  const File compilati[] = {
      {"_linea.dat", floor_geometria, floor_geometria_end},
      {".sim", floor_stazioni, floor_stazioni_end},
      {".dat", floor_celle, floor_celle_end},
  };
  auto nome = [&](const File& f) {
    std::string n = f.nome;
    bool di_linea = n == "_linea.txt" || n == "_linea.dat";
    return env::JoinPath(folder, scenario + (di_linea ? "" : "_" + treno) + n);
  };
  RealDisk disco(RealDisk::kNoFlush);
  try {
    const auto blocco = disco.LockFolder(folder, [] {});
    disco.RemoveLeftovers(folder);
    for (const File& f : testi) disco.Replace(nome(f), f.bytes());
    size_t letti = disco.Read(nome(testi[0])).size() + disco.Read(nome(testi[1])).size();
    disco.Remove(nome(testi[0]));
    disco.Remove(nome(testi[1]));
    FileSet insieme(disco);
    for (const File& f : compilati) insieme.Add(nome(f)).Write(f.bytes());
    insieme.Commit();
    if (letti == 0) return 3;
  } catch (const FileError& e) {
    std::fprintf(stderr, "floor: %s\n", e.what());
    return 1;
  }
  return 0;
}
