// The movies panel's browser over a cache of its own: the rows each kind of medium gets on
// a dome and a flat screen, the headings and dividers, a fill made once, the column widths,
// a slider drag that sends one command on release, the value texts, the projection popup,
// the play buttons, and the poster: its row's height and place, and its picture made while
// the row is open and let go when it closes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "presentation/movies_panel/MoviesPanelGeometry.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "presentation/movies_panel/TMovieControlsItem.h"
#include "presentation/movies_panel/TMovieItem.h"
#include "presentation/movies_panel/TMoviesPanel.h"
#include "presentation/movies_panel/TSliderMovieItem.h"
#include "render/TUITexture.h"
#include "render/LWindow.h"
#include "tests/presentation/movies_panel/FakeMoviesCache.h"
#include "ui/browser/TColumnInfo.h"

namespace {

using moviestest::FakeEntry;
using moviestest::FakeCache;

// Answers the question whether the screen is a dome with the value given at construction. Tests
// hand a new one to TProduct::SetProduct to switch between the rows of a dome and those of a flat
// screen.
class Edition : public TProduct {
 public:
  explicit Edition(bool dome) : fDome(dome) {}
  bool HasSphericalScreen() const override { return fDome; }
  bool fDome;
};

// Turns a row into a short text, so that a whole list of rows can be compared as strings. The
// order of the casts matters: dividers and headings are settled before the cast to TMovieItem, and
// the slide buttons before the movie buttons, so a row that passes both button casts still reads
// "2 buttons".
std::string Label(TDataBrowserItem* row) {
  if (dynamic_cast<TDividerItem*>(row) != nullptr) return "---";
  if (auto* heading = dynamic_cast<TMediaGroupItem*>(row)) return "[" + ToStdString(heading->GetTitle()) + "]";
  auto* item = dynamic_cast<TMovieItem*>(row);
  // A null row ends here as well, since a dynamic_cast of null gives null: it reads "?" and does
  // not crash.
  if (item == nullptr) return "?";
  if (dynamic_cast<TSlideControlsItem*>(row) != nullptr) return "2 buttons";
  if (dynamic_cast<TMovieControlsItem*>(row) != nullptr) return "4 buttons";
  // The remaining rows give an index into the label string list, so the names that the tests
  // expect are the texts of that list.
  return ToStdString(LStr255(TMovieItem::kLabelStrings, item->GetLabelItem()));
}

// The rows are counted from 1. A null array gives an empty list, so a row without children
// compares as no labels.
std::vector<std::string> Labels(DataBrowserItemArray* rows) {
  std::vector<std::string> labels;
  for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
    // Reset for each index: if a fetch leaves it untouched, the label is "?" and not that of the
    // row before.
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    labels.push_back(Label(row));
  }
  return labels;
}

// Gives null for a null array, and also when the fetch sets no row. Callers that go on through the
// result without a check rely on the index being there.
TDataBrowserItem* Child(DataBrowserItemArray* rows, ArrayIndexT index) {
  TDataBrowserItem* row = nullptr;
  if (rows != nullptr) rows->FetchItemAt(index, row);
  return row;
}

class MovieBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the window is made, so that the tests run without a system window.
    LWindow::sMakeSystemWindows = false;
    fApp = std::make_unique<LCarbonApp>();
    // The cast gives the null pointer a type, which picks the constructor that takes a GLContext.
    fWindow = new LWindow(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(500, 600, false);
    // The source holds the address of the fixture's own cache, so TearDown must set it back to
    // null before the fixture goes.
    TMoviesPanelSource::Set(&fCache);
    TProduct::SetProduct(new Edition(true));
  }
  // The window goes first, while the cache, the product and the app are still in place. Then the
  // two global settings are cleared, and the app is let go last.
  void TearDown() override {
    delete fWindow;
    TMoviesPanelSource::Set(nullptr);
    TProduct::SetProduct(nullptr);
    fApp.reset();
  }
  // Makes a browser inside the fixture's window and sets up its columns, which must be there
  // before a test can ask FindColumn for them. It stays empty until the test calls
  // AddMoviesToDataBrowser or inserts rows itself.
  TMovieBrowser* MakeBrowser(SInt16 width) {
    SPaneInfo info;
    info.width = width;
    info.height = 500;
    info.visible = info.enabled = 1;
    auto* browser = new TMovieBrowser(info, SViewInfo{}, fWindow);
    browser->PutInside(fWindow);
    TMoviesPanel::SetUpColumns(browser);
    return browser;
  }

  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  FakeCache fCache;
};

