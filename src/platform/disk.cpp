#include "platform/disk.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/env.h"

namespace {

constexpr char kTempPrefix[] = ".compila.";
constexpr char kTempSuffix[] = ".tmp";

std::string testo_errore(const std::string& path, const std::string& azione,
                         const std::string& causa, const std::string& conservato) {
  std::string testo = azione + " " + path + " (" + causa + ")";
  if (!conservato.empty()) testo += "; " + conservato;
  return testo;
}

std::string causa(int numero) { return std::strerror(numero); }

bool finisce_con(const std::string& testo, const std::string& fine) {
  return testo.size() >= fine.size() &&
         testo.compare(testo.size() - fine.size(), fine.size(), fine) == 0;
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

bool IsTempName(const std::string& name) {
  const std::string prefix = kTempPrefix;
  return name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
         finisce_con(name, kTempSuffix);
}

void Disk::Replace(const std::string& path, std::string_view bytes) {
  FileSet set(*this);
  set.Add(path).Write(bytes);
  set.Commit();
}

TempFile& FileSet::Add(const std::string& path) { return Add(disk_.CreateTemp(path)); }

TempFile& FileSet::Add(std::unique_ptr<TempFile> file) {
  files_.push_back(std::move(file));
  return *files_.back();
}

void FileSet::Commit() {
  try {
    rinomina_insieme();
  } catch (...) {
    files_.clear();  // the temporary files go at once
    throw;
  }
  files_.clear();
}

void FileSet::rinomina_insieme() {
  // A member that fails its flush says so itself: nothing is renamed yet.
  for (auto& file : files_) file->Flush();
  const std::vector<Precedente> precedenti = conserva_precedenti();
  try {
    rinomina_tutti(precedenti);
    registra_cartelle();
  } catch (...) {
    rimuovi_copie(precedenti);
    throw;
  }
  rimuovi_copie(precedenti);
}

std::vector<FileSet::Precedente> FileSet::conserva_precedenti() {
  // A set of several files keeps a second name of each earlier file until all
  // are renamed, so that a rename that fails can put the earlier ones back.
  std::vector<Precedente> precedenti(files_.size());
  if (files_.size() < 2) return precedenti;
  for (size_t i = 0; i < files_.size(); ++i) {
    precedenti[i].esisteva = disk_.Exists(files_[i]->path());
    if (precedenti[i].esisteva) precedenti[i].copia = disk_.Link(files_[i]->path());
  }
  return precedenti;
}

void FileSet::rinomina_tutti(const std::vector<Precedente>& precedenti) {
  for (size_t i = 0; i < files_.size(); ++i) {
    try {
      files_[i]->Commit();
    } catch (const FileError& e) {
      std::vector<std::string> sostituiti;
      ripristina(i, precedenti, &sostituiti);
      std::string conservato = kPrecedentiInvariati;
      if (!sostituiti.empty()) {
        conservato += ", tranne questi, ora sostituiti:";
        for (const std::string& nome : sostituiti) conservato += " " + nome;
      }
      throw e.con_conservato(conservato);
    }
  }
}

void FileSet::registra_cartelle() {
  std::set<std::string> cartelle;
  for (auto& file : files_) cartelle.insert(env::FolderOf(file->path()));
  try {
    for (const std::string& cartella : cartelle) disk_.FlushFolder(cartella);
  } catch (const FileError& e) {
    throw e.con_conservato(
        "i file nuovi sono al loro posto, ma il disco non ha confermato di averli registrati");
  }
}

void FileSet::ripristina(size_t renamed, const std::vector<Precedente>& precedenti,
                         std::vector<std::string>* sostituiti) {
  for (size_t i = renamed; i-- > 0;) {
    const std::string& path = files_[i]->path();
    try {
      if (!precedenti[i].copia.empty()) {
        disk_.Rename(precedenti[i].copia, path);
      } else if (!precedenti[i].esisteva) {
        disk_.Remove(path);
      } else {
        sostituiti->push_back(path);
      }
    } catch (const FileError&) {
      sostituiti->push_back(path);
    }
  }
}

void FileSet::rimuovi_copie(const std::vector<Precedente>& precedenti) {
  for (const Precedente& p : precedenti) {
    if (p.copia.empty() || !disk_.Exists(p.copia)) continue;
    try {
      disk_.Remove(p.copia);
    } catch (const FileError&) {
      // Left for the next run, which removes temporary files.
    }
  }
}

// Reading and writing a whole file are the same on every platform: the C
// library's, the file opened by its UTF-8 name (env::OpenFile).

std::string RealDisk::Read(const std::string& path) {
  std::FILE* file = env::OpenFile(path, "rb");
  if (file == nullptr) throw FileError(path, "impossibile aprire", causa(errno));
  std::string bytes;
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
