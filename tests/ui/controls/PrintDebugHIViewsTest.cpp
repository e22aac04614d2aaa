// The developer's dump of a view tree: one line a view, parents first, four spaces a level.

#include "ui/controls/PrintDebugHIViews.h"

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/LView.h"

TEST(ViewDump, ThreeLevelsAreIndentedZeroFourAndEightParentsFirst) {
  LView root;
  root.ResizeFrameTo(100, 80, false);
  auto* middle = new LView;
  middle->PutInside(&root);
  middle->ResizeFrameTo(50, 40, false);
  middle->PlaceInSuperImageAt(10, 5, false);
  auto* leaf = new LPane;
  leaf->PutInside(middle);
  leaf->ResizeFrameTo(20, 10, false);
  leaf->Disable();

  ::testing::internal::CaptureStderr();
  PrintDebugHIViews(&root, 0, false);
  std::istringstream out(::testing::internal::GetCapturedStderr());
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  // The match must take in the whole line, so the 22 trailing spaces count too. The first group
  // catches the leading spaces, whose number is the indentation. The three letters may be of
  // either case, since a disabled view shows a small e.
  const std::regex shape(R"(( *)HIViewRef: \d+  [Ee][Vv][Aa]  Frame: -?\d+ -?\d+ -?\d+ -?\d+ {22})");
  const std::size_t indents[] = {0, 4, 8};
  for (std::size_t i = 0; i < 3; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, shape)) << lines[i];
    EXPECT_EQ(m[1].length(), long(indents[i])) << lines[i];
  }
  // The frame reads top, left, bottom, right: placed at (10, 5) with a size of 50 by 40, the view
  // gives 5, 10, 5 + 40 = 45 and 10 + 50 = 60.
  EXPECT_NE(lines[1].find("Frame: 5 10 45 60"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("  e"), std::string::npos) << lines[2];  // the disabled leaf
  PrintDebugHIViews(nullptr, 0, false);  // nothing for no view
}