// Altitude, Azimuth and Width stand in the dome's lists and drop out on the flat screen. A sound
// has no picture rows, and a still has no Volume and two buttons in place of four.
TEST_F(MovieBrowser, EachKindOfMediumGetsItsRowsOnADomeAndOnAFlatScreen) {
  struct Case {
    TMoviesPanelEntry::Kind kind;
    bool dome;
    std::vector<std::string> rows;
  };
  const Case kCases[] = {
      {TMoviesPanelEntry::kMovie, true,
       {"Duration", "Poster", "Altitude", "Azimuth", "Width", "Brightness", "Opacity", "Projection", "Volume",
        "4 buttons"}},
      {TMoviesPanelEntry::kMovie, false,
       {"Duration", "Poster", "Brightness", "Opacity", "Projection", "Volume", "4 buttons"}},
      {TMoviesPanelEntry::kSound, true, {"Duration", "Volume", "4 buttons"}},
      {TMoviesPanelEntry::kStill, true,
       {"Duration", "Poster", "Altitude", "Azimuth", "Width", "Brightness", "Opacity", "Projection", "2 buttons"}},
      {TMoviesPanelEntry::kStill, false, {"Duration", "Poster", "Brightness", "Opacity", "Projection", "2 buttons"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(int(c.kind)) + (c.dome ? " dome" : " flat"));
    // Set before the browser is made and filled, so that the fill sees the screen of this case.
    TProduct::SetProduct(new Edition(c.dome));
    // The pass before has deleted its browser by now, so none of its rows is left to refer to the
    // entries cleared here. With one entry per case the fill returns 1.
    fCache.fEntries.clear();
    fCache.Add("Aurora", c.kind);
    TMovieBrowser* browser = MakeBrowser(400);
    ASSERT_EQ(browser->AddMoviesToDataBrowser(), 1);
    // The rows form three levels: a heading for the kind, below it a name row for each medium, and
    // below that the rows compared here.
    TDataBrowserItem* heading = Child(&browser->GetItems(), 1);
    ASSERT_NE(heading, nullptr);
    auto* name = dynamic_cast<TMovieNameGroupItem*>(Child(heading->GetChildren(), 1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Labels(name->GetChildren()), c.rows);
    delete browser;
  }
}

// The cache mixes the kinds on purpose: Comet, Eclipse and Nebula must be gathered under the first
// heading, Owl and Chorus under the second, with the cache's order kept inside each group.
TEST_F(MovieBrowser, HeadingsComeInCacheOrderWithDividersBetweenMediaAndAfterTheLast) {
  fCache.Add("Comet", TMoviesPanelEntry::kMovie);
  fCache.Add("Owl", TMoviesPanelEntry::kSound);
  fCache.Add("Eclipse", TMoviesPanelEntry::kMovie);
  fCache.Add("Nebula", TMoviesPanelEntry::kMovie);
  fCache.Add("Chorus", TMoviesPanelEntry::kSound);
  TMovieBrowser* browser = MakeBrowser(400);
  ASSERT_EQ(browser->AddMoviesToDataBrowser(), 5);
  EXPECT_EQ(Labels(&browser->GetItems()), (std::vector<std::string>{"[Movies]", "[Sounds]"}));
  const std::vector<std::string> movies{"Name", "---", "Name", "---", "Name"};  // no divider before "Sounds"
  const std::vector<std::string> sounds{"Name", "---", "Name", "---"};          // the last keeps its own
  EXPECT_EQ(Labels(Child(&browser->GetItems(), 1)->GetChildren()), movies);
  EXPECT_EQ(Labels(Child(&browser->GetItems(), 2)->GetChildren()), sounds);
  LStr255 text;
  // Dividers count as children, so the three names stand at 1, 3 and 5, and index 5 is the third
  // movie.
  auto* third = dynamic_cast<TMovieNameGroupItem*>(Child(Child(&browser->GetItems(), 1)->GetChildren(), 5));
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(third->GetValueText(text));
  EXPECT_EQ(ToStdString(text), "Nebula");
}

// The count for three movies is 1 + 33 + 3 = 37 rows. A second fill and a second showing must both
// leave it at that.
TEST_F(MovieBrowser, TheRowsAreMadeOnceEachMediumOpenedOnceAndNoPosterMade) {
  for (int i = 0; i < 3; ++i) fCache.Add("Clip", TMoviesPanelEntry::kMovie);
  TMovieBrowser* browser = MakeBrowser(400);
  ASSERT_EQ(browser->AddMoviesToDataBrowser(), 3);
  const UInt32 rows = browser->CountAllRows();
  EXPECT_EQ(rows, 1u + 3u * 11u + 3u) << "a heading, each movie's name with its ten rows, a divider each";
  // The return value has two meanings: the first call gives the number of media added, 3, while a
  // call on a filled browser adds nothing and gives the number of rows it holds, 37.
  EXPECT_EQ(browser->AddMoviesToDataBrowser(), SInt32(rows));
  browser->Hide();
  browser->Show();  // shown again: the same rows
  EXPECT_EQ(browser->CountAllRows(), rows);
  // One opening for each medium shows that neither the second call nor Show went through the cache
  // again, and a poster count of 0 that the fill leaves the pictures for later.
  for (auto& entry : fCache.fEntries) {
    EXPECT_EQ(entry->fOpened, 1);
    EXPECT_EQ(entry->fPosters, 0);
  }
}

// The value column gets the browser's width less 110, held between 20 and 500. So 400 gives 290,
// 1000 gives 500 where 890 would be left, and 100 gives 20 where the rest would be negative. 130
// and 131 stand on both sides of the lower limit.
TEST_F(MovieBrowser, TheValueColumnTakesTheBrowsersWidthBeyondTheLabels) {
  struct Case {
    SInt16 browser, value;
  };
  for (const Case& c : {Case{400, 290}, Case{100, 20}, Case{1000, 500}, Case{130, 20}, Case{131, 21}}) {
    SCOPED_TRACE(c.browser);
    EXPECT_EQ(movies_panel::ValueColumnWidth(c.browser), c.value);
    TMovieBrowser* browser = MakeBrowser(c.browser);
    ASSERT_NE(browser->FindColumn(TMovieBrowser::kValueColumn), nullptr);
    EXPECT_EQ(browser->FindColumn(TMovieBrowser::kValueColumn)->GetCurrentWidth(), c.value);
    // The label column keeps its 110 even in the browser that is 100 wide.
    EXPECT_EQ(browser->FindColumn(TMovieBrowser::kLabelColumn)->GetCurrentWidth(), 110);
    EXPECT_EQ(browser->GetDisclosureColumn(), TMovieBrowser::kLabelColumn);
    delete browser;
  }
}

// Opening nested rows must not widen the label column, since that would push the value column
// beyond the browser's right edge.
TEST_F(MovieBrowser, RowsOpenedToThePosterStayWithinTheBrowsersWidth) {
  FakeEntry* entry = fCache.Add("Aurora", TMoviesPanelEntry::kMovie);
  // Four bytes for each pixel of a 160 x 90 picture. The entry gets a bare pointer to them, so the
  // vector must live until the browser is deleted at the end of the test.
  std::vector<std::uint8_t> pixels(160 * 90 * 4, 0x80);
  entry->fPoster.rgba = pixels.data();
  TMovieBrowser* browser = MakeBrowser(400);
  ASSERT_EQ(browser->AddMoviesToDataBrowser(), 1);
  TDataBrowserItem* heading = Child(&browser->GetItems(), 1);
  auto* name = dynamic_cast<TMovieNameGroupItem*>(Child(heading->GetChildren(), 1));
  ASSERT_NE(name, nullptr);
  // The second child, because Duration comes before Poster in a movie's rows.
  auto* poster = dynamic_cast<TMoviePosterFrameItem*>(Child(name->GetChildren(), 2));
  ASSERT_NE(poster, nullptr);
  for (TDataBrowserItem* row : {heading, static_cast<TDataBrowserItem*>(name), static_cast<TDataBrowserItem*>(poster)}) {
    // Opened from the outside in, with the width checked after each step, so a failure shows at
    // which level the column grew.
    row->SetContainerOpen(true);
    EXPECT_EQ(browser->FindColumn(TMovieBrowser::kLabelColumn)->GetCurrentWidth(), 110);
  }
  VRect cell;
  ASSERT_TRUE(browser->GetColumnRect(poster, browser->FindColumn(TMovieBrowser::kValueColumn), cell));
  EXPECT_EQ(cell.left, 110);
  EXPECT_EQ(cell.right, 400) << "the value column ends at the browser's right edge";
  // The labels of rows without a triangle take the label column's width, whatever their depth.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(name->GetNumberOfChildren()); ++i) {
    TDataBrowserItem* row = name->GetChild(i);
    FRect text(0.0f, 0.0f, 17.0f, 110.0f);
    // Narrows the rectangle in place. It starts as the full label cell, 0 to 110, and loses the
    // cell margin on both sides. The nesting level is passed in, yet a row without a triangle must
    // not be indented by it.
    row->ColumnRect2TextRect(TMovieBrowser::kLabelColumn, row->GetNestingLevel(), text);
    if (row->IsContainer()) EXPECT_GT(text.left, float(browser->fCellMarginH)) << i << ": room for its triangle";
    else EXPECT_EQ(text.left, float(browser->fCellMarginH)) << i;
    EXPECT_EQ(text.right, 110.0f - float(browser->fCellMarginH));
  }
  delete browser;
}

// The slider starts 3 below the row's top and is 150 wide, or ends at the row's right edge if that
// comes first, as in the cell of 100 at the end of the test.
TEST(MoviesPanelGeometry, TheTrackWidensWithThePointersDistanceFromTheRow) {
  const FRect row(100.0f, 120.0f, 117.0f, 410.0f);  // a 290-pixel value cell
  const FRect slider = movies_panel::SliderRect(row);
  EXPECT_EQ(slider.top, 103.0f);
  EXPECT_EQ(slider.right - slider.left, 150.0f);
  struct Case {
    float pointerV, length;
  };
  // The track grows on both sides by the pointer's distance from the row, which reaches from 100
  // to 117. At 147 the pointer is 30 below, so 150 + 2 x 30 = 210; at 80 it is 20 above, so 190.
  // Inside the row, and on its lower edge, the length stays 150.
  for (const Case& c : {Case{110.0f, 150.0f}, Case{147.0f, 210.0f}, Case{80.0f, 190.0f}, Case{117.0f, 150.0f}}) {
    float left = 0.0f, right = 0.0f;
    movies_panel::TrackFor(slider, row, c.pointerV, left, right);
    EXPECT_EQ(right - left, c.length) << c.pointerV;
    // The widening is even, so the middle of the track stays where the middle of the slider is.
    EXPECT_EQ((left + right) / 2.0f, (slider.left + slider.right) / 2.0f);
  }
  // Positions beyond the ends give exactly 0 and 1. Between them the value is the share of the
  // track: (157.5 - 120) / 150 = 0.25.
  EXPECT_EQ(movies_panel::ValueAt(100.0f, 120.0f, 270.0f), 0.0);
  EXPECT_EQ(movies_panel::ValueAt(300.0f, 120.0f, 270.0f), 1.0);
  EXPECT_DOUBLE_EQ(movies_panel::ValueAt(157.5f, 120.0f, 270.0f), 0.25);
  const FRect narrow(0.0f, 0.0f, 17.0f, 100.0f);
  EXPECT_EQ(movies_panel::SliderRect(narrow).right, 100.0f);
}

TEST_F(MovieBrowser, ADragRedrawsTheSliderAndSendsOneCommandOnRelease) {
  FakeEntry* entry = fCache.Add("Aurora", TMoviesPanelEntry::kMovie);
  TMovieBrowser* browser = MakeBrowser(400);
  browser->AddMoviesToDataBrowser();
  auto* azimuthRow = new TMovieAzimuthItem(entry);  // the browser's once inserted
  browser->InsertItem(azimuthRow, nullptr);
  TMovieAzimuthItem& azimuth = *azimuthRow;
  const FRect cell(0.0f, 110.0f, 17.0f, 400.0f);  // slider 110..260
  // The points are vertical first, then horizontal. The first four lie in the row, so the track
  // there is 110 to 260. The repeated 170 is the still pointer that must cause no redraw.
  const std::vector<Point> path{{8, 150}, {8, 170}, {8, 170}, {8, 185}, {47, 200}};  // the last 30 below
  size_t at = 0;
  // The three functions stand in for the mouse: where it is, whether the button is down, and the
  // step to the next point. The index is held at the last point, so a look after the release still
  // reads that one and does not run past the path.
  const bool taken = azimuth.TrackDrag(
      cell, [&] { return path[std::min(at, path.size() - 1)]; }, [&] { return at < path.size(); }, [&] { ++at; });
  EXPECT_TRUE(taken);
  EXPECT_EQ(entry->fSent, 1) << "one command, on release";
  // The last position: 120 right of a track widened by 30 on each side (80..290).
  EXPECT_NEAR(entry->fAzimuth, 360.0 * 120.0 / 210.0, 1e-9);
  // The four new values come from the positions 150, 170, 185 and 200.
  EXPECT_EQ(azimuth.GetDragRedraws(), 4) << "once for each new value, not for a still pointer";

  // A button already up at the first look: no value taken, nothing sent.
  at = 0;
  EXPECT_FALSE(azimuth.TrackDrag(
      cell, [&] { return path[0]; }, [] { return false; }, [] {}));
  EXPECT_EQ(entry->fSent, 1);
}

TEST_F(MovieBrowser, SlidersMapTheirValuesAndShowThemAsText) {
  FakeEntry entry("Aurora", TMoviesPanelEntry::kMovie);
  TMovieOpacityItem opacity(&entry);
  LStr255 text;
  opacity.GetDescriptionTextForValue(text, 1.0);
  EXPECT_EQ(ToStdString(text), "100 %");
  // kCurrentValue is not a value to show but asks for the entry's own, which for this entry reads
  // "50 %".
  opacity.GetDescriptionTextForValue(text, TSliderMovieItem::kCurrentValue);
  EXPECT_EQ(ToStdString(text), "50 %");
  TMovieAltitudeItem altitude(&entry);
  // The altitude's scale ends at 90, so the entry's 35 becomes 35/90, about 0.389.
  EXPECT_NEAR(altitude.GetValueScaledToOne(), 35.0 / 90.0, 1e-12);
  // Unclamped, 1.5 would store 135.
  altitude.SetValueScaledToOne(1.5);
  EXPECT_EQ(entry.fAltitude, 90.0) << "clamped";
  TMovieAzimuthItem azimuth(&entry);
  // A quarter of the full circle of 360 is 90.
  azimuth.SetValueScaledToOne(0.25);
  EXPECT_EQ(entry.fAzimuth, 90.0);
  opacity.SetValueScaledToOne(1.2);
  EXPECT_EQ(entry.fOpacity, 1.2) << "the opacity is stored as given";
}

// The limit lies between 1 and 2 seconds: 0 and 1 give the fixed text, and 2 is the first length
// with a time.
TEST_F(MovieBrowser, TheDurationShowsATimeOnlyBeyondOneSecond) {
  struct Case {
    SInt32 seconds;
    bool timed;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3725, true}}) {
    FakeEntry entry("Clip", TMoviesPanelEntry::kMovie, c.seconds);
    TMovieDurationItem duration(&entry);
    LStr255 text;
    ASSERT_TRUE(duration.GetValueText(text));
    // Compares two truths at once: the fixed text must appear for the untimed cases and must be
    // absent for the others. How a time is written is not checked.
    EXPECT_EQ(ToStdString(text) == "less than 2 s", !c.timed) << c.seconds << ": " << ToStdString(text);
  }
}

