// The data browser as a drop area: where a dragged row lands (by thirds of the row under the
// mouse), the drop highlight while it moves, rows moved on the drop, and the drags it
// refuses: rows of other browsers, a row dropped into itself, anything but its own columns
// and rows.

#include <cstdint>

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "framework/LDragAndDrop.h"
#include "framework/LDragTask.h"
#include "ui/browser/TColumnDragger.h"
#include "ui/browser/TColumnInfo.h"

using namespace browsertest;

namespace {

using List = std::vector<std::string>;

// Rows of 20 pixels from the top: stars (0), planets (20, open: mars 40, venus 60), moons
// (80, closed: io), comets (100).
class DataBrowserDragAndDrop : public BrowserFixture {
 protected:
  // The pixel offsets and row lists in these tests depend on this insertion order. moons is left
  // closed, so io takes up no height and comets follows at 100. fRowsDraggable must be set,
  // because without it even a valid row drag is refused.
  void SetUp() override {
    BrowserFixture::SetUp();
    fStars = Row("stars");
    fPlanets = Row("planets", true);
    fMars = Row("mars");
    fVenus = Row("venus");
    fMoons = Row("moons", true);
    fIo = Row("io");
    fComets = Row("comets");
    for (TestRow* top : {fStars, fPlanets, fMoons, fComets}) fBrowser->InsertItem(top, nullptr);
    fBrowser->InsertItem(fMars, fPlanets);
    fBrowser->InsertItem(fVenus, fPlanets);
    fBrowser->InsertItem(fIo, fMoons);
    fPlanets->SetContainerOpen(true);
    fBrowser->fRowsDraggable = true;
  }
  // Takes a point in the browser's image, horizontal first, although Point itself is built
  // vertical first. Adding the image location gives port coordinates, which are then turned into
  // the global ones that a drag works with.
  Point Global(SInt32 imageH, SInt32 imageV) const {
    const SPoint32 image = fBrowser->GetImageLocation();
    Point p{SInt16(imageV + image.v), SInt16(imageH + image.h)};
    fBrowser->PortToGlobalPoint(p);
    return p;
  }
  // The flavour's data is the row's address widened to 64 bits, so the browser has to recognise
  // the row by that number. The drag starts over stars whichever row it carries; the tests then
  // steer it with MoveTo or Drop.
  std::unique_ptr<LDragTask> DragOf(const TDataBrowserItem* row) {
    EventRecord start{};
    start.where = Global(100, 5);
    auto drag = std::make_unique<LDragTask>(start);
    const UInt64 value = UInt64(reinterpret_cast<std::uintptr_t>(row));
    drag->AddFlavor(1, TDataBrowser::kRowFlavour, &value, sizeof value);
    return drag;
  }
  // The location indexes kWhere directly: 0 is before, 1 inside and 2 after. The row is tested
  // first, since a location means nothing without one.
  std::string Highlight() const {
    auto* row = static_cast<TestRow*>(fBrowser->GetDropHighlightRow());
    if (row == nullptr) return "(none)";
    static const char* const kWhere[] = {"before", "inside", "after"};
    return std::string(kWhere[fBrowser->GetDropHighlightLocation()]) + " " + row->fName;
  }

  TestRow *fStars, *fPlanets, *fMars, *fVenus, *fMoons, *fIo, *fComets;
};

}  // namespace

TEST_F(DataBrowserDragAndDrop, ADropLandsBeforeInsideOrAfterByThirdsOfTheRow) {
  // Rows are 20 pixels high: thirds of 6 pixels (0-5, 6-11, 12-19).
  struct Case {
    SInt32 v;
    const char* row;
    SInt16 location;
  };
  // The offset within the row decides. In moons, 86 - 80 = 6 opens the middle third and 92 - 80 =
  // 12 the last. A plain row has no inside, so everything from 6 on counts as after. An open
  // container has no after: planets still gives inside at 39 - 20 = 19.
  const Case cases[] = {
      {0, "stars", 0},    {5, "stars", 0},    {6, "stars", 2},    {19, "stars", 2},     // a plain row
      {80, "moons", 0},   {86, "moons", 1},   {91, "moons", 1},   {92, "moons", 2},     // a closed container
      {25, "planets", 0}, {26, "planets", 1}, {32, "planets", 1}, {39, "planets", 1},  // an open one
  };
  for (const Case& c : cases) {
    // -1 is none of the three locations, so a call that leaves it unset fails the comparison
    // below.
    SInt16 location = -1;
    auto* row = static_cast<TestRow*>(fBrowser->GetInsertionLocation(VPoint(c.v, 100), location));
    ASSERT_NE(row, nullptr) << c.v;
    EXPECT_EQ(row->fName, c.row) << c.v;
    EXPECT_EQ(location, c.location) << c.v;
  }
  SInt16 location = -1;
  EXPECT_EQ(fBrowser->GetInsertionLocation(VPoint(150, 100), location), nullptr) << "below the last row";
}

