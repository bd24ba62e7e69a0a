// The disk on POSIX systems: temporary files written with pwrite (read back
// with pread, cut with ftruncate, their writing out begun early with
// sync_file_range on Linux), flushed with fsync and renamed over their final
// names with rename, the folder flushed after the renames, and the folder's
// lock held with flock.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/disk.h"
#include "platform/env.h"

namespace {

std::string causa(int numero) { return std::strerror(numero); }

/// The part of |path| after its folder.
std::string nome_di(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// A temporary name beside |path| that no other file of this process takes.
std::string nome_temporaneo(const std::string& path) {
  static std::atomic<unsigned> contatore{0};
  const std::string unico = std::to_string(getpid()) + "-" + std::to_string(++contatore);
  return env::JoinPath(env::FolderOf(path), TempName(nome_di(path), unico));
}

/// Writes all of |bytes| at |offset|; false with errno set when it cannot.
bool scrivi_tutto(int fd, uint64_t offset, std::string_view bytes) {
  constexpr size_t kPezzo = size_t{1} << 30;
  while (!bytes.empty()) {
    const ssize_t scritti =
        pwrite(fd, bytes.data(), std::min(bytes.size(), kPezzo), static_cast<off_t>(offset));
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti < 0) return false;
    if (scritti == 0) {
      errno = ENOSPC;
      return false;
    }
    offset += static_cast<uint64_t>(scritti);
    bytes.remove_prefix(static_cast<size_t>(scritti));
  }
  return true;
}

/// Reads all |size| bytes at |offset|; false with errno set when it cannot,
/// 0 for a file that ends before them.
bool leggi_tutto(int fd, uint64_t offset, char* out, size_t size) {
  while (size > 0) {
    const ssize_t letti = pread(fd, out, size, static_cast<off_t>(offset));
    if (letti < 0 && errno == EINTR) continue;
    if (letti < 0) return false;
    if (letti == 0) {
      errno = 0;
      return false;
    }
    offset += static_cast<uint64_t>(letti);
    out += letti;
    size -= static_cast<size_t>(letti);
  }
  return true;
}

class TempFilePosix : public TempFile {
 public:
  TempFilePosix(const std::string& path, std::string temp, int fd, bool flush)
      : TempFile(path), temp_(std::move(temp)), fd_(fd), flush_(flush) {}
  ~TempFilePosix() override {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(temp_.c_str());
  }

  void Write(std::string_view bytes) override {
    WriteAt(fine_, bytes);
    fine_ += bytes.size();
  }
  void WriteAt(uint64_t offset, std::string_view bytes) override {
    if (!scrivi_tutto(fd_, offset, bytes)) fallisce("impossibile scrivere", errno);
  }
  void ReadAt(uint64_t offset, char* out, size_t size) override {
    if (leggi_tutto(fd_, offset, out, size)) return;
    if (errno == 0)
      throw FileError(path(), "impossibile rileggere", "il file finisce prima", kPrecedentiInvariati);
    fallisce("impossibile rileggere", errno);
  }
  void Truncate(uint64_t size) override {
    if (ftruncate(fd_, static_cast<off_t>(size)) != 0) fallisce("impossibile accorciare", errno);
    fine_ = std::min(fine_, size);
  }
  void Flush() override {
    if (flush_ && fsync(fd_) != 0) fallisce("impossibile registrare sul disco", errno);
  }
  void StartFlush(uint64_t offset, uint64_t size) override {
#ifdef __linux__
    if (flush_)
      sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#else
    (void)offset;
    (void)size;
#endif
  }
  void Commit() override {
    const int fd = fd_;
    fd_ = -1;
    // A file system that writes late may report a failed write only here.
    if (close(fd) != 0) fallisce("impossibile scrivere", errno);
    if (std::rename(temp_.c_str(), path().c_str()) != 0) {
      throw FileError(path(), "impossibile sostituire", causa(errno));
    }
    committed_ = true;
  }

 private:
  [[noreturn]] void fallisce(const char* azione, int numero) {
    throw FileError(path(), azione, causa(numero), kPrecedentiInvariati);
  }

