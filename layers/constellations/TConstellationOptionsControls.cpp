// The constellation settings dialog (1140) and the automatic identification's (1141): the
// panes change the fields of the layer's own option set at once, without undo, and the scene
// of the set's situation redraws. The group popup lists the asterism groups of the data
// interface; the illustration-set popup one item per illustration set.

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document_dialogs/TOptionsDialog.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/images/TImageLH.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"
#include "render/UPaneLookup.h"

namespace {

using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;
using UPaneLookup::EnableIf;

// A missing product counts as no dome edition, so the callers below then let the illustrations
// switch enable and disable the pane of illustration settings.
bool IsDomeEdition() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

// The name of an illustration set without a folder name (string list 10046 item 11).
constexpr SInt16 kConstellationStrings = 10046;
constexpr SInt16 kUnnamedIllustrationsItem = 11;

// Ties a pane to an on/off field through a member pointer, so that one loop in
// RefreshControlValues and one in ListenToMessage serve all the switches. HookupListeners has its
// own list of pane numbers: a switch added to the table must be added there too, or this set is
// not made a listener of its control by that list.
struct SwitchPane {
  SInt32 pane;
  TFadingBoolean TConstellationOptions::*field;
};
constexpr SwitchPane kSwitches[] = {
    {TConstellationOptions::kBoundariesPane, &TConstellationOptions::fBoundaries},
    {TConstellationOptions::kIllustrationsPane, &TConstellationOptions::fIllustrations},
    {TConstellationOptions::kAutoIdentifyPane, &TConstellationOptions::fAutoIdentify},
    {TConstellationOptions::kAutoLabelsPane, &TConstellationOptions::fAutoLabels},
    {TConstellationOptions::kAutoBoundariesPane, &TConstellationOptions::fAutoBoundaries},
    {TConstellationOptions::kAutoStickFiguresPane, &TConstellationOptions::fAutoStickFigures},
    {TConstellationOptions::kAutoIllustrationsPane, &TConstellationOptions::fAutoIllustrations},
    {TConstellationOptions::kStickFiguresPane, &TConstellationOptions::fStickFigures},
};

// The same pairing for colours. HookupListeners, RefreshControlValues and ListenToMessage all walk
// this table, so one new entry is enough to connect, show and store another colour.
struct ColourPane {
  SInt32 pane;
  RGBColor TConstellationOptions::*field;
};
constexpr ColourPane kColours[] = {
    {TConstellationOptions::kBoundaryColourPane, &TConstellationOptions::fBoundaryColour},
    {TConstellationOptions::kStickColourPane, &TConstellationOptions::fStickColour},
    {TConstellationOptions::kSecondStickColourPane, &TConstellationOptions::fSecondStickColour},
    {TConstellationOptions::kSecondBoundaryColourPane, &TConstellationOptions::fSecondBoundaryColour},
};

}  // namespace

