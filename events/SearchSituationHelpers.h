#pragma once
// Small helpers the moon-phase, eclipse and planetary-moon searches share: the observer put
// at the centre of its body, the check boxes of a settings pane found, set and grouped, and a
// search's on/off switches read, written, copied and shown from one table.

#include <cstddef>

#include "foundation/files/LStream.h"
#include "platform/MacTypes.h"

class LListener;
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
// Makes the listener hear the control, when there is one.
void AddControlListener(LPane* control, LListener* listener);

// One switch of a search: the check box that shows it and the byte that holds it. A search
// lists its switches in the order its stream holds them after the search's own part.
template <class Options>
struct Switch {
  SInt32 pane;
  unsigned char Options::*field;
};

template <class Options, std::size_t N>
void ReadSwitches(LStream* stream, Options& options, const Switch<Options> (&switches)[N]) {
  for (const Switch<Options>& item : switches) options.*item.field = stream->ReadBoolean();
}

template <class Options, std::size_t N>
void WriteSwitches(LStream* stream, const Options& options, const Switch<Options> (&switches)[N]) {
  for (const Switch<Options>& item : switches) stream->WriteBoolean(options.*item.field);
}

template <class Options, std::size_t N>
void CopySwitches(Options& to, const Options& from, const Switch<Options> (&switches)[N]) {
  for (const Switch<Options>& item : switches) to.*item.field = from.*item.field;
}

// Sets each switch's check box, where the view has it, to the switch.
template <class Options, std::size_t N>
void ShowSwitches(LView* view, const Options& options, const Switch<Options> (&switches)[N]) {
  for (const Switch<Options>& item : switches) SetControl(view, item.pane, options.*item.field);
}

// Makes the listener hear each switch's check box, where the view has it.
template <class Options, std::size_t N>
void ListenToSwitches(LView* view, LListener* listener, const Switch<Options> (&switches)[N]) {
  for (const Switch<Options>& item : switches) AddControlListener(ControlIn(view, item.pane), listener);
}

// Sets the switch whose check box sent the message to the value; false when no switch has
// that check box.
template <class Options, std::size_t N>
bool SetSwitch(Options& options, SInt32 pane, unsigned char value, const Switch<Options> (&switches)[N]) {
  for (const Switch<Options>& item : switches) {
    if (item.pane != pane) continue;
    options.*item.field = value;
    return true;
  }
  return false;
}

}  // namespace eventsearch
