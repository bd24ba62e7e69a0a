/*
 * Appends integers and doubles to a string as fixed-width little-endian bytes, and reads them
 * back. The Put functions grow the string by exactly the width of the value; the Decode functions
 * take a bare pointer, so the caller must make sure that 2, 4 or 8 bytes are there.
 */
#ifndef OUTPUT_CODING_H_
#define OUTPUT_CODING_H_

#include <cstdint>
#include <cstring>
#include <string>

/// Little-endian encoding by shifting, whatever the byte order of the machine.

inline void PutFixed8(std::string* out, uint8_t value) { out->push_back(static_cast<char>(value)); }

inline void PutFixed16(std::string* out, uint16_t value) {
  // Low byte first: 0x1234 becomes 34 12.
  char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  out->append(bytes, 2);
}

inline void PutFixed32(std::string* out, uint32_t value) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  out->append(bytes, 4);
}

inline void PutFixed64(std::string* out, uint64_t value) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  out->append(bytes, 8);
}

/// An IEEE 754 double as its 64 bits, little-endian.
inline void PutDouble(std::string* out, double value) {
  uint64_t bits;
  static_assert(sizeof bits == sizeof value, "double must be 64 bits");
  // Copies the bit pattern; a cast would convert the number instead.
  std::memcpy(&bits, &value, sizeof bits);
  PutFixed64(out, bits);
}

inline uint16_t DecodeFixed16(const char* p) {
  // Through uint8_t first, because a signed char such as 0x80 would otherwise extend its sign over
  // the high byte.
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}

inline uint32_t DecodeFixed32(const char* p) {
  uint32_t value = 0;
  // Runs from the last byte, the most significant, down to the first.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(p[i]);
  return value;
}

inline uint64_t DecodeFixed64(const char* p) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(p[i]);
  return value;
}

inline double DecodeDouble(const char* p) {
  uint64_t bits = DecodeFixed64(p);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

#endif  // OUTPUT_CODING_H_
