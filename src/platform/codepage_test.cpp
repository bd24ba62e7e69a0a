#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(CodePage, TheSourceTextReachesTheFileAsOneBytePerCharacter) {
  struct {
    const char* utf8;
    std::string byte;
  } casi[] = {
      {"Attendere [fine], 123", "Attendere [fine], 123"},
      {"\xC3\xA0", "\xE0"},      // à
      {"\xC2\xBD", "\xBD"},      // ½
      {"\xC2\xB0", "\xB0"},      // °
      {"\xC3\x98", "\xD8"},      // Ø
      {"\xC3\xA8", "\xE8"},      // è
      {"\xC3\xB2", "\xF2"},      // ò
      {"\xC3\xB9", "\xF9"},      // ù
      {"\xC3\xBF", "\xFF"},      // ÿ
      {"\xC2\xA0", "\xA0"},      // no-break space
      {"\xE2\x82\xAC", "\x80"},  // €
      {"\xC5\xA0", "\x8A"},      // Š
      {"\xE2\x80\x99", "\x92"},  // ’
      {"\xC5\xB8", "\x9F"},      // Ÿ
      {"", ""},
  };
  for (const auto& caso : casi) {
    EXPECT_EQ(codepage::FromUtf8(caso.utf8), caso.byte) << caso.utf8;
    EXPECT_EQ(codepage::ToUtf8(caso.byte), caso.utf8) << caso.utf8;
  }
}

TEST(CodePage, RefusesWhatTheCodePageCannotCarry) {
  const char* casi[] = {
      "\xC4\x80",          // U+0100, not in the code page
      "\xE4\xB8\xAD",      // a CJK character
      "\xF0\x9F\x98\x80",  // outside the basic plane
      "\xC3",              // cut short
      "\x80",              // a continuation byte alone
      "\xFF",              // never in UTF-8
      "\xC3\x28",          // a lead byte without its continuation
  };
  for (const char* caso : casi) EXPECT_THROW(codepage::FromUtf8(caso), std::invalid_argument) << caso;
}

TEST(CodePage, OverlongFormsAreRefused) {
  // A character has one UTF-8 form only: the longer forms of "/" and "à"
  // must not slip into a file as those characters.
  const char* casi[] = {
      "a\xC0\xAF",         // "/" in two bytes
      "\xC1\xBF",          // U+007F in two bytes
      "\xE0\x80\xAF",      // "/" in three bytes
      "\xE0\x83\xA0",      // "à" in three bytes
      "\xF0\x80\x80\xAF",  // "/" in four bytes
  };
  for (const char* caso : casi) EXPECT_THROW(codepage::FromUtf8(caso), std::invalid_argument) << caso;
  EXPECT_EQ(codepage::FromUtf8("\xC3\xA0"), "\xE0");
}

TEST(CodePage, NamesARefusedCharacterInHexadecimal) {
  try {
    codepage::FromUtf8("ab\xC4\x80");
    FAIL() << "U+0100 accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("U+0100"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("byte 2"), std::string::npos) << e.what();
  }
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
  // The five bytes the code page leaves undefined travel as the control
  // characters of the same number, both ways.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(codepage::FromUtf8(codepage::ToUtf8(byte)), byte) << b;
  }
}

TEST(CodePage, LowerCaseMapping) {
  struct {
    unsigned char c, minuscola;
  } casi[] = {
      {'A', 'a'},   {'Z', 'z'},   {'a', 'a'},   {'0', '0'},   {'9', '9'},   {'_', '_'},
      {'[', '['},   {'@', '@'},   {0xC0, 0xE0}, {0xC8, 0xE8}, {0xD2, 0xF2}, {0xD8, 0xF8},
      {0xDE, 0xFE}, {0xD7, 0xD7}, {0xDF, 0xDF}, {0xE0, 0xE0}, {0xFF, 0xFF}, {0x8A, 0x9A},
      {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}, {0x80, 0x80}, {0xB0, 0xB0}, {0xBD, 0xBD},
  };
  for (const auto& caso : casi) EXPECT_EQ(codepage::Lower(caso.c), caso.minuscola) << int{caso.c};
  EXPECT_EQ(codepage::Lower(std::string("871_Borgoalto_VALSECCA \xC0")), "871_borgoalto_valsecca \xE0");
}

}  // namespace
