#include "presentation/movies_panel/TMovieBrowser.h"

#include <vector>

#include "foundation/system/TProduct.h"
#include "presentation/movies_panel/MoviesPanelGeometry.h"
#include "presentation/movies_panel/TMovieControlsItem.h"
#include "presentation/movies_panel/TMovieItem.h"
#include "presentation/movies_panel/TMoviesPanelEntry.h"
#include "presentation/movies_panel/TSliderMovieItem.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UThemeDrawing.h"

TMovieBrowser::TMovieBrowser(LStream* stream) : TDataBrowser(stream) {
  fRowsDraggable = false;
  fReserveDisclosureSpace = false;
  // The labels keep their 110 pixels however deep the rows open: the value column fills the
  // rest of the window, and a wider label column would push the sliders and posters past its
  // right edge.
  fWidenDisclosureColumn = false;
}

TMovieBrowser::TMovieBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, LStr255("Movies"), superCommander) {
  fRowsDraggable = false;
  fReserveDisclosureSpace = false;
  // The labels keep their 110 pixels however deep the rows open: the value column fills the
  // rest of the window, and a wider label column would push the sliders and posters past its
  // right edge.
  fWidenDisclosureColumn = false;
}

TMovieBrowser::~TMovieBrowser() = default;

void TMovieBrowser::ShowSelf() {
  AddMoviesToDataBrowser();
  AdjustImageSize(false);
  TDataBrowser::ShowSelf();
}

void TMovieBrowser::AddEntryRows(TMoviesPanelEntry* entry, TDataBrowserItem* heading, bool sphericalScreen) {
  auto* name = new TMovieNameGroupItem(entry);
  InsertItem(name, heading);
  InsertItem(new TMovieDurationItem(entry), name);
  const TMoviesPanelEntry::Kind kind = entry->GetKind();
  if (kind != TMoviesPanelEntry::kSound) {
    InsertItem(new TMoviePosterFrameItem(entry), name);
    if (sphericalScreen) {
      InsertItem(new TMovieAltitudeItem(entry), name);
      InsertItem(new TMovieAzimuthItem(entry), name);
      InsertItem(new TMovieWidthItem(entry), name);
    }
    InsertItem(new TMovieBrightnessItem(entry), name);
    InsertItem(new TMovieOpacityItem(entry), name);
    InsertItem(new TMovieProjectionModeItem(entry), name);
  }
  if (kind == TMoviesPanelEntry::kStill) {
    InsertItem(new TSlideControlsItem(entry), name);
  } else {
    InsertItem(new TMovieVolumeItem(entry), name);
    InsertItem(new TMovieControlsItem(entry), name);
  }
  InsertItem(new TDividerItem, heading);
}

SInt32 TMovieBrowser::AddMoviesToDataBrowser() {
  if (GetItems().GetCount() > 0) return SInt32(CountAllRows());
  TMoviesPanelSource* source = TMoviesPanelSource::Get();
  if (source == nullptr) return 0;
  const std::vector<TMoviesPanelEntry*> entries = source->GetEntries();
  const TProduct* product = TProduct::GetProduct(false);
  const bool spherical = product != nullptr && product->HasSphericalScreen();
  {
    StDataBrowserDeferAdjustment defer(this);
    TMediaGroupItem* headings[3] = {nullptr, nullptr, nullptr};
    for (TMoviesPanelEntry* entry : entries) {
      if (entry == nullptr) continue;
      entry->ReadMovieData();
      const TMoviesPanelEntry::Kind kind = entry->GetKind();
      const int index = kind == TMoviesPanelEntry::kSound ? 0 : kind == TMoviesPanelEntry::kStill ? 1 : 2;
      if (headings[index] == nullptr) {
        const SInt16 title = index == 0 ? kSoundsTitle : index == 1 ? kStillsTitle : kMoviesTitle;
        headings[index] = new TMediaGroupItem(LStr255(TMovieItem::kLabelStrings, title));
        InsertItem(headings[index], nullptr);
      }
      AddEntryRows(entry, headings[index], spherical);
    }
    CleanUpDividers();
  }
  return SInt32(entries.size());
}

UInt32 TMovieBrowser::CountAllRows() {
  UInt32 count = 0;
  std::vector<DataBrowserItemArray*> stack{&GetItems()};
  while (!stack.empty()) {
    DataBrowserItemArray* rows = stack.back();
    stack.pop_back();
    count += rows->GetCount();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      if (row != nullptr && row->GetChildren() != nullptr) stack.push_back(row->GetChildren());
    }
  }
  return count;
}

void TMovieBrowser::CleanUpDividers() {
  DataBrowserItemArray& top = GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(top.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    top.FetchItemAt(i, row);
    if (dynamic_cast<TMediaGroupItem*>(row) == nullptr) continue;
    TDataBrowserItem* before = row->GetPreviousItem(true);
    if (dynamic_cast<TDividerItem*>(before) != nullptr) RemoveItem(before);
  }
}

void TMovieBrowser::DrawSelf() {
  TDataBrowser::DrawSelf();
  if (CountAllRows() != 0) return;
  StPaneGLOrigin origin(this);
  const VRect frame = GetImageFrame();
  const float middle = float(frame.top + frame.bottom) / 2.0f;
  const RGBColor ink{0x5555, 0x5555, 0x5555};
  const FRect first(middle - 20.0f, float(frame.left) + 8.0f, middle, float(frame.right) - 8.0f);
  const FRect second(middle, first.left, middle + 20.0f, first.right);
  UThemeDrawing::DrawTextBox(LStr255(TMovieItem::kLabelStrings, kNoMediaItem), first, 1, UThemeDrawing::kTruncateEnd, ink);
  UThemeDrawing::DrawTextBox(LStr255(TMovieItem::kLabelStrings, kWhereMediaGoItem), second, 1, UThemeDrawing::kTruncateEnd, ink);
}

void TMovieBrowser::DrawBackground(const FRect& rect, SInt32) { DrawPanelBackground(rect); }

void TMovieBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  TDataBrowser::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (TColumnInfo* column = FindColumn(kValueColumn); column != nullptr && widthDelta != 0)
    column->SetCurrentWidth(SInt16(column->GetCurrentWidth() + widthDelta));
}
