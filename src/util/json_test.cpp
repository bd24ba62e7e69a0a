// The JSON layer: the exact bytes of texts, numbers and values.

#include "util/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each row goes through the direct functions and through scrivi_json, so a text inside a value
// cannot drift from the same text written alone. The last row shows that the writer does not
// validate UTF-8: stray bytes come out as they went in.
TEST(JsonStringa, EachByteIsWrittenAsTheReportsAlwaysHaveInBothStyles) {
  struct {
    const char* nome;
    std::string testo;
    const char* semplice;
    const char* html;
  } casi[] = {
      {"plain text", "pendenza", "\"pendenza\"", "\"pendenza\""},
      {"empty", "", "\"\"", "\"\""},
      {"quotes and backslash", "a \"b\" \\c\\", "\"a \\\"b\\\" \\\\c\\\\\"", "\"a \\\"b\\\" \\\\c\\\\\""},
      {"line ends and tab as \\u escapes, not \\n", "a\nb\r\tc\b\f",
       "\"a\\u000ab\\u000d\\u0009c\\u0008\\u000c\"", "\"a\\u000ab\\u000d\\u0009c\\u0008\\u000c\""},
      {"NUL and the last control byte", std::string("x\0y\x1f", 4), "\"x\\u0000y\\u001f\"",
       "\"x\\u0000y\\u001f\""},
      {"DEL", "a\x7f", "\"a\x7f\"", "\"a\\u007f\""},
      {"what could close a script element", "</script><b>&amp;", "\"</script><b>&amp;\"",
       "\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026amp;\""},
      {"slash stays", "a/b", "\"a/b\"", "\"a/b\""},
      {"accented UTF-8 as it is", "citt\xC3\xA0 \xE2\x80\xA6 \xF0\x9F\x9A\x86",
       "\"citt\xC3\xA0 \xE2\x80\xA6 \xF0\x9F\x9A\x86\"", "\"citt\xC3\xA0 \xE2\x80\xA6 \xF0\x9F\x9A\x86\""},
      {"code page bytes that are no UTF-8 pass unchanged", "caff\xE8 \x85 \x80\xFF",
       "\"caff\xE8 \x85 \x80\xFF\"", "\"caff\xE8 \x85 \x80\xFF\""},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(json_stringa(c.testo, StileJson::kSemplice), c.semplice) << c.nome;
    EXPECT_EQ(json_stringa(c.testo, StileJson::kHtml), c.html) << c.nome;
    EXPECT_EQ(json_testo_utf8(c.testo), c.html) << c.nome;
    // A value holding the text is written the same way.
    EXPECT_EQ(scrivi_json(Json(c.testo), StileJson::kSemplice), c.semplice) << c.nome;
    EXPECT_EQ(scrivi_json(Json(c.testo), StileJson::kHtml), c.html) << c.nome;
  }
}

TEST(JsonStringa, ACodePageTextIsConvertedToUtf8First) {
  EXPECT_EQ(json_testo("caff\xE8 \x85 <1>"), "\"caff\xC3\xA8 \xE2\x80\xA6 \\u003c1\\u003e\"");
}

TEST(JsonReale, TheShortestFormThatReadsBackAndNullForTheRest) {
  // The sum 0.1 + 0.2 needs 17 digits to read back as the same double, whereas 1001.0 needs no
  // fraction at all. Non-finite values become null because JSON has no number for them.
  struct {
    double valore;
    const char* atteso;
  } casi[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1001.0, "1001"},  // nlohmann would write 1001.0
      {-12.5, "-12.5"},
      {0.003, "0.003"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e100, "1e+100"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(json_reale(c.valore), c.atteso) << c.atteso;
    EXPECT_EQ(scrivi_json(Json(c.valore), StileJson::kSemplice), c.atteso) << c.atteso;
  }
}

