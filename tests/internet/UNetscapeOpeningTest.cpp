// Web addresses on their way to the browser: what must be percent-encoded and what stays, how
// link templates are filled, and which addresses from data open, ask first or are refused
// with an alert.

#include "internet/UNetscape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Addresses the installed opener received, in call order. The list outlives each test, so a test
// clears it before opening anything; otherwise entries from an earlier test would be counted.
std::vector<std::string> sOpened;
// Takes the browser's place: it records the address and reports success, so a true result from the
// opening calls means the address got as far as the opener.
bool Remember(const std::string& url) {
  sOpened.push_back(url);
  return true;
}

// EncodeURL works on a whole address, so the characters that give it structure (:, /, ?, =, & and
// #) pass through. Input is Mac Roman and output is UTF-8 escapes, which is why the single byte 8E
// turns into the two escapes %C3%A9.
TEST(WebAddresses, UnsafeCharactersArePercentEncodedAndTheRestStays) {
  struct Case {
    const char* macRoman;
    const char* sent;
  };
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
  UNetscape::SetBrowserOpener(&Remember);
  sOpened.clear();
  EXPECT_TRUE(connection.EncodeAndOpenURL(LStr255("https://corvantis.example/a b")));
  EXPECT_FALSE(connection.EncodeAndOpenURL(LStr255("")));
  // The opener is set on the class, not on the connection, so it would stay in place for later
  // tests unless it is taken out here.
  UNetscape::SetBrowserOpener(nullptr);
  // One entry checks both calls: the first arrived encoded, and the empty one did not reach the
  // opener.
  EXPECT_EQ(sOpened, (std::vector<std::string>{"https://corvantis.example/a%20b"}));
}

TEST(WebAddresses, AFileOpensAsAnAbsoluteFileAddressWithItsBytesEncoded) {
  testsupport::ScratchFolder folder("opening");
  // The path is UTF-8 here, unlike the Mac Roman addresses above, so its bytes C3 A9 are escaped
  // as they stand. The # must become %23, since in an address it would start a fragment and cut
  // the file name short.
  const std::filesystem::path movie = folder.Path() / "Sky Movies" / "M\xC3\xA9tis #1.mov";
  std::filesystem::create_directories(movie.parent_path());
  // The temporary stream closes at the end of this statement, so the file exists before OpenFile
  // looks for it; a path with no file behind it is expected to fail.
  std::ofstream(movie) << "movie";
  UNetscape connection;
  UNetscape::SetBrowserOpener(&Remember);
  sOpened.clear();
  EXPECT_TRUE(connection.OpenFile(movie.string()));
  EXPECT_FALSE(connection.OpenFile(""));
  EXPECT_FALSE(connection.OpenFile((folder.Path() / "not there.mov").string()));
  // This has to come before the ASSERT below, which leaves the test on failure and would otherwise
  // keep Remember installed.
  UNetscape::SetBrowserOpener(nullptr);
  ASSERT_EQ(sOpened.size(), 1u);
  EXPECT_EQ(sOpened[0], "file://" + folder.Path().string() + "/Sky%20Movies/M%C3%A9tis%20%231.mov");
  // A relative path is made absolute against the working folder.
  const std::string relative = UNetscape::FileURL("sky.mov");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // third slash is the root of the absolute path, after an empty host.
  EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
  EXPECT_EQ(relative.substr(relative.size() - 8), "/sky.mov");
}

