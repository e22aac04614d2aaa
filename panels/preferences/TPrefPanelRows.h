#pragma once
// The controls of the preference pages as a table: for each pane identifier the kind of
// control it must be, the preference it shows (string list and item of the key's name) and
// the type stored, and what a change does besides storing. TPrefPanel walks it in order at
// creation (a switch comes before the panes that depend on it) and looks a row up for each
// message. Rows marked kCustom are shown or stored in a way of their own (TPrefPanel.cpp).

#include <span>

#include "render/LPane.h"

namespace prefpanel {

enum class EKind : UInt8 {
  kSwitch,       // LControl, 1 on and 0 off
  kInverted,     // LControl showing 1 when the key is off
  kChoice,       // LControl whose value is a whole number
  kEditNumber,   // LEditText read as a whole number
  kEditText,     // LEditText read as text
  kSlider,       // TNeoSlider
  kDial,         // TCircularSlider
  kColour,       // TColourSwatchControl
  kPopup,        // LPopupButton
  kButton,       // LControl whose message alone counts
  kBroadcaster,  // anything that broadcasts
};

enum class EType : UInt8 { kNone, kBoolean, kInt16, kInt32, kDouble, kColour, kText };

enum EEffect : UInt16 {
  kRefreshViews = 1 << 0,          // every sky view invalidated
  kRedrawViews = 1 << 1,           // every sky view drawn at once
  kRedrawWhileDragging = 1 << 2,   // drawn at once while a knob is dragged, else invalidated
  kRedrawPreview = 1 << 3,         // the star-brightness preview drawn at once
  kBrightness = 1 << 4,            // set by SetControlValues, not by the row's own creation
  kListenFirst = 1 << 5,           // at creation the listener is added before the value is set
  kKeyboardTarget = 1 << 6,        // made the keyboard target at creation
  kReadAtOnce = 1 << 7,            // the application reads the change list at once
  kCustom = 1 << 8,                // shown and stored by code of its own
};

struct SRow {
  PaneIDT pane;
  EKind kind;
  EType type;
  SInt16 list;  // the key's name: item index of string list list (0: no key)
  SInt16 index;
  UInt16 effects;
};

// Every row, in the order of creation.
std::span<const SRow> Rows();
// The row of a pane (a message code), or null.
const SRow* FindRow(PaneIDT pane);

}  // namespace prefpanel
