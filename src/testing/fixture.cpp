/*
 * Gives the tests their surroundings: temporary folders that delete themselves, small description
 * texts, compilations on a real or an in-memory disk, and commands run in a child process or
 * inside the test process. The description builders stack: generale_minima supplies the general
 * section, linea_con_generale wraps it and the records in section lines, and righe adds the line
 * ends. Processo sends the child's output to two temporary files, which attendi reads and deletes
 * once the child has ended.
 */
#include "testing/fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "driver/form1.h"
#include "sources/sorgenti.h"
#include "testing/memory_disk.h"
#include "util/coding.h"

namespace testing_support {

namespace {

/// The system's temporary folder: TMPDIR, TMP, TEMP or TEMPDIR, else /tmp.
std::string cartella_di_sistema() {
  for (const char* nome : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
    const char* valore = std::getenv(nome);
    // A variable that is set but empty counts as unset, and the next name is tried.
    if (valore != nullptr && *valore != '\0') return valore;
  }
  return "/tmp";
}

/// The pattern of a fresh name under the temporary folder, for mkdtemp and
/// mkstemp: |prefisso| and "_XXXXXX", ended by a NUL.
std::vector<char> modello_temporaneo(const std::string& prefisso) {
  const std::string pattern = env::JoinPath(cartella_di_sistema(), prefisso + "_XXXXXX");
  // mkdtemp and mkstemp write the final name over the X's, so they need a writable copy of the
  // pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return buffer;
}

}  // namespace

CartellaTemporanea::CartellaTemporanea() {
  std::vector<char> buffer = modello_temporaneo("compila_test");
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = buffer.data();
}

CartellaTemporanea::~CartellaTemporanea() {
  struct stat info;
  // A test may have taken the owner's rights away, and without them the folder's entries can be
  // neither listed nor removed. The mask 07777 drops the file type from st_mode and keeps the
  // permission bits.
  if (stat(path_.c_str(), &info) == 0) chmod(path_.c_str(), (info.st_mode & 07777) | S_IRWXU);
  cancella_tutto(path_);
}

namespace {

// Tries a plain removal first and goes into a folder only when that fails. Each call catches its
// own FileError, so an entry that cannot be removed does not keep its siblings from being deleted;
// the folders above it then stay as well.
void cancella_da(RealDisk& disco, const std::string& path) {
  try {
    disco.Remove(path);
    return;
  } catch (const FileError&) {
  }
  if (disco.Kind(path) != Genere::kCartella) return;
  try {
    for (const std::string& nome : disco.Children(path)) cancella_da(disco, env::JoinPath(path, nome));
    disco.Remove(path);
  } catch (const FileError&) {
  }
}

}  // namespace

void cancella_tutto(const std::string& path) {
  RealDisk disco;
  cancella_da(disco, path);
}

void copia_programma(const std::string& da, const std::string& a) {
  RealDisk disco;
  disco.Create(a, disco.Read(da));
  struct stat info;
  if (stat(da.c_str(), &info) != 0) throw std::runtime_error("cannot read the permissions of " + da);
  // Create receives only the bytes; this brings over the permissions, among them the execute bits
  // that the copy needs to run.
  imposta_permessi(a, info.st_mode & 07777);
}

void imposta_permessi(const std::string& path, uint32_t modo) {
  if (chmod(path.c_str(), static_cast<mode_t>(modo)) != 0)
    throw std::runtime_error("cannot change the permissions of " + path);
}

void crea_collegamento(const std::string& bersaglio, const std::string& nome) {
  if (symlink(bersaglio.c_str(), nome.c_str()) != 0) throw std::runtime_error("cannot make the link " + nome);
}

std::string CartellaTemporanea::file(const std::string& name) const { return env::JoinPath(path_, name); }

std::vector<std::string> CartellaTemporanea::elenco() const {
  RealDisk disco;
  std::vector<std::string> names = disco.Children(path_);
  // Sorted, so that tests can compare the list whatever order the folder gives its names in.
  std::sort(names.begin(), names.end());
  return names;
}

std::string righe(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

Compilazione::Compilazione(std::string nome_scenario, std::string numero_treno)
    : s(std::move(nome_scenario), std::move(numero_treno), cartella.path(), &disco) {}

// The files get the fixed names kNomeLinea and kNomeTreno, whatever names the scenario was built
// with. A null treno writes no train file, which leaves an earlier one in place.
void Compilazione::descrizioni(const std::string& linea, const std::string* treno) {
  disco.Create(cartella.file(kNomeLinea), linea);
  if (treno != nullptr) disco.Create(cartella.file(kNomeTreno), *treno);
}

Esito Compilazione::compila(int32_t j) {
  return esegui([&] { memorizza_percorso(s, finestra, j); });
}

// A missing file reads as an empty string, the same as an empty file; esiste tells the two apart.
std::string Compilazione::leggi(const std::string& name) const {
  RealDisk reader;
  const std::string path = cartella.file(name);
  return reader.Exists(path) ? reader.Read(path) : std::string();
}

bool Compilazione::esiste(const std::string& name) const {
  RealDisk disco;
  return disco.Kind(cartella.file(name)) != Genere::kNiente;
}

std::vector<std::string> generale_minima(int lunghezza) {
  return {
      "lunghezza percorso,    " + std::to_string(lunghezza),
      "progressiva chilometrica uno,    0,    0,    0",
      "progressiva chilometrica due,    0,    0,    0",
      "progressiva chilometrica tre,    0,    0,    0",
      "sfondo uno,    1",
      "sfondo due,    1",
      "sfondo tre,    1",
      "ripetizione segnali 9 codici,    0,    0",
  };
}

// The records go after "[curve]", behind the general lines. linea_minima(2000, {"pendenza,  0,
// 5"}) gives 12 lines: "[generale]", its 8 entries, "[curve]", the record and "[fine]".
std::string linea_con_generale(const std::vector<std::string>& generale,
                               const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"[generale]"};
  lines.insert(lines.end(), generale.begin(), generale.end());
  lines.push_back("[curve]");
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("[fine]");
  return righe(lines);
}

std::string linea_minima(int lunghezza, const std::vector<std::string>& records) {
  return linea_con_generale(generale_minima(lunghezza), records);
}

std::string treno_minimo(const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"[generale]"};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("[fine]");
  return righe(lines);
}

