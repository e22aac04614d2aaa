// The HTML view's engine: pages read from files and text, the subset laid out (headings,
// lists, tables, pictures, links, bold and italic), what it never shows (scripts, forms,
// plug-ins), addresses resolved against the page, history, text zoom, and the decision,
// new-window and load-finished hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/HTMLViewEngine.h"
#include "platform/Image.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Kind = HTMLViewEngine::Navigation;

// Each test gets its own scratch folder, engine and hook logs. SetUp installs the hooks before a
// page loads, so the logs cover the first load too. A test writes pages, loads one, calls Layout
// and then looks words up or clicks them, since boxes exist only for a page that has been laid
// out.
class HTMLViewEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The question is logged before the answer is given, so refused navigations stand in fAsked as
    // well.
    fEngine.SetDecision([this](const std::string& address, Kind kind) {
      fAsked.push_back({address, kind});
      return fAllow;
    });
    fEngine.SetLoadFinishedHook([this](const std::string& address) { fFinished.push_back(address); });
    fEngine.SetNewWindowHook([this](const std::string& address) { fNewWindows.push_back(address); });
  }

  // Returns the written file's path, ready for LoadFile. The title is the same on every page,
  // which lets a test check that "T" never turns up among the boxes.
  std::string Page(const std::string& name, const std::string& body) {
    return fFolder.Write(name, "<html><head><title>T</title></head><body>" + body + "</body></html>");
  }
  std::string Address(const std::string& name) { return HTMLViewEngine::FileAddress(fFolder.PathTo(name)); }

  // Matches a box's whole text, so "T" does not find "Title". The pointer aims into the engine's
  // own list: look the word up again after a new Layout or load.
  const HTMLViewEngine::Box* Word(const std::string& text) {
    for (const HTMLViewEngine::Box& box : fEngine.GetBoxes())
      if (box.kind == HTMLViewEngine::Box::Kind::kText && box.text == text) return &box;
    return nullptr;
  }
  void Layout(int width = 400) { fEngine.Layout(width, fMeasurer); }
  // Clicks one pixel inside the word's top left corner. A word that was not laid out gives false,
  // just as a click that hits nothing would.
  bool Click(const std::string& text) {
    const HTMLViewEngine::Box* box = Word(text);
    if (box == nullptr) return false;
    return fEngine.ClickAt(box->left + 1, box->top + 1);
  }

  testsupport::ScratchFolder fFolder{"html-engine"};
  HTMLViewEngine fEngine;
  HTMLViewEngine::FixedMeasurer fMeasurer;
  // Read anew at each question, so a test can switch between allowing and refusing without
  // installing the hook again.
  bool fAllow = true;
  std::vector<std::pair<std::string, Kind>> fAsked;
  std::vector<std::string> fFinished;
  std::vector<std::string> fNewWindows;
};

