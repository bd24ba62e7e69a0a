// The disk on Windows: temporary files written with WriteFile at explicit
// offsets (read back with ReadFile, cut with SetFileInformationByHandle),
// flushed with FlushFileBuffers and moved over their final names with
// MoveFileExW (replace existing, write through), and the folder's lock held
// with LockFileEx. Paths are UTF-8, like every other path of the program, and
// widened for the wide-character calls.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/disk.h"
#include "platform/env.h"
#include "platform/testo_windows.h"

namespace {

std::wstring largo(const std::string& utf8) { return testo_windows::largo(utf8); }

std::string stretto(const std::wstring& testo) { return testo_windows::utf8(testo); }

/// The system's text for the error |codice|, in UTF-8 (a localised system
/// says it with accents).
std::string causa(DWORD codice) {
  wchar_t* testo = nullptr;
  const DWORD lunghezza = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      codice, 0, reinterpret_cast<wchar_t*>(&testo), 0, nullptr);
  std::string risultato =
      lunghezza > 0 ? testo_windows::utf8(testo, lunghezza) : "errore di sistema " + std::to_string(codice);
  if (testo != nullptr) LocalFree(testo);
  while (!risultato.empty() && (risultato.back() == '\n' || risultato.back() == '\r' ||
                                risultato.back() == ' ' || risultato.back() == '.'))
    risultato.pop_back();
  return risultato;
}

std::string nome_di(const std::string& path) {
  const size_t separatore = path.find_last_of("\\/");
  return separatore == std::string::npos ? path : path.substr(separatore + 1);
}

std::string nome_temporaneo(const std::string& path) {
  static std::atomic<unsigned> contatore{0};
  const std::string unico = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++contatore);
  return env::JoinPath(env::FolderOf(path), TempName(nome_di(path), unico));
}

/// Writes all of |bytes| at |offset|; false with the last error set when it
/// cannot.
bool scrivi_tutto(HANDLE file, uint64_t offset, std::string_view bytes) {
  constexpr size_t kPezzo = size_t{1} << 30;
  while (!bytes.empty()) {
    OVERLAPPED posizione = {};
    posizione.Offset = static_cast<DWORD>(offset);
    posizione.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD scritti = 0;
    const DWORD pezzo = static_cast<DWORD>(std::min(bytes.size(), kPezzo));
    if (!WriteFile(file, bytes.data(), pezzo, &scritti, &posizione)) return false;
    if (scritti == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    offset += scritti;
    bytes.remove_prefix(scritti);
  }
  return true;
}

/// Reads all |size| bytes at |offset|; false with the last error set when it
/// cannot, ERROR_HANDLE_EOF for a file that ends before them.
bool leggi_tutto(HANDLE file, uint64_t offset, char* out, size_t size) {
  constexpr size_t kPezzo = size_t{1} << 30;
  while (size > 0) {
    OVERLAPPED posizione = {};
    posizione.Offset = static_cast<DWORD>(offset);
    posizione.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD letti = 0;
    const DWORD pezzo = static_cast<DWORD>(std::min(size, kPezzo));
    if (!ReadFile(file, out, pezzo, &letti, &posizione)) return false;
    if (letti == 0) {
      SetLastError(ERROR_HANDLE_EOF);
      return false;
    }
    offset += letti;
    out += letti;
    size -= letti;
  }
  return true;
}

class TempFileWindows : public TempFile {
 public:
  TempFileWindows(const std::string& path, std::wstring temp, HANDLE file, bool flush)
      : TempFile(path), temp_(std::move(temp)), file_(file), flush_(flush) {}
  ~TempFileWindows() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (!committed_) DeleteFileW(temp_.c_str());
  }

  void Write(std::string_view bytes) override {
    WriteAt(fine_, bytes);
    fine_ += bytes.size();
  }
  void WriteAt(uint64_t offset, std::string_view bytes) override {
    if (!scrivi_tutto(file_, offset, bytes)) fallisce("impossibile scrivere");
  }
  void ReadAt(uint64_t offset, char* out, size_t size) override {
    if (!leggi_tutto(file_, offset, out, size)) fallisce("impossibile rileggere");
  }
  void Truncate(uint64_t size) override {
    FILE_END_OF_FILE_INFO fine = {};
    fine.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(file_, FileEndOfFileInfo, &fine, sizeof fine))
      fallisce("impossibile accorciare");
    fine_ = std::min(fine_, size);
  }
  void Flush() override {
    if (flush_ && !FlushFileBuffers(file_)) fallisce("impossibile registrare sul disco");
  }
  void Commit() override {
    HANDLE file = file_;
    file_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file)) fallisce("impossibile scrivere");
    const DWORD modo = MOVEFILE_REPLACE_EXISTING | (flush_ ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExW(temp_.c_str(), largo(path()).c_str(), modo))
      throw FileError(path(), "impossibile sostituire", causa(GetLastError()));
    committed_ = true;
  }

 private:
  [[noreturn]] void fallisce(const char* azione) {
    throw FileError(path(), azione, causa(GetLastError()), kPrecedentiInvariati);
  }

  std::wstring temp_;
  HANDLE file_;
  bool flush_;
  uint64_t fine_ = 0;
};

