// The label controls of a label option set in an options view or settings dialog.

#include <cstdlib>
#include <string>

#include "document/TLabelOptions.h"
#include "document/TOptionsToolkitServices.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "render/LView.h"
#include "render/TFontFace.h"
#include "render/UPaneLookup.h"
#include "foundation/system/StListeningSuspended.h"

namespace {

using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;
using UPaneLookup::EnableIf;
using EPaneKind = TOptionsToolkitServices::EPaneKind;

// Each ID has two uses: Hookup and Refresh find the pane by it, and ListenToMessage compares it
// with the message number, so a control has to send its own pane ID as its message.
enum : PaneIDT {
  kLabelsSwitch = 20060,
  kFontPopup = 20061,
  kStylePopup = 20062,
  kSizeField = 20063,
  kColourSwatch = 20064,
  kSecondColourSwatch = 20065,
  kLabelSettingsGroup = 20066,
};

// The style pop-up's items, from the first: plain, bold, italic, bold italic (style bits).
constexpr SInt32 kStyleItems[] = {0, 1, 2, 3};

// A Str255 keeps its length in byte 0 and its characters from byte 1, with no closing zero, so the
// length is passed along: the bytes 2, '1', '2' give "12".
std::string TextOf(const LPane* pane) {
  Str255 text;
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace

void TLabelOptions::HookupListeners(LView* view) {
  TOptions::HookupListeners(view);
  if (fLabelControlPaneID == -1) return;
  auto* group = dynamic_cast<LView*>(PaneIn(view, fLabelControlPaneID));
  // A pane that is missing or does not broadcast casts to null and is left out, so a layout may
  // carry just some of the controls.
  for (PaneIDT id : {kLabelsSwitch, kFontPopup, kStylePopup, kSizeField, kColourSwatch, kSecondColourSwatch}) {
    if (auto* control = dynamic_cast<LBroadcaster*>(PaneIn(group, id))) control->AddListener(this);
  }
}

void TLabelOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  if (fLabelControlPaneID == -1) return;
  auto* group = dynamic_cast<LView*>(PaneIn(view, fLabelControlPaneID));
  if (group == nullptr) return;
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  // Setting the controls below must not come back through ListenToMessage, where it would count as
  // an edit by the user and be broadcast.
  StListeningSuspended quiet(*this);
  const bool on = fLabelsOn.GetBoolean();
  if (LPane* labels = toolkit.FindPane(group, kLabelsSwitch, EPaneKind::kControl)) labels->SetValue(on ? 1 : 0);
  EnableIf(PaneIn(group, kLabelSettingsGroup), on);
  if (LPane* font = PaneIn(group, kFontPopup)) {
    LStr255 name;
    fFont->GetFontName(name);
    font->SetDescriptor(name);
  }
  if (LPane* style = toolkit.FindPane(group, kStylePopup, EPaneKind::kControl)) {
    // Looks the style bits up backwards: bits 2 (italic) stand at index 2 and select item 3. Bits
    // that are not in the table leave the pop-up as it was.
    for (SInt32 item = 1; item <= 4; ++item) {
      if (kStyleItems[item - 1] == fFont->GetFontStyle()) style->SetValue(item);
    }
  }
  if (LPane* size = PaneIn(group, kSizeField)) size->SetDescriptor(LStr255(long(fFont->GetFontSize())));
  // The swatches show the set's colours, not the layout's.
  if (LPane* swatch = toolkit.FindPane(group, kColourSwatch, EPaneKind::kColourSwatch))
    toolkit.SetSwatchColour(swatch, fLabelColour);
  if (LPane* swatch = toolkit.FindPane(group, kSecondColourSwatch, EPaneKind::kColourSwatch))
    toolkit.SetSwatchColour(swatch, fSecondLabelColour);
}

void TLabelOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  LPane* pane = message->GetAssociatedPane();
  switch (number) {
    case kLabelsSwitch:
      SetLabelsOnImmediate(message->GetValue() == 1);
      // The set keeps no pointer to the view, so the group is found again from the pane that sent
      // the message.
      if (pane != nullptr) EnableIf(PaneIn(TopViewOf(pane), kLabelSettingsGroup), fLabelsOn.GetBoolean());
      break;
    case kFontPopup:
      if (pane != nullptr) {
        Str255 name;
        pane->GetDescriptor(name);
        fFont->SetFontName(LStr255(name));
      }
      break;
    case kStylePopup: {
      const auto item = SInt32(message->GetValue());
      // The range test also guards the table index: item 4 reads entry 3, bold italic, while item
      // 0 or 5 leaves the font alone.
      if (item >= 1 && item <= 4) fFont->SetFontStyle(kStyleItems[item - 1]);
      break;
    }
    case kSizeField:
      if (pane != nullptr) {
        // Only a whole number of points becomes the size: pasted text that is none, or 0,
        // would leave labels without a size.
        const std::string text = TextOf(pane);
        char* end = nullptr;
        const long size = std::strtol(text.c_str(), &end, 10);
        // The end pointer must have reached the closing zero, so "12" sets 12 points, while
        // "12pt", "0" and "1000" keep the old size.
        if (!text.empty() && end != nullptr && *end == '\0' && size > 0 && size <= 999) fFont->SetFontSize(size);
      }
      break;
    case kColourSwatch:
    case kSecondColourSwatch:
      // The toolkit's swatch sends a colour message (its value is 0); a message whose value
      // points to the colour is taken too.
      if (RGBColor chosen; TOptionsToolkitServices::Get().GetMessageColour(*message, chosen))
        (number == kColourSwatch ? fLabelColour : fSecondLabelColour) = chosen;
      else if (const auto* colour = reinterpret_cast<const RGBColor*>(message->GetValue()); colour != nullptr)
        (number == kColourSwatch ? fLabelColour : fSecondLabelColour) = *colour;
      break;
    default:
      // The base handles its own control and the fade steps and broadcasts as needed; returning
      // here avoids a second broadcast from the line after the switch.
      TOptions::ListenToMessage(message);
      return;
  }
  BroadcastOptionsChanged();
}
