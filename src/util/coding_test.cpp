/*
 * Checks that the appending form, the pointer form and the decoders agree on literal bytes, so
 * that an encoder and a decoder sharing the same wrong order cannot pass by a round trip alone.
 * Integers share one table, dispatched by width; doubles have their own, where the sign is
 * compared apart from the value.
 */
#include "util/coding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(Coding, IntegersAreLittleEndianWhateverTheMachine) {
  struct {
    const char* nome;
    int larghezza;  // bytes
    uint64_t valore;
    // Entries holding a zero byte pass their length, because a string built from the bare literal
    // stops at the first zero: 5 in 16 bits would shrink to one byte.
    std::string byte;
  } casi[] = {
      {"8-bit", 1, 0xE0, "\xE0"},
      {"16-bit stamp 5121", 2, 5121, std::string("\x01\x14", 2)},
      {"16-bit -2", 2, static_cast<uint16_t>(-2), "\xFE\xFF"},
      {"16-bit type code 5", 2, 5, std::string("\x05\x00", 2)},
      {"32-bit", 4, 0x12345678, "\x78\x56\x34\x12"},
      {"32-bit -600", 4, static_cast<uint32_t>(-600), "\xA8\xFD\xFF\xFF"},
      {"32-bit 82875", 4, 82875, std::string("\xBB\x43\x01\x00", 4)},
      {"64-bit", 8, 0x0102030405060708, "\x08\x07\x06\x05\x04\x03\x02\x01"},
  };
  for (const auto& caso : casi) {
    std::string put;
    char encoded[8];
    char* fine = encoded;
    switch (caso.larghezza) {
      case 1:
        PutFixed8(&put, static_cast<uint8_t>(caso.valore));
        fine = EncodeFixed8(encoded, static_cast<uint8_t>(caso.valore));
        break;
      case 2:
        PutFixed16(&put, static_cast<uint16_t>(caso.valore));
        fine = EncodeFixed16(encoded, static_cast<uint16_t>(caso.valore));
        EXPECT_EQ(DecodeFixed16(encoded), caso.valore) << caso.nome;
        break;
      case 4:
        PutFixed32(&put, static_cast<uint32_t>(caso.valore));
        fine = EncodeFixed32(encoded, static_cast<uint32_t>(caso.valore));
        EXPECT_EQ(DecodeFixed32(encoded), caso.valore) << caso.nome;
        break;
      case 8:
        PutFixed64(&put, caso.valore);
        fine = EncodeFixed64(encoded, caso.valore);
        EXPECT_EQ(DecodeFixed64(encoded), caso.valore) << caso.nome;
        break;
    }
    EXPECT_EQ(put, caso.byte) << caso.nome;
    // The string ends at the pointer the encoder returned, so this checks how far it advanced as
    // well as what it wrote.
    EXPECT_EQ(std::string(encoded, fine), caso.byte) << caso.nome;
  }
}

TEST(Coding, DoublesAreTheirIeeeBitsLittleEndian) {
  struct {
    double valore;
    std::string byte;
  } casi[] = {
      {0.0, std::string(8, '\0')},
      {1.0, std::string("\0\0\0\0\0\0\xF0\x3F", 8)},
      {0.5, std::string("\0\0\0\0\0\0\xE0\x3F", 8)},
      {-1.25, std::string("\0\0\0\0\0\0\xF4\xBF", 8)},
      {-0.0, std::string("\0\0\0\0\0\0\0\x80", 8)},
  };
  for (const auto& caso : casi) {
    std::string put;
    PutDouble(&put, caso.valore);
    char encoded[8];
    char* fine = EncodeDouble(encoded, caso.valore);
    EXPECT_EQ(put, caso.byte) << caso.valore;
    EXPECT_EQ(std::string(encoded, fine), caso.byte) << caso.valore;
    double letto = DecodeDouble(put.data());
    EXPECT_EQ(letto, caso.valore);
    // 0.0 and -0.0 compare equal, so only the sign bit shows that the last byte, 0x80, survived
    // the round trip.
    EXPECT_EQ(std::signbit(letto), std::signbit(caso.valore));
  }
}

}  // namespace
