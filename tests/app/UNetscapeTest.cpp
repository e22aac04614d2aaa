// Web addresses on their way to the browser: what must be percent-encoded and what stays.

#include "app/UNetscape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/strings/LString.h"

namespace {

// The browser opener is a plain function pointer and carries no data of its own, so the addresses
// are collected in a variable of the file. Each test that uses it clears it first.
std::vector<std::string> sOpened;
bool Remember(const std::string& url) {
  sOpened.push_back(url);
  return true;
}

TEST(WebAddresses, UnsafeCharactersArePercentEncodedAndTheRestStays) {
  struct Case {
    const char* macRoman;
    const char* sent;
  };
  // The first address shows that the separators ?, &, = and # survive, as encoding them would
  // change what the address means.
  const Case cases[] = {
      {"https://corvantis.example/help?page=2&lang=en#top", "https://corvantis.example/help?page=2&lang=en#top"},
      {"https://corvantis.example/Corvantis Cobalt", "https://corvantis.example/Corvantis%20Cobalt"},
      {"https://x.example/a\"b<c>d{e}|f\\g^h`i", "https://x.example/a%22b%3Cc%3Ed%7Be%7D%7Cf%5Cg%5Eh%60i"},
      {"https://x.example/\x8E" "toile", "https://x.example/%C3%A9toile"},  // Mac Roman e acute
      {"https://x.example/a\rb\tc", "https://x.example/a%0Db%09c"},
  };
  for (const Case& c : cases) EXPECT_EQ(UNetscape::EncodeURL(LStr255(c.macRoman)), c.sent) << c.macRoman;
}

TEST(WebAddresses, TheEncodedAddressGoesToTheBrowserAndAnEmptyOneNowhere) {
  UNetscape connection;
  // The opener is shared by all connections. Remember takes the place of a real browser until the
  // null below removes it.
  UNetscape::SetBrowserOpener(&Remember);
  sOpened.clear();
  EXPECT_TRUE(connection.EncodeAndOpenURL(LStr255("https://corvantis.example/a b")));
  EXPECT_FALSE(connection.EncodeAndOpenURL(LStr255("")));
  UNetscape::SetBrowserOpener(nullptr);
  // A single entry proves that the empty address was refused before the opener was called.
  EXPECT_EQ(sOpened, (std::vector<std::string>{"https://corvantis.example/a%20b"}));
}

TEST(WebAddresses, AFileOpensAsAnAbsoluteFileAddressWithItsBytesEncoded) {
  UNetscape connection;
  UNetscape::SetBrowserOpener(&Remember);
  sOpened.clear();
  // The path is already UTF-8, so its two bytes for the accented letter are encoded as they are.
  // Here # is part of the file's name and becomes %23, since left bare it would begin a fragment.
  EXPECT_TRUE(connection.OpenFile("/tmp/Sky Movies/M\xC3\xA9tis #1.mov"));
  EXPECT_FALSE(connection.OpenFile(""));
  UNetscape::SetBrowserOpener(nullptr);
  EXPECT_EQ(sOpened, (std::vector<std::string>{"file:///tmp/Sky%20Movies/M%C3%A9tis%20%231.mov"}));
  // A relative path is made absolute against the working folder.
  const std::string relative = UNetscape::FileURL("sky.mov");
  EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
  // The last eight characters are the slash and the file's name. The folder before them depends on
  // where the test runs.
  EXPECT_EQ(relative.substr(relative.size() - 8), "/sky.mov");
}

}  // namespace
