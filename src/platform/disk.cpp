#include "platform/disk.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/env.h"

namespace {

constexpr char kTempPrefix[] = ".compila.";
constexpr char kTempSuffix[] = ".tmp";

std::string testo_errore(const std::string& path, const std::string& azione, const std::string& causa,
                         const std::string& conservato) {
  std::string testo = azione + " " + path + " (" + causa + ")";
  if (!conservato.empty()) testo += "; " + conservato;
  return testo;
}

std::string causa(int numero) { return std::strerror(numero); }

bool finisce_con(const std::string& testo, const std::string& fine) {
  return testo.size() >= fine.size() && testo.compare(testo.size() - fine.size(), fine.size(), fine) == 0;
}

}  // namespace

const char kPrecedentiInvariati[] = "i file precedenti sono rimasti invariati";
const char kLockName[] = ".compila.lock";

FileError::FileError(const std::string& path, const std::string& azione, const std::string& causa,
                     const std::string& conservato)
    : std::runtime_error(testo_errore(path, azione, causa, conservato)),
      path_(path),
      azione_(azione),
      causa_(causa),
      conservato_(conservato) {}

std::string TempName(const std::string& final_name, const std::string& unique) {
  return kTempPrefix + final_name + "." + unique + kTempSuffix;
}

FileError LockNotAFile(const std::string& path) {
  return FileError(path, "impossibile usare come file di blocco",
                   "non e' un file regolare: toglilo dalla cartella");
}

bool IsTempName(const std::string& name) {
  const std::string prefix = kTempPrefix;
  return name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
         finisce_con(name, kTempSuffix);
}

void Disk::Replace(const std::string& path, std::string_view bytes, std::vector<std::string>* sostituiti,
                   DurataFile durata) {
  FileSet set(*this, durata);
  set.Add(path).Write(bytes);
  set.Commit(sostituiti);
}

TempFile& FileSet::Add(const std::string& path) { return Add(disk_.CreateTemp(path)); }

TempFile& FileSet::Add(std::unique_ptr<TempFile> file) {
  files_.push_back(std::move(file));
  return *files_.back();
}

void FileSet::Commit(std::vector<std::string>* sostituiti) {
  std::vector<std::string> nessuno;
  try {
    rinomina_insieme(sostituiti != nullptr ? sostituiti : &nessuno);
  } catch (...) {
    files_.clear();  // the temporary files go at once
    throw;
  }
  files_.clear();
}

namespace {

// The journal of a set being renamed: names only, made and removed in the
// set's folder.
constexpr char kPrima[] = ".prima";      // a second name of a member's earlier file
constexpr char kNuova[] = ".nuova";      // a member that had no earlier file
constexpr char kInsieme[] = ".insieme";  // the set is being renamed

std::string nome_di(const std::string& path) {
  const size_t separatore = path.find_last_of("/\\");
  return separatore == std::string::npos ? path : path.substr(separatore + 1);
}

/// A name for one set's journal that no other set in the folder has: the
/// folder is locked, and the journals a run finds there are removed first.
std::string nuovo_id() {
  static std::atomic<unsigned> contatore{0};
  const auto adesso = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::to_string(adesso) + "-" + std::to_string(++contatore);
}

std::string voce_giornale(const std::string& path, const std::string& id, const char* fine) {
  return env::JoinPath(env::FolderOf(path), kTempPrefix + nome_di(path) + "." + id + fine);
}

/// A journal's name read back: the member's name, the set's id, the kind.
struct VoceGiornale {
  std::string membro;  // "" for the mark that the set is being renamed
  std::string id;
  const char* tipo = nullptr;
};

bool leggi_voce(const std::string& nome, VoceGiornale* voce) {
  const std::string prefisso = kTempPrefix;
  if (nome.compare(0, prefisso.size(), prefisso) != 0) return false;
  for (const char* tipo : {kPrima, kNuova, kInsieme}) {
    if (!finisce_con(nome, tipo) || nome.size() <= prefisso.size() + std::strlen(tipo)) continue;
    const std::string mezzo = nome.substr(prefisso.size(), nome.size() - prefisso.size() - std::strlen(tipo));
    voce->tipo = tipo;
    if (tipo == kInsieme) {
      voce->id = mezzo;
      return mezzo.find('.') == std::string::npos;
    }
    const size_t punto = mezzo.rfind('.');
    if (punto == std::string::npos || punto == 0) return false;
    voce->membro = mezzo.substr(0, punto);
    voce->id = mezzo.substr(punto + 1);
    return true;
  }
  return false;
}

void rimuovi_se_c_e(Disk& disk, const std::string& path) {
  try {
    if (disk.Exists(path)) disk.Remove(path);
  } catch (const FileError&) {
    // Left for the next run, which removes journals and temporary files.
  }
}

}  // namespace

void FileSet::rinomina_insieme(std::vector<std::string>* sostituiti) {
  // A member that fails its flush says so itself: nothing is renamed yet.
  if (durata_ != kSoloCorsa) {
    // Every member's writing out begins before the first flush waits.
    for (auto& file : files_) file->StartFlush(0, 0);
    for (auto& file : files_) file->Flush();
  }
  try {
    apri_giornale();
    rinomina_tutti(sostituiti);
    // The set is in place: without its mark, the journal is only leftovers.
    rimuovi_inizio();
    for (auto& file : files_) sostituiti->push_back(file->path());
    registra_cartelle();
  } catch (...) {
    chiudi_giornale();
    throw;
  }
  chiudi_giornale();
}