TEST_F(HTMLViewEngineTest, AddressesResolveAgainstThePagesFolder) {
  // The base's last part is a file name and drops out: "../index.html" leaves /lessons/Orion/ for
  // /lessons/. That folder is two levels deep, so the four ".." of the passwd case stop at the
  // root. "#top" alone keeps the file name, and an address with a scheme of its own passes
  // unchanged.
  const std::string base = "file:///lessons/Orion/index.html";
  struct Case {
    const char* written;
    const char* resolved;
  } const cases[] = {
      {"page2.html", "file:///lessons/Orion/page2.html"},
      {"../index.html", "file:///lessons/index.html"},
      {"../../../../etc/passwd", "file:///etc/passwd"},
      {"Orion%20in%20winter/index.html", "file:///lessons/Orion/Orion in winter/index.html"},
      {"./a/./b.html", "file:///lessons/Orion/a/b.html"},
      {"/abs/x.html", "file:///abs/x.html"},
      {"#top", "file:///lessons/Orion/index.html#top"},
      {"p.html?x=1", "file:///lessons/Orion/p.html?x=1"},
      {"https://example.org/A", "https://example.org/A"},
      {"cv:centre=Rigel;", "cv:centre=Rigel;"},
      {"  spaced.html  ", "file:///lessons/Orion/spaced.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(HTMLViewEngine::Resolve(base, c.written), c.resolved) << c.written;
  // The fragment and the host "localhost" are cut off, but "%20" stays as written: Resolve has
  // already decoded its escapes, and a second decoding would spoil names that contain a percent
  // sign. An address that is no file has an empty path.
  EXPECT_EQ(HTMLViewEngine::PathOfAddress("file:///a/b.html#x"), "/a/b.html");
  EXPECT_EQ(HTMLViewEngine::PathOfAddress("file://localhost/a%20b"), "/a%20b");
  EXPECT_EQ(HTMLViewEngine::PathOfAddress("https://example.org/"), "");
}

TEST_F(HTMLViewEngineTest, LaysOutTheSubsetAndDropsWhatItNeverRuns) {
  const std::string path =
      Page("a.html",
           "<h1>Title</h1><p>Plain <b>strong</b> <i>slanted</i> <a href='b.html'>link</a></p>"
           "<ul><li>first</li><li>second</li></ul><ol><li>one</li></ol>"
           "<table border=1><tr><td>c1</td><td>c2</td></tr></table>"
           "<script>evil()</script><style>p{}</style><form><input value=formtext></form>"
           "<object>plugin</object><p>after</p>");
  ASSERT_TRUE(fEngine.LoadFile(path));
  Layout();
  const auto* title = Word("Title");
  const auto* plain = Word("Plain");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(title->heading, 1);
  EXPECT_GT(title->size, plain->size);
  EXPECT_NE(title->style & HTMLViewEngine::kBold, 0);
  EXPECT_NE(Word("strong")->style & HTMLViewEngine::kBold, 0);
  EXPECT_NE(Word("slanted")->style & HTMLViewEngine::kItalic, 0);
  // A box's link is an index into GetLinks, so 0 is the first link of the page.
  EXPECT_EQ(Word("link")->link, 0);
  ASSERT_EQ(fEngine.GetLinks().size(), 1u);
  EXPECT_EQ(fEngine.GetLinks()[0].address, Address("b.html"));
  // Bullets stand left of their items, numbers for an ordered list.
  EXPECT_NE(Word("\xA5"), nullptr);
  ASSERT_NE(Word("1."), nullptr);
  EXPECT_LT(Word("1.")->left, Word("one")->left);
  EXPECT_GT(Word("second")->top, Word("first")->top);
  // Table cells side by side in equal columns, framed.
  EXPECT_EQ(Word("c1")->top, Word("c2")->top);
  // Of the 400 pixels, 16 go to the page's margins; two equal columns of the remaining 384 start
  // about 192 apart, well over the 100 asked for here.
  EXPECT_GT(Word("c2")->left, Word("c1")->left + 100);
  EXPECT_EQ(std::count_if(fEngine.GetBoxes().begin(), fEngine.GetBoxes().end(),
                          [](const HTMLViewEngine::Box& b) { return b.kind == HTMLViewEngine::Box::Kind::kBorder; }),
            2);
  // "T" is the page's title, which may reach GetTitle but not the text; the others are the
  // contents of dropped elements.
  for (const char* hidden : {"evil()", "p{}", "formtext", "plugin", "T"}) EXPECT_EQ(Word(hidden), nullptr) << hidden;
  EXPECT_GT(Word("after")->top, Word("c1")->top);
  EXPECT_EQ(fEngine.GetTitle(), "T");
}

TEST_F(HTMLViewEngineTest, WrapsLinesToTheWidthAndPlacesPicturesAtTheirSize) {
  RGBAImage picture;
  picture.width = 40;
  picture.height = 20;
  picture.pixels.assign(40 * 20 * 4, 200);
  ASSERT_TRUE(WritePNG(fFolder.PathTo("p.png"), picture));
  ASSERT_TRUE(fEngine.LoadFile(Page("w.html", "<p>aaaa bbbb cccc dddd</p><img src='p.png'><img src='p.png' width=80>"
                                              "<img src='p.png' width=1000>")));
  // The 16 added here is the margin that the picture checks below subtract again.
  Layout(16 + 80);  // 80 pixels: two words of 4 letters at size 14 fit on a line, not three
  ASSERT_NE(Word("aaaa"), nullptr);
  EXPECT_EQ(Word("aaaa")->top, Word("bbbb")->top);
  EXPECT_GT(Word("cccc")->top, Word("bbbb")->top);
  // The same page is laid out again at another width without being reloaded.
  Layout(400);
  std::vector<HTMLViewEngine::Box> pictures;
  for (const auto& box : fEngine.GetBoxes())
    if (box.kind == HTMLViewEngine::Box::Kind::kImage) pictures.push_back(box);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].width, 40);
  EXPECT_EQ(pictures[0].height, 20);
  // A width alone keeps the picture's proportions, and no picture is wider than the page.
  EXPECT_EQ(pictures[1].height, 40);
  // The 1000 pixels asked for are cut to 384, and the height follows the 40 to 20 proportions:
  // 192.
  EXPECT_EQ(pictures[2].width, 400 - 16);
  EXPECT_EQ(pictures[2].height, (400 - 16) / 2);
  EXPECT_EQ(fEngine.GetImages()[0].path, fFolder.PathTo("p.png"));
}

