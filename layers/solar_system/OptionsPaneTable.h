#pragma once
// The panes of a solar-system option set's settings panel, listed once with the field each
// shows and sets, and used to connect the panel, to show the set's values in it and to take
// a pane's change, so that a pane cannot be shown from one field and stored into another.
//
// Kinds: check boxes (a control showing 0 or 1), sliders (the right value: doubles as they
// are, floats rounded to single precision, whole numbers truncated toward zero), colour wells
// (a change arrives as a colour message carrying the colour), pop-up menus (the item, stored
// as a signed 16-bit number) and whole-number fields (the low 16 bits of a number typed in
// range; other text is refused and changes nothing). A pane that is missing, or of another
// kind, is passed over by every operation.

#include <variant>
#include <vector>

#include "platform/MacTypes.h"

class LListener;
class LView;
class TMessage;

struct OptionsPane {
  enum Kind : UInt8 { kCheckBox, kSlider, kColour, kPopup, kIntegerField };
  // How a check box reads (flags may be combined).
  enum : UInt8 {
    kInverted = 1,        // ticked while the field is false
    kOnlyWhenOne = 2,     // on only for the value 1, not for any value other than 0
    kAnyBroadcaster = 4,  // connected and set whatever its kind, as long as it broadcasts
    kNeedsControl = 8,    // its message counts only when the message's pane is a control
  };

  SInt32 fPane;  // the pane identifier, also its message number
  Kind fKind;
  std::variant<bool*, SInt16*, SInt32*, double*, float*, RGBColor*> fField;
  UInt8 fFlags = 0;
};

using OptionsPaneTable = std::vector<OptionsPane>;

// The listener listens to every pane of the table that the view holds with its kind.
void HookupOptionsPanes(LView* view, const OptionsPaneTable& panes, LListener* listener);
// Each pane found shows its field, in the table's order. The caller keeps the set from
// hearing the panes' own broadcasts meanwhile.
void RefreshOptionsPanes(LView* view, const OptionsPaneTable& panes);
// The table's entry for a message number (a pane id), or null.
const OptionsPane* FindOptionsPane(const OptionsPaneTable& panes, SInt32 number);
// Stores what the message carries into the pane's field; false when it carries nothing the
// pane's kind takes (a slider message from no slider, a colour message without a colour,
// text that is no whole number in the field's range).
bool TakeOptionsPaneMessage(const OptionsPane& pane, const TMessage& message);

// The label-size field (20063) of the label options: false when the message comes from a
// field whose text is no whole number from 1 to 255 (within a whole-number field's own
// range), which must not reach the label options: they would take such text as size 0.
bool LabelSizeTextIsAccepted(const TMessage& message);
