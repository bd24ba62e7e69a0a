// The server in process: the quick fixes on diagnostics as check words them.

#include "lsp/server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// The open, the change and the quick fix requests name the document with this one string, and
// correzioni uses it again as the key of the edits in the reply.
const char kUri[] = "file:///nessuna/cartella/treno.txt";

/// The server with the train description |testo| open (its folder never checked).
Server con_testo(const std::string& testo, std::vector<std::string>* uscita) {
  Server server;
  // A fixed instant, the clock's epoch: time reaches the server as an argument, so the tests move
  // it by hand and need no sleep.
  const Istante adesso{};
  server.ricevi(
      json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}}.dump(),
      uscita, adesso);
  server.ricevi(json{{"jsonrpc", "2.0"},
                     {"method", "textDocument/didOpen"},
                     {"params", {{"textDocument", {{"uri", kUri}, {"version", 1}, {"text", testo}}}}}}
                    .dump(),
                uscita, adesso);
  return server;
}

// A range within one line, counted from 0, whose end is exclusive as in the protocol:
// intervallo(3, 13, 14) covers one character.
json intervallo(int riga, int da, int a) {
  return {{"start", {{"line", riga}, {"character", da}}}, {"end", {{"line", riga}, {"character", a}}}};
}

/// The edits of the quick fixes the server offers for |diagnostica|.
json correzioni(Server& server, const json& diagnostica, std::vector<std::string>* uscita) {
  // Drops what the opening messages or an earlier request left, so that the back() below reads
  // something this request produced.
  uscita->clear();
  server.ricevi(json{{"jsonrpc", "2.0"},
                     {"id", 9},
                     {"method", "textDocument/codeAction"},
                     {"params",
                      {{"textDocument", {{"uri", kUri}}},
                       {"range", diagnostica["range"]},
                       {"context", {{"diagnostics", json::array({diagnostica})}}}}}}
                    .dump(),
                uscita, Istante{});
  // The at() on "result" below throws when the reply carries an error instead, so a refused
  // request cannot pass for an empty list of fixes.
  const json risposta = json::parse(uscita->back());
  // One element per action, itself the array of that action's edits; it stays an empty array when
  // no action is offered, which is what the "nothing" cases compare with.
  json modifiche = json::array();
  for (const json& azione : risposta.at("result")) modifiche.push_back(azione["edit"]["changes"][kUri]);
  return modifiche;
}

// The cases come in pairs that isolate what decides a fix. The two decimal commas share code and
// message and differ in the range, so the text under the range counts; the two skipped records
// share code and range, so the guessed word can come from the message alone.
TEST(CorrezioniRapide, DoveLaCorrezioneEUnivoca) {
  const std::string testo =
      "[generale]\n"
      "orologio,    15,  19,  30\n"
      "stazzione,   0,   8,  600\n"
      "sabbia,   300,5\n";
  struct Caso {
    const char* nome;
    json diagnostica;
    json attese;  // the edits of each action offered
  };
  // In an expected value the outer array holds the actions and the inner one an action's edits.
  // json::array is spelled out because a braced list of string-first pairs would become an object.
  const Caso casi[] = {
      {"a decimal comma becomes a point",
       {{"code", "virgola_decimale"},
        {"message", "avviso [virgola_decimale]: ..."},
        {"range", intervallo(3, 13, 14)}},
       json::array({json::array({{{"range", intervallo(3, 13, 14)}, {"newText", "."}}})})},
      {"a decimal comma whose range is no comma: nothing",
       {{"code", "virgola_decimale"},
        {"message", "avviso [virgola_decimale]: ..."},
        {"range", intervallo(3, 10, 13)}},
       json::array()},
      {"a misspelt keyword becomes the reader's guess",
       {{"code", "record_ignorato"},
        {"message",
         "avviso [record_ignorato]: \"stazzione\" non è la parola chiave di nessun record: saltato; "
         "forse \"stazione\"?"},
        {"range", intervallo(2, 0, 9)}},
       json::array({json::array({{{"range", intervallo(2, 0, 9)}, {"newText", "stazione"}}})})},
      {"a skipped record without a guess: nothing",
       {{"code", "record_ignorato"},
        {"message",
         "avviso [record_ignorato]: \"stazzione\" non è la parola chiave di nessun record: saltato"},
        {"range", intervallo(2, 0, 9)}},
       json::array()},
      {"another warning: nothing",
       {{"code", "orari_non_crescenti"}, {"message", "avviso"}, {"range", intervallo(1, 0, 8)}},
       json::array()},
  };
  for (const Caso& c : casi) {
    std::vector<std::string> uscita;
    // A new server and a new output per case, so no case depends on the ones before it.
    Server server = con_testo(testo, &uscita);
    EXPECT_EQ(correzioni(server, c.diagnostica, &uscita), c.attese) << c.nome;
  }
}

}  // namespace

namespace {

TEST(Controlli, UnControlloDiUnTestoCambiatoNelFrattempoNonVale) {
  std::vector<std::string> uscita;
  Server server = con_testo("[generale]\n", &uscita);
  const Istante adesso{};
  // Opened: due at once.
  ASSERT_TRUE(server.prossimo_controllo().has_value());
  // The same instant as the opening: a freshly opened text does not wait, and the check takes its
  // folder off the waiting list, as the last expectation of this step shows.
  std::vector<ControlloFatto> fatti = server.controlla_scaduti(adesso);
  ASSERT_EQ(fatti.size(), 1u);
  EXPECT_TRUE(server.attuale(fatti[0]));
  EXPECT_FALSE(server.prossimo_controllo().has_value());
  // A change while that check was being made: its result no longer holds,
  // and the folder is due again after the quiet time, not before.
  server.ricevi(json{{"jsonrpc", "2.0"},
                     {"method", "textDocument/didChange"},
                     {"params",
                      {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                       {"contentChanges", {{{"text", "[generale]\nsabbia, 1\n"}}}}}}}
                    .dump(),
                &uscita, adesso);
  // fatti[0] is still the result made before the change; the same object held a moment ago.
  EXPECT_FALSE(server.attuale(fatti[0]));
  ASSERT_TRUE(server.prossimo_controllo().has_value());
  // Asks for a later instant and not for the exact wait, so the test does not repeat the default
  // of OpzioniServer.
  EXPECT_GT(*server.prossimo_controllo(), adesso);
  // A call that comes too early must also leave the folder waiting, or the next line would find no
  // due time to read.
  EXPECT_TRUE(server.controlla_scaduti(adesso).empty());
  // Called at exactly the due time, which already counts as due.
  fatti = server.controlla_scaduti(*server.prossimo_controllo());
  ASSERT_EQ(fatti.size(), 1u);
  EXPECT_TRUE(server.attuale(fatti[0]));
}

}  // namespace
