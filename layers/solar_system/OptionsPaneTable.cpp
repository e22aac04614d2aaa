/*
 * Connects, fills and reads a settings panel by walking a table that pairs pane identifiers with
 * pointers to fields. Hooking up adds the listener to the panes, refreshing copies fields into
 * panes, and an incoming message is matched to its entry by FindOptionsPane and then stored by
 * TakeOptionsPaneMessage. The table holds pointers only, so the option set that owns the fields
 * must outlive it. An entry's kind decides which field types make sense: check boxes need a bool
 * and colour wells an RGBColor.
 */
#include "layers/solar_system/OptionsPaneTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "render/UPaneLookup.h"
#include "ui/fields/TIntegerField.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"

using UPaneLookup::PaneIn;

namespace {

// Truncated toward zero and held inside the integer's range (a slider's value may lie far
// outside what a 16-bit field can hold).
template <typename Int>
Int Truncated(double value) {
  // Tested first because clamping does not catch a NaN, and converting one to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  const double lo = double(std::numeric_limits<Int>::min());
  const double hi = double(std::numeric_limits<Int>::max());
  // Clamping comes before the conversion, which is undefined for a value out of range. For a
  // 16-bit field 40000.7 becomes 32767, and -2.9 becomes -2.
  return Int(std::clamp(t, lo, hi));
}

// Text that is an optional sign and decimal digits only, around spaces, from lo to hi.
bool WholeNumberIn(const std::string& text, SInt32 lo, SInt32 hi, SInt32& out) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(' ');
  const std::string s = text.substr(first, last - first + 1);
  std::size_t digitsFrom = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // Refuses a lone sign, and more than nine digits, leading zeros included. Nine digits fit a
  // 32-bit long, so std::stol below cannot throw for overflow.
  if (digitsFrom >= s.size() || s.size() - digitsFrom > 9) return false;
  for (std::size_t i = digitsFrom; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  const long value = std::stol(s);
  // The result is written only after the range test, so a refused text leaves the caller's
  // variable as it was.
  if (value < lo || value > hi) return false;
  out = SInt32(value);
  return true;
}

// The value is read first and inverted afterwards. With kOnlyWhenOne and kInverted together, a
// value of 2 counts as off and so gives true.
bool CheckBoxOn(const OptionsPane& pane, SInt32 value) {
  const bool on = (pane.fFlags & OptionsPane::kOnlyWhenOne) != 0 ? value == 1 : value != 0;
  return (pane.fFlags & OptionsPane::kInverted) != 0 ? !on : on;
}

// Any numeric field widens to double for the slider. A bool or colour field gives 0.
double AsDouble(const OptionsPane& pane) {
  if (auto* s = std::get_if<SInt16*>(&pane.fField)) return double(**s);
  if (auto* l = std::get_if<SInt32*>(&pane.fField)) return double(**l);
  if (auto* d = std::get_if<double*>(&pane.fField)) return **d;
  if (auto* f = std::get_if<float*>(&pane.fField)) return double(**f);
  return 0.0;
}

// Only the two integer types are read. A double or float field would show as 0, so pop-ups and
// whole-number fields should point to integers.
SInt32 AsInteger(const OptionsPane& pane) {
  if (auto* s = std::get_if<SInt16*>(&pane.fField)) return **s;
  if (auto* l = std::get_if<SInt32*>(&pane.fField)) return **l;
  return 0;
}

// A bool or colour field is left untouched. Only the integer types go through Truncated, so
// doubles keep their fraction.
void StoreSliderValue(const OptionsPane& pane, double value) {
  if (auto* s = std::get_if<SInt16*>(&pane.fField)) **s = Truncated<SInt16>(value);
  else if (auto* l = std::get_if<SInt32*>(&pane.fField)) **l = Truncated<SInt32>(value);
  else if (auto* d = std::get_if<double*>(&pane.fField)) **d = value;
  else if (auto* f = std::get_if<float*>(&pane.fField)) **f = float(value);
}

}  // namespace

void HookupOptionsPanes(LView* view, const OptionsPaneTable& panes, LListener* listener) {
  if (view == nullptr || listener == nullptr) return;
  for (const OptionsPane& pane : panes) {
    LBroadcaster* broadcaster = nullptr;
    switch (pane.fKind) {
      case OptionsPane::kCheckBox:
        // The cast from a pane to its broadcaster side gives null for a missing pane as well as
        // for one that does not broadcast, and the test after the switch covers both.
        if ((pane.fFlags & OptionsPane::kAnyBroadcaster) != 0)
          broadcaster = dynamic_cast<LBroadcaster*>(PaneIn(view, pane.fPane));
        else
          broadcaster = PaneIn<LControl>(view, pane.fPane);
        break;
      case OptionsPane::kPopup: broadcaster = PaneIn<LControl>(view, pane.fPane); break;
      case OptionsPane::kSlider: broadcaster = PaneIn<TNeoSlider>(view, pane.fPane); break;
      case OptionsPane::kColour: broadcaster = PaneIn<TColourSwatchControl>(view, pane.fPane); break;
      case OptionsPane::kIntegerField: broadcaster = PaneIn<TIntegerField>(view, pane.fPane); break;
    }
    if (broadcaster != nullptr) broadcaster->AddListener(listener);
  }
}

