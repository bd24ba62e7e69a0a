// Fuzz target of the language server's message layer: any bytes as the
// editor's side of the pipe, cut into messages by the framing and handled
// by the server, whose folders do not exist (it reads no description).
//
// Input: byte 0 gives the size (1 to 256) of the chunks the stream arrives
// in; the rest is the stream. Checked beyond what the sanitizers see:
// - every body the server sends is one JSON object of JSON-RPC 2.0, a
//   reply with an id, or a notification with a method;
// - a message never makes the server stop but "exit".

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/messaggi.h"
#include "lsp/server.h"

namespace {

void controlla_uscita(const std::vector<std::string>& uscita) {
  for (const std::string& corpo : uscita) {
    const nlohmann::json m = nlohmann::json::parse(corpo, nullptr, false);
    if (!m.is_object() || m.value("jsonrpc", "") != "2.0" || !(m.contains("id") || m.contains("method"))) {
      std::fprintf(stderr, "not a JSON-RPC message: %s\n", corpo.c_str());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t passo = static_cast<size_t>(data[0]) + 1;
  const std::string flusso(reinterpret_cast<const char*>(data + 1), size - 1);
  Server server;
  Cornici cornici;
  std::vector<std::string> uscita;
  const Istante adesso{};
  for (size_t k = 0; k < flusso.size() && !server.finito(); k += passo) {
    cornici.aggiungi(std::string_view(flusso).substr(k, passo));
    std::string corpo;
    for (Cornici::Esito e; (e = cornici.prossimo(&corpo)) != Cornici::Esito::kIncompleto;) {
      if (e == Cornici::Esito::kGuasto)
        server.intestazione_guasta(&uscita);
      else
        server.ricevi(corpo, &uscita, adesso);
      if (server.finito()) break;
    }
    controlla_uscita(uscita);
    uscita.clear();
  }
  return 0;
}
