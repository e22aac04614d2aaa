// The grammar of lesson links: commands in order with their arguments as written, the
// local-page form, browser prefixes, and the shipped syntax of string list 10153.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/lessons/LessonLinks.h"

namespace {

LessonLinkSyntax Syntax() {
  LessonLinkSyntax syntax;
  syntax.start = "cv:";
  syntax.end = ";";
  syntax.pageKey = "page=";
  syntax.browserPrefixes = {"HTTP:", "HTTPS:", "MAILTO:"};
  return syntax;
}

TEST(LessonLinks, CommandsComeInTheLinksOrderWithTheirArgumentsAsWritten) {
  struct Case {
    const char* link;
    std::vector<LessonCommand> commands;
  } const cases[] = {
      {"cv:centre=Betelgeuse;", {{"centre=", "Betelgeuse"}}},
      // Tags are matched in lower case; the argument keeps its letters.
      {"CV:Centre=Rigel;CV:FOV=20;", {{"centre=", "Rigel"}, {"fov=", "20"}}},
      {"file:///x/lesson/cv:jd=2451545.0;cv:localtime=20:75:00;",
       {{"jd=", "2451545.0"}, {"localtime=", "20:75:00"}}},
      // Without an end marker the argument runs to the end of the link.
      {"cv:fov=30", {{"fov=", "30"}}},
      {"cv:refresh=;", {{"refresh=", ""}}},
      // A start marker without "=" after it is no command link.
      {"cv:nothing", {}},
      {"plain.html", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FillCommandVector(c.link, Syntax()), c.commands) << c.link;
}

TEST(LessonLinks, TheLocalPageFormAndBrowserPrefixes) {
  std::string path;
  EXPECT_TRUE(FindLessonPagePath("cv:page=Sub/Page.html;", Syntax(), path));
  EXPECT_EQ(path, "Sub/Page.html");
  // An end marker before the key lets the path run to the end.
  EXPECT_TRUE(FindLessonPagePath(";cv:page=a.html", Syntax(), path));
  EXPECT_EQ(path, "a.html");
  EXPECT_FALSE(FindLessonPagePath("cv:page=a.html", Syntax(), path)) << "no end marker at all";
  EXPECT_FALSE(FindLessonPagePath("cv:centre=a;", Syntax(), path));

  EXPECT_TRUE(IsBrowserLink("https://Example.org/Page", Syntax()));
  EXPECT_TRUE(IsBrowserLink("mailto:someone@example.org", Syntax()));
  EXPECT_FALSE(IsBrowserLink("ftp://example.org/", Syntax()));
  EXPECT_FALSE(IsBrowserLink("javascript:alert(1)", Syntax()));
  EXPECT_FALSE(IsBrowserLink(std::string(300, ' ') + "http://x", Syntax()));
}

}  // namespace