// Fills the two popups before the set is added as a listener to their controls. A pane the view
// lacks is skipped, which lets dialogs with different panes share this method. Without the data
// interface the popups keep whatever menu they already have.
void TConstellationOptions::HookupListeners(LView* view) {
  SetControlPaneID(kLayerSwitchPane);
  SetLabelControlPaneID(kLabelSettingsPane);
  TLabelOptions::HookupListeners(view);
  TConstellationDI* di = TConstellationDI::sOnlyInstance;
  if (auto* groups = PaneIn<LPopupButton>(view, kGroupPane); groups != nullptr && di != nullptr) {
    static const unsigned char kNoTitle[1] = {0};
    auto* menu = new LMenu(SInt16(0), kNoTitle);
    // The item carries the group's command, and fShownGroup stores that command and not the
    // position, so the order of the groups may change without changing the stored choice.
    // Inserting after the current item count appends: the first group goes in after item 0, the
    // second after item 1.
    for (const auto& group : di->GetGroups()) {
      const LStr255& name = group->fTranslatedName.Length() > 0 ? group->fTranslatedName : group->fName;
      menu->InsertCommand(name, group->fCommand, menu->CountItems());
    }
    groups->SetMenu(menu, true);
  }
  if (auto* sets = PaneIn<LPopupButton>(view, kIllustrationSetPane); sets != nullptr && di != nullptr) {
    static const unsigned char kNoTitle[1] = {0};
    auto* menu = new LMenu(SInt16(0), kNoTitle);
    // Handlers count from 1 like menu items, so item 3 stands for set 3 and the position alone
    // identifies the choice; the command is therefore 0. A null handler must still get an item, or
    // all later sets would move up by one.
    for (long i = 1; i <= di->CountIllustrationHandlers(); ++i) {
      LStr255 name;
      if (const TImageLH* handler = di->GetIllustrationHandler(i)) handler->GetImageSubfolderName(name);
      // Catches both a null handler and one that gives an empty folder name.
      if (name.Length() == 0) name = LStr255(kConstellationStrings, kUnnamedIllustrationsItem);
      menu->InsertCommand(name, 0, menu->CountItems());
    }
    sets->SetMenu(menu, true);
  }
  for (PaneIDT id : {kGroupPane, kIllustrationSetPane, kLabelStylePane, kBoundariesPane, kIllustrationsPane,
                     kAutoIdentifyPane, kAutoLabelsPane, kAutoBoundariesPane, kAutoStickFiguresPane,
                     kAutoIllustrationsPane, kStickFiguresPane}) {
    if (auto* control = PaneIn<LControl>(view, id)) control->AddListener(this);
  }
  for (const ColourPane& c : kColours)
    if (auto* swatch = PaneIn<TColourSwatchControl>(view, c.pane)) swatch->AddListener(this);
  for (PaneIDT id : {kBrightnessPane, kLineWidthPane})
    if (auto* slider = PaneIn<TNeoSlider>(view, id)) slider->AddListener(this);
}

// Copies the fields into the controls. Listening is off meanwhile, since a control that reports
// its new value would otherwise come back through ListenToMessage, write the fields and redraw the
// scene. It is resumed only if it was on at entry, so a caller that had stopped it finds it still
// stopped.
void TConstellationOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  const bool wasListening = IsListening();
  StopListening();
  // Translates the stored command back to a menu position. A command that the menu does not hold
  // gives no positive index, and the popup then stays as it was.
  if (auto* groups = PaneIn<LPopupButton>(view, kGroupPane); groups != nullptr && groups->GetMenu() != nullptr) {
    if (const SInt16 item = groups->GetMenu()->IndexFromCommand(fShownGroup); item > 0) groups->SetValue(item);
  }
  for (const SwitchPane& s : kSwitches)
    if (auto* control = PaneIn<LControl>(view, s.pane)) control->SetValue((this->*s.field).GetBoolean() ? 1 : 0);
  for (const ColourPane& c : kColours)
    if (auto* swatch = PaneIn<TColourSwatchControl>(view, c.pane)) swatch->SetSwatchColor(this->*c.field);
  if (auto* brightness = PaneIn<TNeoSlider>(view, kBrightnessPane))
    brightness->SetRightValue(double(fIllustrationBrightness), true);
  if (auto* width = PaneIn<TNeoSlider>(view, kLineWidthPane)) width->SetRightValue(fFigureLineWidth, true);
  if (auto* style = PaneIn<LControl>(view, kLabelStylePane)) style->SetValue(fLabelStyle);
  // The clamp affects only what is shown: with three items a stored 5 shows item 3 and a stored 0
  // shows item 1, while the field keeps its value. The count is tested first because std::clamp
  // needs an upper bound no smaller than the lower one, which an empty menu would break.
  if (auto* sets = PaneIn<LPopupButton>(view, kIllustrationSetPane); sets != nullptr && sets->CountMenuItems() > 0)
    sets->SetValue(std::clamp<SInt32>(fIllustrationSet, 1, sets->CountMenuItems()));
  // The dependent panes follow their switches here as well as in ListenToMessage, so a dialog that
  // has just been filled already shows the right enabled state.
  EnableIf(view != nullptr ? view->FindPaneByID(kAutoIdentifySettingsPane) : nullptr, fAutoIdentify.GetBoolean());
  if (!IsDomeEdition())
    EnableIf(view != nullptr ? view->FindPaneByID(kIllustrationSettingsPane) : nullptr, fIllustrations.GetBoolean());
  if (wasListening) StartListening();
}

