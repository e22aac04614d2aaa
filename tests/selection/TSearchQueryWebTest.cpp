// The web search of a query: the text goes into the address template as a percent-encoded
// UTF-8 value, so that nothing typed can end the query value or add a parameter, and the
// address is handed to the opener once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "selection/TSearchQuery.h"

namespace {

constexpr const char* kTemplate = "https://www.example.org/search?q=_n_&lang=en";

TEST(SearchQueryWeb, TheQueryIsPercentEncodedIntoTheTemplate) {
  struct Case {
    const char* macRoman;
    const char* expected;
  };
  const Case cases[] = {
      {"Betelgeuse", "https://www.example.org/search?q=Betelgeuse&lang=en"},
      {"M 31", "https://www.example.org/search?q=M%2031&lang=en"},
      {"a&b=c#d?e/f+g%", "https://www.example.org/search?q=a%26b%3Dc%23d%3Fe%2Ff%2Bg%25&lang=en"},
      {"R\x8Egulus", "https://www.example.org/search?q=R%C3%A9gulus&lang=en"},  // Mac Roman e-acute
      {"\"x\" <y>", "https://www.example.org/search?q=%22x%22%20%3Cy%3E&lang=en"},
      {"-._~", "https://www.example.org/search?q=-._~&lang=en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSearchQuery::MakeWebSearchAddress(kTemplate, LStr255(c.macRoman)), c.expected) << c.macRoman;
  EXPECT_EQ(TSearchQuery::MakeWebSearchAddress(kTemplate, LStr255("")), "") << "nothing to search";
  EXPECT_EQ(TSearchQuery::MakeWebSearchAddress("https://example.org/", LStr255("x")), "") << "no placeholder";
}

std::vector<std::string> gOpened;
bool Record(const std::string& address) {
  gOpened.push_back(address);
  return true;
}

TEST(SearchQueryWeb, SearchWebOpensTheShippedTemplatesAddressOnce) {
  gOpened.clear();
  TSearchQuery::SetAddressOpener(&Record);
  TSearchQuery query;
  query.SetQueryString(LStr255("Crab Nebula"));
  EXPECT_TRUE(query.SearchWeb());
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0].rfind("https://", 0), 0u) << gOpened[0];
  EXPECT_NE(gOpened[0].find("Crab%20Nebula"), std::string::npos) << gOpened[0];

  TSearchQuery empty;
  EXPECT_FALSE(empty.SearchWeb());
  EXPECT_EQ(gOpened.size(), 1u);
  TSearchQuery::SetAddressOpener(nullptr);
}

}  // namespace
