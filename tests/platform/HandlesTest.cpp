/*
 * Checks that resizable memory handles keep their bytes and zero-fill new room when resized, and
 * refuse bad sizes without changing. Also checks that exceptions describe their error code as
 * text.
 */
#include "platform/Handles.h"
#include "platform/LException.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(Handles, GrowKeepsContentAndZeroFillsTheRest) {
  Handle h = HandleFromBytes("abc", 3);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 3);
  ASSERT_TRUE(SetHandleSize(h, 6));
  EXPECT_EQ(std::memcmp(*h, "abc\0\0\0", 6), 0);
  ASSERT_TRUE(SetHandleSize(h, 1));
  EXPECT_EQ(GetHandleSize(h), 1);
  EXPECT_EQ((*h)[0], 'a');
  // Grown again within the room it had: what was cut off is gone.
  ASSERT_TRUE(SetHandleSize(h, 6));
  EXPECT_EQ(std::memcmp(*h, "a\0\0\0\0\0", 6), 0);
  DisposeHandle(h);
}

TEST(Handles, RejectsNegativeSizesAndNullHandles) {
  EXPECT_EQ(NewHandle(-1), nullptr);
  // Read straight after the failed call, before another handle call can replace the error.
  EXPECT_EQ(MemError(), paramErr);
  EXPECT_EQ(GetHandleSize(nullptr), 0);
  EXPECT_FALSE(SetHandleSize(nullptr, 4));
  Handle h = NewHandle(2);
  EXPECT_FALSE(SetHandleSize(h, -5));
  EXPECT_EQ(GetHandleSize(h), 2);
  DisposeHandle(h);
}

TEST(LException, CarriesItsCodeAndNamesFourCharacterCodes) {
  try {
    Throw_('asrt');
    FAIL();
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), FourCC("asrt"));
    EXPECT_STREQ(e.what(), "LException 'asrt'");
  }
  // A code that does not spell four characters is printed as a signed number.
  EXPECT_STREQ(LException(fnfErr).what(), "LException -43");
  EXPECT_THROW(ThrowIfNil_(static_cast<int*>(nullptr)), LException);
}
