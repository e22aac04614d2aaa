// The edition profile's text answers: name, identification, version and standard arguments.
#include <string>

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

namespace {

std::string Text(const LStr255& s) {
  return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length());
}

class DomeEdition : public TProduct {
 public:
  void GetSKUString(LStr255& out, unsigned char) const override { out = "Dome"; }
};

}  // namespace

TEST(TProduct, NamesAndVersion) {
  TProduct p;
  LStr255 s;
  p.GetProductName(s);
  EXPECT_EQ(Text(s), "Corvantis");
  p.GetVersionString(s);
  EXPECT_EQ(Text(s), "0.1");
  p.GetSKUString(s, true);
  EXPECT_EQ(Text(s), "Corvantis");

  DomeEdition dome;
  dome.GetVersionString(s);
  EXPECT_EQ(Text(s), "0.1 Dome");  // the version base, then the edition's identification
}

TEST(TProduct, StandardArgumentsReplaceTheFirstPlaceholders) {
  struct Case {
    const char* text;
    const char* expected;
  };
  constexpr Case kCases[] = {
      {"@CV @V", "Corvantis 0.1"},
      {"About @CV (@V), not @CV", "About Corvantis (0.1), not @CV"},
      {"@V before @CV", "0.1 before Corvantis"},
      {"nothing to do", "nothing to do"},
  };
  TProduct p;
  for (const Case& c : kCases) {
    LStr255 s(c.text);
    p.ReplaceStandardArguments(s);
    EXPECT_EQ(Text(s), c.expected);
  }
}