TEST_F(DataBrowserDragAndDrop, ADraggedRowShowsWhereItWouldLandAndMovesThereOnTheDrop) {
  auto drag = DragOf(fComets);
  // Offset 2 in stars is its first third. Next, 88 is offset 8 in moons, its middle third, and 55
  // is offset 15 in mars, hence after it.
  drag->MoveTo(Global(100, 2));
  EXPECT_TRUE(fBrowser->GetDropArea()->IsHilited());
  EXPECT_EQ(Highlight(), "before stars");
  drag->MoveTo(Global(100, 88));
  EXPECT_EQ(Highlight(), "inside moons");
  drag->MoveTo(Global(100, 55));
  EXPECT_EQ(Highlight(), "after mars");
  EXPECT_TRUE(drag->Drop(Global(100, 55)));
  EXPECT_EQ(Highlight(), "(none)") << "the highlight goes with the drop";
  // comets is listed once, so it was moved and not copied; landing after mars made it a child of
  // planets.
  EXPECT_EQ(Shown(), (List{"stars", "planets", "mars", "comets", "venus", "moons"}));
  EXPECT_EQ(fComets->GetParent(), fPlanets);

  // Into the closed container: it stays closed, with the row inside.
  drag = DragOf(fStars);
  // Offset 9 is in the middle third, so the row goes inside moons, behind the io already there.
  EXPECT_TRUE(drag->Drop(Global(100, 5 * 20 + 9)));  // moons is the sixth row now
  EXPECT_EQ(fStars->GetParent(), fMoons);
  EXPECT_EQ(Names(*fMoons->GetChildren()), (List{"io", "stars"}));
}

TEST_F(DataBrowserDragAndDrop, ARowIsNeverDroppedOnOrInsideItself) {
  auto drag = DragOf(fPlanets);
  // On another row's drag these points would be valid places: 30 is the middle of planets, 45 and
  // 65 the first thirds of mars and venus.
  for (const SInt32 v : {30, 45, 65}) {  // itself, and its children
    drag->MoveTo(Global(100, v));
    EXPECT_EQ(Highlight(), "(none)") << v;
  }
  // Fails only if the drop is accepted and planets has also gained a parent; a top-level row has
  // none. The row order is checked separately below.
  EXPECT_FALSE(drag->Drop(Global(100, 45)) && fPlanets->GetParent() != nullptr);
  EXPECT_EQ(Shown(), (List{"stars", "planets", "mars", "venus", "moons", "comets"}));
}

TEST_F(DataBrowserDragAndDrop, RowsOfOtherBrowsersAndUnknownFlavoursAreRefused) {
  TestRow stranger("stranger");
  struct Case {
    const char* what;
    FlavorType flavour;
    UInt64 value;
  };
  // Each case breaks one condition. stranger is a real row that was never inserted, and 0xDEADBEEF
  // is no row at all, so the value must be matched against known rows before it is used as a
  // pointer. The last two carry the address of mars, a genuine row, under a flavour that does not
  // stand for a row.
  const Case cases[] = {
      {"a row of no browser", TDataBrowser::kRowFlavour, UInt64(reinterpret_cast<std::uintptr_t>(&stranger))},
      {"a made-up value", TDataBrowser::kRowFlavour, 0xDEADBEEF},
      {"another flavour", 'TEXT', UInt64(reinterpret_cast<std::uintptr_t>(fMars))},
      {"a column of no browser", TColumnDragger::kColumnFlavour, UInt64(reinterpret_cast<std::uintptr_t>(fMars))},
  };
  for (const Case& c : cases) {
    EventRecord start{};
    LDragTask drag(start);
    drag.AddFlavor(1, c.flavour, &c.value, sizeof c.value);
    // 50 is over mars, where an acceptable row would show a highlight, so only the flavour or its
    // value can be the reason for the refusal.
    drag.MoveTo(Global(100, 50));
    EXPECT_FALSE(fBrowser->GetDropArea()->IsHilited()) << c.what;
    EXPECT_EQ(Highlight(), "(none)") << c.what;
    EXPECT_FALSE(drag.Drop(Global(100, 50))) << c.what;
  }
  // Rows are not draggable unless the browser says so.
  fBrowser->fRowsDraggable = false;
  auto drag = DragOf(fComets);
  // The same row and the same point give "before stars" in the test above, so the flag alone makes
  // the difference.
  EXPECT_FALSE(drag->Drop(Global(100, 2)));
  EXPECT_EQ(Shown(), (List{"stars", "planets", "mars", "venus", "moons", "comets"}));
}

