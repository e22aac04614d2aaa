// The label controls of a label option set in an options view or settings dialog.

#include <cstdlib>
#include <string>

#include "document/TLabelOptions.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "render/LView.h"
#include "render/TFontFace.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "render/UPaneLookup.h"
#include "foundation/system/StListeningSuspended.h"

namespace {

using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;
using UPaneLookup::EnableIf;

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
  for (PaneIDT id : {kLabelsSwitch, kFontPopup, kStylePopup, kSizeField, kColourSwatch, kSecondColourSwatch}) {
    if (auto* control = dynamic_cast<LBroadcaster*>(PaneIn(group, id))) control->AddListener(this);
  }
}

void TLabelOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  if (fLabelControlPaneID == -1) return;
  auto* group = dynamic_cast<LView*>(PaneIn(view, fLabelControlPaneID));
  if (group == nullptr) return;
  StListeningSuspended quiet(*this);
  const bool on = fLabelsOn.GetBoolean();
  if (auto* labels = dynamic_cast<LControl*>(PaneIn(group, kLabelsSwitch))) labels->SetValue(on ? 1 : 0);
  EnableIf(PaneIn(group, kLabelSettingsGroup), on);
  if (LPane* font = PaneIn(group, kFontPopup)) {
    LStr255 name;
    fFont->GetFontName(name);
    font->SetDescriptor(name);
  }
  if (auto* style = dynamic_cast<LControl*>(PaneIn(group, kStylePopup))) {
    for (SInt32 item = 1; item <= 4; ++item) {
      if (kStyleItems[item - 1] == fFont->GetFontStyle()) style->SetValue(item);
    }
  }
  if (LPane* size = PaneIn(group, kSizeField)) size->SetDescriptor(LStr255(long(fFont->GetFontSize())));
  // The swatches show the set's colours, not the layout's.
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(PaneIn(group, kColourSwatch))) swatch->SetSwatchColor(fLabelColour);
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(PaneIn(group, kSecondColourSwatch)))
    swatch->SetSwatchColor(fSecondLabelColour);
}

void TLabelOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  LPane* pane = message->GetAssociatedPane();
  switch (number) {
    case kLabelsSwitch:
      SetLabelsOnImmediate(message->GetValue() == 1);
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
      if (item >= 1 && item <= 4) fFont->SetFontStyle(kStyleItems[item - 1]);
      break;
    }
    case kSizeField:
      if (pane != nullptr) {
        const std::string text = TextOf(pane);
        if (!text.empty()) fFont->SetFontSize(std::atol(text.c_str()));
      }
      break;
    case kColourSwatch:
    case kSecondColourSwatch:
      // The toolkit's swatch sends a colour message (its value is 0); a message whose value
      // points to the colour is taken too.
      if (const auto* swatch = dynamic_cast<const TColourMessage*>(message))
        (number == kColourSwatch ? fLabelColour : fSecondLabelColour) = swatch->GetColour();
      else if (const auto* colour = reinterpret_cast<const RGBColor*>(message->GetValue()); colour != nullptr)
        (number == kColourSwatch ? fLabelColour : fSecondLabelColour) = *colour;
      break;
    default:
      TOptions::ListenToMessage(message);
      return;
  }
  BroadcastOptionsChanged();
}