// Runs a real compilation of a 2000 m route on a memory disk, so the compiled files have true
// contents without touching the real disk. The three documents are added by hand afterwards, with
// a text that names the file and so can be told from a newly written one.
std::map<std::string, std::string> file_precedenti() {
  MemoryDisk disco;
  FinestraRegistrata finestra;
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, "/precedente", &disco);
  disco.files[s.percorso(s.nome_linea())] = linea_minima(2000, {"pendenza,  0,  5"});
  disco.files[s.percorso(s.nome_treno())] = treno_minimo({"velocita,  0,  80"});
  int32_t j = 1;
  memorizza_percorso(s, finestra, j);
  std::map<std::string, std::string> files;
  // Keys lose the folder and the slash after it: "/precedente/x" becomes "x".
  for (const auto& file : disco.files) files[file.first.substr(s.cartella.size() + 1)] = file.second;
  for (const std::string& nome : {s.nome_note(), s.nome_rallentamenti(), s.nome_scheda()})
    files[nome] = "documento di un altro scenario: " + nome + "\r\n";
  return files;
}

namespace {

/// A new empty file under the temporary folder, open for writing.
int file_temporaneo(std::string* path) {
  std::vector<char> buffer = modello_temporaneo("compila_uscita");
  int fd = mkstemp(buffer.data());
  if (fd < 0) throw std::runtime_error("cannot make a temporary file");
  *path = buffer.data();
  return fd;
}

std::string leggi_e_cancella(const std::string& path) {
  RealDisk disco;
  std::string bytes = disco.Read(path);
  disco.Remove(path);
  return bytes;
}

}  // namespace

