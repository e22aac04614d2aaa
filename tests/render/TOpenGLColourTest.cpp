// The floating-point colour: conversions to and from 16 bits, arithmetic, clamping and
// storage in value lists.

#include "foundation/strings/LStringBytes.h"
#include "render/TOpenGLColour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "render/CRGBColor.h"
#include "render/TOstrelGDI.h"

namespace {

// A tolerance of 0 demands exact equality; the default allows for single-precision rounding. The
// checks are not fatal, so all the wrong components are reported together.
void ExpectComponents(TOpenGLColour const& c, float r, float g, float b, float a, float tolerance = 1e-6f) {
  EXPECT_NEAR(c.red, r, tolerance);
  EXPECT_NEAR(c.green, g, tolerance);
  EXPECT_NEAR(c.blue, b, tolerance);
  EXPECT_NEAR(c.alpha, a, tolerance);
}

}  // namespace

TEST(TOpenGLColour, DefaultIsOpaqueWhiteAndConstantsHoldTheirValues) {
  ExpectComponents(TOpenGLColour(), 1, 1, 1, 1, 0);
  ExpectComponents(kColourOpenGL_White, 1, 1, 1, 1, 0);
  // Clear black differs from the default in alpha too: it is fully transparent.
  ExpectComponents(kColourOpenGL_ClearBlack, 0, 0, 0, 0, 0);
}

TEST(TOpenGLColour, ConvertsFromAndTo16BitComponents) {
  const RGBColor source{65535, 32768, 0};
  TOpenGLColour colour(&source);
  // The 16-bit source has no alpha, so the colour becomes opaque.
  ExpectComponents(colour, 1.0f, 32768.0f / 65535.0f, 0.0f, 1.0f);
  EXPECT_GT(colour.green, 0.5f);  // about 0.50001

  TOpenGLColour half(1.0f, 0.5f, 0.0f, 0.25f);
  // Filled with 9 so that the zero expected in blue must really have been written.
  RGBColor back{9, 9, 9};
  half.GetRGBColor(&back);
  // 0.5 * 65535 is 32767.5, which is cut to 32767. The alpha of 0.25 has no place in the result
  // and is dropped.
  EXPECT_EQ(back, (RGBColor{65535, 32767, 0}));  // truncated, not rounded
  half.GetRGBColor(nullptr);  // does nothing

  // AssignRGBColour sets alpha to 1; a null colour changes nothing.
  TOpenGLColour assigned(0.1f, 0.2f, 0.3f, 0.4f);
  assigned.AssignRGBColour(nullptr);
  // Compared exactly: with a null colour even alpha keeps its 0.4.
  ExpectComponents(assigned, 0.1f, 0.2f, 0.3f, 0.4f, 0);
  const CRGBColor blue = gRGBBlue;
  assigned.AssignRGBColour(blue);
  ExpectComponents(assigned, 0, 0, 1, 1, 0);

  // Single-precision reciprocal and truncation: a round trip may lose one unit (257 comes
  // back as 256), never more, and the ends of the range are exact.
  for (UInt32 v = 0; v <= 65535; ++v) {
    // The loop counter is wider than 16 bits, because a UInt16 would wrap from 65535 to 0 and the
    // loop would not end. The value is narrowed only here.
    const RGBColor c{UInt16(v), UInt16(v), UInt16(v)};
    RGBColor out{};
    TOpenGLColour(&c).GetRGBColor(&out);
    // Fatal checks stop at the first bad value instead of reporting thousands. For 257 coming back
    // as 256, both hold: 256 <= 257 and 256 + 1 >= 257.
    ASSERT_LE(out.red, v);
    ASSERT_GE(out.red + 1, v);
  }
  const RGBColor ends[] = {{0, 0, 0}, {65535, 65535, 65535}};
  for (const RGBColor& c : ends) {
    // Starts at 1, which is neither end of the range, so an output left unwritten fails for both.
    RGBColor out{1, 1, 1};
    TOpenGLColour(&c).GetRGBColor(&out);
    EXPECT_EQ(out, c);
  }
}

TEST(TOpenGLColour, ArithmeticClampsRedGreenBlueButNotAlpha) {
  struct Case {
    const char* what;
    TOpenGLColour start;
    // The lambdas in the table capture nothing and so convert to a plain function pointer.
    void (*apply)(TOpenGLColour&);
    TOpenGLColour expected;
  };
  // Red, green and blue are held to 0 to 1 except by inversion, and alpha is left unclamped.
  // Washing out adds: 0.9 + 0.25 is cut to 1. Mixing moves by the given share of the difference,
  // alpha included: by 2, red goes to 0 + 2 * (1 - 0) = 2 and is cut to 1, while alpha goes to 1 +
  // 2 * (0 - 1) = -1 and stays. Inverting takes 1 - 1.5 = -0.5 as it is.
  const Case cases[] = {
      {"wash out by 0.25", {0.9f, 0.5f, 0.0f, 0.3f}, [](TOpenGLColour& c) { c.Washout(0.25f); }, {1.0f, 0.75f, 0.25f, 0.3f}},
      {"multiply by 2", {0.6f, 0.2f, 0.9f, 0.5f}, [](TOpenGLColour& c) { c.MultByFactor(2.0f); }, {1.0f, 0.4f, 1.0f, 0.5f}},
      {"multiply by -1", {0.6f, 0.2f, 0.9f, 0.5f}, [](TOpenGLColour& c) { c.MultByFactor(-1.0f); }, {0, 0, 0, 0.5f}},
      {"mix a quarter", {0, 0, 0, 1}, [](TOpenGLColour& c) { c.MixIn(TOpenGLColour(1, 1, 1, 0), 0.25f); }, {0.25f, 0.25f, 0.25f, 0.75f}},
      {"mix by 2", {0, 0, 0, 1}, [](TOpenGLColour& c) { c.MixIn(TOpenGLColour(1, 1, 1, 0), 2.0f); }, {1, 1, 1, -1}},
      {"constrain", {-1, 2, 0.5f, 3}, [](TOpenGLColour& c) { c.Constrain(); }, {0, 1, 0.5f, 3}},
      {"invert", {0.2f, 1, 0, 0.4f}, [](TOpenGLColour& c) { c.InvertColour(); }, {0.8f, 0, 1, 0.4f}},
      {"invert without clamping", {1.5f, -0.5f, 0, 2}, [](TOpenGLColour& c) { c.InvertColour(); }, {-0.5f, 1.5f, 1, 2}},
  };
  for (const Case& c : cases) {
    // The operations change the colour in place, so they work on a copy of the constant table
    // entry.
    TOpenGLColour colour = c.start;
    c.apply(colour);
    SCOPED_TRACE(c.what);
    ExpectComponents(colour, c.expected.red, c.expected.green, c.expected.blue, c.expected.alpha);
  }
}

