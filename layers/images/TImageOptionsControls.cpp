// The image layer's settings dialog: the outline and fill switches and their colours (and
// those for a white sky, which are stored but not drawn), the pictures' switch and opacity,
// the label count, and which names the labels show. A control changes its field at once and
// the scene of the set's situation redraws.

#include <vector>

#include "document/TOptionsToolkitServices.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "layers/images/TImageOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"

namespace {

using EPaneKind = TOptionsToolkitServices::EPaneKind;

// Numbers after kOutlinePane count up by one, from 21018 to kSymbolsPane at 21029. They are both
// the pane ids looked up in the dialog and the message numbers matched in ListenToMessage, so a
// name inserted in the middle shifts those after it.
enum : PaneIDT {
  kLayerSwitch = 21000, kLabelView = 21012,
  kOutlinePane = 21018, kFillPane, kOutlineColourPane, kOutlineWhitePane, kFillColourPane, kFillWhitePane,
  kImagesPane, kOpacityPane, kLabelCountPane, kCatalogNamesPane, kCommonNamesPane, kSymbolsPane,
};

// Ties a pane to the field it edits through a member pointer, so that RefreshControlValues and
// ListenToMessage walk the same table and cannot disagree. A new switch needs a row here and its
// id in the list of HookupListeners, or its changes go unheard. The colour and slider tables work
// alike.
struct SwitchPane {
  PaneIDT pane;
  bool TImageOptions::*field;
};
constexpr SwitchPane kSwitches[] = {
    {kOutlinePane, &TImageOptions::fOutline},           {kFillPane, &TImageOptions::fFill},
    {kImagesPane, &TImageOptions::fShowImages},         {kCatalogNamesPane, &TImageOptions::fCatalogNames},
    {kCommonNamesPane, &TImageOptions::fCommonNames},   {kSymbolsPane, &TImageOptions::fSymbols},
};

struct ColourPane {
  PaneIDT pane;
  RGBColor TImageOptions::*field;
};
constexpr ColourPane kColours[] = {
    {kOutlineColourPane, &TImageOptions::fOutlineColour},
    {kOutlineWhitePane, &TImageOptions::fOutlineWhiteSkyColour},
    {kFillColourPane, &TImageOptions::fFillColour},
    {kFillWhitePane, &TImageOptions::fFillWhiteSkyColour},
};

struct SliderPane {
  PaneIDT pane;
  SInt32 TImageOptions::*field;
};
constexpr SliderPane kSliders[] = {
    {kOpacityPane, &TImageOptions::fOpacity},
    {kLabelCountPane, &TImageOptions::fLabelCount},
};

}  // namespace

// The two pane ids are set before the primary check, so options that are not the dialog's primary
// ones get them too but do not listen. The base is called even with a null view; this class's own
// controls need a real one.
void TImageOptions::HookupListeners(LView* view) {
  SetControlPaneID(kLayerSwitch);
  SetLabelControlPaneID(kLabelView);
  if (sDialogsPrimaryOptions != GetOptionsID()) return;
  TLabelOptions::HookupListeners(view);
  if (view == nullptr) return;
  for (PaneIDT id : {kOutlinePane, kFillPane, kOutlineColourPane, kOutlineWhitePane, kFillColourPane, kFillWhitePane,
                     kImagesPane, kOpacityPane, kLabelCountPane, kCatalogNamesPane, kCommonNamesPane, kSymbolsPane})
    if (auto* control = dynamic_cast<LBroadcaster*>(view->FindPaneByID(id))) control->AddListener(this);
}

void TImageOptions::RefreshControlValues(LView* view) {
  if (sDialogsPrimaryOptions != GetOptionsID() || view == nullptr) return;
  TLabelOptions::RefreshControlValues(view);
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  // Setting a control can make it broadcast. While this guard lives the options do not listen, so
  // filling the dialog does not come back through ListenToMessage as a user's change and redraw
  // the scene.
  StListeningSuspended quiet(*this);
  for (const SwitchPane& s : kSwitches)
    if (LPane* pane = toolkit.FindPane(view, s.pane, EPaneKind::kControl)) pane->SetValue(this->*s.field ? 1 : 0);
  for (const ColourPane& c : kColours)
    if (LPane* pane = toolkit.FindPane(view, c.pane, EPaneKind::kColourSwatch)) toolkit.SetSwatchColour(pane, this->*c.field);
  for (const SliderPane& s : kSliders)
    if (LPane* pane = toolkit.FindPane(view, s.pane, EPaneKind::kSlider)) toolkit.SetSliderValue(pane, this->*s.field);
}

// Looks the message number up in the three tables in turn; the first match stores the value,
// redraws and returns. A number in none of them belongs to the label controls and goes to the
// base.
void TImageOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  for (const SwitchPane& s : kSwitches) {
    if (s.pane != number) continue;
    this->*s.field = message->GetValue() == 1;
    RedrawSettingsScene();
    return;
  }
  for (const ColourPane& c : kColours) {
    if (c.pane != number) continue;
    RGBColor chosen;
    // The toolkit is asked for the colour first; failing that, the message value is taken as a
    // pointer to one. With a null value the field keeps its colour.
    if (toolkit.GetMessageColour(*message, chosen))
      this->*c.field = chosen;
    else if (const auto* colour = reinterpret_cast<const RGBColor*>(message->GetValue()); colour != nullptr)
      this->*c.field = *colour;
    RedrawSettingsScene();
    return;
  }
  for (const SliderPane& s : kSliders) {
    if (s.pane != number) continue;
    // The number comes from the slider itself, not from the message; a message without a pane
    // leaves the field as it was.
    if (LPane* pane = message->GetAssociatedPane()) this->*s.field = SInt32(toolkit.GetSliderValue(pane));
    RedrawSettingsScene();
    return;
  }
  TLabelOptions::ListenToMessage(message);
}

void TImageOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // Must be copied before the base opens anything: BindNewSettingsDialogs gets it as the list of
  // windows that stood before the call.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
