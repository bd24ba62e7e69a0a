// scenario-tool: the compiler's steps one at a time, for scenario authors.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "driver/cartella.h"
#include "driver/esito.h"
#include "driver/form1.h"
#include "platform/disk.h"
#include "platform/env.h"
#include "sources/sorgenti.h"
#include "sources/writer.h"
#include "tools/dump.h"
#include "tools/plot.h"

namespace {

const char kUso[] =
    "usage: scenario-tool sources DIR\n"
    "       scenario-tool compile DIR [--scenario NAME] [--train NUMBER] [--no-geometry] [--json]\n"
    "       scenario-tool dump FILE [--json] [--all] [--summary] [--every N] [--kind K]\n"
    "       scenario-tool plot DIR [-o FILE.svg] [--scenario NAME] [--train NUMBER]\n"
    "\n"
    "  sources   write the five built-in text sources into DIR\n"
    "  compile   compile the two descriptions in DIR into the three compiled files\n"
    "  dump      show a compiled file (.dat cells, .sim stations, _linea.dat geometry) as text\n"
    "            or JSON; K is celle, stazioni or geometria\n"
    "  plot      draw the compiled scenario in DIR as one SVG picture\n";

int uso(const std::string& problema) {
  if (!problema.empty()) std::fprintf(stderr, "scenario-tool: %s\n", problema.c_str());
  std::fputs(kUso, stderr);
  return 64;
}

/// A name or number that becomes part of a file name: refused when it could
/// reach another folder.
bool parte_di_nome_valida(const std::string& parte) {
  if (parte.empty() || parte == "." || parte == "..") return false;
  if (parte.find("..") != std::string::npos) return false;
  for (char c : parte) {
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

/// MessageRecorder keeps errore's message instead of showing it, so that
/// --json prints one line only.
class MessageRecorder : public Window {
 public:
  explicit MessageRecorder(bool mostra) : mostra_(mostra) {}
  void ShowProgress(const std::string&) override {}
  void ShowMessage(const std::string& message) override {
    if (mostra_) std::fprintf(stderr, "%s\n", message.c_str());
  }
  void ShowFailure(const std::string& report) override { ShowMessage(report); }

 private:
  bool mostra_;
};

int sources(const std::vector<std::string>& args) {
  if (args.size() != 1) return uso("sources takes one folder");
  RealDisk disco;
  Scenario s;
  s.disco = &disco;
  s.cartella = args[0];
  s.nome_scenario = sorgenti::kNomeScenario;
  s.numero_treno = sorgenti::kNumeroTreno;
  Esito esito = esegui([&] {
    const auto blocco = prendi_cartella(disco, s.cartella, "scenario-tool");
    scrivi_sorgenti(s);
  });
  if (esito.tipo != Esito::kScritto) {
    std::fprintf(stderr, "scenario-tool: %s\n", esito.messaggio.c_str());
    return 1;
  }
  return 0;
}

int compile(const std::vector<std::string>& args) {
  std::string cartella;
  std::string nome = sorgenti::kNomeScenario;
  std::string treno = sorgenti::kNumeroTreno;
  int32_t j = 1;
  bool json = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--scenario" || a == "--train") {
      if (i + 1 >= args.size()) return uso(a + " needs a value");
      const std::string& valore = args[++i];
      if (!parte_di_nome_valida(valore))
        return uso(a + " \"" + valore + "\" is not a plain file-name part (no separators, no \"..\")");
      (a == "--scenario" ? nome : treno) = valore;
    } else if (a == "--no-geometry") {
      j = 0;
    } else if (a == "--json") {
      json = true;
    } else if (!a.empty() && a[0] == '-') {
      return uso("unknown option " + a);
    } else if (cartella.empty()) {
      cartella = a;
    } else {
      return uso("compile takes one folder");
    }
  }
  if (cartella.empty()) return uso("compile needs a folder");

  RealDisk disco;
  MessageRecorder finestra(!json);
  Scenario s;
  s.disco = &disco;
  s.cartella = cartella;
  s.nome_scenario = nome;
  s.numero_treno = treno;
  s.rilascia_profilo = true;
  Esito esito = esegui([&] {
    const auto blocco = prendi_cartella(disco, s.cartella, "scenario-tool");
    memorizza_percorso(s, finestra, j);
  });
  if (json) {
    std::printf("%s\n", esito_json(s, esito).c_str());
  } else {
    const std::string rapporto = rapporto_fine(s, esito, "scenario-tool");
    if (!rapporto.empty()) std::fprintf(stderr, "%s\n", rapporto.c_str());
  }
  return esito.stato_uscita(s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return uso("");
  const std::string comando = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (comando == "sources") return sources(args);
  if (comando == "compile") return compile(args);
  if (comando == "dump") return comando_dump(args);
  if (comando == "plot") return comando_plot(args);
  if (comando == "--help" || comando == "-h" || comando == "help") {
    std::fputs(kUso, stdout);
    return 0;
  }
  return uso("unknown command " + comando);
}
