// TDataBrowser: adding columns, the header view and control above the browser, the column
// order kept in the preferences, and the commands of the header's contextual menu.

#include "ui/browser/TDataBrowser.h"

#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LScrollerView.h"
#include "framework/UThemeDrawing.h"
#include <cstdint>

#include "ui/browser/TColumnDragger.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserServices.h"

namespace {
constexpr PaneIDT kHeaderViewID = 1711;
}

void TDataBrowser::DetachHeaderControl() {
  if (fHeaderControl != nullptr) fHeaderControl->ForgetDataBrowser();
  // A header view that no view holds (the browser itself had none to make room in) is the
  // browser's own: nothing else would delete it.
  if (fHeaderView != nullptr && fHeaderView->GetSuperView() == nullptr) delete fHeaderView;
  fHeaderControl = nullptr;
  fHeaderView = nullptr;
}

void TDataBrowser::AddColumn(TColumnInfo* column, bool withHeader) {
  if (column == nullptr) return;
  if (withHeader && fHeaderControl == nullptr) {
    // Room is made in the enclosing scroller, or in the browser itself.
    LPane* room = dynamic_cast<LScrollerView*>(GetSuperView()) != nullptr ? static_cast<LPane*>(GetSuperView()) : this;
    LView* superView = room->GetSuperView();
    const SInt16 h = SInt16(UThemeDrawing::GetThemeMetric(UThemeDrawing::kThemeMetricListHeaderHeight));
    SPoint32 at;
    room->GetFrameLocation(at);
    SDimension16 size;
    room->GetFrameSize(size);
    SBooleanRect binding;
    room->GetFrameBinding(binding);
    room->MoveBy(0, h, false);
    room->ResizeFrameBy(0, SInt16(-h), false);
    SPaneInfo info;
    info.paneID = kHeaderViewID;
    info.width = size.width;
    info.height = h;
    info.visible = info.enabled = 1;
    info.left = at.h;
    info.top = at.v;
    SViewInfo viewInfo;
    viewInfo.scrollUnitH = viewInfo.scrollUnitV = 1;
    fHeaderView = new LView(info, viewInfo);
    // Bound like the pane below, but never to the bottom: the header keeps its height.
    fHeaderView->SetFrameBinding(SBooleanRect{binding.left, binding.top, binding.right, false});
    if (superView != nullptr) fHeaderView->PutInside(superView);
    info.paneID = TColumnHeaderControl::kPaneID;
    info.left = 0;
    info.top = 0;
    fHeaderControl = new TColumnHeaderControl(info, this);
    fHeaderControl->SetFrameBinding(SBooleanRect{true, true, true, false});
    fHeaderControl->PutInside(fHeaderView);
    fHeaderView->FinishCreate();
  }
  column->SetDataBrowser(this);
  if (FindColumn(column->fID) != nullptr) {
    delete column;  // the browser would own it: a duplicate goes at once
    return;
  }
  TColumnInfo* last = GetColumnAt(LArray::index_Last);
  column->fOrder = last != nullptr ? last->fOrder + 1.0 : 1.0;
  fColumns.AddItem(column);
  ReadColumnOrder();
  AdjustImageSize(true);
  RefreshWithHeader();
}

void TDataBrowser::ReadColumnOrder() {
  if (TValueList* preferences = TDataBrowserServices::Get().GetPreferences()) {
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
      TColumnInfo* column = GetColumnAt(i);
      LStr255 key;
      column->MakePreferenceKey(TColumnInfo::kOrderKey, key);
      preferences->GetDouble(key, column->fOrder);
    }
  }
  fColumns.SetComparator(&TColumnComparator::sColumnComparator, false);  // unsorted
  fColumns.Sort();
  RefreshWithHeader();
}

void TDataBrowser::WriteColumnOrder() {
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  if (!fSaveColumnSettings || preferences == nullptr) return;
  const Boolean allowed = preferences->fAllowNewEntries;
  preferences->fAllowNewEntries = true;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    const TColumnInfo* column = GetColumnAt(i);
    LStr255 key;
    column->MakePreferenceKey(TColumnInfo::kOrderKey, key);
    preferences->SetDouble(key, column->fOrder, 1, 18, 0);
  }
  preferences->fAllowNewEntries = allowed;
}

void TDataBrowser::ReadColumnOrderless() {
  fColumns.SetComparator(&TColumnComparator::sColumnComparator, false);  // unsorted
  fColumns.Sort();
}

TColumnInfo* TDataBrowser::GetColumnFromDragReference(UInt32 flavour, UInt64 reference) const {
  if (flavour != TColumnDragger::kColumnFlavour) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    TColumnInfo* column = GetColumnAt(i);
    if (UInt64(reinterpret_cast<std::uintptr_t>(column)) == reference) return column;
  }
  return nullptr;
}

bool TDataBrowser::ItemIsAcceptable(UInt32 flavour, UInt64 reference) const {
  return GetColumnFromDragReference(flavour, reference) != nullptr;
}

void TDataBrowser::InsideDropArea(UInt32 flavour, UInt64 reference, SInt32 imageH, SInt32 lastH) {
  TColumnInfo* dragged = GetColumnFromDragReference(flavour, reference);
  if (dragged == nullptr) return;
  TColumnInfo* target = Mouse2Column(VPoint(0, imageH));
  SInt32 draggedLeft = 0, targetLeft = 0;
  if (target == nullptr || target == dragged || !GetColumnLeft(dragged, draggedLeft) ||
      !GetColumnLeft(target, targetLeft))
    return;
  const SInt32 draggedWidth = dragged->GetCurrentWidth(), targetWidth = target->GetCurrentWidth();
  const bool toTheLeft = targetLeft < draggedLeft;
  // A wide target is passed only once the mouse is within the dragged width of its far edge.
  if (targetWidth >= draggedWidth) {
    if (toTheLeft && imageH >= targetLeft + draggedWidth) return;
    if (!toTheLeft && imageH <= targetLeft + targetWidth - draggedWidth) return;
  }
  (void)lastH;
  dragged->fOrder = target->fOrder + (toTheLeft ? -0.5 : 0.5);
  ReadColumnOrderless();
  AdjustImageSize(true);
  RefreshWithHeader();
}