void FileSet::apri_giornale() {
  // A set of several files keeps a second name of each earlier file until all
  // are renamed, so that a rename that fails, or the next run after a kill,
  // can put the earlier ones back. The mark that the set is being renamed
  // comes last: a journal without it is one whose renames never began.
  precedenti_.assign(files_.size(), Precedente());
  if (files_.size() < 2) return;
  const std::string id = nuovo_id();
  try {
    for (size_t i = 0; i < files_.size(); ++i) {
      const std::string& path = files_[i]->path();
      Precedente& p = precedenti_[i];
      p.esisteva = disk_.Exists(path);
      if (p.esisteva) {
        p.copia = voce_giornale(path, id, kPrima);
        if (!disk_.Link(path, p.copia)) p.copia.clear();
      } else {
        p.segno = voce_giornale(path, id, kNuova);
        disk_.Create(p.segno, "");
      }
    }
    inizio_ = env::JoinPath(env::FolderOf(files_[0]->path()), kTempPrefix + id + kInsieme);
    disk_.Create(inizio_, "");
  } catch (const FileError& e) {
    throw e.con_conservato(kPrecedentiInvariati);
  }
}

void FileSet::rinomina_tutti(std::vector<std::string>* nuovi) {
  for (size_t i = 0; i < files_.size(); ++i) {
    try {
      files_[i]->Commit();
    } catch (const FileError& e) {
      std::vector<std::string> sostituiti;
      ripristina(i, &sostituiti);
      std::string conservato = kPrecedentiInvariati;
      if (!sostituiti.empty()) {
        conservato += ", tranne questi, ora sostituiti:";
        for (const std::string& nome : sostituiti) conservato += " " + nome;
      }
      nuovi->insert(nuovi->end(), sostituiti.begin(), sostituiti.end());
      throw e.con_conservato(conservato);
    }
  }
}

void FileSet::registra_cartelle() {
  if (durata_ != kDurevole) return;
  std::set<std::string> cartelle;
  for (auto& file : files_) cartelle.insert(env::FolderOf(file->path()));
  try {
    for (const std::string& cartella : cartelle) disk_.FlushFolder(cartella);
  } catch (const FileError& e) {
    throw e.con_conservato(
        "i file nuovi sono al loro posto, ma il disco non ha confermato di averli registrati");
  }
}

void FileSet::ripristina(size_t renamed, std::vector<std::string>* sostituiti) {
  for (size_t i = renamed; i-- > 0;) {
    const std::string& path = files_[i]->path();
    const Precedente& p = precedenti_[i];
    try {
      if (!p.copia.empty()) {
        disk_.Rename(p.copia, path);
      } else if (!p.esisteva) {
        disk_.Remove(path);
      } else {
        sostituiti->push_back(path);
      }
    } catch (const FileError&) {
      sostituiti->push_back(path);
    }
  }
}

void FileSet::rimuovi_inizio() {
  if (!inizio_.empty()) rimuovi_se_c_e(disk_, inizio_);
  inizio_.clear();
}

void FileSet::chiudi_giornale() {
  rimuovi_inizio();
  for (const Precedente& p : precedenti_) {
    if (!p.copia.empty()) rimuovi_se_c_e(disk_, p.copia);
    if (!p.segno.empty()) rimuovi_se_c_e(disk_, p.segno);
  }
  precedenti_.clear();
}

void FileSet::Recover(Disk& disk, const std::string& folder) {
  std::set<std::string> iniziati;
  std::vector<std::pair<std::string, VoceGiornale>> voci;
  for (const std::string& nome : disk.List(folder)) {
    VoceGiornale voce;
    if (!leggi_voce(nome, &voce)) continue;
    if (voce.tipo == kInsieme) iniziati.insert(voce.id);
    voci.emplace_back(env::JoinPath(folder, nome), voce);
  }
  // The members of a set whose renames began go back to what they were:
  // their earlier file, or none. A second name of a file that was not yet
  // renamed names the file itself, so it is removed after the rename.
  for (const auto& [path, voce] : voci) {
    if (voce.tipo == kInsieme || iniziati.count(voce.id) == 0) continue;
    const std::string membro = env::JoinPath(folder, voce.membro);
    try {
      if (voce.tipo == kPrima) {
        disk.Rename(path, membro);
      } else if (disk.Exists(membro)) {
        disk.Remove(membro);
      }
    } catch (const FileError& e) {
      throw e.con_conservato(
          "un'esecuzione interrotta ha lasciato i file di un insieme in parte nuovi, e non si "
          "possono rimettere i precedenti");
    }
  }
  for (const auto& voce : voci)
    if (voce.second.tipo != kInsieme) rimuovi_se_c_e(disk, voce.first);
  for (const auto& voce : voci)
    if (voce.second.tipo == kInsieme) rimuovi_se_c_e(disk, voce.first);
}

// Reading and writing a whole file are the same on every platform: the C
// library's, the file opened by its UTF-8 name (env::OpenFile).

std::string RealDisk::Read(const std::string& path) {
  std::FILE* file = env::OpenFile(path, "rb");
  if (file == nullptr) throw FileError(path, "impossibile aprire", causa(errno));
  // Some systems open a folder as a file; its size then says nothing.
  if (Kind(path) == Genere::kCartella) {
    std::fclose(file);
    throw FileError(path, "impossibile leggere", causa(EISDIR));
  }
  std::string bytes;
  // Room for the whole file at once: a file of descriptions may be large.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::rewind(file);
  }
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  const int numero = errno;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw FileError(path, "impossibile leggere", causa(numero));
  return bytes;
}

void RealDisk::Create(const std::string& path, std::string_view bytes) {
  std::FILE* file = env::OpenFile(path, "wb");
  if (file == nullptr) throw FileError(path, "impossibile creare", causa(errno));
  const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
  bool failed = written != bytes.size();
  if (std::fclose(file) != 0) failed = true;
  if (failed) throw FileError(path, "impossibile scrivere", causa(errno));
}