// The message number is the pane number of the control that changed. The tables are tried first,
// then the switch; whatever neither handles goes to the base class, and a handled change ends in a
// redraw of the scene.
void TConstellationOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  LPane* pane = message->GetAssociatedPane();
  LView* top = TopViewOf(pane);
  const auto* colour = dynamic_cast<const TColourMessage*>(message);
  bool handled = false;
  // The field is set here, before the switch below looks at the same number. The cases for the
  // illustrations and automatic identification panes rely on that order: they read the new value
  // to enable their dependent panes and leave the handled flag as this loop set it.
  for (const SwitchPane& s : kSwitches) {
    if (s.pane != number) continue;
    (this->*s.field).SetBooleanImmediate(message->GetValue() != 0);
    handled = true;
  }
  for (const ColourPane& c : kColours) {
    if (c.pane != number) continue;
    // A message from a colour pane that is not a colour message leaves the field alone but still
    // counts as handled, so it does not reach the base class.
    if (colour != nullptr) this->*c.field = colour->GetColour();
    handled = true;
  }
  switch (number) {
    case kGroupPane:
      // The message value is a menu position and is turned into the group's command, the reverse
      // of what RefreshControlValues does.
      if (auto* groups = dynamic_cast<LPopupButton*>(pane); groups != nullptr && groups->GetMenu() != nullptr)
        fShownGroup = groups->GetMenu()->CommandFromIndex(SInt16(message->GetValue()));
      handled = true;
      break;
    case kBrightnessPane:
      // The fraction is cut off, not rounded: a slider at 73.9 stores 73, and the next refresh
      // puts the slider at 73.
      if (auto* slider = dynamic_cast<TNeoSlider*>(pane)) fIllustrationBrightness = SInt32(std::trunc(slider->GetRightValue()));
      handled = true;
      break;
    case kLineWidthPane:
      if (auto* slider = dynamic_cast<TNeoSlider*>(pane)) fFigureLineWidth = slider->GetRightValue();
      handled = true;
      break;
    case kLabelStylePane:
      fLabelStyle = SInt16(message->GetValue());
      handled = true;
      break;
    case kIllustrationSetPane: {
      const auto set = SInt16(message->GetValue());
      fIllustrationSet = set;
      TConstellationDI* di = TConstellationDI::sOnlyInstance;
      // The field takes the value as it comes, but the data interface is told only of a set number
      // from 1 to the number of handlers. The interface is a single shared instance, so the choice
      // reaches beyond this option set.
      if (di != nullptr && set >= 1 && set <= di->CountIllustrationHandlers()) di->SetCurrentIllustrations(set);
      handled = true;
      break;
    }
    case kIllustrationsPane:
      if (!IsDomeEdition() && top != nullptr)
        EnableIf(top->FindPaneByID(kIllustrationSettingsPane), fIllustrations.GetBoolean());
      break;
    case kAutoIdentifyPane:
      if (top != nullptr) EnableIf(top->FindPaneByID(kAutoIdentifySettingsPane), fAutoIdentify.GetBoolean());
      break;
    default:
      break;
  }
  // The base class deals with its own panes; the redraw below is skipped for them.
  if (!handled) {
    TLabelOptions::ListenToMessage(message);
    return;
  }
  RedrawSettingsScene();
}

void TConstellationOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // This must be a copy taken before the base class opens the dialog: the binding afterwards
  // receives the earlier windows to tell the new ones from them.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  // The dialog made just now edits this set.
  BindNewSettingsDialogs(situation, before);
}
