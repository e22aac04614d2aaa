#pragma once
// Small helpers the moon-phase, eclipse and planetary-moon searches share: the observer put
// at the centre of its body, and the check boxes of a settings pane found, set and grouped.

#include "platform/MacTypes.h"

class LPane;
class LView;
class TSituation;

namespace eventsearch {

// The option set identifier a search's stream reader restores.
constexpr SInt32 kSearchOptionsIdentifier = -8000;

// A situation whose location is on a body gets its observer at the body's centre (the
// lowest elevation a location allows), without adjusting the clock.
void CentreObserver(TSituation* situation);

// The control of that pane identifier in the view, or null.
LPane* ControlIn(LView* view, SInt32 paneID);
// Sets the control, when the view has it, to 1 (on) or 0.
void SetControl(LView* view, SInt32 paneID, bool on);
// Enables or disables the pane of that identifier in the view, when there is one.
void EnablePane(LView* view, SInt32 paneID, bool enable);

}  // namespace eventsearch
