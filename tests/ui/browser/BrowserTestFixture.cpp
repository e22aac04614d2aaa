/*
 * Builds a data browser in a window without a system window, drives it with made-up key and mouse
 * events, and turns its state back into plain names that tests can compare. Rows append what they
 * are told to the one list behind Heard(), which SetUp empties. SetUp and TearDown mirror each
 * other around the window, which holds the browser. The drawing fixture adds to that set-up by
 * moving the browser into an OpenGL view whose pixels can be read.
 */
#include "BrowserTestFixture.h"

#include <epoxy/gl.h>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "render/TOpenGLDrawer.h"
#include "ui/browser/TColumnInfo.h"
#include "tests/support/render/ViewReadBack.h"
#include "tests/support/ui/ThemeFolders.h"

namespace browsertest {

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

TestRow::TestRow(std::string name, bool container, bool owned, int size)
    : TDataBrowserItem(owned), fName(std::move(name)), fContainer(container), fSize(size) {}

TestRow::~TestRow() {
  // Rows from the fixture's Row() are made with owned false, so clearing fRows is not meant to add
  // notes.
  if (GetDeleteWhenRemoved()) Heard().push_back(fName + ":deleted");
}

// Sets the text alone; font, truncation, rectangle and justification stay as the caller passed
// them, and an unknown column changes nothing.
OSStatus TestRow::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&, FRect&, SInt16&) {
  if (column == kNameColumn) {
    text = fName.c_str();
    return kSupplied;
  }
  if (column == kSizeColumn) {
    text = LStr255(long(fSize));
    return kSupplied;
  }
  return kNotSupported;
}

void TestRow::HandleNotification(SInt32 notification) {
  // Noted before the base class acts, so whatever that call sets off appears later in the list.
  Heard().push_back(fName + ":" + std::to_string(notification));
  TDataBrowserItem::HandleNotification(notification);
}

void TestRow::MouseEnterItem(Point point) {
  Heard().push_back(fName + ":enter");
  TDataBrowserItem::MouseEnterItem(point);
}

void TestRow::MouseLeaveItem() {
  Heard().push_back(fName + ":leave");
  TDataBrowserItem::MouseLeaveItem();
}

void TestRow::DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                             SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) {
  ++fCellsDrawn;
  TDataBrowserItem::DrawThemedItem(selected, text, rect, font, state, justification, truncation, column);
}

SInt32 NameComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  // The cast is unchecked: these comparators work only on browsers filled with TestRow objects.
  return static_cast<const TestRow*>(one)->fName.compare(static_cast<const TestRow*>(two)->fName);
}

SInt32 NameComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const std::string k = ToStdString(key);
  return static_cast<const TestRow*>(row)->fName.compare(k);
}

SInt32 SizeComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  // Only the sign carries the order: sizes 3 and 10 give -7, so 3 comes first. The difference must
  // fit in an int.
  return static_cast<const TestRow*>(one)->fSize - static_cast<const TestRow*>(two)->fSize;
}

SInt32 SizeComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  return static_cast<const TestRow*>(row)->fSize - SInt32(long(key));
}

