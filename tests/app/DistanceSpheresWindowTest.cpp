// The distance-spheres window of a body in the running program, opened by the body's
// command: the Earth's radio sphere in its group, which can be switched but neither deleted
// nor renamed; the boxes that show the body's shared spheres in this window only; the
// order of the rows; deleting shared and owned groups after the question; and the sphere
// editor, which works on a copy, refuses a radius that is no positive number and turns a
// radius typed in light years into AU.

#include <gtest/gtest.h>

#include <string>

#include "BodyOverlayWindowsFixture.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "body_overlays/TDSBrowser.h"
#include "body_overlays/TDSItem.h"
#include "body_overlays/TDSItemComparator.h"
#include "body_overlays/TDSSphereGroupItem.h"
#include "body_overlays/TDSSphereItem.h"
#include "body_overlays/TDistanceSpheresEditorDialog.h"
#include "foundation/system/TApplicationBase.h"
#include "render/TGLSLObject.h"
#include "body_overlays/TDistanceSpheresView.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSphereGroup.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TRadioDistanceSphere.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "platform/EventLoop.h"
#include "render/TOpenGLView.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/render/ViewReadBack.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

using testsupport::kJupiterID;

// Opens a body's window, finds rows by the entry they stand for and works them through boxes,
// buttons, the delete key and double clicks. The results are checked in two places: the delegate,
// which holds the entries this window shows, and the body's shared list, which keeps the entries
// known to all its windows. Questions are answered by a shown proc that must be installed before
// the action that raises them, while the editor is fetched from the window as its sheet and filled
// in by hand. After a button of a sheet is pressed, the event loop has to run before the outcome
// is checked.
class DistanceSpheresWindow : public BodyOverlayWindows {
 protected:
  DistanceSpheresWindow() : BodyOverlayWindows("sphere-windows") {}
  void SetUp() override {
    BodyOverlayWindows::SetUp();
    StartWith({});
  }
  void TearDown() override {
    // The shown proc is one setting for the whole program; left in place, it would go on answering
    // the dialogs of later tests.
    UModalDialogs::SetShownProc(nullptr);
    BodyOverlayWindows::TearDown();
  }