TEST(ScriviJson, AValueIsWrittenOnOneLineInTheOrderItWasBuilt) {
  Json valore = {{"z", 1}, {"a", nullptr}, {"m", true}};
  // The first element is a text and not a key/value pair, so nlohmann takes the braces as an array
  // rather than an object.
  valore["elenco"] = {std::string("x<"), false, -7, Json::object(), Json::array()};
  // The two integer limits exercise separate branches of scrivi: the largest unsigned value does
  // not fit int64_t, so it has to be read as uint64_t. This key also shows that keys are escaped
  // like texts.
  valore["k\"<"] = std::numeric_limits<int64_t>::min();
  valore["u"] = std::numeric_limits<uint64_t>::max();
  EXPECT_EQ(scrivi_json(valore, StileJson::kSemplice),
            "{\"z\":1,\"a\":null,\"m\":true,\"elenco\":[\"x<\",false,-7,{},[]],"
            "\"k\\\"<\":-9223372036854775808,\"u\":18446744073709551615}");
  EXPECT_EQ(scrivi_json(valore, StileJson::kHtml),
            "{\"z\":1,\"a\":null,\"m\":true,\"elenco\":[\"x\\u003c\",false,-7,{},[]],"
            "\"k\\\"\\u003c\":-9223372036854775808,\"u\":18446744073709551615}");
}

TEST(ScriviJson, WhatItWritesOfUtf8TextsReadsBackAsTheSameValue) {
  // 1001.0 is written as 1001 and parsed back as an integer; the comparison still holds because
  // nlohmann compares numbers of different kinds by value. The texts must be valid UTF-8, or the
  // parser would throw.
  const Json valore = {
      {"testo", "a\n\"b\" \\ <&> citt\xC3\xA0 \x01"}, {"numeri", {0, -1, 2.5, 1001.0}}, {"vuoto", nullptr}};
  for (StileJson stile : {StileJson::kSemplice, StileJson::kHtml})
    EXPECT_EQ(Json::parse(scrivi_json(valore, stile)), valore);
}

TEST(ScriviJson, TheHelpersForMissingValuesGiveNull) {
  EXPECT_EQ(scrivi_json(testo_o_null(""), StileJson::kSemplice), "null");
  EXPECT_EQ(scrivi_json(testo_o_null("a"), StileJson::kSemplice), "\"a\"");
  // The flag decides, not the number: the same 0 gives null when absent and 0 when present.
  EXPECT_EQ(scrivi_json(numero_o_null(0, false), StileJson::kSemplice), "null");
  EXPECT_EQ(scrivi_json(numero_o_null(0, true), StileJson::kSemplice), "0");
}

TEST(ScriviJson, ACodePageTextAsAValueIsWrittenAsJsonTestoWritesIt) {
  // The two routes are compared with each other and not with fixed bytes, so whatever the
  // conversion gives for a byte, both must write it alike.
  for (const std::string testo : {"", "caff\xE8 \x85 <1>", "\x80\x81\x9F\xFF"})
    EXPECT_EQ(scrivi_json(testo_codepage(testo), StileJson::kHtml), json_testo(testo)) << testo;
}

TEST(ScrittoreJson, AnObjectWhoseLastArrayIsWrittenElementByElementIsTheWholeObject) {
  const Json testa_piena = {{"file", "a<b"}, {"numero", 3}, {"sotto", {{"x", 0.5}}}};
  const Json elementi[] = {Json::array({1, nullptr, 2.5}), Json{{"cella", 7}, {"testo", "\"&"}}, Json(-4)};
  // The empty head makes "elenco<" the first key, which takes no comma; the full head puts it
  // after three members, where it needs one. Counts from 0 to 3 do the same for the commas inside
  // the array.
  for (const Json& testa : {Json::object(), testa_piena}) {
    for (size_t quanti = 0; quanti <= 3; ++quanti) {
      for (StileJson stile : {StileJson::kSemplice, StileJson::kHtml}) {
        ScrittoreJson s(stile);
        s.apri_oggetto();
        s.membri(testa);
        s.chiave("elenco<");
        s.apri_elenco();
        // The expected value is built beside the streamed text, with the same key added last,
        // since ordered_json writes keys in insertion order.
        Json intero = testa;
        intero["elenco<"] = Json::array();
        for (size_t k = 0; k < quanti; ++k) {
          s.valore(elementi[k]);
          intero["elenco<"].push_back(elementi[k]);
        }
        // Closes the array first, then the object around it.
        s.chiudi();
        s.chiudi();
        // testo() can be called only on an rvalue and moves the text out, so a fresh writer is
        // made for each combination.
        EXPECT_EQ(std::move(s).testo(), scrivi_json(intero, stile))
            << testa.size() << " members, " << quanti << " elements";
      }
    }
  }
}