TEST_F(HTMLViewEngineTest, EveryNavigationIsAskedWithItsKindAndARefusalKeepsThePage) {
  const std::string a = Page("a.html", "<a href='b.html'>tob</a>");
  Page("b.html", "<p>page b</p>");
  ASSERT_TRUE(fEngine.LoadFile(a));
  // LoadFile asks the decision hook too, so later checks count from one question.
  ASSERT_EQ(fAsked.size(), 1u);
  EXPECT_EQ(fAsked[0].second, Kind::kOther);
  Layout();
  fAllow = false;
  // True means that a link was hit, not that the page changed: the refusal shows only in the
  // address and in the unchanged count of finished loads.
  EXPECT_TRUE(Click("tob"));
  EXPECT_EQ(fAsked.back(), std::make_pair(Address("b.html"), Kind::kLinkClicked));
  EXPECT_EQ(fEngine.GetAddress(), Address("a.html"));
  EXPECT_EQ(fFinished.size(), 1u);
  fAllow = true;
  Layout();
  EXPECT_TRUE(Click("tob"));
  EXPECT_EQ(fEngine.GetAddress(), Address("b.html"));
  EXPECT_TRUE(fEngine.CanGoBack());
  EXPECT_FALSE(fEngine.CanGoForward());
  EXPECT_TRUE(fEngine.GoBack());
  EXPECT_EQ(fAsked.back().second, Kind::kBackForward);
  EXPECT_EQ(fEngine.GetAddress(), Address("a.html"));
  EXPECT_TRUE(fEngine.CanGoForward());
  // A refused forward stays where it is, history intact.
  fAllow = false;
  // Unlike a click on a link, a refused history step returns false.
  EXPECT_FALSE(fEngine.GoForward());
  EXPECT_EQ(fEngine.GetAddress(), Address("a.html"));
  EXPECT_TRUE(fEngine.CanGoForward());
  fAllow = true;
  EXPECT_TRUE(fEngine.Reload());
  EXPECT_EQ(fAsked.back().second, Kind::kReload);
  // Every page load, the reload included, finished once.
  EXPECT_EQ(fFinished, (std::vector<std::string>{Address("a.html"), Address("b.html"), Address("a.html"),
                                                 Address("a.html")}));
}

TEST_F(HTMLViewEngineTest, NewWindowLinksGoToTheHookAndThePageStays) {
  ASSERT_TRUE(fEngine.LoadFile(Page("a.html", "<a href='https://example.org/X' target=_blank>out</a>")));
  Layout();
  EXPECT_TRUE(Click("out"));
  EXPECT_EQ(fNewWindows, std::vector<std::string>{"https://example.org/X"});
  // The one question is the page's own load; a link to a new window goes to its hook without
  // asking for a decision.
  EXPECT_EQ(fAsked.size(), 1u);
  EXPECT_EQ(fEngine.GetAddress(), Address("a.html"));
}

TEST_F(HTMLViewEngineTest, OnlyLocalPagesAndPicturesLoad) {
  // This file exists, so its refusal is due to what it is, while missing.html has a fitting name
  // but no file.
  fFolder.Write("script.sh", "#!/bin/sh\necho hi\n");
  EXPECT_FALSE(fEngine.LoadFile(fFolder.PathTo("script.sh")));
  EXPECT_FALSE(fEngine.LoadFile(fFolder.PathTo("missing.html")));
  // fAllow is still true here, so it is the engine itself that turns the remote address down.
  EXPECT_FALSE(fEngine.Navigate("https://example.org/", Kind::kLinkClicked));
  EXPECT_TRUE(fFinished.empty());
  EXPECT_EQ(fEngine.GetAddress(), "");
  // Text with a base: its links resolve beside the base file.
  ASSERT_TRUE(fEngine.LoadText("<a href='sub/p.html'>go</a>", fFolder.PathTo("index.html")));
  Layout();
  ASSERT_EQ(fEngine.GetLinks().size(), 1u);
  EXPECT_EQ(fEngine.GetLinks()[0].address, Address("sub/p.html"));
  // No index.html was written: the base only supplies an address and need not exist.
  EXPECT_EQ(fEngine.GetAddress(), Address("index.html"));
}

TEST_F(HTMLViewEngineTest, TextZoomStepsBetweenItsLimits) {
  ASSERT_TRUE(fEngine.LoadFile(Page("a.html", "<p>word</p>")));
  Layout();
  // Copied as a number, because the next Layout replaces the boxes.
  const int size = Word("word")->size;
  int larger = 0;
  while (fEngine.CanMakeTextLarger()) {
    fEngine.MakeTextLarger();
    ++larger;
  }
  EXPECT_EQ(larger, 6);  // 1.2^6 = 2.99
  // A zoom step only marks the layout as stale; the boxes keep their old sizes until Layout runs.
  EXPECT_TRUE(fEngine.NeedsLayout());
  Layout();
  EXPECT_GT(Word("word")->size, 2 * size);
  while (fEngine.CanMakeTextSmaller()) fEngine.MakeTextSmaller();
  // In steps of 1.2 the zoom ends at 1.2^-3 = 0.579, since one more would give 0.482. The 1e-9
  // allows for rounding in the repeated steps.
  EXPECT_GE(fEngine.GetTextZoom(), 0.5 - 1e-9);
  EXPECT_LT(fEngine.GetTextZoom(), 0.5 * 1.2);
}

}  // namespace
