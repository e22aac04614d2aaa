#include "presentation/movies_panel/TMovieControlsItem.h"

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "render/TUITexture.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr SInt16 kPopupIndicatorItem = 53;
constexpr UInt16 kCheckMark = 18;
constexpr float kButtonGap = 2.0f;

bool Inside(const FRect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

bool SphericalScreen() {
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->HasSphericalScreen();
}

SInt16 PictureOf(TMovieControlsItem::Button button) {
  switch (button) {
    case TMovieControlsItem::kStopRewind: return TMovieControlsItem::kStopRewindItem;
    case TMovieControlsItem::kStop: return TMovieControlsItem::kStopItem;
    case TMovieControlsItem::kPause: return TMovieControlsItem::kPauseItem;
    default: return TMovieControlsItem::kPlayItem;
  }
}

// The size of a button picture (16 pixels square without one).
void SizeOf(SInt16 item, float& width, float& height) {
  const TUITexture* picture = TMovieControlsItem::Picture(item);
  width = picture != nullptr ? float(picture->GetWidth()) : 16.0f;
  height = picture != nullptr ? float(picture->GetHeight()) : 16.0f;
}

FRect CellOf(TDataBrowserItem* row, TDataBrowser* browser) {
  VRect cell;
  const TColumnInfo* info = browser != nullptr ? browser->FindColumn(TMovieBrowser::kValueColumn) : nullptr;
  if (info == nullptr || !browser->GetColumnRect(row, info, cell)) return FRect();
  return FRect(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
}

}  // namespace

TUITexture* TMovieControlsItem::Picture(SInt16 item) {
  static TUITexture sStopButtonTexture, sPlayButtonTexture, sPauseButtonTexture, sStopRewindButtonTexture;
  static bool tried[4] = {};
  TUITexture* textures[4] = {&sStopButtonTexture, &sPlayButtonTexture, &sPauseButtonTexture, &sStopRewindButtonTexture};
  const int index = item - kStopItem;
  if (index < 0 || index > 3) return nullptr;
  if (!tried[index]) {
    tried[index] = true;
    textures[index]->Load(LStr255(kPictureNames, item));
  }
  return textures[index]->IsLoaded() ? textures[index] : nullptr;
}

int TMovieControlsItem::GetButtons(Button buttons[4], FRect rects[4], const FRect& cell) const {
  const Button order[4] = {kStopRewind, kStop, kPlay, kPause};
  const float top = cell.top + 1.0f;
  float left = cell.left;
  for (int i = 0; i < 4; ++i) {
    float width = 0.0f, height = 0.0f;
    SizeOf(PictureOf(order[i]), width, height);
    buttons[i] = order[i];
    rects[i] = FRect(top, left, top + height, left + width);
    left += width + kButtonGap;
  }
  return 4;
}

int TSlideControlsItem::GetButtons(Button buttons[4], FRect rects[4], const FRect& cell) const {
  const float top = cell.top + 1.0f;
  float width = 0.0f, height = 0.0f;
  // The stop picture in the room of the stop-and-rewind picture, then play.
  SizeOf(kStopRewindItem, width, height);
  buttons[0] = kStop;
  rects[0] = FRect(top, cell.left, top + height, cell.left + width);
  const float left = cell.left + width + kButtonGap;
  SizeOf(kPlayItem, width, height);
  buttons[1] = kPlay;
  rects[1] = FRect(top, left, top + height, left + width);
  return 2;
}

TMovieControlsItem::Button TMovieControlsItem::ButtonAt(const FRect& cell, Point point) const {
  Button buttons[4];
  FRect rects[4];
  const int count = GetButtons(buttons, rects, cell);
  for (int i = 0; i < count; ++i)
    if (Inside(rects[i], point)) return buttons[i];
  return kNoButton;
}

void TMovieControlsItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != TMovieBrowser::kValueColumn) {
    TMovieItem::DrawItem(column, selected, rect);
    return;
  }
  Button buttons[4];
  FRect rects[4];
  const int count = GetButtons(buttons, rects, rect);
  for (int i = 0; i < count; ++i)
    if (TUITexture* picture = Picture(PictureOf(buttons[i]))) picture->Draw(rects[i], 1.0);
}

