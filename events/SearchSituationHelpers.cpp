/*
 * Helpers for event searches: one lowers a situation's observer towards the body's centre, the
 * others find, set, enable and listen to panes of an options view. A missing situation, view or
 * pane is passed over silently.
 */
#include "events/SearchSituationHelpers.h"

#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "location/TPlanetLocation.h"
#include "render/LPane.h"
#include "render/LView.h"

namespace eventsearch {

namespace {

constexpr double kBodyCentreElevation = -1e25;  // metres: as low as a location goes

}  // namespace

// A location that is not a TPlanetLocation stays unchanged.
void CentreObserver(TSituation* situation) {
  if (situation == nullptr) return;
  if (auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation()))
    location->SetElevation(kBodyCentreElevation, false);
}

LPane* ControlIn(LView* view, SInt32 paneID) {
  if (view == nullptr) return nullptr;
  return TOptionsToolkitServices::Get().FindPane(view, paneID, TOptionsToolkitServices::EPaneKind::kControl);
}

void SetControl(LView* view, SInt32 paneID, bool on) {
  if (LPane* control = ControlIn(view, paneID)) control->SetValue(on ? 1 : 0);
}

// Looks the pane up in the view itself, not through ControlIn, so the search is not limited to
// controls.
void EnablePane(LView* view, SInt32 paneID, bool enable) {
  if (view == nullptr) return;
  LPane* pane = view->FindPaneByID(paneID);
  if (pane == nullptr) return;
  if (enable)
    pane->Enable();
  else
    pane->Disable();
}

void AddControlListener(LPane* control, LListener* listener) {
  TOptionsToolkitServices::AddListener(control, listener);
}

}  // namespace eventsearch
