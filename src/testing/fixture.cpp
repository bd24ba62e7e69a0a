#include "testing/fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "driver/form1.h"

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

Compilazione::Compilazione() {
  s.disco = &disco;
  s.cartella = cartella.path();
  s.nome_scenario = "Prova";
  s.numero_treno = "1";
}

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

std::string linea_minima(int lunghezza, const std::vector<std::string>& records) {
  std::vector<std::string> lines = {
      "[generale]",
      "lunghezza percorso,    " + std::to_string(lunghezza),
      "progressiva chilometrica uno,    0,    0,    0",
      "progressiva chilometrica due,    0,    0,    0",
      "progressiva chilometrica tre,    0,    0,    0",
      "sfondo uno,    1",
      "sfondo due,    1",
      "sfondo tre,    1",
      "ripetizione segnali 9 codici,    0,    0",
      "[curve]",
  };
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("[fine]");
  return righe(lines);
}

std::string treno_minimo(const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"[generale]"};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.push_back("[fine]");
  return righe(lines);
}

}  // namespace testing_support