void TMovieControlsItem::Press(Button button) {
  TMovieBrowser* browser = GetMovieBrowser();
  if (browser == nullptr || fCacheEntry == nullptr) return;  // no command without the movies browser
  TScene* scene = browser->GetScene();
  switch (button) {
    case kPlay: fCacheEntry->PlayMovie(scene); break;
    case kStop: fCacheEntry->KillMovie(scene); break;
    case kStopRewind: fCacheEntry->StopRewindMovie(scene); break;
    case kPause: fCacheEntry->PauseMovie(scene); break;
    default: break;
  }
}

SInt32 TMovieControlsItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                          UInt16 modifiers) {
  if (column != TMovieBrowser::kValueColumn) return TMovieItem::TrackingResult(column, textRect, point, modifiers);
  const Button button = ButtonAt(CellOf(this, fDataBrowser), point);
  if (button == kNoButton) return kHandledByRow;
  Press(button);
  UpdateItem(0);
  return kHandledByRow;
}

// ---------------------------------------------------------------- the projection mode

bool TMovieProjectionModeItem::GetValueText(LStr255& text) {
  const SInt32 mode = fCacheEntry != nullptr ? fCacheEntry->GetProjectionMode() : 0;
  text = LStr255(kLabelStrings, mode == 1 ? 25 : mode == 2 ? 26 : 24);
  return true;
}

OSStatus TMovieProjectionModeItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                    SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == TMovieBrowser::kValueColumn) return kNotSupported;
  return TMovieItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TMovieProjectionModeItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != TMovieBrowser::kValueColumn) {
    TMovieItem::DrawItem(column, selected, rect);
    return;
  }
  LStr255 text;
  GetValueText(text);
  const bool active = fDataBrowser == nullptr || fDataBrowser->IsActive();
  RGBColor ink{0, 0, 0};
  UThemeDrawing::GetListTextColour(false, active, ink);
  UThemeDrawing::DrawTextBox(text, rect, 0, UThemeDrawing::kTruncateEnd, ink);
  static TUITexture sIndicator;
  static bool tried = false;
  if (!tried) {
    tried = true;
    sIndicator.Load(LStr255(TMovieControlsItem::kPictureNames, kPopupIndicatorItem));
  }
  if (!sIndicator.IsLoaded()) return;
  const float left = rect.left + float(UControlAppearance::TextWidth(text)) + 3.0f;
  sIndicator.Draw(FRect(rect.top + 3.0f, left, rect.top + 3.0f + float(sIndicator.GetHeight()),
                        left + float(sIndicator.GetWidth())),
                  1.0);
}

SInt32 TMovieProjectionModeItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                                UInt16 modifiers) {
  if (column != TMovieBrowser::kValueColumn || fDataBrowser == nullptr)
    return TMovieItem::TrackingResult(column, textRect, point, modifiers);
  const FRect cell = CellOf(this, fDataBrowser);
  TProjectionModePopupHelper popup(this);
  popup.ShowAndTrack(fDataBrowser, Point{SInt16(cell.top + 4.0f), SInt16(cell.left)});
  return kHandledByRow;
}

void TProjectionModePopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || fItem == nullptr) return;
  const SInt32 mode = fItem->GetEntry() != nullptr ? fItem->GetEntry()->GetProjectionMode() : 0;
  auto add = [&](SInt16 item, SInt32 command, bool marked) {
    menu->InsertCommand(LStr255(TMovieItem::kLabelStrings, item), command, SInt16(menu->CountItems()));
    if (marked) menu->SetItemMark(SInt16(menu->CountItems()), kCheckMark);
  };
  if (SphericalScreen()) add(24, TMovieProjectionModeItem::kOnTheDomeCommand, mode == 0);
  add(25, TMovieProjectionModeItem::kFillCommand, mode == 1);
  add(26, TMovieProjectionModeItem::kFitCommand, mode == 2);
}

bool TProjectionModePopupHelper::DoPopup(SInt32 command) {
  if (fItem == nullptr || fItem->GetEntry() == nullptr) return true;
  TMoviesPanelEntry* entry = fItem->GetEntry();
  SInt32 mode = entry->GetProjectionMode();
  if (command == TMovieProjectionModeItem::kOnTheDomeCommand) mode = 0;
  else if (command == TMovieProjectionModeItem::kFillCommand) mode = 1;
  else if (command == TMovieProjectionModeItem::kFitCommand) mode = 2;
  entry->SetProjectionMode(mode);
  fItem->UpdateItem(0);
  return true;
}
