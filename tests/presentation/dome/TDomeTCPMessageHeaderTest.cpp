// The dome message's header: built for sending in its columns, parsed from received bytes
// whatever the columns, and never read past its 120 bytes.

#include <gtest/gtest.h>

#include <string>

#include "DomeNetworkFixture.h"
#include "presentation/TDomeTCPMessageHeader.h"

namespace {

std::string Field(const std::string& header, size_t offset) {
  const std::string field = header.substr(offset, 10);
  return field.substr(0, field.find(' '));
}

TEST(DomeTCPMessageHeader, BuiltForSendingEachFieldInItsColumn) {
  const TDomeTCPMessageHeader header(420, 0, 300, 0, 0, 56896);
  const std::string& text = header.GetText();
  ASSERT_EQ(text.size(), 120u);
  EXPECT_EQ(Field(text, 0), "420");
  EXPECT_EQ(Field(text, 10), "L");
  EXPECT_EQ(Field(text, 20), "300");
  EXPECT_EQ(Field(text, 30), "0");
  EXPECT_EQ(Field(text, 40), "0");
  EXPECT_EQ(Field(text, 50), "56896");
  EXPECT_EQ(text.substr(60), std::string(60, ' '));
  EXPECT_TRUE(header.fValid);
  EXPECT_EQ(TDomeTCPMessageHeader(420, 1, 300, 0, 0, 1).GetText()[10], 'R');
  // A value too long for its field cannot be sent.
  EXPECT_FALSE(TDomeTCPMessageHeader(1234567890, 0, 1234567770, 0, 0, 1).fValid);
}

struct ParseCase {
  const char* name;
  std::string header;  // the first bytes; padded with spaces to 120, then sections follow
  long extra;          // bytes received beyond the announced total (off by one: +-1)
  bool valid;
  int reset;
  std::int64_t length1, length2, length3;
  int replyPort;
};

std::string Padded(std::string text) {
  text.resize(120, ' ');
  return text;
}

TEST(DomeTCPMessageHeader, ParsesAlignedAndUnalignedHeadersAndTheirFlags) {
  const ParseCase cases[] = {
      {"aligned", "150       L         10        20        0         7000", 0, true, 0, 10, 20, 0, 7000},
      {"single spaces", "150 L 10 20 0 7000", 0, true, 0, 10, 20, 0, 7000},
      {"tabs and line ends", "150\tR\n10\r\n20 0\t\t7000", 0, true, 1, 10, 20, 0, 7000},
      {"RL counts as R", "150 RL 10 20 0 7000", 0, true, 1, 10, 20, 0, 7000},
      {"X counts as L", "150 X 10 20 0 7000", 0, true, 0, 10, 20, 0, 7000},
      {"one byte more than announced", "150 L 10 20 0 7000", 1, false, 0, 10, 20, 0, 7000},
      {"one byte less than announced", "150 L 10 20 0 7000", -1, false, 0, 10, 20, 0, 7000},
      {"negative section", "150 L -10 40 0 7000", 0, true, 0, -10, 40, 0, 7000},
  };
  for (const ParseCase& c : cases) {
    std::string bytes = Padded(c.header) + std::string(30, 'v');
    const long count = 150 + c.extra;
    bytes.resize(size_t(count), 'v');
    const TDomeTCPMessageHeader header(bytes.data(), count);
    EXPECT_EQ(bool(header.fValid), c.valid) << c.name;
    EXPECT_EQ(int(header.fReset), c.reset) << c.name;
    EXPECT_EQ(header.fLength1, c.length1) << c.name;
    EXPECT_EQ(header.fLength2, c.length2) << c.name;
    EXPECT_EQ(header.fLength3, c.length3) << c.name;
    EXPECT_EQ(header.fReplyPort, c.replyPort) << c.name;
  }
}

TEST(DomeTCPMessageHeader, ReadsNothingBeyondTheHeadersBytes) {
  // A flag word that runs through the whole header and on into the sections.
  std::string bytes = "5000 " + std::string(4995, 'R');
  const TDomeTCPMessageHeader header(bytes.data(), long(bytes.size()));
  EXPECT_TRUE(header.fValid);
  EXPECT_TRUE(header.fReset);
  EXPECT_EQ(header.fLength1, 0);  // the tokens after the word lie beyond byte 120
  EXPECT_FALSE(header.SectionsFit());

  // Section tokens that would only be found past byte 120 are not read.
  std::string late = Padded("200 L") + "10 20 50 7000" + std::string(67, ' ');
  const TDomeTCPMessageHeader lateHeader(late.data(), long(late.size()));
  EXPECT_EQ(lateHeader.fLength1, 0);

  // 120 bytes or fewer, or no text: nothing is parsed.
  const std::string only = Padded("120 L 0 0 0 7000");
  EXPECT_FALSE(TDomeTCPMessageHeader(only.data(), 120).fValid);
  EXPECT_FALSE(TDomeTCPMessageHeader(nullptr, 500).fValid);
}

TEST(DomeTCPMessageHeader, SectionsFitOnlyWhenTheyAddUpToTheTotal) {
  struct Case {
    const char* text;
    bool fits;
  } cases[] = {
      {"150 L 10 20 0 1", true},  {"150 L 10 21 0 1", false}, {"150 L 10 19 0 1", false},
      {"150 L -1 31 0 1", false}, {"150 L 0 0 30 1", true},   {"150 L 9223372036854775807 0 0 1", false},
      {"150 L 5555555555555555555 5555555555555555555 5555555555555555555 1", false},
  };
  for (const Case& c : cases) {
    const std::string bytes = Padded(c.text) + std::string(30, 'v');
    EXPECT_EQ(TDomeTCPMessageHeader(bytes.data(), 150).SectionsFit(), c.fits) << c.text;
  }
}

}  // namespace