TEST_F(DataBrowserDragAndDrop, LeavingTheBrowserTakesTheHighlightAway) {
  auto drag = DragOf(fComets);
  drag->MoveTo(Global(100, 2));
  EXPECT_EQ(Highlight(), "before stars");
  drag->MoveTo(Global(350, 250));  // in the window, outside the browser
  EXPECT_EQ(Highlight(), "(none)");
  EXPECT_FALSE(fBrowser->GetDropArea()->IsHilited());
  // Leaving must also cancel the place found earlier: a release out here is refused and comets
  // stays at the top level.
  EXPECT_FALSE(drag->Drop(Global(350, 250)));
  EXPECT_EQ(fComets->GetParent(), nullptr);
}

namespace {

class DropHighlightDrawing : public DrawingFixture {
 protected:
  // Stripes are turned off so that b, the second row, has a plain background. a covers image rows
  // 0 to 19 and b 20 to 39.
  void SetUp() override {
    DrawingFixture::SetUp();
    fBrowser->fStriped = false;
    fA = Row("a");
    fB = Row("b", true);
    fBrowser->InsertItem(fA, nullptr);
    fBrowser->InsertItem(fB, nullptr);
  }
  RGB ImagePixel(int h, int v) const { return PixelAt(10 + h, 20 + v); }
  // The match is exact, so a pixel blended with the background does not count as highlight.
  static bool IsHighlight(RGB p) { return p.r == 0x22 && p.g == 0x55 && p.b == 0xDD; }
  TestRow *fA, *fB;
};

}  // namespace

TEST_F(DropHighlightDrawing, ALineBetweenRowsOrARingAroundTheContainer) {
  // The boundary between a and b is at 20, and the line straddles it, one pixel on each side.
  fBrowser->SetDropHighlight(fA, TDataBrowser::kInsertAfter);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_TRUE(IsHighlight(ImagePixel(150, 19)));
  EXPECT_TRUE(IsHighlight(ImagePixel(150, 20)));
  EXPECT_FALSE(IsHighlight(ImagePixel(150, 10)));
  EXPECT_FALSE(IsHighlight(ImagePixel(150, 30)));

  // The ring stays within b's own 20 to 39. Pixel 19, lit by the line before, must be clear again,
  // which also shows that the old highlight is gone.
  fBrowser->SetDropHighlight(fB, TDataBrowser::kInsertInside);
  ASSERT_TRUE(DrawNow());
  EXPECT_TRUE(IsHighlight(ImagePixel(150, 20))) << "top edge of b";
  EXPECT_TRUE(IsHighlight(ImagePixel(150, 39))) << "bottom edge";
  EXPECT_TRUE(IsHighlight(ImagePixel(1, 30))) << "left edge";
  EXPECT_FALSE(IsHighlight(ImagePixel(150, 30))) << "the row's inside stays";
  EXPECT_FALSE(IsHighlight(ImagePixel(150, 19))) << "nothing above it";

  // A null row removes the highlight. Pixel 20 was lit in both earlier drawings, so it is the one
  // that proves the removal.
  fBrowser->SetDropHighlight(nullptr, TDataBrowser::kInsertBefore);
  ASSERT_TRUE(DrawNow());
  EXPECT_FALSE(IsHighlight(ImagePixel(150, 20)));
}