TEST(TOpenGLColour, EqualityNeedsAllFourComponents) {
  const TOpenGLColour a(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_TRUE(a.CompareColours(TOpenGLColour(0.1f, 0.2f, 0.3f, 0.4f)));
  // Differs in alpha alone; the next one differs in red alone.
  EXPECT_FALSE(a.CompareColours(TOpenGLColour(0.1f, 0.2f, 0.3f, 0.5f)));
  EXPECT_FALSE(a.CompareColours(TOpenGLColour(0.0f, 0.2f, 0.3f, 0.4f)));
  TOpenGLColour copy;
  copy.AssignColour(a);
  EXPECT_TRUE(copy.CompareColours(a));
}

TEST(TOpenGLColour, ForegroundColourOfTheDrawingLayerRoundTrips) {
  const TOpenGLColour colour(1.0f, 0.5f, 0.25f, 0.1f);
  // Sets the foreground colour held by the global drawing layer, which is then read back in 16
  // bits and loaded into another colour.
  colour.RGBForeColor();
  RGBColor fore{};
  gGDI.GetForeColor(&fore);
  // Truncated as in GetRGBColor: 0.25 * 65535 = 16383.75 becomes 16383.
  EXPECT_EQ(fore, (RGBColor{65535, 32767, 16383}));

  // All zero, so the components expected below can only come from the layer.
  TOpenGLColour loaded(0, 0, 0, 0);
  loaded.LoadForeGroundQDColour();
  // The layer's alpha (1 unless changed) replaces the colour's own.
  ExpectComponents(loaded, 1.0f, 32767.0f / 65535.0f, 16383.0f / 65535.0f, float(gGDI.GetAlpha()));
}

TEST(TOpenGLColour, ValueListTextRoundTripsAndPartialTextsFillWhatTheyHave) {
  TValueList list(1, 2);
  LStr255 key("Sky colour");
  // These values are exact in binary, so a plain decimal text is enough to restore them.
  const TOpenGLColour written(0.25f, 0.5f, 0.125f, 1.0f);
  written.WriteToValueList(&list, key);

  LStr255 text;
  ASSERT_TRUE(list.Get(key, text));
  // Four numbers separated by ", ".
  const std::string s = ToStdString(text);
  EXPECT_EQ(std::count(s.begin(), s.end(), ','), 3) << s;
  EXPECT_NE(s.find(", "), std::string::npos) << s;

  // Each component differs from the one written, so a field that was skipped would show.
  TOpenGLColour read(0, 0, 0, 0);
  ASSERT_TRUE(read.ReadFromValueList(&list, key));
  EXPECT_TRUE(read.CompareColours(written));

  // A colour whose components need all 15 digits comes back exactly too.
  const TOpenGLColour awkward(0.1f, 1.0f / 3.0f, 0.7f, 0.9f);
  LStr255 key2("Awkward");
  awkward.WriteToValueList(&list, key2);
  TOpenGLColour back;
  ASSERT_TRUE(back.ReadFromValueList(&list, key2));
  EXPECT_TRUE(back.CompareColours(awkward));

  // Two fields only: red and green are read, blue and alpha stay, and the answer is false.
  LStr255 partialKey("Partial");
  list.Set(partialKey, LStr255("0.5, 0.25"), 0);
  TOpenGLColour partial(0.9f, 0.9f, 0.9f, 0.9f);
  // False does not mean unchanged: the fields found before the text ran out have already been
  // stored. A caller that needs all or nothing must read into a temporary colour.
  EXPECT_FALSE(partial.ReadFromValueList(&list, partialKey));
  ExpectComponents(partial, 0.5f, 0.25f, 0.9f, 0.9f, 0);

  // A missing key changes nothing.
  LStr255 missing("Missing");
  TOpenGLColour untouched(0.3f, 0.3f, 0.3f, 0.3f);
  // The same answer as for a partial text, but here the colour has kept all its values.
  EXPECT_FALSE(untouched.ReadFromValueList(&list, missing));
  ExpectComponents(untouched, 0.3f, 0.3f, 0.3f, 0.3f, 0);
}