/// The lock file of a folder, held with LockFileEx; marked for deletion
/// while still held, so that a finished run leaves nothing behind.
class FolderLockWindows : public FolderLock {
 public:
  explicit FolderLockWindows(HANDLE file) : file_(file) {}
  ~FolderLockWindows() override {
    FILE_DISPOSITION_INFO cancella = {};
    cancella.DeleteFile = TRUE;
    SetFileInformationByHandle(file_, FileDispositionInfo, &cancella, sizeof cancella);
    CloseHandle(file_);
  }

 private:
  HANDLE file_;
};

constexpr DWORD kCondivisione = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// Whether the folder holds an entry |path|, even one about to be deleted.
bool ha_voce(const std::wstring& path) {
  WIN32_FIND_DATAW dati;
  HANDLE ricerca = FindFirstFileW(path.c_str(), &dati);
  if (ricerca == INVALID_HANDLE_VALUE) return false;
  FindClose(ricerca);
  return true;
}

/// Whether the lock file open as |file| is a plain file: no folder, no
/// reparse point, no device.
bool e_regolare(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)) return false;
  return (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

/// Whether |path| still names the file open as |file|: the holder before us
/// deletes the lock file when it ends, and a run that waited on that file
/// must take the new one.
bool stesso_file(HANDLE file, const std::wstring& path) {
  HANDLE nominato = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kCondivisione, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (nominato == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a, b;
  const bool stesso = GetFileInformationByHandle(file, &a) && GetFileInformationByHandle(nominato, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                      a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(nominato);
  return stesso;
}

/// Waits for the exclusive lock on |file|; false with the last error set on
/// a failure.
bool attendi_blocco(HANDLE file, bool* atteso, const std::function<void()>& on_wait) {
  OVERLAPPED subito = {};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &subito)) return true;
  if (GetLastError() != ERROR_LOCK_VIOLATION) return false;
  if (!*atteso) {
    *atteso = true;
    on_wait();
  }
  OVERLAPPED attesa = {};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &attesa) != 0;
}

/// How long a lock file may stay out of reach (being deleted by the runs that
/// held and waited on it) before the run gives up.
constexpr ULONGLONG kAttesaMassimaMs = 30000;

}  // namespace

RealDisk::RealDisk(Flush flush) : flush_(flush == kFlush) {}

std::unique_ptr<TempFile> RealDisk::CreateTemp(const std::string& path) {
  for (int tentativo = 0;; ++tentativo) {
    std::wstring temp = largo(nome_temporaneo(path));
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
      return std::make_unique<TempFileWindows>(path, std::move(temp), file, flush_);
    const DWORD errore = GetLastError();
    if (errore != ERROR_FILE_EXISTS || tentativo == 100)
      throw FileError(path, "impossibile creare il file temporaneo per", causa(errore), kPrecedentiInvariati);
  }
}

void RealDisk::Rename(const std::string& from, const std::string& to) {
  const DWORD modo = MOVEFILE_REPLACE_EXISTING | (flush_ ? MOVEFILE_WRITE_THROUGH : 0);
  if (!MoveFileExW(largo(from).c_str(), largo(to).c_str(), modo))
    throw FileError(to, "impossibile sostituire", causa(GetLastError()));
}

bool RealDisk::Link(const std::string& path, const std::string& copia) {
  return CreateHardLinkW(largo(copia).c_str(), largo(path).c_str(), nullptr) != 0;
}

std::vector<std::string> RealDisk::List(const std::string& folder) {
  std::vector<std::string> nomi;
  WIN32_FIND_DATAW dati;
  const std::wstring schema = largo(env::JoinPath(folder, "*"));
  HANDLE ricerca = FindFirstFileW(schema.c_str(), &dati);
  if (ricerca == INVALID_HANDLE_VALUE) return nomi;
  do {
    constexpr DWORD kNonFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((dati.dwFileAttributes & kNonFile) == 0) nomi.push_back(stretto(dati.cFileName));
  } while (FindNextFileW(ricerca, &dati));
  FindClose(ricerca);
  return nomi;
}

void RealDisk::FlushFolder(const std::string&) {
  // The file system journals its folders itself, and every move was made
  // with MOVEFILE_WRITE_THROUGH.
}