TEST_F(MovieBrowser, TheProjectionPopupOffersTheEditionsModesAndStoresTheChoice) {
  FakeEntry entry("Aurora", TMoviesPanelEntry::kStill);
  // Starts at a mode other than the one chosen below, so that storing the choice shows.
  entry.fMode = 2;
  TMovieProjectionModeItem row(&entry);
  // The same row serves both editions. The menu is built from the product set at that moment: the
  // dome gets three items from command 1200 on, the flat screen two from 1201 on.
  for (bool dome : {true, false}) {
    TProduct::SetProduct(new Edition(dome));
    LMenu menu(63, LStr255("Modes"));
    TProjectionModePopupHelper popup(&row);
    popup.BuildPopup(&menu);
    ASSERT_EQ(menu.CountItems(), dome ? 3 : 2);
    EXPECT_EQ(menu.CommandFromIndex(1), dome ? 1200 : 1201);
    EXPECT_EQ(menu.GetItemText(SInt16(menu.CountItems())), "Fill the View");
  }
  TProjectionModePopupHelper popup(&row);
  // The stored mode is the command less 1200, so 1201 stores 1.
  EXPECT_TRUE(popup.DoPopup(1201));
  EXPECT_EQ(entry.fMode, 1);
  // The result is true for a command outside the modes too, so it does not tell whether the mode
  // was changed.
  EXPECT_TRUE(popup.DoPopup(4711));
  EXPECT_EQ(entry.fMode, 1) << "another command keeps the mode";
  LStr255 text;
  row.GetValueText(text);
  EXPECT_EQ(ToStdString(text), "Centred");
}