Processo::Processo(const std::string& programma, const std::vector<std::string>& argomenti,
                   const std::string& cartella, const Avvio& avvio) {
  // argv points into these strings, so the list has to be complete before the pointers are taken:
  // adding a word later could move them.
  std::vector<std::string> parole = {programma};
  parole.insert(parole.end(), argomenti.begin(), argomenti.end());
  std::vector<char*> argv;
  for (std::string& parola : parole) argv.push_back(parola.data());
  argv.push_back(nullptr);
  uid_t uid = 65534;
  gid_t gid = 65534;
  // Looked up before the fork, because the child of a process with threads may safely call only a
  // few functions. Without a "nobody" account both ids stay 65534.
  if (const passwd* nobody = getpwnam("nobody")) {
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
  }

  // With files in place of pipes, the child cannot block on a full pipe while the parent is still
  // waiting for it to end.
  int out_fd = file_temporaneo(&out_path_);
  int err_fd = file_temporaneo(&err_path_);
  pid_ = fork();
  // The child leaves through _exit, which skips the exit handlers and stream buffers copied from
  // the test process. Its status tells which step failed: 126 streams or folder, 125 privileges,
  // 124 file limit, 127 starting the program.
  if (pid_ == 0) {
    int in_fd = open("/dev/null", O_RDONLY);
    if (in_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(126);
    if (chdir(cartella.c_str()) != 0) _exit(126);
    // The user id goes last: once it is given up, the process may no longer change its groups.
    // Nothing is dropped when the tests do not run as root.
    if (avvio.senza_privilegi && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
      _exit(125);
    // A negative limit means none, while 0 is a real limit that allows no file to grow.
    if (avvio.limite_file >= 0) {
      const rlimit limite = {static_cast<rlim_t>(avvio.limite_file), static_cast<rlim_t>(avvio.limite_file)};
      if (setrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(124);
    }
    // execv returns only on failure. The folder has already changed, so a relative programma is
    // looked up from cartella.
    execv(programma.c_str(), argv.data());
    const std::string perche = "cannot run " + programma + ": " + std::strerror(errno) + "\n";
    if (write(2, perche.data(), perche.size()) < 0) _exit(127);
    _exit(127);
  }
  close(out_fd);
  close(err_fd);
}

// A child nobody waited for is killed, reaped and its output files deleted. After attendi, pid_ is
// -1 and nothing is left to do.
Processo::~Processo() {
  if (pid_ > 0) {
    uccidi();
    attendi();
  }
}

void Processo::uccidi() {
  // The test on pid_ matters: kill with -1 would signal every process the caller is allowed to
  // reach.
  if (pid_ > 0) kill(pid_, SIGKILL);
}

Uscita Processo::attendi() {
  Uscita uscita;
  int status = 0;
  // stato is set only when the child exits by itself; an end by signal sets ucciso.
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
    if (WIFEXITED(status)) uscita.stato = WEXITSTATUS(status);
    uscita.ucciso = WIFSIGNALED(status);
  }
  // Marks the child as reaped, since its number may now belong to another process. The output
  // files go next, so attendi can be called only once.
  pid_ = -1;
  uscita.out = leggi_e_cancella(out_path_);
  uscita.err = leggi_e_cancella(err_path_);
  return uscita;
}

Uscita esegui_programma(const std::string& programma, const std::vector<std::string>& argomenti,
                        const std::string& cartella, bool senza_privilegi) {
  Avvio avvio;
  avvio.senza_privilegi = senza_privilegi;
  return Processo(programma, argomenti, cartella, avvio).attendi();
}

::testing::AssertionResult OggettoJson(const std::string& json, const std::string& atteso) {
  // The closing brace is cut off so that json may carry further members. The character after the
  // common part must be "}" or ",": for {"a":1}, {"a":1,"b":2} passes and {"a":12} does not.
  const std::string inizio = atteso.substr(0, atteso.size() - 1);
  if (json.compare(0, inizio.size(), inizio) == 0 && json.size() > inizio.size() && json.back() == '}' &&
      (json[inizio.size()] == '}' || json[inizio.size()] == ',') && json.find('\n') == std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << json << "\n does not begin as " << atteso;
}

Uscita in_processo(const std::function<int()>& comando) {
  // The capture covers the whole test process, and googletest allows one capture per stream at a
  // time, so calls cannot be nested.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Uscita u;
  u.stato = comando();
  u.out = testing::internal::GetCapturedStdout();
  u.err = testing::internal::GetCapturedStderr();
  return u;
}

}  // namespace testing_support