  // Gives null both for a window that did not open and for one without the view, so that a test
  // needs a single ASSERT_NE for the two.
  TDistanceSpheresView* ViewOf(LWindow* window) {
    return window != nullptr ? dynamic_cast<TDistanceSpheresView*>(window->FindPaneByID('DSvi')) : nullptr;
  }
  // The list hangs on the static planet, not on the window or its delegate. The body must be part
  // of the situation, because the planet found is used without a check.
  TSharedDistanceSpheresList* SharedList(PlanetID body) {
    TDynamicPlanet* planet = fScene->GetSituation()->FindPlanet(body);
    return dynamic_cast<TSharedDistanceSpheresList*>(planet->GetStaticPlanet()->GetDistanceSpheresList());
  }
  // A sphere of the body's shared list (the list owns it).
  TDistanceSphere* AddShared(PlanetID body, const std::string& name, double radius, TDistanceSphereGroup* group = nullptr) {
    auto* sphere = new TDistanceSphere;
    sphere->Initialize();
    // The name is set before AddItem, since the list's entries are looked up by name. A group
    // passed in should already be in the list, as AddSharedGroup leaves it.
    sphere->SetName(name);
    sphere->SetRadiusInAU(radius);
    if (group != nullptr) sphere->SetGroup(group);
    EXPECT_TRUE(SharedList(body)->AddItem(sphere));
    return sphere;
  }
  TDistanceSphereGroup* AddSharedGroup(PlanetID body, const std::string& name) {
    auto* group = new TDistanceSphereGroup;
    group->SetName(name);
    EXPECT_TRUE(SharedList(body)->AddItem(group));
    return group;
  }
  // The row of the entry, top level or in a group.
  static TDSItem* RowOf(TDistanceSpheresView* view, const TDistanceSphereBase* entry) {
    DataBrowserItemArray& rows = view->GetBrowser()->GetItems();
    // Browser items count from 1, not 0. The tree is only two levels deep, groups and loose
    // spheres above and a group's spheres below, so one inner loop is enough.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* top = nullptr;
      rows.FetchItemAt(i, top);
      // Entries are matched by address and not by name, so a row is found even after its entry was
      // renamed. An entry without a row gives null.
      if (auto* row = dynamic_cast<TDSItem*>(top); row != nullptr && row->GetObject() == entry) return row;
      for (ArrayIndexT k = 1; top != nullptr && k <= ArrayIndexT(top->GetNumberOfChildren()); ++k)
        if (auto* row = dynamic_cast<TDSItem*>(top->GetChild(k)); row != nullptr && row->GetObject() == entry)
          return row;
    }
    return nullptr;
  }
  // The names of the rows in their order, children after their group.
  static std::string Order(TDistanceSpheresView* view) {
    std::string names;
    DataBrowserItemArray& rows = view->GetBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* top = nullptr;
      rows.FetchItemAt(i, top);
      names += static_cast<TDSItem*>(top)->GetObject()->GetName() + ";";
      // A child's name gets a space in front, which tells it from a row of the top level:
      // "Belts;orbits; Io;" is two groups, the second of them holding Io.
      for (ArrayIndexT k = 1; k <= ArrayIndexT(top->GetNumberOfChildren()); ++k)
        names += " " + static_cast<TDSItem*>(top->GetChild(k))->GetObject()->GetName() + ";";
    }
    return names;
  }
  // The editor the newest window shows, as a sheet of the spheres' window.
  static TDistanceSpheresEditorDialog* Editor(LWindow* window) {
    // Null also when the sheet is some other dialog, such as the question before a deletion, so a
    // null result means that no editor is open.
    return window != nullptr ? dynamic_cast<TDistanceSpheresEditorDialog*>(window->GetSheet()) : nullptr;
  }
  static void Type(LWindow* dialog, PaneIDT id, const std::string& text) {
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(id));
    ASSERT_NE(field, nullptr);
    // Sets the text directly instead of sending key events, which lets a test offer text to a
    // disabled field as well.
    field->SetText(text);
  }
  static void Choose(LWindow* dialog, PaneIDT id, SInt32 item) {
    auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(id));
    ASSERT_NE(popup, nullptr);
    popup->SetValue(item);
  }
  static void AnswerSheetsWith(PaneIDT button) {
    // The lambda captures nothing and reads the button from this static variable, which a lambda
    // may use without a capture. The answer holds for every sheet shown until it is replaced: 900
    // presses OK, 901 Cancel.
    static PaneIDT sButton = 0;
    sButton = button;
    UModalDialogs::SetShownProc([](LWindow* sheet) { Press(sheet, sButton); });
  }
};

TEST_F(DistanceSpheresWindow, TheEarthsWindowListsItsRadioSphereWhichIsNeitherDeletedNorRenamed) {
  LWindow* window = OpenSpheres(kEarthID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  Str255 title;
  window->GetDescriptor(title);
  // Find gives 0 when the text does not occur.
  EXPECT_NE(LStr255(title).Find(LStr255("Earth")), 0) << "the title names the body";
  TDistanceSpheresDelegate* delegate = view->GetDelegate();
  ASSERT_NE(delegate, nullptr);
  TRadioDistanceSphere* radio = nullptr;
  // The radio sphere is recognised by its class among the delegate's items; it is already there
  // when the window opens, without any box being ticked.
  for (TDistanceSphereBase* item : *delegate->GetItems())
    if (auto* r = dynamic_cast<TRadioDistanceSphere*>(item)) radio = r;
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(Order(view), "Radio Signals; Radio Sphere;");

  TDSItem* row = RowOf(view, radio);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(dynamic_cast<TDSSphereGroupItem*>(row->GetParent()), nullptr);
  view->GetBrowser()->SelectItem(row);
  // Three ways to delete are tried on the selected row: the button's state, a press on the
  // disabled button and the delete key. None of them may even raise the question.
  EXPECT_FALSE(view->FindPaneByID(TDistanceSpheresView::kRemovePane)->IsEnabled());
  Press(view, TDistanceSpheresView::kRemovePane);
  view->GetBrowser()->DeleteKeyHit();
  EXPECT_EQ(window->GetSheet(), nullptr) << "no question for the radio sphere";
  EXPECT_TRUE(delegate->Contains(radio));

  // The editor shows its name and radius disabled; OK takes only its switches and looks.
  const double radius = radio->GetRadiusInAU();
  row->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  TDistanceSpheresEditorDialog* editor = Editor(window);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->FindPaneByID('spNM')->IsEnabled());
  EXPECT_FALSE(editor->FindPaneByID('spRD')->IsEnabled());
  Type(editor, 'spNM', "Renamed");
  // For an ordinary sphere this text would be refused and the editor would stay open. Here OK has
  // to close it, which shows that the disabled fields are not read.
  Type(editor, 'spRD', "abc");
  Press(editor, 'spAL');
  Press(editor, 900);
  RunEventLoopFor(0);
  EXPECT_EQ(window->GetSheet(), nullptr) << "OK closes the editor";
  EXPECT_EQ(radio->GetName(), "Radio Sphere");
  EXPECT_DOUBLE_EQ(radio->GetRadiusInAU(), radius);
  EXPECT_FALSE(radio->GetDrawLabel()) << "its label switch was taken";
}

