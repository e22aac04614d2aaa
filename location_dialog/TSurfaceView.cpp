/*
 * Ties the map pane's buttons and scroll bars to the map view in both directions. Control messages
 * arrive in ListenToMessage and become scroll, zoom or centre calls on the map; the map's
 * picture-changed message arrives there too and makes UpdateScrollBars copy position and zoom back
 * into the bars. The bars are muted during that copy, so the two directions do not feed each
 * other. Child panes are looked up by ID when needed, and a missing one is skipped.
 */
#include "location_dialog/TSurfaceView.h"

#include "foundation/system/TMessage.h"
#include <algorithm>
#include <cmath>

#include "framework/LControl.h"
#include "framework/LScrollBar.h"
#include "location_dialog/TLocationMapView.h"

TSurfaceView::TSurfaceView(LStream* stream) : LView(stream) {}

TSurfaceView::~TSurfaceView() = default;

TLocationMapView* TSurfaceView::GetMap() const { return dynamic_cast<TLocationMapView*>(const_cast<TSurfaceView*>(this)->FindPaneByID(kMap)); }

void TSurfaceView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  for (PaneIDT id : {kZoomIn, kZoomOut, kVertical, kHorizontal, kCentre})
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->AddListener(this);
  if (TLocationMapView* map = GetMap()) map->AddListener(this);
  UpdateScrollBars();
}

void TSurfaceView::SetLocation(TLocation* location) {
  TViewWithLocation::SetLocation(location);
  if (TLocationMapView* map = GetMap()) map->SetLocation(location);
}

void TSurfaceView::ListenToMessage(const TMessage* message) {
  TLocationMapView* map = GetMap();
  if (message == nullptr || map == nullptr) return;
  auto* horizontal = dynamic_cast<LControl*>(FindPaneByID(kHorizontal));
  auto* vertical = dynamic_cast<LControl*>(FindPaneByID(kVertical));
  // A bar at 25 of 100 gives 0.25; a bar without a range gives 0.5, the middle, instead of
  // dividing by zero.
  auto fraction = [](LControl* bar) {
    return bar->GetMaxValue() > 0 ? double(bar->GetValue()) / bar->GetMaxValue() : 0.5;
  };
  switch (message->GetMessage()) {
    case kHorizontal:
      if (horizontal != nullptr) map->SetHorizontalScroll(fraction(horizontal));
      return;
    case kVertical:
      if (vertical != nullptr) map->SetVerticalScroll(fraction(vertical));
      return;
    case kZoomIn:
      map->Zoom(kZoomStep);
      return;
    case kZoomOut:
      map->Zoom(1.0 / kZoomStep);
      return;
    case kCentre:
      map->CenterOnDonut();
      return;
    case TQTImageView::kPictureChangedMessage:
      UpdateScrollBars();
      return;
    default:
      return;
  }
}

void TSurfaceView::UpdateScrollBars() {
  TLocationMapView* map = GetMap();
  if (map == nullptr) return;
  auto* horizontal = dynamic_cast<LControl*>(FindPaneByID(kHorizontal));
  auto* vertical = dynamic_cast<LControl*>(FindPaneByID(kVertical));
  FPoint at;
  map->GetScrollerPosition(at);
  const double zoom = map->GetZoom();
  for (LControl* bar : {horizontal, vertical}) {
    if (bar == nullptr) continue;
    const SInt32 maximum = bar->GetMaxValue();
    if (auto* scrollBar = dynamic_cast<LScrollBar*>(bar); scrollBar != nullptr && zoom > 0.0) {
      // The steps of the bar's value (0 .. maximum across the whole picture): a line is 1/100
      // and a page 3/4 of the share a zoom of 1 shows; the thumb is the share shown.
      const SInt32 line = std::max<SInt32>(1, SInt32(std::lround(maximum * 0.01 / zoom)));
      // With a maximum of 1000 and a zoom of 2, line is 5 and the view size 5 + 375 = 380. The
      // floor of 1 keeps the arrows moving at high zoom.
      scrollBar->SetLineStep(line);
      scrollBar->SetViewSize(line + SInt32(std::lround(maximum * 0.75 / zoom)));
    }
    // Showing where the map is must not scroll it again to the bar's truncated value.
    const bool broadcasting = bar->IsBroadcasting();
    bar->StopBroadcasting();
    if (zoom <= 1.0) {
      bar->SetValue(maximum / 2);
      bar->Disable();
    } else {
      bar->Enable();
      bar->SetValue(SInt32(maximum * (bar == horizontal ? at.h : at.v)));
    }
    // A bar that was already muted on entry stays muted.
    if (broadcasting) bar->StartBroadcasting();
  }
}
