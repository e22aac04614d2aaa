#pragma once
// Shared by the data browser's tests: rows that note what they are told, a comparator by
// name, and a browser in a window of its own (no window system), with a name column that
// shows the disclosure triangles. Drawing tests put the browser in an OpenGL view drawn off
// screen and read its pixels back.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/LCarbonApp.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/ScopedFolders.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItem.h"
#include "ui/browser/TDataBrowserItemComparator.h"

namespace browsertest {

constexpr DataBrowserPropertyID kNameColumn = 'name';
constexpr DataBrowserPropertyID kSizeColumn = 'size';

// What rows were told, in order: "name:notification".
std::vector<std::string>& Heard();

// A row with a name and a size; a container when made so. Owned rows delete themselves when
// removed (and note "name:deleted").
class TestRow : public TDataBrowserItem {
 public:
  TestRow(std::string name, bool container = false, bool owned = false, int size = 0);
  ~TestRow() override;

  bool IsContainer() const override { return fContainer; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                             FRect& textRect, SInt16& justification) override;
  void HandleNotification(SInt32 notification) override;
  bool HasChangedSinceLastDraw(DataBrowserPropertyID) const override { return fChanged; }
  void DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                      SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) override;
  bool WantsToolTipForColumn(DataBrowserPropertyID) const override { return fWantsTip; }
  bool IsActive() const override { return fActive; }
  void MouseEnterItem(Point point) override;
  void MouseLeaveItem() override;

  std::string fName;
  bool fContainer;
  int fSize;
  bool fChanged = false;
  int fCellsDrawn = 0;
  bool fActive = true;
  bool fWantsTip = true;
};

// Rows by name, byte order; keys compare with the row's name.
class NameComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};

// Rows by size only: many rows compare equal.
class SizeComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override;
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override;
};

class BrowserFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new row the fixture owns (deleted at the end unless owned by the browser).
  TestRow* Row(const std::string& name, bool container = false, int size = 0);
  // The names of the shown rows, top to bottom.
  std::vector<std::string> Shown();
  // The names of the rows in an array, in order.
  static std::vector<std::string> Names(DataBrowserItemArray& rows);
  std::string SelectedName() const;
  // A key press of the character code through the target chain.
  bool Key(UInt8 character, UInt16 modifiers = 0);
  // A mouse-down at an image point of the browser (its image location added).
  void ClickAt(SInt32 imageH, SInt32 imageV, UInt16 modifiers = 0, SInt16 clicks = 1);

  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  TDataBrowser* fBrowser = nullptr;
  std::vector<std::unique_ptr<TestRow>> fRows;
};

// The browser inside an OpenGL view of 320 x 240 pixels, for drawing.
class DrawingFixture : public BrowserFixture {
 protected:
  void SetUp() override;
  // Draws the view now; false when OpenGL is not available.
  bool DrawNow();
  // The pixel (view pixels, from the top-left) of the last drawing, 0..255 each.
 public:
  struct RGB {
    int r, g, b;
  };

 protected:
  RGB PixelAt(int x, int y) const;

  // The interface pictures (the small buttons' among them) in a data folder of its own.
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  TOpenGLView* fContent = nullptr;
  std::vector<unsigned char> fPixels;  // RGBA rows, top first
  int fWidth = 320, fHeight = 240;
};

}  // namespace browsertest