TEST_F(MovieBrowser, ThePlayButtonsRunTheirCommandsOnTheEntry) {
  FakeEntry* movie = fCache.Add("Aurora", TMoviesPanelEntry::kMovie);
  FakeEntry* still = fCache.Add("Moon", TMoviesPanelEntry::kStill);
  TMovieBrowser* browser = MakeBrowser(400);
  auto* controlsRow = new TMovieControlsItem(movie);
  auto* slideRow = new TSlideControlsItem(still);
  browser->InsertItem(controlsRow, nullptr);
  browser->InsertItem(slideRow, nullptr);
  TMovieControlsItem& controls = *controlsRow;
  TSlideControlsItem& slide = *slideRow;
  const FRect cell(0.0f, 110.0f, 22.0f, 400.0f);
  TMovieControlsItem::Button buttons[4];
  FRect rects[4];
  // GetButtons fills both arrays from the left and returns how many places it used, so they must
  // have room for the four buttons of a movie.
  ASSERT_EQ(controls.GetButtons(buttons, rects, cell), 4);
  EXPECT_EQ(rects[0].left, 110.0f);
  // The buttons stand 2 pixels apart, start at the cell's left edge and 1 pixel below its top.
  EXPECT_EQ(rects[1].left, rects[0].right + 2.0f);
  EXPECT_EQ(rects[0].top, 1.0f);
  // Pressed in the order they stand in the row, which the list of commands must repeat.
  for (int i = 0; i < 4; ++i) controls.Press(buttons[i]);
  EXPECT_EQ(movie->fCommands, (std::vector<std::string>{"rewind", "kill", "play", "pause"}));
  ASSERT_EQ(slide.GetButtons(buttons, rects, cell), 2);
  EXPECT_EQ(buttons[0], TMovieControlsItem::kStop);
  EXPECT_EQ(buttons[1], TMovieControlsItem::kPlay);
  slide.Press(buttons[1]);
  EXPECT_EQ(still->fCommands, (std::vector<std::string>{"play"}));
  // The slide row has written its two buttons into the same arrays, so the movie's layout is
  // fetched again before its rectangles are used for the hits.
  ASSERT_EQ(controls.GetButtons(buttons, rects, cell), 4);
  EXPECT_EQ(controls.ButtonAt(cell, Point{SInt16(rects[2].top + 1), SInt16(rects[2].left + 1)}),
            TMovieControlsItem::kPlay);
  // One pixel beyond the last button's right edge: still in the row, but on no button.
  EXPECT_EQ(controls.ButtonAt(cell, Point{SInt16(rects[3].top + 1), SInt16(rects[3].right + 1)}),
            TMovieControlsItem::kNoButton);
}

