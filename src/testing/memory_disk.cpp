/*
 * Plays a disk on a map from path to bytes, so that a test can choose which operation fails, stop
 * the run at a chosen change and look at what is left. CreateTemp puts an empty entry in files,
 * the temporary file's writes go into that entry, and Commit renames it onto the target. Where an
 * operation passes cambia and forse_fallisce, it does so before its own change to files, so a kill
 * or a chosen failure finds the change not made; a failed write is the exception and leaves half
 * its bytes.
 */
#include "testing/memory_disk.h"

#include <algorithm>

#include "platform/env.h"

namespace {

constexpr char kSolaLettura[] = "Read-only file system";
constexpr char kMancante[] = "No such file or directory";

/// The cause that a failing operation reports, as a system would.
const char* causa_di(MemoryDisk::Operazione operazione) {
  switch (operazione) {
    case MemoryDisk::Operazione::kApri:
      return "Too many open files";
    case MemoryDisk::Operazione::kScrivi:
      return "No space left on device";
    case MemoryDisk::Operazione::kRegistra:
      return "Input/output error";
    case MemoryDisk::Operazione::kRinomina:
      return "Permission denied";
    case MemoryDisk::Operazione::kCancella:
      return "Operation not permitted";
    case MemoryDisk::Operazione::kRileggi:
      return "Input/output error";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return "";
}

std::string nome_di(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Calls |visita| with each folder that holds |path|, the nearest first.
template <typename Visita>
void per_ogni_cartella_sopra(const std::string& path, Visita visita) {
  std::string figlio = path;
  // figlio stays one step below sopra, so visita also learns which entry of the folder leads down
  // to path. The climb ends at a path that FolderOf gives back unchanged.
  for (std::string sopra = env::FolderOf(figlio); sopra != figlio; sopra = env::FolderOf(figlio)) {
    visita(sopra, figlio);
    figlio = sopra;
  }
}

// Holds a reference to the disk and no bytes of its own, so the MemoryDisk must outlive it. Faults
// are looked up under the target path, because temp_ contains a number that the test does not
// choose.
class TempFileMemoria : public TempFile {
 public:
  TempFileMemoria(MemoryDisk& disco, const std::string& path, std::string temp)
      : TempFile(path), disco_(disco), temp_(std::move(temp)) {}
  ~TempFileMemoria() override {
    // Goes past cambia: dropping an abandoned file is not counted as a change and cannot be
    // stopped by the kill.
    if (!committed_) disco_.files.erase(temp_);
  }

  void Write(std::string_view bytes) override {
    WriteAt(fine_, bytes);
    // Reached only when WriteAt returned, so after a failed append the next one starts at the same
    // place. WriteAt called directly leaves fine_ alone.
    fine_ += bytes.size();
  }
  void WriteAt(uint64_t offset, std::string_view bytes) override {
    disco_.cambia();
    std::string& contenuto = disco_.files[temp_];
    try {
      disco_.forse_fallisce(MemoryDisk::Operazione::kScrivi, path(), kPrecedentiInvariati);
    } catch (const FileError&) {
      // A 5-byte write that is made to fail leaves its first 2 bytes, and registro gets no line
      // for it.
      metti(contenuto, offset, bytes.substr(0, bytes.size() / 2));
      throw;
    }
    metti(contenuto, offset, bytes);
    disco_.registro.push_back("scrivi " + nome_di(temp_));
  }
  void ReadAt(uint64_t offset, char* out, size_t size) override {
    disco_.forse_fallisce(MemoryDisk::Operazione::kRileggi, path(), kPrecedentiInvariati);
    const std::string& contenuto = disco_.files[temp_];
    // A read is whole or fails: with 10 bytes held, offset 8 and size 3 need 11 and throw.
    if (offset + size > contenuto.size())
      throw FileError(path(), "impossibile rileggere", "il file finisce prima", kPrecedentiInvariati);
    contenuto.copy(out, size, static_cast<size_t>(offset));
  }
  void Truncate(uint64_t size) override {
    disco_.cambia();
    disco_.files[temp_].resize(static_cast<size_t>(size), '\0');
    // A cut from 10 bytes to 4 pulls the append position back to 4; lengthening fills with zeros
    // and leaves it where it was.
    fine_ = std::min<uint64_t>(fine_, size);
    disco_.registro.push_back("accorcia " + nome_di(temp_));
  }
  void Flush() override {
    disco_.forse_fallisce(MemoryDisk::Operazione::kRegistra, path(), kPrecedentiInvariati);
    disco_.registro.push_back("registra " + nome_di(temp_));
  }
  void Commit() override {
    disco_.Rename(temp_, path());
    // Set only once Rename has returned: if that throws, the destructor still removes the
    // temporary entry.
    committed_ = true;
  }

 private:
  static void metti(std::string& contenuto, uint64_t offset, std::string_view bytes) {
    // With 2 bytes held, 3 bytes written at offset 4 make the content 7 long: bytes 2 and 3 become
    // zero, and the new ones take 4 to 6.
    const size_t fine = static_cast<size_t>(offset) + bytes.size();
    if (contenuto.size() < fine) contenuto.resize(fine, '\0');
    contenuto.replace(static_cast<size_t>(offset), bytes.size(), bytes);
  }

  MemoryDisk& disco_;
  std::string temp_;
  uint64_t fine_ = 0;
};

// Only records when the lock is taken and let go; a second lock on the same folder is granted as
// well.
class FolderLockMemoria : public FolderLock {
 public:
  FolderLockMemoria(MemoryDisk& disco, std::string cartella) : disco_(disco), cartella_(std::move(cartella)) {
    disco_.registro.push_back("blocca " + cartella_);
  }
  ~FolderLockMemoria() override { disco_.registro.push_back("sblocca " + cartella_); }

 private:
  MemoryDisk& disco_;
  std::string cartella_;
};

}  // namespace

void MemoryDisk::forse_fallisce(Operazione operazione, const std::string& path, const char* conservato) {
  // Counts each call, separately for each operation and path, whether or not a fault matches. With
  // volta 2 the first write passes, the second throws and the third passes again.
  const int volta = ++conteggi_[{operazione, path}];
  for (const Guasto& guasto : guasti) {
    if (guasto.operazione != operazione || guasto.path != path || guasto.volta != volta) continue;
    // Indexed by the enumerator's value, so the order here must stay that of Operazione.
    const char* azioni[] = {"impossibile creare il file temporaneo per",
                            "impossibile scrivere",
                            "impossibile registrare sul disco",
                            "impossibile sostituire",
                            "impossibile cancellare",
                            "impossibile rileggere"};
    throw FileError(path, azioni[static_cast<int>(operazione)], causa_di(operazione), conservato);
  }
}

bool MemoryDisk::Exists(const std::string& path) { return files.count(path) != 0; }

void MemoryDisk::cambia() {
  // Throws without counting, so cambi stays at the limit and later changes throw too: with
  // uccidi_dopo 2, two changes pass and the third does not.
  if (uccidi_dopo >= 0 && cambi >= uccidi_dopo) throw Ucciso();
  ++cambi;
}

void MemoryDisk::Remove(const std::string& path) {
  // Counted before the checks, so a removal that is then refused still uses up one change.
  cambia();
  if (read_only) throw FileError(path, "impossibile cancellare", kSolaLettura);
  forse_fallisce(Operazione::kCancella, path);
  if (files.erase(path) == 0) throw FileError(path, "impossibile cancellare", kMancante);
  registro.push_back("cancella " + nome_di(path));
}

std::string MemoryDisk::Read(const std::string& path) {
  auto found = files.find(path);
  if (found == files.end()) throw FileError(path, "impossibile aprire", kMancante);
  return found->second;
}

void MemoryDisk::Create(const std::string& path, std::string_view bytes) {
  cambia();
  if (read_only) throw FileError(path, "impossibile creare", kSolaLettura);
  // Replaces a file already there, and adds no line to registro.
  files[path] = std::string(bytes);
}

std::unique_ptr<TempFile> MemoryDisk::CreateTemp(const std::string& path) {
  // Tested before cambia, so this refusal, unlike the one in Remove, is not counted as a change.
  if (read_only)
    throw FileError(path, "impossibile creare il file temporaneo per", kSolaLettura, kPrecedentiInvariati);
  cambia();
  forse_fallisce(Operazione::kApri, path, kPrecedentiInvariati);
  const std::string temp =
      env::JoinPath(env::FolderOf(path), TempName(nome_di(path), std::to_string(++temporanei_)));
  // The lookup alone makes the empty entry, so a temporary file that was never written to can
  // still be renamed.
  files[temp];
  registro.push_back("crea " + nome_di(temp));
  return std::make_unique<TempFileMemoria>(*this, path, temp);
}

void MemoryDisk::Rename(const std::string& from, const std::string& to) {
  cambia();
  if (read_only) throw FileError(to, "impossibile sostituire", kSolaLettura);
  forse_fallisce(Operazione::kRinomina, to);
  auto found = files.find(from);
  if (found == files.end()) throw FileError(to, "impossibile sostituire", kMancante);
  // The bytes must leave the entry before erase destroys it. A file already at the new path is
  // replaced.
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  registro.push_back("rinomina " + nome_di(from) + " > " + nome_di(to));
}

bool MemoryDisk::Link(const std::string& path, const std::string& copia) {
  cambia();
  auto found = files.find(path);
  // Refusal is told by false, not by a FileError. The copy has bytes of its own, so later writes
  // to either path do not reach the other.
  if (read_only || found == files.end()) return false;
  files[copia] = found->second;
  return true;
}

std::vector<std::string> MemoryDisk::List(const std::string& folder) {
  std::vector<std::string> nomi;
  // Takes only files lying directly in the folder; subfolders, including those in cartelle, appear
  // in Children instead.
  for (const auto& file : files)
    if (env::FolderOf(file.first) == folder) nomi.push_back(nome_di(file.first));
  return nomi;
}

void MemoryDisk::FlushFolder(const std::string& folder) {
  forse_fallisce(Operazione::kRegistra, folder);
  registro.push_back("registra cartella " + folder);
}

std::unique_ptr<FolderLock> MemoryDisk::LockFolder(const std::string& folder, const std::function<void()>&) {
  if (read_only) return std::make_unique<FolderLock>();
  return std::make_unique<FolderLockMemoria>(*this, folder);
}

void MemoryDisk::RemoveLeftovers(const std::string& folder) {
  for (auto it = files.begin(); it != files.end();) {
    const bool avanzo = env::FolderOf(it->first) == folder && IsTempName(nome_di(it->first));
    // The erased iterator is no longer valid, so the walk goes on from the one that erase returns.
    it = avanzo ? files.erase(it) : std::next(it);
  }
  registro.push_back("pulisci " + folder);
}

Genere MemoryDisk::Kind(const std::string& path) {
  if (files.count(path) != 0) return Genere::kFile;
  if (cartelle.count(path) != 0) return Genere::kCartella;
  // A folder can exist through its contents alone: with a/b/x in files, a/b is a folder without
  // being named in cartelle.
  bool sotto = false;
  auto cerca = [&](const std::string& voce) {
    per_ogni_cartella_sopra(
        voce, [&](const std::string& sopra, const std::string&) { sotto = sotto || sopra == path; });
  };
  for (const auto& file : files) cerca(file.first);
  for (const std::string& cartella : cartelle) cerca(cartella);
  return sotto ? Genere::kCartella : Genere::kNiente;
}

std::vector<std::string> MemoryDisk::Children(const std::string& folder) {
  if (Kind(folder) != Genere::kCartella)
    throw FileError(folder, "impossibile leggere la cartella", kMancante);
  std::set<std::string> nomi;
  auto raccogli = [&](const std::string& voce) {
    // figlio is the entry just below folder, however deep voce lies; the set keeps a single b for
    // a/b/x and a/b/y.
    per_ogni_cartella_sopra(voce, [&](const std::string& sopra, const std::string& figlio) {
      if (sopra == folder) nomi.insert(nome_di(figlio));
    });
  };
  for (const auto& file : files) raccogli(file.first);
  for (const std::string& cartella : cartelle) raccogli(cartella);
  return std::vector<std::string>(nomi.begin(), nomi.end());
}

bool MemoryDisk::MakeFolder(const std::string& path) {
  const Genere genere = Kind(path);
  if (genere == Genere::kCartella) return true;
  if (read_only || genere != Genere::kNiente) return false;
  bool sotto_un_file = false;
  // A file anywhere above bars the folder. Missing folders in between need no entry, since Kind
  // finds them through path.
  per_ogni_cartella_sopra(path, [&](const std::string& sopra, const std::string&) {
    sotto_un_file = sotto_un_file || files.count(sopra) != 0;
  });
  if (sotto_un_file) return false;
  cambia();
  cartelle.insert(path);
  return true;
}

bool MemoryDisk::Same(const std::string& a, const std::string& b) {
  // Compares the text of the paths, so two spellings of one place differ, and a missing path is
  // not even the same as itself.
  return a == b && Kind(a) != Genere::kNiente;
}
