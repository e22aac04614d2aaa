// The guide settings dialog: the panes of one guide's section view (its own fGuidePaneID),
// the grid choice shared by every guide in the dialog (20120) and the line-width slider
// (20153). A pane changes its field of the layer's own option set at once, without undo and
// without 13000, and asks the scene of the set's situation to redraw.

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "layers/TLayer.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "ui/sliders/TColourMessage.h"
#include "ui/sliders/TColourSwatchControl.h"
#include "ui/sliders/TNeoSlider.h"
#include "render/UPaneLookup.h"
#include "foundation/system/StListeningSuspended.h"

namespace {

using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;
using UPaneLookup::EnableIf;

// The grid-density popup: item 1 triples, item 2 is the listed spacing, item 3 halves
// (GridResolution 3, 4 and 5).
SInt32 DensityItemOf(UInt8 resolution) {
  // Several resolutions share an item, so showing one loses detail: 6 appears as item 1, and
  // choosing item 1 stores 3.
  switch (resolution) {
    case 2: case 3: case 6: return 1;
    case 5: case 7: return 3;
    default: return 2;
  }
}

// The grid choice's value for no grid.
constexpr SInt32 kNoGridChoice = 1;

// The layer ids of the five guides, whose option sets share one dialog's grid choice.
constexpr SInt32 kGuideLayerIDs[] = {3000, 5000, 5500, 5600, 7000};

}  // namespace

void TGuideOptionsBase::HookupListeners(LView* view) {
  TLabelOptions::HookupListeners(view);
  if (auto* choice = PaneIn<LControl>(view, kGridChoicePane)) choice->AddListener(this);
  // A guide without a section in this layout still listens to the grid choice, so its grid can go
  // off when another guide's is picked.
  auto* section = PaneIn<LView>(view, fGuidePaneID);
  if (section == nullptr) return;
  for (PaneIDT id : {kPolesPane, kEquatorPane, kMeridianPane, kIconicPane, kFull3DPane, kAxesOnlyPane, kPlaneOnlyPane,
                     kBothPane, kSelectionsPane, kLabelLinesPane}) {
    if (auto* control = PaneIn<LControl>(section, id)) control->AddListener(this);
  }
  for (PaneIDT id : {kLineColourPane, kLineColourOnWhitePane, kGridColourPane, kGridColourOnWhitePane,
                     kPlaneColourPane, kPlaneColourOnWhitePane}) {
    if (auto* swatch = PaneIn<TColourSwatchControl>(section, id)) swatch->AddListener(this);
  }
  for (PaneIDT id : {kGridPane, k3DGuidesPane}) {
    if (auto* any = PaneIn<LBroadcaster>(section, id)) any->AddListener(this);
  }
  if (auto* density = PaneIn<LPopupButton>(section, kGridDensityPane)) density->AddListener(this);
  // The slider is looked up in the whole view, yet linked after the section check: one move would
  // otherwise set the line width of guides the layout does not show.
  if (auto* width = PaneIn<TNeoSlider>(view, kLineWidthPane)) width->AddListener(this);
}

void TGuideOptionsBase::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  // Setting a pane may send a message back to ListenToMessage, which would write the shown value
  // into the field: resolution 6, shown as item 1, would turn into 3.
  StListeningSuspended quiet(*this);
  // A guide whose grid is off leaves the shared choice alone, as its value would displace that of
  // the guide whose grid is on.
  if (auto* choice = PaneIn<LControl>(view, kGridChoicePane); choice != nullptr && fGrid.GetBoolean())
    choice->SetValue(fGridChoiceValue);
  auto* section = PaneIn<LView>(view, fGuidePaneID);
  if (section == nullptr) return;
  const auto set = [section](PaneIDT id, bool on) {
    if (auto* control = PaneIn<LControl>(section, id)) control->SetValue(on ? 1 : 0);
  };
  const auto show = [section](PaneIDT id, const RGBColor& colour) {
    if (auto* swatch = PaneIn<TColourSwatchControl>(section, id)) swatch->SetSwatchColor(colour);
  };
  set(kPolesPane, fPoles.GetBoolean());
  set(kEquatorPane, fEquator.GetBoolean());
  set(kMeridianPane, fMeridian.GetBoolean());
  show(kLineColourPane, fLineColour);
  show(kLineColourOnWhitePane, fLineColourOnWhite);
  set(kGridPane, fGrid.GetBoolean());
  if (auto* density = PaneIn<LPopupButton>(section, kGridDensityPane)) density->SetValue(DensityItemOf(fGridResolution));
  show(kGridColourPane, fGridColour);
  show(kGridColourOnWhitePane, fGridColourOnWhite);
  set(k3DGuidesPane, f3DGuides.GetBoolean());
  EnableIf(section->FindPaneByID(k3DSettingsPane), f3DGuides.GetBoolean());
  set(kIconicPane, fIconic3DGuides);
  set(kFull3DPane, !fIconic3DGuides);
  EnableIf(section->FindPaneByID(kFull3DGuidesView), !fIconic3DGuides);
  set(kAxesOnlyPane, fDraw3DCoordSystem && !fDrawPlaneOfGuide);
  set(kPlaneOnlyPane, fDrawPlaneOfGuide && !fDraw3DCoordSystem);
  set(kBothPane, fDraw3DCoordSystem && fDrawPlaneOfGuide);
  show(kPlaneColourPane, fPlaneColour);
  show(kPlaneColourOnWhitePane, fPlaneColourOnWhite);
  set(kSelectionsPane, fDraw3DSelections);
  set(kLabelLinesPane, fLabelEquatorAndMeridian);
  if (auto* width = PaneIn<TNeoSlider>(view, kLineWidthPane)) width->SetRightValue(fLineWidth, true);
}

