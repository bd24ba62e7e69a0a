#ifndef UTIL_ARITHMETIC_H_
#define UTIL_ARITHMETIC_H_

#include <cstdint>
#include <string>

#include "util/failure.h"

/// arrotonda(numerator / denominator): the nearest whole number to the exact
/// quotient, a value exactly halfway going to the even neighbour
/// (485 / 2 = 242.5 gives 242, 3 / 2 gives 2, 1 / 2 gives 0).
// REQUIRES: denominator > 0, and numerator well inside the 64-bit range.
inline int64_t arrotonda(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  int64_t remainder = numerator % denominator;
  if (remainder < 0) {
    remainder += denominator;
    quotient -= 1;
  }
  int64_t twice = 2 * remainder;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
  return quotient;
}

/// The smaller of two numbers; x when they are equal.
inline int64_t minimo(int64_t x, int64_t y) { return y < x ? y : x; }

/// The low 16 bits of |value| as a signed 16-bit number, as every store into a
/// 16-bit field keeps them.
inline int16_t low16(int64_t value) {
  uint16_t bits = static_cast<uint16_t>(static_cast<uint64_t>(value) & 0xFFFFu);
  return static_cast<int16_t>(bits >= 0x8000u ? static_cast<int32_t>(bits) - 0x10000 : bits);
}

/// The low 8 bits of |value|, as every store into an 8-bit field keeps them.
inline uint8_t low8(int64_t value) { return static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xFFu); }

/// |value| as a signed 32-bit number; a result of 32-bit arithmetic that does
/// not fit is a reading failure rather than a wrapped number.
inline int32_t fit32(int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX)
    throw ReadFailure("un risultato che non sta in 32 bit: " + std::to_string(value));
  return static_cast<int32_t>(value);
}

#endif  // UTIL_ARITHMETIC_H_