/// |valore| through |s|, every object and array opened and closed piece by
/// piece down to its numbers and texts.
void scrivi_a_pezzi(const Json& valore, ScrittoreJson* s) {
  if (valore.is_object()) {
    s->apri_oggetto();
    for (const auto& [chiave, membro] : valore.items()) {
      s->chiave(chiave);
      // The key just written leaves the writer waiting for a value; whatever the recursion opens
      // or writes first takes that place without a comma.
      scrivi_a_pezzi(membro, s);
    }
    s->chiudi();
  } else if (valore.is_array()) {
    s->apri_elenco();
    for (const Json& elemento : valore) scrivi_a_pezzi(elemento, s);
    s->chiudi();
  } else {
    // Null and booleans end here too, as do numbers and texts.
    s->valore(valore);
  }
}

TEST(ScrittoreJson, PieceByPieceWritesTheSameBytesAsTheWholeValue) {
  // The roots cover empty containers, a bare number and an escaped text, then nested empty
  // containers, where a comma depends on the level having been filled and not on the last bracket
  // written.
  const Json valori[] = {
      Json::object(),
      Json::array(),
      Json(-3),
      Json("a<b\n"),
      Json{{"a", Json::array()},
           {"b", Json::object()},
           {"c<", Json::array({Json::array(), Json::array({1, Json::object()}), nullptr})}},
      Json::array({Json{{"x", 1}}, Json{{"y", Json::array({2.5, "\"\n&"})}}, false, Json::array({7})}),
  };
  for (const Json& valore : valori) {
    for (StileJson stile : {StileJson::kSemplice, StileJson::kHtml}) {
      ScrittoreJson s(stile);
      scrivi_a_pezzi(valore, &s);
      EXPECT_EQ(std::move(s).testo(), scrivi_json(valore, stile)) << scrivi_json(valore, stile);
    }
  }
}

TEST(ScrittoreJson, WholeMembersAndVectorsBetweenOpenedParts) {
  ScrittoreJson s(StileJson::kHtml);
  s.apri_oggetto();
  // Every element is a pair that starts with a text, so the braces build an object, as membri
  // requires.
  s.membri({{"a", 1}, {"b", "<"}});
  s.chiave("v");
  s.elenco(std::vector<int64_t>{1, -2, 3});
  s.chiave("o");
  s.apri_oggetto();
  // An empty object writes nothing and leaves the level unfilled, so "x" follows the brace with no
  // comma.
  s.membri(Json::object());
  s.membro("x", nullptr);
  s.chiudi();
  // Back in the outer object, which was already filled before "o" was opened, so a comma precedes
  // "d".
  s.membro("d", 0.5);
  s.chiave("e");
  s.elenco(std::vector<double>{});
  s.chiave("r");
  s.apri_elenco();
  // A whole array as one element, then a second one streamed by elenco: both must count as
  // elements of "r" and be separated by one comma.
  s.valore(Json::array({1, 2}));
  s.elenco(std::vector<double>{1001, 0.25});
  s.chiudi();
  s.chiudi();
  EXPECT_EQ(std::move(s).testo(),
            "{\"a\":1,\"b\":\"\\u003c\",\"v\":[1,-2,3],\"o\":{\"x\":null},\"d\":0.5,\"e\":[],"
            "\"r\":[[1,2],[1001,0.25]]}");
}

TEST(ScriviJsonProtocollo, TheEditorServersFormKeysByNameShortEscapesAndNoBadByte) {
  // The plain nlohmann::json sorts its keys, so z, a, m comes out as a, m, z. Unlike scrivi_json,
  // this form keeps 1.0 with its fraction, writes a line feed as \n and leaves the angle bracket
  // raw; the lone E8 becomes EF BF BD, the UTF-8 form of U+FFFD.
  const nlohmann::json valore = {{"z", "a\n<\x01"}, {"a", 1.0}, {"m", "caff\xE8"}};
  EXPECT_EQ(scrivi_json_protocollo(valore), "{\"a\":1.0,\"m\":\"caff\xEF\xBF\xBD\",\"z\":\"a\\n<\\u0001\"}");
}

}  // namespace
