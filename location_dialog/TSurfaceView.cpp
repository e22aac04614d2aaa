#include "location_dialog/TSurfaceView.h"

#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "location_dialog/TLocationMapView.h"

TSurfaceView::TSurfaceView(LStream* stream) : LView(stream) {}

TSurfaceView::~TSurfaceView() = default;

TLocationMapView* TSurfaceView::GetMap() const { return dynamic_cast<TLocationMapView*>(const_cast<TSurfaceView*>(this)->FindPaneByID(kMap)); }

void TSurfaceView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  for (PaneIDT id : {kZoomIn, kZoomOut, kVertical, kHorizontal, kCentre})
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->AddListener(this);
  if (TLocationMapView* map = GetMap()) map->AddListener(this);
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
    case TQTImageView::kPictureChangedMessage: {
      // At zoom 1 the bars are centred and idle; zoomed in they show where the view is.
      FPoint at;
      map->GetScrollerPosition(at);
      for (LControl* bar : {horizontal, vertical}) {
        if (bar == nullptr) continue;
        if (map->GetZoom() <= 1.0) {
          bar->SetValue(bar->GetMaxValue() / 2);
          bar->Disable();
        } else {
          bar->Enable();
          bar->SetValue(SInt32(bar->GetMaxValue() * (bar == horizontal ? at.h : at.v)));
        }
      }
      return;
    }
    default:
      return;
  }
}
