/*
 * Feeds framed streams to Cornici in pieces of several sizes and compares what is cut with the
 * expected bodies and faults. The helper empties the cutter after each piece, so both a message
 * split over pieces and several messages in one piece are met.
 */
#include "lsp/messaggi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The bodies and faults cut from |flusso| fed |passo| bytes at a time.
std::vector<std::string> taglia(const std::string& flusso, size_t passo) {
  Cornici cornici;
  std::vector<std::string> visti;
  // |passo| must be above 0, or k never advances.
  for (size_t k = 0; k < flusso.size(); k += passo) {
    cornici.aggiungi(flusso.substr(k, passo));
    std::string corpo;
    for (;;) {
      const Cornici::Esito e = cornici.prossimo(&corpo);
      if (e == Cornici::Esito::kIncompleto) break;
      visti.push_back(e == Cornici::Esito::kCorpo ? corpo : "<guasto>");
    }
  }
  return visti;
}

TEST(Cornici, TaglianoIMessaggiComunqueArrivino) {
  // The three faulty headers carry no body, so skipping to the blank line lands on the next
  // header. The last body is 4 bytes for 2 characters, which a step of 1 splits inside a
  // character.
  const std::string flusso = incornicia("{\"a\":1}") + "Content-Type: x\r\ncontent-length:  2 \r\n\r\n{}" +
                             "Content-Length: due\r\n\r\n" + "Content-Length: 99999999999\r\n\r\n" +
                             "Nessuna: lunghezza\r\n\r\n" + incornicia("àè");
  const std::vector<std::string> attesi = {"{\"a\":1}", "{}", "<guasto>", "<guasto>", "<guasto>", "àè"};
  for (size_t passo : {size_t{1}, size_t{3}, size_t{7}, flusso.size()})
    EXPECT_EQ(taglia(flusso, passo), attesi) << "fed " << passo << " bytes at a time";
}

TEST(Cornici, UnCorpoIncompletoAspetta) {
  Cornici cornici;
  cornici.aggiungi("Content-Length: 10\r\n\r\n12345");
  std::string corpo;
  EXPECT_EQ(cornici.prossimo(&corpo), Cornici::Esito::kIncompleto);
  cornici.aggiungi("67890");
  EXPECT_EQ(cornici.prossimo(&corpo), Cornici::Esito::kCorpo);
  EXPECT_EQ(corpo, "1234567890");
  EXPECT_EQ(cornici.in_attesa(), 0u);
}

}  // namespace