void BrowserFixture::SetUp() {
  Heard().clear();
  // This flag is static and outlives the test, so it is set before the window is made and TearDown
  // puts it back.
  LWindow::sMakeSystemWindows = false;
  fApp = std::make_unique<LCarbonApp>();
  fWindow = new LWindow(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(400, 300, false);
  SPaneInfo info;
  info.width = 300;
  info.height = 200;  // ten rows of 20 pixels
  info.visible = info.enabled = 1;
  SViewInfo view;
  fBrowser = new TDataBrowser(info, view, LStr255("Test"), fWindow);
  fBrowser->PutInside(fWindow);
  fBrowser->AddColumn(new TColumnInfo(kNameColumn, "Name", "Name", 40, 400, 200, true, 0, false, false, true), false);
  fBrowser->AddColumn(new TColumnInfo(kSizeColumn, "Size", "Size", 40, 200, 80, true, -1, false, false, true), false);
  fBrowser->SetDisclosureColumn(kNameColumn);
  fWindow->Show();
  fWindow->Select();
}

void BrowserFixture::TearDown() {
  // Rows the browser still holds are removed with it; the fixture's own rows go after.
  delete fWindow;
  // The browser went with its window, so both pointers are only cleared.
  fWindow = nullptr;
  fBrowser = nullptr;
  fRows.clear();
  fApp.reset();
  LWindow::sMakeSystemWindows = true;
}

TestRow* BrowserFixture::Row(const std::string& name, bool container, int size) {
  // Growing the vector moves the pointers, not the rows, so rows handed out earlier stay valid.
  // The caller still has to insert the row into the browser.
  fRows.push_back(std::make_unique<TestRow>(name, container, false, size));
  return fRows.back().get();
}

std::vector<std::string> BrowserFixture::Shown() {
  std::vector<std::string> names;
  // Shown rows count from 1, and the first null marks the end; an empty browser gives an empty
  // list.
  for (SInt32 n = 1;; ++n) {
    auto* row = static_cast<TestRow*>(fBrowser->GetShownRow(n));
    if (row == nullptr) break;
    names.push_back(row->fName);
  }
  return names;
}

std::vector<std::string> BrowserFixture::Names(DataBrowserItemArray& rows) {
  std::vector<std::string> names;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    names.push_back(static_cast<TestRow*>(row)->fName);
  }
  return names;
}

std::string BrowserFixture::SelectedName() const {
  auto* row = static_cast<TestRow*>(fBrowser->GetSelectedItem());
  return row != nullptr ? row->fName : "";
}

bool BrowserFixture::Key(UInt8 character, UInt16 modifiers) {
  EventRecord event;
  event.what = keyDown;
  event.message = character;
  event.modifiers = modifiers;
  // The press goes to whichever commander is the target, not straight to fBrowser; without a
  // target the result is false.
  LCommander* target = LCommander::GetTarget();
  return target != nullptr && target->ProcessKeyPress(event);
}

void BrowserFixture::ClickAt(SInt32 imageH, SInt32 imageV, UInt16 modifiers, SInt16 clicks) {
  const SPoint32 image = fBrowser->GetImageLocation();
  EventRecord event;
  event.what = mouseDown;
  event.modifiers = modifiers;
  // Point takes v before h. With an image location of v -40, image v 50 becomes port v 10.
  const Point port{SInt16(imageV + image.v), SInt16(imageH + image.h)};
  fWindow->HandleClick(event, port, 1, clicks);
}

// ---------------------------------------------------------------------------------------

void DrawingFixture::SetUp() {
  // The pictures must be in place before the base SetUp creates the browser.
  fFolders = std::make_unique<testsupport::ScopedFolders>("browser");
  testsupport::CopyInterfacePictures(fFolders->DataPath(""));
  BrowserFixture::SetUp();
  fContent = new TOpenGLView;
  fContent->PutInside(fWindow);
  fContent->ResizeFrameTo(SInt16(fWidth), SInt16(fHeight), false);
  fBrowser->PutInside(fContent);
  // The 300 x 200 browser ends at 310 and 220, inside the 320 x 240 view.
  fBrowser->PlaceInSuperImageAt(10, 20, false);
  fContent->Show();
  fWindow->Select();
}

bool DrawingFixture::DrawNow() {
  return testsupport::DrawViewAndReadBack(fContent, fWidth, fHeight, fPixels);
}

DrawingFixture::RGB DrawingFixture::PixelAt(int x, int y) const {
  // Index of the red byte, with green and blue next. Needs a successful DrawNow() first, and x and
  // y inside the view.
  const std::size_t i = testsupport::PixelIndexFromTop(fWidth, fHeight, x, y);
  return RGB{fPixels[i], fPixels[i + 1], fPixels[i + 2]};
}


}  // namespace browsertest
