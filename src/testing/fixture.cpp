#include "testing/fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "driver/form1.h"
#include "sources/sorgenti.h"
#include "testing/memory_disk.h"
#include "util/coding.h"

namespace testing_support {

namespace fs = std::filesystem;

CartellaTemporanea::CartellaTemporanea() {
  std::string pattern = (fs::temp_directory_path() / "compila_test_XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = buffer.data();
}

CartellaTemporanea::~CartellaTemporanea() {
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string CartellaTemporanea::file(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

std::vector<std::string> CartellaTemporanea::elenco() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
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

void Compilazione::descrizioni(const std::string& linea, const std::string* treno) {
  disco.Create(cartella.file(kNomeLinea), linea);
  if (treno != nullptr) disco.Create(cartella.file(kNomeTreno), *treno);
}

Esito Compilazione::compila(int32_t j) {
  return esegui([&] { memorizza_percorso(s, finestra, j); });
}

std::string Compilazione::leggi(const std::string& name) const {
  RealDisk reader;
  const std::string path = cartella.file(name);
  return reader.Exists(path) ? reader.Read(path) : std::string();
}

bool Compilazione::esiste(const std::string& name) const {
  return fs::exists(cartella.file(name));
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

std::map<std::string, std::string> file_precedenti() {
  MemoryDisk disco;
  FinestraRegistrata finestra;
  Scenario s(sorgenti::kNomeScenario, sorgenti::kNumeroTreno, "/precedente", &disco);
  disco.files[s.percorso(s.nome_linea())] = linea_minima(2000, {"pendenza,  0,  5"});
  disco.files[s.percorso(s.nome_treno())] = treno_minimo({"velocita,  0,  80"});
  int32_t j = 1;
  memorizza_percorso(s, finestra, j);
  std::map<std::string, std::string> files;
  for (const auto& file : disco.files)
    files[file.first.substr(s.cartella.size() + 1)] = file.second;
  for (const std::string& nome : {s.nome_note(), s.nome_rallentamenti(), s.nome_scheda()})
    files[nome] = "documento di un altro scenario: " + nome + "\r\n";
  return files;
}

namespace {

/// A new empty file under the temporary folder, open for writing.
int file_temporaneo(std::string* path) {
  std::string pattern = (fs::temp_directory_path() / "compila_uscita_XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = mkstemp(buffer.data());
  if (fd < 0) throw std::runtime_error("cannot make a temporary file");
  *path = buffer.data();
  return fd;
}

std::string leggi_e_cancella(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::remove(path.c_str());
  return bytes.str();
}

}  // namespace

Processo::Processo(const std::string& programma, const std::vector<std::string>& argomenti,
                   const std::string& cartella, const Avvio& avvio) {
  std::vector<std::string> parole = {programma};
  parole.insert(parole.end(), argomenti.begin(), argomenti.end());
  std::vector<char*> argv;
  for (std::string& parola : parole) argv.push_back(parola.data());
  argv.push_back(nullptr);
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (const passwd* nobody = getpwnam("nobody")) {
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
  }

  int out_fd = file_temporaneo(&out_path_);
  int err_fd = file_temporaneo(&err_path_);
  pid_ = fork();
  if (pid_ == 0) {
    int in_fd = open("/dev/null", O_RDONLY);
    if (in_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(126);
    if (chdir(cartella.c_str()) != 0) _exit(126);
    if (avvio.senza_privilegi && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
      _exit(125);
    if (avvio.limite_file >= 0) {
      const rlimit limite = {static_cast<rlim_t>(avvio.limite_file),
                             static_cast<rlim_t>(avvio.limite_file)};
      if (setrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(124);
    }
    execv(programma.c_str(), argv.data());
    const std::string perche = "cannot run " + programma + ": " + std::strerror(errno) + "\n";
    if (write(2, perche.data(), perche.size()) < 0) _exit(127);
    _exit(127);
  }
  close(out_fd);
  close(err_fd);
}

Processo::~Processo() {
  if (pid_ > 0) {
    uccidi();
    attendi();
  }
}

void Processo::uccidi() {
  if (pid_ > 0) kill(pid_, SIGKILL);
}

Uscita Processo::attendi() {
  Uscita uscita;
  int status = 0;
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
    if (WIFEXITED(status)) uscita.stato = WEXITSTATUS(status);
    uscita.ucciso = WIFSIGNALED(status);
  }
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
  const std::string inizio = atteso.substr(0, atteso.size() - 1);
  if (json.compare(0, inizio.size(), inizio) == 0 && json.size() > inizio.size() &&
      json.back() == '}' && (json[inizio.size()] == '}' || json[inizio.size()] == ',') &&
      json.find('\n') == std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << json << "\n does not begin as " << atteso;
}

Uscita in_processo(const std::function<int()>& comando) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Uscita u;
  u.stato = comando();
  u.out = testing::internal::GetCapturedStdout();
  u.err = testing::internal::GetCapturedStderr();
  return u;
}

}  // namespace testing_support