TEST_F(DistanceSpheresWindow, BoxesShowSharedSpheresInThisWindowAndSwitchTheRadioSphere) {
  TDistanceSphere* orbit = AddShared(kEarthID, "Moon's orbit", 0.00257);
  LWindow* window = OpenSpheres(kEarthID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  TDistanceSpheresDelegate* delegate = view->GetDelegate();
  TDSItem* row = RowOf(view, orbit);
  ASSERT_NE(row, nullptr);
  // For a shared sphere the box means that this window's delegate holds it. The sphere's own draw
  // switch is a separate thing, and it is on throughout, although the box starts unticked.
  EXPECT_FALSE(row->GetCheckboxValue(TDSItem::kShownColumn));
  row->SetCheckboxValue(TDSItem::kShownColumn, true);
  EXPECT_TRUE(delegate->Contains(orbit));
  EXPECT_TRUE(row->GetCheckboxValue(TDSItem::kShownColumn));
  EXPECT_TRUE(orbit->GetDraw()) << "its own switch stays";
  row->SetCheckboxValue(TDSItem::kShownColumn, false);
  EXPECT_FALSE(delegate->Contains(orbit));
  EXPECT_TRUE(orbit->GetDraw());
  EXPECT_TRUE(SharedList(kEarthID)->Holds(orbit)) << "the body keeps it";

  TDistanceSphereBase* radio = nullptr;
  for (TDistanceSphereBase* item : *delegate->GetItems())
    if (dynamic_cast<TRadioDistanceSphere*>(item) != nullptr) radio = item;
  ASSERT_NE(radio, nullptr);
  TDSItem* radioRow = RowOf(view, radio);
  ASSERT_NE(radioRow, nullptr);
  // The radio sphere's box works differently: it sets the sphere's own draw switch, and the sphere
  // stays in the delegate with the box off. Both directions are tried, ending with it off.
  for (bool on : {true, false}) {
    radioRow->SetCheckboxValue(TDSItem::kShownColumn, on);
    EXPECT_EQ(radio->GetDraw(), on);
    EXPECT_EQ(radioRow->GetCheckboxValue(TDSItem::kShownColumn), on);
    EXPECT_TRUE(delegate->Contains(radio));
  }
}

// The window's panes draw on its OpenGL face; the "shown" box is read back across the middle
// of its cell: both its side borders show, and it sits as far from either edge of its column.
TEST_F(DistanceSpheresWindow, EachRowsShownBoxIsDrawnWholeInTheMiddleOfItsColumn) {
  LWindow* window = OpenSpheres(kEarthID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  TOpenGLView* face = nullptr;
  for (LPane* pane : window->GetSubPanes())
    if (auto* gl = dynamic_cast<TOpenGLView*>(pane); gl != nullptr) face = gl;
  ASSERT_NE(face, nullptr);
  TDSBrowser* browser = view->GetBrowser();
  TDataBrowserItem* first = nullptr;
  // The first item is the group's row, so the box measured is the one of "Radio Signals".
  ASSERT_TRUE(browser->GetItems().FetchItemAt(1, first));
  VRect cell;
  ASSERT_TRUE(browser->GetColumnRect(first, browser->FindColumn(TDSItem::kShownColumn), cell));
  // The cell is given in the browser's coordinates, while the pixels read back belong to the
  // OpenGL view, so the rectangle is carried over before any pixel is looked up.
  const Rect at = testsupport::RectInOpenGLView(
      browser, Rect{SInt16(cell.top), SInt16(cell.left), SInt16(cell.bottom), SInt16(cell.right)}, face);

  SDimension16 size;
  face->GetFrameSize(size);
  std::vector<unsigned char> pixels;
  if (!testsupport::DrawViewAndReadBack(face, size.width, size.height, pixels, {1.0f, 1.0f, 1.0f}, 2))
    GTEST_SKIP() << "no OpenGL";
  // The box's frame is darker than the row under it (sampled at the column's right edge), its
  // face lighter.
  const int middle = (at.top + at.bottom) / 2;
  // A rectangle's right edge lies just outside it, so right - 1 is the last pixel of the column.
  // It lies clear of the box and gives the row's own colour.
  const std::size_t row = testsupport::PixelIndexFromTop(size.width, size.height, at.right - 1, middle);
  int left = -1, right = -1;
  for (int x = at.left; x < at.right; ++x) {
    const std::size_t i = testsupport::PixelIndexFromTop(size.width, size.height, x, middle);
    // A pixel counts as border only when all three colour channels are more than 8 levels darker
    // than the row, so that slight differences in shade are passed over. The first such pixel
    // becomes the left side and the last one the right.
    if (pixels[i] + 8 < pixels[row] && pixels[i + 1] + 8 < pixels[row + 1] && pixels[i + 2] + 8 < pixels[row + 2]) {
      if (left < 0) left = x;
      right = x;
    }
  }
  ASSERT_GE(left, 0) << "a box is drawn";
  // Both border pixels belong to the box, hence the + 1: borders at 9 and 20 make it 12 wide.
  EXPECT_GE(right - left + 1, int(UDataBrowserCheckbox::kBoxSize)) << "both side borders show";
  EXPECT_GT(left, at.left) << "the left border keeps clear of the column's edge";
  // Compares the free pixels on either side. In a column from 0 to 30, borders at 9 and 20 leave 9
  // on the left and 30 - 1 - 20 = 9 on the right; an odd remainder may put one pixel more on one
  // side.
  EXPECT_NEAR(left - at.left, at.right - 1 - right, 1) << "centred in the column";
}

TEST_F(DistanceSpheresWindow, GroupsSortByNameWithoutCaseAndSpheresByRadius) {
  // Groups and spheres are added in another order than the one expected. The spheres' radii also
  // run against their names, so neither the order of adding nor the alphabet could give Io,
  // Europa, Callisto.
  TDistanceSphereGroup* orbits = AddSharedGroup(kJupiterID, "orbits");
  AddSharedGroup(kJupiterID, "Belts");
  AddShared(kJupiterID, "Callisto", 0.0126, orbits);
  AddShared(kJupiterID, "Io", 0.0028, orbits);
  AddShared(kJupiterID, "Europa", 0.0045, orbits);
  TDistanceSpheresView* view = ViewOf(OpenSpheres(kJupiterID));
  ASSERT_NE(view, nullptr);
  TDSBrowser* browser = view->GetBrowser();
  EXPECT_EQ(Order(view), "Belts;orbits; Io; Europa; Callisto;");
  // By radius, groups have no key; their spheres follow their radii either way.
  auto spheres = [&] {
    std::string names;
    // The group's row is looked up anew at each call, so no row pointer is kept across a change of
    // the sorting.
    TDSItem* group = RowOf(view, orbits);
    for (ArrayIndexT k = 1; k <= ArrayIndexT(group->GetNumberOfChildren()); ++k)
      names += " " + static_cast<TDSItem*>(group->GetChild(k))->GetObject()->GetName() + ";";
    return names;
  };
  browser->SetSortColumn(TDSItem::kRadiusColumn);
  EXPECT_EQ(spheres(), " Io; Europa; Callisto;");
  // True turns the order round, from the largest radius to the smallest: 0.0126, 0.0045, 0.0028.
  browser->SetSortDirection(true);
  EXPECT_EQ(spheres(), " Callisto; Europa; Io;");

  // Searching by radius: a sphere of 1 AU lies below the key 2, one of 2 AU or more above it;
  // a key that is no distance compares equal to every row.
  browser->SetSortDirection(false);
  struct Case { double radius; const char* key; SInt32 expected; };
  // A radius equal to the key counts as above it, so 2.0 against "2" gives 1 and not 0. Zero is
  // left for a key that cannot be read as a distance.
  constexpr Case kCases[] = {{1.0, "2", -1}, {2.0, "2", 1}, {3.0, "2", 1}, {1.0, "no distance", 0}};
  for (const Case& c : kCases) {
    TDistanceSphere sphere;
    sphere.SetRadiusInAU(c.radius);
    // This row is never put into the browser; the comparator needs only the row and its sphere.
    // The sphere is declared first and so outlives the row that points to it.
    TDSSphereItem row(view, &sphere);
    EXPECT_EQ(browser->GetComparator()->CompareKey(&row, LStr255(c.key)), c.expected) << c.radius << " " << c.key;
  }
}

TEST_F(DistanceSpheresWindow, DeletingASharedGroupTakesItsSpheresOutOfTheWindowAndTheBodysList) {
  TDistanceSphereGroup* orbits = AddSharedGroup(kJupiterID, "Orbits");
  TDistanceSphere* io = AddShared(kJupiterID, "Io", 0.0028, orbits);
  LWindow* window = OpenSpheres(kJupiterID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  TDistanceSpheresDelegate* delegate = view->GetDelegate();
  // The sphere is ticked first, so that the window holds it too and the deletion has two places to
  // clear.
  RowOf(view, io)->SetCheckboxValue(TDSItem::kShownColumn, true);
  ASSERT_TRUE(delegate->Contains(io));

  // Cancel keeps the group.
  AnswerSheetsWith(901);
  view->GetBrowser()->SelectItem(RowOf(view, orbits));
  EXPECT_TRUE(view->FindPaneByID(TDistanceSpheresView::kRemovePane)->IsEnabled());
  Press(view, TDistanceSpheresView::kRemovePane);
  RunEventLoopFor(0);
  EXPECT_TRUE(SharedList(kJupiterID)->Holds(orbits));
  EXPECT_TRUE(delegate->Contains(io));

  AnswerSheetsWith(900);
  view->GetBrowser()->SelectItem(RowOf(view, orbits));
  view->GetBrowser()->DeleteKeyHit();
  RunEventLoopFor(0);
  EXPECT_FALSE(delegate->Contains(io));
  // The group is looked up by its name here, since its pointer should not be followed once the
  // list has let it go.
  EXPECT_EQ(SharedList(kJupiterID)->GetItems()->count("Orbits"), 0u);
  // Jupiter has no radio sphere, so nothing is left in the browser once the only group is gone.
  EXPECT_EQ(view->GetBrowser()->GetItems().GetCount(), 0u);
}

TEST_F(DistanceSpheresWindow, DeletingAnOwnedGroupDeletesTheWindowsSpheresOfIt) {
  TDistanceSpheresView* view = ViewOf(OpenSpheres(kJupiterID));
  ASSERT_NE(view, nullptr);
  TDistanceSpheresDelegate* delegate = view->GetDelegate();
  // Entries of a document that the body's list does not know are the window's own.
  auto* group = new TDistanceSphereGroup;
  group->SetName("From a document");
  // Marks the entry as the document's own. It never enters Jupiter's shared list, so the deletion
  // below has only the delegate to clear.
  group->SetIsOwnedBySituation(1);
  auto* sphere = new TDistanceSphere;
  sphere->Initialize();
  sphere->SetName("Inner");
  sphere->SetGroup(group);
  sphere->SetIsOwnedBySituation(1);
  delegate->AddItem(group, 0);
  delegate->AddItem(sphere, 0);
  // The entries were put into the delegate directly and not through the window, so this message is
  // what tells the view to make rows for them.
  fScene->GetSituation()->BroadcastMessage(TMessage(TDistanceSpheresDelegate::kOwnedEntriesMessage));
  EXPECT_EQ(Order(view), "From a document; Inner;");

  AnswerSheetsWith(900);
  view->GetBrowser()->SelectItem(RowOf(view, group));
  view->GetBrowser()->DeleteKeyHit();
  RunEventLoopFor(0);
  // With its last entry gone the delegate may have an empty list or none at all; both count as
  // empty.
  EXPECT_TRUE(delegate->GetItems() == nullptr || delegate->GetItems()->empty());
  EXPECT_EQ(Order(view), "");
}

TEST_F(DistanceSpheresWindow, TheEditorAddsASphereOfOneLightYearIntoTheSelectedGroup) {
  TDistanceSphereGroup* stars = AddSharedGroup(kJupiterID, "Stars");
  LWindow* window = OpenSpheres(kJupiterID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  // The selection at the time of the press decides which group the new sphere goes into.
  view->GetBrowser()->SelectItem(RowOf(view, stars));
  Press(view, TDistanceSpheresView::kAddSpherePane);
  TDistanceSpheresEditorDialog* editor = Editor(window);
  ASSERT_NE(editor, nullptr);
  Type(editor, 'spNM', "A light year");
  Type(editor, 'spRD', "1");
  // Item 7 of the unit popup is light years, so the "1" typed above is stored as 63239.73489695299
  // AU.
  Choose(editor, 'spRU', 7);
  Press(editor, 900);
  RunEventLoopFor(0);
  // A group without spheres may have no map of children at all, so the pointer is checked before
  // the map is searched.
  ASSERT_NE(stars->GetChildren(), nullptr);
  ASSERT_EQ(stars->GetChildren()->count("A light year"), 1u);
  auto* added = dynamic_cast<TDistanceSphere*>(stars->GetChildren()->at("A light year"));
  ASSERT_NE(added, nullptr);
  EXPECT_DOUBLE_EQ(added->GetRadiusInAU(), 63239.73489695299);
  EXPECT_EQ(added->GetGroup(), stars);
  EXPECT_EQ(Order(view), "Stars; A light year;");
  EXPECT_FALSE(view->GetDelegate()->Contains(added)) << "shown once its box is ticked";
}

// The shader pane of the editor is offered only for a sphere with its grid on, on graphics
// that run shaders, while the program uses them.
TEST_F(DistanceSpheresWindow, TheEditorOffersTheShaderPaneOnlyWhileShadersAreUsed) {
  TDistanceSphere* io = AddShared(kJupiterID, "Io", 0.0028);
  LWindow* window = OpenSpheres(kJupiterID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  // The switch belongs to the whole application, so its value is kept here and put back after the
  // last case.
  const UInt8 saved = gXApplication->fShadersOn;
  struct Case {
    bool grid, shaders;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.grid ? "grid" : "no grid") + (c.shaders ? ", shaders" : ", no shaders"));
    // Grid and switch are set before the double click, so that the editor opens with them already
    // in force.
    io->SetGrid(c.grid);
    gXApplication->fShadersOn = c.shaders;
    RowOf(view, io)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
    TDistanceSpheresEditorDialog* editor = Editor(window);
    ASSERT_NE(editor, nullptr);
    LPane* pane = editor->FindPaneByID('spSP');
    ASSERT_NE(pane, nullptr);
    // The graphics' own ability is part of the expected value, so on a machine without GLSL the
    // pane has to be disabled in all three cases.
    EXPECT_EQ(pane->IsEnabled(), c.grid && c.shaders && TGLSLObject::DoesHardwareSupportGLSL());
    // Cancel and a turn of the event loop close this editor, so that the next case opens a new
    // one.
    Press(editor, 901);
    RunEventLoopFor(0);
  }
  gXApplication->fShadersOn = saved;
}

TEST_F(DistanceSpheresWindow, TheEditorRefusesRadiiThatAreNoPositiveNumberAndCancelKeepsTheSphere) {
  TDistanceSphere* io = AddShared(kJupiterID, "Io", 0.0028);
  LWindow* window = OpenSpheres(kJupiterID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  RowOf(view, io)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  TDistanceSpheresEditorDialog* editor = Editor(window);
  ASSERT_NE(editor, nullptr);
  // Besides text, zero and a negative number, the list has an empty field, a number with its unit
  // typed behind it, and 1e999, which is too large for a double.
  for (const char* typed : {"abc", "0", "-5", "", "1.5 AU", "1e999"}) {
    Type(editor, 'spNM', "Renamed");
    Type(editor, 'spRD', typed);
    Choose(editor, 'spRU', 9);
    Press(editor, 900);
    RunEventLoopFor(0);
    // The same dialog must still be open, not a new one in its place. The new name was acceptable,
    // but a refused radius must keep it from reaching the sphere as well.
    EXPECT_EQ(Editor(window), editor) << "'" << typed << "' keeps the editor open";
    EXPECT_EQ(editor->GetRefusedPane(), PaneIDT('spRD')) << typed;
    EXPECT_EQ(io->GetName(), "Io") << typed;
    EXPECT_DOUBLE_EQ(io->GetRadiusInAU(), 0.0028) << typed;
  }
  // A good radius this time, so that only Cancel can be what keeps it from the sphere.
  Type(editor, 'spRD', "2");
  Press(editor, 901);
  RunEventLoopFor(0);
  EXPECT_EQ(Editor(window), nullptr);
  EXPECT_EQ(io->GetName(), "Io");
  EXPECT_DOUBLE_EQ(io->GetRadiusInAU(), 0.0028);

  // OK with a good radius takes the copy, and the body's list follows the new name.
  RowOf(view, io)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  editor = Editor(window);
  ASSERT_NE(editor, nullptr);
  Type(editor, 'spNM', "Io's orbit");
  // The comma is read as a thousands separator and item 2 of the popup is kilometres: 421700 ×
  // 6.68458712405579e-09 gives about 0.002819 AU.
  Type(editor, 'spRD', "421,700");
  Choose(editor, 'spRU', 2);
  Press(editor, 900);
  RunEventLoopFor(0);
  EXPECT_EQ(io->GetName(), "Io's orbit");
  EXPECT_NEAR(io->GetRadiusInAU(), 421700.0 * 6.68458712405579e-09, 1e-15);
  // The list finds its entries by name, so a rename must move the sphere to the new key and leave
  // nothing under the old one.
  EXPECT_EQ(SharedList(kJupiterID)->GetItems()->count("Io's orbit"), 1u);
  EXPECT_EQ(SharedList(kJupiterID)->GetItems()->count("Io"), 0u);
}

TEST_F(DistanceSpheresWindow, ANewEntryWhoseNameIsTakenIsRefused) {
  AddShared(kJupiterID, "Io", 0.0028);
  LWindow* window = OpenSpheres(kJupiterID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  Press(view, TDistanceSpheresView::kAddSpherePane);
  TDistanceSpheresEditorDialog* editor = Editor(window);
  ASSERT_NE(editor, nullptr);
  Type(editor, 'spNM', "Io");
  // A radius that would be accepted, so that the refusal can only come from the name.
  Type(editor, 'spRD', "0.5");
  Press(editor, 900);
  RunEventLoopFor(0);
  EXPECT_EQ(Editor(window), editor);
  // The refused pane is now the name's. The editor stays open and the list still has its single
  // sphere.
  EXPECT_EQ(editor->GetRefusedPane(), PaneIDT('spNM'));
  EXPECT_EQ(Order(view), "Io;");
}

// A new date changes the radius the radio sphere's row shows, and no other row's; the row
// keeps the new text, so that only a further change draws it again.
TEST_F(DistanceSpheresWindow, ANewDateChangesOnlyTheRadioSpheresRadius) {
  TDistanceSphere* orbit = AddShared(kEarthID, "Moon's orbit", 0.00257);
  TDistanceSpheresView* view = ViewOf(OpenSpheres(kEarthID));
  ASSERT_NE(view, nullptr);
  TDistanceSpheresDelegate* delegate = view->GetDelegate();
  TDistanceSphereBase* radio = nullptr;
  for (TDistanceSphereBase* item : *delegate->GetItems())
    if (dynamic_cast<TRadioDistanceSphere*>(item) != nullptr) radio = item;
  TDSItem* radioRow = RowOf(view, radio);
  TDSItem* orbitRow = RowOf(view, orbit);
  ASSERT_NE(radioRow, nullptr);
  ASSERT_NE(orbitRow, nullptr);
  for (TDSItem* row : {radioRow, orbitRow}) {  // as the drawing asks for them
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    // Asking for the radius text makes the row remember it, and HasChangedSinceLastDraw compares
    // against that. Without this round there would be no earlier text to compare with.
    row->GetItemDescriptor(TDSItem::kRadiusColumn, text, font, truncation, rect, justification);
  }
  EXPECT_FALSE(radioRow->HasChangedSinceLastDraw(TDSItem::kRadiusColumn));
  TFlowingTime* time = fScene->GetSituation()->GetTime();
  // Fifty years of 365.25 days, 18262.5 days in all, enough to change the radius text of the radio
  // sphere.
  time->SetJulianDirect(time->GetJulianDate() + 50 * 365.25, true);
  // This call has to come before the two checks below: it finds the changed radius and at the same
  // time stores the new text in the row.
  EXPECT_TRUE(view->AnyRadiusChanged());
  EXPECT_FALSE(radioRow->HasChangedSinceLastDraw(TDSItem::kRadiusColumn)) << "the new text is kept";
  EXPECT_FALSE(orbitRow->HasChangedSinceLastDraw(TDSItem::kRadiusColumn));
}

// Renaming a group in its editor renames it in the body's list, and its spheres take up the
// new name.
TEST_F(DistanceSpheresWindow, ARenamedGroupKeepsItsSpheresUnderItsNewName) {
  TDistanceSphereGroup* orbits = AddSharedGroup(kJupiterID, "Orbits");
  TDistanceSphere* io = AddShared(kJupiterID, "Io", 0.0028, orbits);
  LWindow* window = OpenSpheres(kJupiterID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  RowOf(view, orbits)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  TDistanceSpheresEditorDialog* editor = Editor(window);
  ASSERT_NE(editor, nullptr);
  // The editor holds a working group with the same name, so what is typed does not touch the
  // list's group until OK.
  EXPECT_EQ(editor->GetWorkingGroup()->GetName(), "Orbits");
  Type(editor, 'spNM', "Moons' orbits");
  Press(editor, 900);
  RunEventLoopFor(0);
  EXPECT_EQ(orbits->GetName(), "Moons' orbits");
  EXPECT_EQ(SharedList(kJupiterID)->GetItems()->count("Moons' orbits"), 1u);
  EXPECT_EQ(SharedList(kJupiterID)->GetItems()->count("Orbits"), 0u);
  std::string group;
  // The sphere was not edited itself; it must give the new name through the group it belongs to.
  io->GetGroupName(group);
  EXPECT_EQ(group, "Moons' orbits");
  EXPECT_EQ(Order(view), "Moons' orbits; Io;");
}

// Closing the window while its editor is up closes the editor too, without touching the
// body's list.
TEST_F(DistanceSpheresWindow, ClosingTheWindowClosesItsEditor) {
  TDistanceSphere* io = AddShared(kJupiterID, "Io", 0.0028);
  LWindow* window = OpenSpheres(kJupiterID);
  TDistanceSpheresView* view = ViewOf(window);
  ASSERT_NE(view, nullptr);
  RowOf(view, io)->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
  TDistanceSpheresEditorDialog* editor = Editor(window);
  ASSERT_NE(editor, nullptr);
  // A radius that OK would accept, so that an unchanged sphere at the end shows that the closed
  // window's editor wrote nothing.
  Type(editor, 'spRD', "5");
  window->DoClose();
  // The editor outlives the closing of its window until the event loop runs, so its OK can still
  // be pressed, and this late press must have no effect on the sphere.
  Press(editor, 900);
  RunEventLoopFor(0.2);  // the editor closes when the loop next runs its timers
  for (LWindow* open : LWindow::GetWindowList()) EXPECT_EQ(dynamic_cast<TDistanceSpheresEditorDialog*>(open), nullptr);
  EXPECT_DOUBLE_EQ(io->GetRadiusInAU(), 0.0028);
}

}  // namespace
