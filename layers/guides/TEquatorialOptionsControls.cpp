// The equatorial guide's own panes of its settings dialog: the circumpolar boundary, the
// precession circles and the equinox hour angle, with the colours of the first two. A
// missing pane is skipped.

#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "layers/guides/TEquatorialOptions.h"
#include "render/LView.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "render/UPaneLookup.h"

namespace {

using UPaneLookup::PaneIn;

}  // namespace

// The two loops differ in the pane class they look up: switches are plain controls, colours are
// swatches. A pane added here also needs a case in ListenToMessage, or its messages fall through
// to the base class.
void TEquatorialOptions::HookupListeners(LView* view) {
  TGuideOptionsBase::HookupListeners(view);
  for (PaneIDT id : {kCircumpolarBoundaryPane, kPrecessionCirclePane, kEquinoxHourAnglePane}) {
    if (auto* control = PaneIn<LControl>(view, id)) control->AddListener(this);
  }
  for (PaneIDT id : {kCircumpolarColourPane, kPrecessionColourPane}) {
    if (auto* swatch = PaneIn<TColourSwatchControl>(view, id)) swatch->AddListener(this);
  }
}

void TEquatorialOptions::RefreshControlValues(LView* view) {
  TGuideOptionsBase::RefreshControlValues(view);
  // Listening is off while the panes are filled, so a value set here can't return through
  // ListenToMessage as a user's change. The earlier state is remembered because a caller may have
  // stopped listening already and must find it so afterwards.
  const bool wasListening = IsListening();
  StopListening();
  const auto set = [view](PaneIDT id, const TFadingBoolean& part) {
    if (auto* control = PaneIn<LControl>(view, id)) control->SetValue(part.GetBoolean() ? 1 : 0);
  };
  const auto show = [view](PaneIDT id, const RGBColor& colour) {
    if (auto* swatch = PaneIn<TColourSwatchControl>(view, id)) swatch->SetSwatchColor(colour);
  };
  set(kCircumpolarBoundaryPane, fCircumpolarBoundary);
  show(kCircumpolarColourPane, fCircumpolarColour);
  set(kPrecessionCirclePane, fPrecessionCircle);
  show(kPrecessionColourPane, fPrecessionColour);
  set(kEquinoxHourAnglePane, fEquinoxHourAngle);
  if (wasListening) StartListening();
}

void TEquatorialOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // Matches the 1 or 0 that RefreshControlValues puts into the switches; another value, such as 2,
  // counts as off.
  const bool on = message->GetValue() == 1;
  // Null when the message isn't a colour message; the colour cases then keep the old colour but
  // still reach the redraw.
  const auto* colour = dynamic_cast<const TColourMessage*>(message);
  switch (message->GetMessage()) {
    case kCircumpolarBoundaryPane: fCircumpolarBoundary.SetBooleanImmediate(on); break;
    case kCircumpolarColourPane:
      if (colour != nullptr) fCircumpolarColour = colour->GetColour();
      break;
    case kPrecessionCirclePane: fPrecessionCircle.SetBooleanImmediate(on); break;
    case kPrecessionColourPane:
      if (colour != nullptr) fPrecessionColour = colour->GetColour();
      break;
    case kEquinoxHourAnglePane: fEquinoxHourAngle.SetBooleanImmediate(on); break;
    default:
      TGuideOptionsBase::ListenToMessage(message);
      // Returns instead of breaking, so the redraw below follows only this class's panes.
      return;
  }
  // Like the guide's other panes, a change shows at once.
  RedrawSettingsScene();
}