// The width is the cell's less the inset of 7 on both sides: 290 - 14 = 276. The height follows
// the picture's shape, 276 x 120 / 160 = 207, with fractions dropped, and the row adds 30, which
// gives 237.
TEST(MoviesPanelGeometry, ThePosterFillsTheValueCellLessItsInsetsBelowTheLabel) {
  struct Case {
    float cellLeft, cellRight;
    int pictureWidth, pictureHeight;
    float left, width, height;
    SInt32 rowHeight;
  };
  // Text inset 7 and a flag area of 7 + 10, as the browser's defaults.
  const Case kCases[] = {
      {110.0f, 400.0f, 160, 120, 93.0f, 276.0f, 207.0f, 237},  // a 400-pixel browser, 4:3
      {110.0f, 400.0f, 268, 151, 93.0f, 276.0f, 155.0f, 185},  // truncated: 155.5...
      {110.0f, 130.0f, 160, 90, 93.0f, 6.0f, 3.0f, 33},        // the narrowest value column
      {110.0f, 400.0f, 0, 0, 93.0f, 276.0f, 0.0f, 195},        // unknown: 0.6 of the width
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight));
    const FRect cell(40.0f, c.cellLeft, 60.0f, c.cellRight);
    // The poster reaches into the label column by the flag area's 17, so its left edge is 110 - 17
    // = 93. Its top is 20 below the cell's top.
    const FRect poster = movies_panel::PosterRect(cell, 7.0f, 17.0f, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(poster.top, 60.0f);
    EXPECT_EQ(poster.left, c.left);
    EXPECT_EQ(poster.right - poster.left, c.width);
    // With an unknown picture size the poster has no height, but the row still keeps room: 0.6 x
    // 276 = 165.6, cut to 165, and 30 more make 195.
    EXPECT_EQ(poster.bottom - poster.top, c.height);
    EXPECT_EQ(movies_panel::PosterRowHeight(movies_panel::PosterWidth(c.cellRight - c.cellLeft, 7.0f), c.pictureWidth,
                                            c.pictureHeight),
              c.rowHeight);
  }
}

