/*
 * Draws a file's name in its row and passes the file's path to the desktop on a double click.
 * Drawing, notifications and row height work together with the data browser base: columns other
 * than the entire row are drawn there, and each notification is passed on to it.
 */
#include "observing/favourites/TFileItem.h"

#include <string>

#include "foundation/geometry/FRect.h"
#include "platform/TextUtils.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "ui/browser/TDataBrowser.h"
#include "internet/UNetscape.h"

TFileItem::TFileItem(const LFile& file) : TDataBrowserItem(true), fFile(file) {}

TFileItem::~TFileItem() = default;

void TFileItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kEntireRow) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  LStr255 name;
  if (!fFile.GetFileName(name)) return;
  TThemeManager::SetFontAttributes(true);
  SInt16 baseline = 0;
  // Point lists the vertical part first, so this is 20 high and as wide as the row. The measured
  // bounds.v then gives the height of the text box.
  Point bounds{20, SInt16(rect.right - rect.left)};
  gGDI.GetThemeTextDimensions(name, TOstrelGDI::kThemeSmallSystemFont, TOstrelGDI::kThemeStateActive, true, bounds,
                              baseline);
  const Rect box{SInt16(rect.top + 10.0f), SInt16(rect.left), SInt16(rect.top + 10.0f + bounds.v), SInt16(rect.right)};
  gGDI.DrawThemeTextBox(name, &box, TOstrelGDI::kThemeSmallSystemFont, TOstrelGDI::kThemeStateActive, 0, false, 0);
}

bool TFileItem::OpenWithDefaultApplication() const {
  const std::string* path = fFile.GetPathPtr();
  if (path == nullptr || path->empty() || gInternetConnection == nullptr) return false;
  // The opener takes a Mac Roman address; the desktop decides which application opens it.
  const std::string address = "file://" + UTF8ToMacRoman(*path);
  // A cut address would name another file.
  if (address.size() > 255) return false;
  return gInternetConnection->EncodeAndOpenURL(LStr255(address.data(), UInt8(address.size())));
}

void TFileItem::HandleNotification(SInt32 notification) {
  if (notification == kNotifyDoubleClicked) OpenWithDefaultApplication();
  TDataBrowserItem::HandleNotification(notification);
}

SInt16 TFileItem::GetLineHeight(const FRect&) {
  // A row that belongs to no browser yet answers 20.
  return fDataBrowser != nullptr ? fDataBrowser->fRowHeight : SInt16(20);
}

OSErr TFileItem::SetFileName(const LStr255& newName) { return fFile.RenameFile(newName); }