  std::string temp_;
  int fd_;
  bool flush_;
  uint64_t fine_ = 0;
};

/// The lock file of a folder, held with flock; removed while still held, so
/// that a finished run leaves nothing behind.
class FolderLockPosix : public FolderLock {
 public:
  FolderLockPosix(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~FolderLockPosix() override {
    unlink(path_.c_str());
    close(fd_);
  }

 private:
  std::string path_;
  int fd_;
};

/// Opens the lock file, creating it when missing; one that another user
/// left may allow reading only, which is enough for flock. A link is not
/// followed (it could make the run create or lock a file elsewhere), and
/// opening never waits (a pipe under that name would hold it forever).
int apri_blocco(const std::string& path) {
  constexpr int kModo = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | kModo, 0666);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    fd = open(path.c_str(), O_RDONLY | kModo);
  return fd;
}

/// Whether the lock file open as |fd| is a regular file.
bool e_regolare(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

/// Whether |path| still names the file open as |fd|: the holder before us
/// removes the lock file when it ends, and a run that waited on that file
/// must take the new one.
bool stesso_file(int fd, const std::string& path) {
  struct stat aperto, nominato;
  if (fstat(fd, &aperto) != 0 || stat(path.c_str(), &nominato) != 0) return false;
  return aperto.st_dev == nominato.st_dev && aperto.st_ino == nominato.st_ino;
}

/// Waits for the exclusive lock on |fd|; false with errno set on a failure.
bool attendi_blocco(int fd, bool* atteso, const std::function<void()>& on_wait) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) return false;
  if (!*atteso) {
    *atteso = true;
    on_wait();
  }
  for (;;) {
    if (flock(fd, LOCK_EX) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

RealDisk::RealDisk(Flush flush) : flush_(flush == kFlush) {
  // A file past the process's size limit then fails its write with EFBIG and
  // is reported like a full disk, instead of ending the process midway.
  signal(SIGXFSZ, SIG_IGN);
}

std::unique_ptr<TempFile> RealDisk::CreateTemp(const std::string& path) {
  for (int tentativo = 0;; ++tentativo) {
    std::string temp = nome_temporaneo(path);
    const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return std::make_unique<TempFilePosix>(path, std::move(temp), fd, flush_);
    if (errno != EEXIST || tentativo == 100)
      throw FileError(path, "impossibile creare il file temporaneo per", causa(errno), kPrecedentiInvariati);
  }
}

void RealDisk::Rename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) throw FileError(to, "impossibile sostituire", causa(errno));
}

bool RealDisk::Link(const std::string& path, const std::string& copia) {
  return link(path.c_str(), copia.c_str()) == 0;
}

std::vector<std::string> RealDisk::List(const std::string& folder) {
  std::vector<std::string> nomi;
  DIR* cartella = opendir(folder.c_str());
  if (cartella == nullptr) return nomi;
  while (const dirent* voce = readdir(cartella)) {
    const std::string nome = voce->d_name;
    struct stat info;
    if (lstat(env::JoinPath(folder, nome).c_str(), &info) == 0 && S_ISREG(info.st_mode)) nomi.push_back(nome);
  }
  closedir(cartella);
  return nomi;
}

void RealDisk::FlushFolder(const std::string& folder) {
  if (!flush_) return;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError(folder, "impossibile registrare sul disco la cartella", causa(errno));
  const int esito = fsync(fd);
  const int numero = errno;
  close(fd);
  // Some file systems cannot flush a folder; their renames are as durable as
  // they make them.
  if (esito != 0 && numero != EINVAL && numero != ENOTSUP && numero != EROFS)
    throw FileError(folder, "impossibile registrare sul disco la cartella", causa(numero));
}

std::unique_ptr<FolderLock> RealDisk::LockFolder(const std::string& folder,
                                                 const std::function<void()>& on_wait) {
  const std::string path = env::JoinPath(folder, kLockName);
  bool atteso = false;
  for (;;) {
    const int fd = apri_blocco(path);
    // No lock file and none can be made: a folder that is missing or cannot
    // be written, where the run fails at its first write and changes nothing.
    if (fd < 0 && errno == ENOENT) return std::make_unique<FolderLock>();
    if (fd < 0 && (errno == ELOOP || errno == EISDIR)) throw LockNotAFile(path);
    if (fd < 0) throw FileError(path, "impossibile aprire il file di blocco", causa(errno));
    if (!e_regolare(fd)) {
      close(fd);
      throw LockNotAFile(path);
    }
    if (!attendi_blocco(fd, &atteso, on_wait)) {
      const int numero = errno;
      close(fd);
      throw FileError(path, "impossibile bloccare", causa(numero));
    }
    if (stesso_file(fd, path)) return std::make_unique<FolderLockPosix>(path, fd);
    close(fd);
  }
}

void RealDisk::RemoveLeftovers(const std::string& folder) {
  DIR* cartella = opendir(folder.c_str());
  if (cartella == nullptr) return;
  while (const dirent* voce = readdir(cartella)) {
    const std::string nome = voce->d_name;
    if (!IsTempName(nome)) continue;
    const std::string path = env::JoinPath(folder, nome);
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(path.c_str());
  }
  closedir(cartella);
}

bool RealDisk::Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RealDisk::Remove(const std::string& path) {
  if (std::remove(path.c_str()) != 0) throw FileError(path, "impossibile cancellare", causa(errno));
}

Genere RealDisk::Kind(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return Genere::kNiente;
  if (S_ISREG(info.st_mode)) return Genere::kFile;
  return S_ISDIR(info.st_mode) ? Genere::kCartella : Genere::kAltro;
}

std::vector<std::string> RealDisk::Children(const std::string& folder) {
  DIR* cartella = opendir(folder.c_str());
  if (cartella == nullptr) throw FileError(folder, "impossibile leggere la cartella", causa(errno));
  std::vector<std::string> nomi;
  while (const dirent* voce = readdir(cartella)) {
    const std::string nome = voce->d_name;
    if (nome != "." && nome != "..") nomi.push_back(nome);
  }
  closedir(cartella);
  return nomi;
}

bool RealDisk::MakeFolder(const std::string& path) {
  if (Kind(path) == Genere::kCartella) return true;
  const std::string sopra = env::FolderOf(path);
  if (sopra != path && sopra != "." && !MakeFolder(sopra)) return false;
  return mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && Kind(path) == Genere::kCartella);
}

bool RealDisk::Same(const std::string& a, const std::string& b) {
  struct stat info_a, info_b;
  return stat(a.c_str(), &info_a) == 0 && stat(b.c_str(), &info_b) == 0 && info_a.st_dev == info_b.st_dev &&
         info_a.st_ino == info_b.st_ino;
}