TEST_F(MovieBrowser, ThePosterRowMakesItsPictureOnlyWhileOpenAndLetsItGoWhenClosed) {
  FakeEntry* entry = fCache.Add("Aurora", TMoviesPanelEntry::kMovie);
  std::vector<std::uint8_t> pixels(160 * 90 * 4, 0x80);
  entry->fPoster.rgba = pixels.data();
  TMovieBrowser* browser = MakeBrowser(400);
  ASSERT_EQ(browser->AddMoviesToDataBrowser(), 1);
  auto* name = dynamic_cast<TMovieNameGroupItem*>(Child(Child(&browser->GetItems(), 1)->GetChildren(), 1));
  ASSERT_NE(name, nullptr);
  auto* poster = dynamic_cast<TMoviePosterFrameItem*>(Child(name->GetChildren(), 2));
  ASSERT_NE(poster, nullptr);
  const FRect cell(0.0f, 110.0f, 237.0f, 400.0f);
  const FRect frame(0.0f, 0.0f, 500.0f, 400.0f);

  // Closed: the row is 18 high, asks for no poster and draws none.
  EXPECT_EQ(poster->GetLineHeight(frame), 18);
  // Even the value column, where the picture belongs, must not ask for one while the row is
  // closed.
  poster->DrawItem(TMovieBrowser::kValueColumn, false, cell);
  EXPECT_EQ(entry->fPosters, 0);
  EXPECT_EQ(poster->GetPosterTexture(), nullptr);

  // Open: the poster's room (276 x 90/160 + 30) and its picture at the poster's size.
  Child(&browser->GetItems(), 1)->SetContainerOpen(true);
  // The name row has to be open as well: closing it further down takes the picture away although
  // the poster row itself stays open.
  name->SetContainerOpen(true);
  poster->SetContainerOpen(true);
  poster->DrawItem(TMovieBrowser::kLabelColumn, false, cell);
  EXPECT_EQ(poster->GetPosterTexture(), nullptr) << "the label column shows no picture";
  poster->DrawItem(TMovieBrowser::kValueColumn, false, cell);
  // 276 x 90 / 160 = 155.25, cut to 155, plus 30 makes 185.
  EXPECT_EQ(poster->GetLineHeight(frame), SInt16(SInt32(276.0f * 90.0f / 160.0f) + 30));
  // The label stays in the band above the poster (20 pixels down), as in a closed row.
  LStr255 label;
  SInt16 font = 0, truncation = 0, justification = 0;
  // The rectangle goes in as the tall cell and is changed in place. It comes back with its bottom
  // at 16, which is where a closed row of 18 ends less the 2 pixels left free at the top.
  FRect labelRect(2.0f, 50.0f, 235.0f, 110.0f);
  ASSERT_EQ(poster->GetItemDescriptor(TMovieBrowser::kLabelColumn, label, font, truncation, labelRect, justification),
            TDataBrowserItem::kSupplied);
  EXPECT_EQ(ToStdString(label), "Poster");
  EXPECT_EQ(labelRect.bottom, 16.0f);
  const TUITexture* picture = poster->GetPosterTexture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetWidth(), 160);
  EXPECT_EQ(picture->GetHeight(), 90);
  poster->DrawItem(TMovieBrowser::kValueColumn, false, cell);
  EXPECT_EQ(poster->GetPosterTexture(), picture) << "made once while open";

  // The medium's name row closes: the picture goes; open again, it comes back.
  name->SetContainerOpen(false);
  // Checked before any further draw, so the picture must go at the closing itself.
  EXPECT_EQ(poster->GetPosterTexture(), nullptr);
  name->SetContainerOpen(true);
  poster->DrawItem(TMovieBrowser::kValueColumn, false, cell);
  // Only a picture is asked for, not the same pointer, because the earlier texture was let go.
  EXPECT_NE(poster->GetPosterTexture(), nullptr);
  // The poster row itself closes.
  poster->SetContainerOpen(false);
  EXPECT_EQ(poster->GetPosterTexture(), nullptr);

  // A medium whose poster has no pixels (or that the cache no longer holds) shows nothing.
  poster->SetContainerOpen(true);
  // Taken away after the row is open and before the draw, so it is the draw that meets the missing
  // pixels.
  entry->fPoster.rgba = nullptr;
  poster->DrawItem(TMovieBrowser::kValueColumn, false, cell);
  EXPECT_EQ(poster->GetPosterTexture(), nullptr);
  delete browser;
}

}  // namespace