void RefreshOptionsPanes(LView* view, const OptionsPaneTable& panes) {
  if (view == nullptr) return;
  for (const OptionsPane& pane : panes) {
    switch (pane.fKind) {
      case OptionsPane::kCheckBox: {
        // std::get throws when the entry does not hold a bool pointer, so a check box entry must
        // be given one.
        const bool* field = std::get<bool*>(pane.fField);
        const bool ticked = (pane.fFlags & OptionsPane::kInverted) != 0 ? !*field : *field;
        LPane* box = (pane.fFlags & OptionsPane::kAnyBroadcaster) != 0 ? PaneIn(view, pane.fPane)
                                                                        : PaneIn<LControl>(view, pane.fPane);
        // Set through LPane, because with kAnyBroadcaster the pane need not be an LControl.
        if (box != nullptr) box->SetValue(ticked ? 1 : 0);
        break;
      }
      case OptionsPane::kPopup:
        if (auto* popup = PaneIn<LControl>(view, pane.fPane)) popup->SetValue(AsInteger(pane));
        break;
      case OptionsPane::kSlider:
        if (auto* slider = PaneIn<TNeoSlider>(view, pane.fPane)) slider->SetRightValue(AsDouble(pane), true);
        break;
      case OptionsPane::kColour:
        if (auto* well = PaneIn<TColourSwatchControl>(view, pane.fPane))
          well->SetSwatchColor(*std::get<RGBColor*>(pane.fField));
        break;
      // std::clamp requires the field's minimum not to exceed its maximum. A stored 0 in a field
      // from 1 to 10 shows as 1, while the stored value stays 0.
      case OptionsPane::kIntegerField:
        // A stored value outside the field's range shows as its nearest end, without the
        // alert that typing it would earn.
        if (auto* field = PaneIn<TIntegerField>(view, pane.fPane))
          field->SetValue(std::clamp(AsInteger(pane), field->GetMinValue(), field->GetMaxValue()));
        break;
    }
  }
}

// The first match wins if a number occurs twice. The pointer leads into the vector, so it is good
// only until the table is changed or destroyed.
const OptionsPane* FindOptionsPane(const OptionsPaneTable& panes, SInt32 number) {
  for (const OptionsPane& pane : panes)
    if (pane.fPane == number) return &pane;
  return nullptr;
}

bool TakeOptionsPaneMessage(const OptionsPane& pane, const TMessage& message) {
  LPane* sender = message.GetAssociatedPane();
  switch (pane.fKind) {
    case OptionsPane::kCheckBox:
      // Without the flag the sender is not looked at, and the message's value alone decides.
      if ((pane.fFlags & OptionsPane::kNeedsControl) != 0 && dynamic_cast<LControl*>(sender) == nullptr) return false;
      *std::get<bool*>(pane.fField) = CheckBoxOn(pane, SInt32(message.GetValue()));
      return true;
    case OptionsPane::kPopup: {
      // Narrowed before the field type is known, so even a 32-bit field gets a signed 16-bit item:
      // 40000 would be stored as -25536.
      const SInt16 item = SInt16(message.GetValue());
      if (auto* s = std::get_if<SInt16*>(&pane.fField)) **s = item;
      else if (auto* l = std::get_if<SInt32*>(&pane.fField)) **l = item;
      return true;
    }
    case OptionsPane::kSlider: {
      auto* slider = dynamic_cast<TNeoSlider*>(sender);
      if (slider == nullptr) return false;
      StoreSliderValue(pane, slider->GetRightValue());
      return true;
    }
    case OptionsPane::kColour: {
      // The colour travels in the message itself, so the sending pane does not matter here.
      const auto* colour = dynamic_cast<const TColourMessage*>(&message);
      if (colour == nullptr) return false;
      *std::get<RGBColor*>(pane.fField) = colour->GetColour();
      return true;
    }
    case OptionsPane::kIntegerField: {
      // The message's own number stands only when the sender is no TIntegerField. Otherwise
      // WholeNumberIn replaces it with the number parsed from the text.
      SInt32 value = SInt32(message.GetValue());
      // What the user typed counts only as a whole number the field allows; anything else
      // leaves the field's value alone (the field itself answers it on leaving).
      if (auto* field = dynamic_cast<TIntegerField*>(sender);
          field != nullptr && !WholeNumberIn(field->GetText(), field->GetMinValue(), field->GetMaxValue(), value))
        return false;
      // A 16-bit field keeps the low 16 bits, so 70000 is stored as 4464, while a 32-bit field
      // takes the whole number.
      if (auto* s = std::get_if<SInt16*>(&pane.fField)) **s = SInt16(UInt16(UInt32(value) & 0xFFFF));
      else if (auto* l = std::get_if<SInt32*>(&pane.fField)) **l = value;
      return true;
    }
  }
  // Reached only if fKind holds none of the listed kinds.
  return false;
}

bool LabelSizeTextIsAccepted(const TMessage& message) {
  auto* field = dynamic_cast<LEditText*>(message.GetAssociatedPane());
  // A message from anything but an edit field has no typed text to judge, so it passes.
  if (field == nullptr) return true;
  SInt32 size = 0;
  // The lower bound is raised to 1 even when the field itself allows 0. The parsed size is used
  // for the test only and then dropped.
  if (auto* integer = dynamic_cast<TIntegerField*>(field))
    return WholeNumberIn(field->GetText(), std::max<SInt32>(1, integer->GetMinValue()), integer->GetMaxValue(), size);
  return WholeNumberIn(field->GetText(), 1, 255, size);
}