// The message number is the ID of the pane concerned. Panes the guide knows change their field and
// end in the redraw; other numbers go to the label part, which returns before it.
void TGuideOptionsBase::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  const bool on = message->GetValue() == 1;
  const auto colour = [message](RGBColor& field) {
    // A swatch message without a colour changes nothing (the scene still redraws).
    if (const auto* c = dynamic_cast<const TColourMessage*>(message)) field = c->GetColour();
  };
  switch (number) {
    case kPolesPane: fPoles.SetBooleanImmediate(on); break;
    case kEquatorPane: fEquator.SetBooleanImmediate(on); break;
    case kMeridianPane: fMeridian.SetBooleanImmediate(on); break;
    case kLineColourPane: colour(fLineColour); break;
    case kLineColourOnWhitePane: colour(fLineColourOnWhite); break;
    case kGridPane: fGrid.SetBooleanImmediate(on); break;
    case kGridDensityPane:
      // Stores one fixed resolution for each item, 3, 4 or 5; another item number keeps the
      // present one.
      switch (message->GetValue()) {
        case 1: fGridResolution = 3; break;
        case 2: fGridResolution = 4; break;
        case 3: fGridResolution = 5; break;
        default: break;
      }
      break;
    case kGridColourPane: colour(fGridColour); break;
    case kGridColourOnWhitePane: colour(fGridColourOnWhite); break;
    case k3DGuidesPane:
      f3DGuides.SetBooleanImmediate(on);
      // Nothing here calls RefreshControlValues after a click, so the dependent settings are
      // enabled or disabled directly. The section is found through the sending pane; without one,
      // just the switch changes.
      if (LPane* pane = message->GetAssociatedPane()) {
        if (auto* section = PaneIn<LView>(TopViewOf(pane), fGuidePaneID))
          EnableIf(section->FindPaneByID(k3DSettingsPane), f3DGuides.GetBoolean());
      }
      break;
    // Iconic and full write one flag in opposite senses, so the pair agrees in either order:
    // iconic on gives true, and full off gives true as well.
    case kIconicPane: fIconic3DGuides = on; break;
    case kFull3DPane: fIconic3DGuides = !on; break;
    // The three choices react to on alone. A pane being switched off may report too, and acting on
    // that could undo the choice just made.
    case kAxesOnlyPane:
      if (on) {
        fDraw3DCoordSystem = true;
        fDrawPlaneOfGuide = false;
      }
      break;
    case kPlaneOnlyPane:
      if (on) {
        fDrawPlaneOfGuide = true;
        fDraw3DCoordSystem = false;
      }
      break;
    case kBothPane:
      if (on) fDraw3DCoordSystem = fDrawPlaneOfGuide = true;
      break;
    case kPlaneColourPane: colour(fPlaneColour); break;
    case kPlaneColourOnWhitePane: colour(fPlaneColourOnWhite); break;
    case kSelectionsPane: fDraw3DSelections = on; break;
    case kLabelLinesPane: fLabelEquatorAndMeridian = on; break;
    // Each hooked guide makes this test against its own value. With guides holding 2 and 3, a
    // choice of 3 switches the second grid on and the first off; kNoGridChoice, 1, switches both
    // off.
    case kGridChoicePane: fGrid.SetBooleanImmediate(message->GetValue() == fGridChoiceValue); break;
    case kLineWidthPane:
      if (auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane())) fLineWidth = slider->GetRightValue();
      break;
    default:
      TLabelOptions::ListenToMessage(message);
      return;
  }
  RedrawSettingsScene();
}

void TGuideOptionsBase::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  // Taken before the base call opens the dialog, because NewSettingsDialogs needs the earlier
  // windows to tell which are new.
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  // Every guide of the situation joins the dialog made just now: the grid choice is theirs in
  // common, and each finds its own section when the layout has one.
  std::vector<TGuideOptionsBase*> guides;
  if (situation != nullptr) {
    for (SInt32 id : kGuideLayerIDs) {
      TLayer* layer = situation->FindLayer(id);
      if (auto* guide = layer != nullptr ? dynamic_cast<TGuideOptionsBase*>(layer->GetOptions()) : nullptr)
        guides.push_back(guide);
    }
  }
  // Covers a null situation and a set that none of the listed layers owns; the search keeps this
  // guide from being bound twice.
  if (std::find(guides.begin(), guides.end(), this) == guides.end()) guides.push_back(this);
  for (LWindow* dialog : NewSettingsDialogs(before)) {
    // No grid until a guide whose grid is on shows its own.
    if (auto* choice = PaneIn<LControl>(dialog, kGridChoicePane)) {
      // This guide may already listen to the pane, and the value for no grid would then switch its
      // fGrid off. The former state is restored, so a set that was not listening stays that way.
      const bool wasListening = IsListening();
      StopListening();
      choice->SetValue(kNoGridChoice);
      if (wasListening) StartListening();
    }
    for (TGuideOptionsBase* guide : guides) {
      // The base call was made on this guide alone, so the situation is set on the others too. The
      // choice was reset before this loop so that a guide with its grid on can replace it.
      guide->fSettingsSituation = situation;
      guide->HookupListeners(dialog);
      guide->RefreshControlValues(dialog);
    }
  }
}
