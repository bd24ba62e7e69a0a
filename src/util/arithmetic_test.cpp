/*
 * Checks the integer helpers against worked numbers: rounding of quotients, truncation to 16 and 8
 * bits, the refusal to wrap at 32 bits, and the choice of the smaller value.
 */
#include "util/arithmetic.h"

#include <gtest/gtest.h>

TEST(Arrotonda, HalvesGoToTheEvenNeighbour) {
  // Negative rows matter because C++ division truncates toward zero: -3 / 2 gives -1 remainder -1,
  // which arrotonda shifts to -2 remainder 1, a tie that stays on the even -2.
  struct Case {
    int64_t numerator, denominator, expected;
  } cases[] = {
      {485, 2, 242},    // 242.5
      {3, 2, 2},        // 1.5
      {1, 2, 0},        // 0.5
      {5, 2, 2},        // 2.5
      {-1, 2, 0},       // -0.5
      {-3, 2, -2},      // -1.5
      {-5, 2, -2},      // -2.5
      {8025, 50, 160},  // 160.5
      {8075, 50, 162},  // 161.5
      {12075 + 50, 50, 242},
      {26, 50, 1},
      {24, 50, 0},
      {-26, 50, -1},
      {7, 5, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(arrotonda(c.numerator, c.denominator), c.expected) << c.numerator << " / " << c.denominator;
}

TEST(LowBits, KeepTheLowBitsOfTheValue) {
  EXPECT_EQ(low16(5121), 5121);
  EXPECT_EQ(low16(32768), -32768);
  EXPECT_EQ(low16(65536 + 7), 7);
  EXPECT_EQ(low16(-1), -1);
  EXPECT_EQ(low8(300), 44);
  EXPECT_EQ(low8(-1), 255);
  EXPECT_EQ(low8(256), 0);
}

TEST(Fit32, RefusesWhatA32BitMemberCannotHold) {
  EXPECT_EQ(fit32(INT32_MAX), INT32_MAX);
  EXPECT_EQ(fit32(INT32_MIN), INT32_MIN);
  // The sum is made in 64 bits; in 32 it would overflow before the call.
  EXPECT_THROW(fit32(int64_t{INT32_MAX} + 1), ReadFailure);
  EXPECT_THROW(fit32(int64_t{INT32_MIN} - 1), ReadFailure);
}

TEST(Minimo, ReturnsTheSmallerAndXWhenEqual) {
  EXPECT_EQ(minimo(180, 270), 180);
  EXPECT_EQ(minimo(180, 75), 75);
  EXPECT_EQ(minimo(180, 180), 180);
}
