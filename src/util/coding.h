#ifndef UTIL_CODING_H_
#define UTIL_CODING_H_

#include <cstdint>
#include <cstring>
#include <string>

/// Fixed-width little-endian encoding, whatever the byte order of the
/// machine: on a little-endian machine the bytes are copied as they stand in
/// memory, elsewhere they are taken apart by shifting. The copy stays beside
/// the shifting form because GCC 12 does not merge the shifted byte stores of
/// the 15-byte cell records: with shifting alone the track cell file took four
/// to six times as long to encode (compila_bench, BM_SerializzaCelle).

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#elif defined(_WIN32)
constexpr bool kLittleEndian = true;
#else
constexpr bool kLittleEndian = false;
#endif

inline char* EncodeFixed8(char* p, uint8_t value) {
  *p = static_cast<char>(value);
  return p + 1;
}

template <typename Unsigned>
inline char* EncodeFixed(char* p, Unsigned value) {
  if (kLittleEndian) {
    std::memcpy(p, &value, sizeof value);
  } else {
    for (size_t i = 0; i < sizeof value; ++i) p[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  return p + sizeof value;
}

inline char* EncodeFixed16(char* p, uint16_t value) { return EncodeFixed(p, value); }
inline char* EncodeFixed32(char* p, uint32_t value) { return EncodeFixed(p, value); }
inline char* EncodeFixed64(char* p, uint64_t value) { return EncodeFixed(p, value); }

/// An IEEE 754 double as its 64 bits, little-endian.
inline char* EncodeDouble(char* p, double value) {
  uint64_t bits;
  static_assert(sizeof bits == sizeof value, "double must be 64 bits");
  std::memcpy(&bits, &value, sizeof bits);
  return EncodeFixed64(p, bits);
}

/// The same, appended to |out|.
inline void PutFixed8(std::string* out, uint8_t value) { out->push_back(static_cast<char>(value)); }
inline void PutFixed16(std::string* out, uint16_t value) {
  char bytes[2];
  out->append(bytes, static_cast<size_t>(EncodeFixed16(bytes, value) - bytes));
}
inline void PutFixed32(std::string* out, uint32_t value) {
  char bytes[4];
  out->append(bytes, static_cast<size_t>(EncodeFixed32(bytes, value) - bytes));
}
inline void PutFixed64(std::string* out, uint64_t value) {
  char bytes[8];
  out->append(bytes, static_cast<size_t>(EncodeFixed64(bytes, value) - bytes));
}
inline void PutDouble(std::string* out, double value) {
  char bytes[8];
  out->append(bytes, static_cast<size_t>(EncodeDouble(bytes, value) - bytes));
}

template <typename Unsigned>
inline Unsigned DecodeFixed(const char* p) {
  Unsigned value = 0;
  if (kLittleEndian) {
    std::memcpy(&value, p, sizeof value);
  } else {
    for (size_t i = sizeof value; i-- > 0;)
      value = static_cast<Unsigned>((value << 8) | static_cast<uint8_t>(p[i]));
  }
  return value;
}

inline uint16_t DecodeFixed16(const char* p) { return DecodeFixed<uint16_t>(p); }
inline uint32_t DecodeFixed32(const char* p) { return DecodeFixed<uint32_t>(p); }
inline uint64_t DecodeFixed64(const char* p) { return DecodeFixed<uint64_t>(p); }

inline double DecodeDouble(const char* p) {
  uint64_t bits = DecodeFixed64(p);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

#endif  // UTIL_CODING_H_
