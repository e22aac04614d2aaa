// The edition profile's text answers: name, identification, version texts, window names and
// standard arguments, from the plain profile's version strings.
#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "tests/support/Text.h"

namespace {


}  // namespace

TEST(TProduct, VersionTextsOfThePlainProfile) {
  TProduct download(true), boxed(false);
  LStr255 s;
  download.GetProductName(s);
  EXPECT_EQ(Text(s), "Corvantis");
  download.GetSKUString(s, true);
  EXPECT_EQ(Text(s), "643e-en-linux");  // no edition letter
  // Passing false masks the last two digits of the number, so 643 becomes 6xx, while the edition
  // letter, language and platform stay.
  download.GetSKUString(s, false);
  EXPECT_EQ(Text(s), "6xxe-en-linux");
  boxed.GetSKUString(s, true);
  EXPECT_EQ(Text(s), "643c-en-linux");
  download.GetVersionString(s);
  EXPECT_EQ(Text(s), "6.4.3-643e-en-linux");  // the version base, then the SKU
  // The pretty text keeps the dotted base and puts the SKU in brackets without its leading number,
  // so 643 does not show twice.
  download.GetPrettyVersionString(s);
  EXPECT_EQ(Text(s), "Version 6.4.3 (e-en-linux)");
}

TEST(TProduct, StandardArgumentsReplaceTheFirstPlaceholders) {
  struct Case {
    const char* text;
    const char* expected;
  };
  constexpr Case kCases[] = {
      {"@CV @V", "Corvantis 6.4.3-643e-en-linux"},
      {"About @CV, not @CV", "About Corvantis, not @CV"},
      {"@V before @CV", "6.4.3-643e-en-linux before Corvantis"},
      {"nothing to do", "nothing to do"},
  };
  TProduct p;
  for (const Case& c : kCases) {
    LStr255 s(c.text);
    // The text is rewritten in place. The first @CV gives way to the product name and a second one
    // survives; @V may stand before or after it, and text without placeholders comes back
    // unchanged.
    p.ReplaceStandardArguments(s);
    EXPECT_EQ(Text(s), c.expected) << c.text;
  }
}

TEST(TProduct, WindowNamesFromTheTemplate) {
  TProduct p;  // template "Corvantis - *"
  LStr255 s;
  p.MakeWindowName(LStr255("Untitled 1"), s);
  EXPECT_EQ(Text(s), "Corvantis - Untitled 1");
  p.PrettyNameFromWindowName(LStr255("Corvantis - Untitled 1"), s);
  EXPECT_EQ(Text(s), "Untitled 1");
  p.PrettyNameFromWindowName(LStr255("Corvantis - "), s);  // the prefix alone stays
  EXPECT_EQ(Text(s), "Corvantis - ");
  // Undoing MakeWindowName needs the template's prefix with something after it; a title that does
  // not start with the prefix comes back whole, not empty.
  p.PrettyNameFromWindowName(LStr255("Other window"), s);
  EXPECT_EQ(Text(s), "Other window");
}