std::unique_ptr<FolderLock> RealDisk::LockFolder(const std::string& folder,
                                                 const std::function<void()>& on_wait) {
  const std::string path = env::JoinPath(folder, kLockName);
  const std::wstring largo_path = largo(path);
  bool atteso = false;
  const ULONGLONG inizio = GetTickCount64();
  for (;;) {
    // A reparse point (a link, a junction) is opened itself, not followed,
    // and then refused.
    HANDLE file =
        CreateFileW(largo_path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kCondivisione, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD errore = GetLastError();
      // A folder under the lock's name cannot be opened as a file at all.
      const DWORD attributi = GetFileAttributesW(largo_path.c_str());
      if (attributi != INVALID_FILE_ATTRIBUTES &&
          (attributi & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        throw LockNotAFile(path);
      // No lock file and none can be made: a folder that is missing or cannot
      // be written, where the run fails at its first write and changes nothing.
      if (errore == ERROR_PATH_NOT_FOUND || (errore == ERROR_ACCESS_DENIED && !ha_voce(largo_path)))
        return std::make_unique<FolderLock>();
      // A lock file that the runs before are deleting cannot be opened until
      // the last of them lets it go.
      const bool in_cancellazione = errore == ERROR_ACCESS_DENIED || errore == ERROR_SHARING_VIOLATION;
      if (!in_cancellazione || GetTickCount64() - inizio > kAttesaMassimaMs)
        throw FileError(path, "impossibile aprire il file di blocco", causa(errore));
      if (!atteso) {
        atteso = true;
        on_wait();
      }
      Sleep(2);
      continue;
    }
    if (!e_regolare(file)) {
      CloseHandle(file);
      throw LockNotAFile(path);
    }
    if (!attendi_blocco(file, &atteso, on_wait)) {
      const DWORD errore = GetLastError();
      CloseHandle(file);
      throw FileError(path, "impossibile bloccare", causa(errore));
    }
    if (stesso_file(file, largo_path)) return std::make_unique<FolderLockWindows>(file);
    CloseHandle(file);
  }
}

void RealDisk::RemoveLeftovers(const std::string& folder) {
  WIN32_FIND_DATAW dati;
  const std::wstring schema = largo(env::JoinPath(folder, ".compila.*.tmp"));
  HANDLE ricerca = FindFirstFileW(schema.c_str(), &dati);
  if (ricerca == INVALID_HANDLE_VALUE) return;
  do {
    // The pattern also matches by short names; the name itself decides.
    const std::string nome = stretto(dati.cFileName);
    if ((dati.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !IsTempName(nome)) continue;
    DeleteFileW(largo(env::JoinPath(folder, nome)).c_str());
  } while (FindNextFileW(ricerca, &dati));
  FindClose(ricerca);
}

bool RealDisk::Exists(const std::string& path) {
  const DWORD attributi = GetFileAttributesW(largo(path).c_str());
  return attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void RealDisk::Remove(const std::string& path) {
  // The C library's, so that its reason reads as on the other systems.
  if (_wremove(largo(path).c_str()) != 0)
    throw FileError(path, "impossibile cancellare", std::strerror(errno));
}

Genere RealDisk::Kind(const std::string& path) {
  const DWORD attributi = GetFileAttributesW(largo(path).c_str());
  if (attributi == INVALID_FILE_ATTRIBUTES) return Genere::kNiente;
  if ((attributi & FILE_ATTRIBUTE_DIRECTORY) != 0) return Genere::kCartella;
  return (attributi & FILE_ATTRIBUTE_DEVICE) != 0 ? Genere::kAltro : Genere::kFile;
}

std::vector<std::string> RealDisk::Children(const std::string& folder) {
  WIN32_FIND_DATAW dati;
  const std::wstring schema = largo(env::JoinPath(folder, "*"));
  HANDLE ricerca = FindFirstFileW(schema.c_str(), &dati);
  if (ricerca == INVALID_HANDLE_VALUE) {
    const DWORD codice = GetLastError();
    // An empty drive's root has not even "." to find.
    if (codice == ERROR_FILE_NOT_FOUND) return {};
    throw FileError(folder, "impossibile leggere la cartella", causa(codice));
  }
  std::vector<std::string> nomi;
  do {
    const std::string nome = stretto(dati.cFileName);
    if (nome != "." && nome != "..") nomi.push_back(nome);
  } while (FindNextFileW(ricerca, &dati));
  FindClose(ricerca);
  return nomi;
}

bool RealDisk::MakeFolder(const std::string& path) {
  if (Kind(path) == Genere::kCartella) return true;
  const std::string sopra = env::FolderOf(path);
  if (sopra != path && sopra != "." && !MakeFolder(sopra)) return false;
  return CreateDirectoryW(largo(path).c_str(), nullptr) != 0 || Kind(path) == Genere::kCartella;
}

bool RealDisk::Same(const std::string& a, const std::string& b) {
  auto apri = [](const std::string& path) {
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder as well as a file.
    return CreateFileW(largo(path).c_str(), FILE_READ_ATTRIBUTES, kCondivisione, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  };
  HANDLE file_a = apri(a);
  if (file_a == INVALID_HANDLE_VALUE) return false;
  HANDLE file_b = apri(b);
  BY_HANDLE_FILE_INFORMATION info_a, info_b;
  const bool stesso = file_b != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file_a, &info_a) &&
                      GetFileInformationByHandle(file_b, &info_b) &&
                      info_a.dwVolumeSerialNumber == info_b.dwVolumeSerialNumber &&
                      info_a.nFileIndexHigh == info_b.nFileIndexHigh &&
                      info_a.nFileIndexLow == info_b.nFileIndexLow;
  if (file_b != INVALID_HANDLE_VALUE) CloseHandle(file_b);
  CloseHandle(file_a);
  return stesso;
}