// A value is escaped more strictly than a whole address: &, /, ?, = and % are encoded too, so "50%
// & more" stays one parameter as 50%25%20%26%20more instead of starting another at the &.
TEST(WebAddresses, ATemplatesFirstPlaceholderIsReplacedByTheEscapedValue) {
  struct Case {
    const char* placeholder;
    const char* value;
    const char* target;
    const char* filled;
  };
  const Case cases[] = {
      {"@N", "M 31", "https://x.example/?o=@N&again=@N", "https://x.example/?o=M%2031&again=@N"},
      {"@N", "50% & more", "q=@N", "q=50%25%20%26%20more"},
      {"@N", "a%20b", "q=@N", "q=a%2520b"},  // an escape in the value is escaped again
      {"@N", "x/y?z=1", "q=@N", "q=x%2Fy%3Fz%3D1"},
      {"@N", "\x8E" "toile", "q=@N", "q=%C3%A9toile"},  // Mac Roman e acute
      {"@X", "value", "q=@N", "q=@N"},  // no placeholder: unchanged
  };
  for (const Case& c : cases) {
    // The template is filled in place, so each case needs its own copy.
    LStr255 target(c.target);
    UNetscape::RemoveReservedAndReplace(LStr255(c.placeholder), LStr255(c.value), target);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.ConstTextPtr()), target.Length()), c.filled) << c.value;
  }
  // An escape already in an address to open stays.
  EXPECT_EQ(UNetscape::EncodeURL(LStr255("https://x.example/a%20b c")), "https://x.example/a%20b%20c");
}

TEST(WebAddresses, AddressesFromDataOpenAskFirstOrAreRefusedWithAnAlert) {
  // Static, so that the lambdas below can reach them without a capture. The answer is read when
  // the question is asked, so setting agree inside the loop is enough to change it.
  static std::vector<std::string> refused, asked;
  static bool agree = false;
  // The comma expression records the path first and then returns the current answer.
  UNetscape::SetAddressQuestions([](const std::string& path) { return asked.push_back(path), agree; },
                                 [](const std::string& address) { refused.push_back(address); });
  UNetscape::SetBrowserOpener(&Remember);
  UNetscape connection;
  struct Case {
    const char* address;
    bool agree;
    bool opened;
    bool asked;
    bool refused;
  };
  // The web and mail cases run with agree false to show that they do not depend on an answer. The
  // launcher runs with agree true and is still refused unasked, while chart.pdf opens or not by
  // the answer alone.
  const Case cases[] = {
      {"https://example.org/sky?o=M31", false, true, false, false},
      {"mailto:observer@example.org", false, true, false, false},
      {"javascript:alert(1)", false, false, false, true},
      {"/usr/bin/xterm", false, false, false, true},
      {"file:///tmp/launcher.desktop", true, false, false, true},
      {"file:///tmp/chart.pdf", false, false, true, false},
      {"file:///tmp/chart.pdf", true, true, true, false},
  };
  for (const Case& c : cases) {
    sOpened.clear();
    refused.clear();
    asked.clear();
    agree = c.agree;
    EXPECT_EQ(connection.OpenDataURL(LStr255(c.address)), c.opened) << c.address;
    EXPECT_EQ(sOpened.size(), c.opened ? 1u : 0u) << c.address;
    EXPECT_EQ(asked.size(), c.asked ? 1u : 0u) << c.address;
    // The alert has to receive the address exactly as it came in the data, so the text is compared
    // and not just the count.
    EXPECT_EQ(refused, c.refused ? std::vector<std::string>{c.address} : std::vector<std::string>{}) << c.address;
  }
  UNetscape::SetAddressQuestions(nullptr, nullptr);
  UNetscape::SetBrowserOpener(nullptr);
}

// IsStringURL also rewrites the text it is given: in the accepted case %2f comes back as a plain
// slash, while %20 stays escaped so that no blank appears in the address.
TEST(WebAddresses, TextIsAnAddressWhenItHasAScheme) {
  UNetscape connection;
  LStr255 text("https://x.example/a%2fb c");
  EXPECT_FALSE(connection.IsStringURL(text)) << "a blank ends it";
  text = LStr255("https://x.example/a%2fb%20c?q=1");
  EXPECT_TRUE(connection.IsStringURL(text));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), "https://x.example/a/b%20c?q=1");
  text = LStr255("Andromeda");
  EXPECT_FALSE(connection.IsStringURL(text));
}

}  // namespace
