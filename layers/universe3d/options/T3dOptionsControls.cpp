// The 3D galaxy layer's settings dialog: sliders for the label count, the magnitude offset,
// the brightness of rendered galaxies and of their particles, the size scale, the point
// colours' saturation, the distance limit and the absolute-magnitude range; switches for the
// images, the boxes and names of galaxy sets and the labels' scaling; the name the labels
// show; and the highlight of chosen filaments, groups or types with its panels. The panes
// are reached through the options toolkit; one the layout lacks, or of another kind, is
// left out.

#include <cmath>
#include <vector>

#include "document/TOptionsToolkitServices.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "framework/LMultiPanelView.h"
#include "layers/universe3d/options/T3dAttributeListPopup.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/UPaneLookup.h"

namespace {

using EPaneKind = TOptionsToolkitServices::EPaneKind;
using UPaneLookup::PaneIn;

// A slider's right value and the field it sets.
struct SliderPane {
  SInt32 pane;
  double T3dOptions::*field;
};
constexpr SliderPane kSliders[] = {
    {T3dOptions::kMagnitudeOffsetPane, &T3dOptions::fMagnitudeOffset},
    {T3dOptions::kRenderBrightnessPane, &T3dOptions::fRenderBrightness},
    {T3dOptions::kParticleFactorPane, &T3dOptions::fParticleFactor},
    {T3dOptions::kSizeScalePane, &T3dOptions::fSizeScale},
    {T3dOptions::kColourSaturationPane, &T3dOptions::fColourSaturation},
    {T3dOptions::kGalaxyBrightnessPane, &T3dOptions::fGalaxyBrightness},
};

// A switch (a control's value 1 is on) and the field it sets.
struct SwitchPane {
  SInt32 pane;
  bool T3dOptions::*field;
};
constexpr SwitchPane kSwitches[] = {
    {T3dOptions::kScaleLabelsPane, &T3dOptions::fScaleLabelsWithDistance},
    {T3dOptions::kDrawSetBoxesPane, &T3dOptions::fDrawSetBoxes},
    {T3dOptions::kDrawSetNamesPane, &T3dOptions::fDrawSetNames},
};

// The name-format radio buttons and the format each chooses.
struct FormatPane {
  SInt32 pane;
  UInt8 format;
};
constexpr FormatPane kFormats[] = {
    {T3dOptions::kCommonNamePane, T3dOptions::kCommonName},
    {T3dOptions::kDesignationPane, T3dOptions::kDesignation},
    {T3dOptions::kCatalogueNumberPane, T3dOptions::kCatalogueNumber},
};

// What the panels of the highlight send after they changed the filter's lists themselves.
constexpr SInt32 kListPanelMessages[] = {'AtGr', 'AtFa', 'AtFn', 'AtTy', 'AtLi'};

constexpr SInt32 kFirstHighlightPanel = 1, kLastHighlightPanel = 5;

LPane* Find(LView* view, SInt32 pane, EPaneKind kind) { return TOptionsToolkitServices::Get().FindPane(view, pane, kind); }

void SetValue(LView* view, SInt32 pane, EPaneKind kind, SInt32 value) {
  if (LPane* control = Find(view, pane, kind)) control->SetValue(value);
}

// The highlight's panel of the mode, in the view (and below it); modes outside 1 to 5
// switch no panel.
// The range's group follows its switch, drawn again in its new state.
void EnableRangeGroup(LView* view, bool on) {
  LPane* group = PaneIn(view, T3dOptions::kMagnitudeRangeGroupPane);
  if (group == nullptr) return;
  UPaneLookup::EnableIf(group, on);
  group->Refresh();
}

void ShowHighlightPanel(LView* view, SInt32 mode) {
  if (mode < kFirstHighlightPanel || mode > kLastHighlightPanel) return;
  if (auto* panels = PaneIn<LMultiPanelView>(view, T3dOptions::kHighlightPanelsPane))
    panels->SwitchToPanel(UInt16(mode));
}

}  // namespace

void T3dOptions::HookupListeners(LView* view) {
  if (auto* panels = PaneIn<LMultiPanelView>(view, kHighlightPanelsPane)) panels->CreateAllPanels();
  SetControlPaneID(kLayerSwitchPane);
  SetLabelControlPaneID(kLabelGroupPane);
  TLabelOptions::HookupListeners(view);
  if (view == nullptr) return;
  auto listen = [&](SInt32 pane, EPaneKind kind) { TOptionsToolkitServices::AddListener(Find(view, pane, kind), this); };
  listen(kMaxLabelsPane, EPaneKind::kSlider);
  listen(kDistanceLimitPane, EPaneKind::kSlider);
  listen(kMagnitudeRangePane, EPaneKind::kRangeSlider);
  for (const SliderPane& s : kSliders) listen(s.pane, EPaneKind::kSlider);
  for (const SwitchPane& s : kSwitches) listen(s.pane, EPaneKind::kControl);
  for (const FormatPane& f : kFormats) listen(f.pane, EPaneKind::kControl);
  for (SInt32 pane : {kMagnitudeRangeOnPane, kBoxAroundDatasetPane, kHighlightModePane, kAllOffPane})
    listen(pane, EPaneKind::kControl);
  for (SInt32 pane : {kShowImagesPane, kHighlightOnPane}) listen(pane, EPaneKind::kClusteredCheckBox);
  // The panels' list editors edit the highlight's lists and tell the set when they changed
  // one.
  if (auto* panels = PaneIn<LMultiPanelView>(view, kHighlightPanelsPane)) {
    for (PaneIDT pane : T3dAttributeListPopup::kPanes)
      if (auto* list = dynamic_cast<T3dAttributeListPopup*>(panels->FindPaneByID(pane))) list->Attach(&fFilter);
    for (SInt32 pane : kListPanelMessages) TOptionsToolkitServices::AddListener(panels->FindPaneByID(pane), this);
  }
}

void T3dOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  if (view == nullptr) return;
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  StListeningSuspended quiet(*this);
  if (LPane* slider = Find(view, kMaxLabelsPane, EPaneKind::kSlider)) toolkit.SetSliderValue(slider, double(fMaxLabels));
  if (LPane* slider = Find(view, kDistanceLimitPane, EPaneKind::kSlider))
    toolkit.SetSliderValue(slider, fFilter.fDistanceLimit);
  for (const SliderPane& s : kSliders)
    if (LPane* slider = Find(view, s.pane, EPaneKind::kSlider)) toolkit.SetSliderValue(slider, this->*s.field);
  if (LPane* range = Find(view, kMagnitudeRangePane, EPaneKind::kRangeSlider)) {
    toolkit.SetSliderLeftValue(range, fFilter.fMagnitudeRangeLow);
    toolkit.SetSliderValue(range, fFilter.fMagnitudeRangeHigh);
  }
  for (const SwitchPane& s : kSwitches) SetValue(view, s.pane, EPaneKind::kControl, this->*s.field ? 1 : 0);
  for (const FormatPane& f : kFormats)
    SetValue(view, f.pane, EPaneKind::kControl, fNameFormat == f.format ? 1 : 0);
  SetValue(view, kBoxAroundDatasetPane, EPaneKind::kControl, fBoxAroundDataset.GetBoolean() ? 1 : 0);
  SetValue(view, kShowImagesPane, EPaneKind::kClusteredCheckBox, fShowImages.GetBoolean() ? 1 : 0);
  SetValue(view, kHighlightOnPane, EPaneKind::kClusteredCheckBox, fFilter.fHighlightOn ? 1 : 0);
  if (Find(view, kMagnitudeRangeOnPane, EPaneKind::kControl) != nullptr) {
    SetValue(view, kMagnitudeRangeOnPane, EPaneKind::kControl, fFilter.fMagnitudeRangeOn ? 1 : 0);
    EnableRangeGroup(view, fFilter.fMagnitudeRangeOn);
  }
  if (Find(view, kHighlightModePane, EPaneKind::kControl) != nullptr) {
    SetValue(view, kHighlightModePane, EPaneKind::kControl, fFilter.fHighlightMode);
    ShowHighlightPanel(view, fFilter.fHighlightMode);
  }
}

void T3dOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  const SInt32 value = message->GetValue();
  LPane* pane = message->GetAssociatedPane();
  TOptionsToolkitServices& toolkit = TOptionsToolkitServices::Get();
  const bool isSlider = toolkit.IsPaneOfKind(pane, EPaneKind::kSlider);
  // The superview of the sender, where its neighbours (the range's group, the panels) are.
  LView* around = pane != nullptr ? pane->GetSuperView() : nullptr;

  bool handled = true;
  bool broadcast = true;
  StListeningSuspended quiet(*this);
  switch (number) {
    case kMaxLabelsPane:
      if (!isSlider) return;
      fMaxLabels = SInt32(std::trunc(toolkit.GetSliderValue(pane)));
      break;
    case kDistanceLimitPane:
      if (!isSlider) return;
      fFilter.fDistanceLimit = toolkit.GetSliderValue(pane);
      break;
    case kMagnitudeRangeOnPane:
      fFilter.fMagnitudeRangeOn = value == 1;
      EnableRangeGroup(around, fFilter.fMagnitudeRangeOn);
      break;
    case kMagnitudeRangePane:
      if (!toolkit.IsPaneOfKind(pane, EPaneKind::kRangeSlider)) return;
      // Each end is a field of its own, each announced.
      fFilter.fMagnitudeRangeLow = toolkit.GetSliderLeftValue(pane);
      BroadcastOptionsChanged();
      fFilter.fMagnitudeRangeHigh = toolkit.GetSliderValue(pane);
      break;
    case kShowImagesPane: fShowImages.SetBooleanImmediate(value == 1); break;
    case kBoxAroundDatasetPane: fBoxAroundDataset.SetBooleanImmediate(value == 1); break;
    case kHighlightOnPane:
      fFilter.fHighlightOn = value == 1;
      broadcast = false;
      break;
    case kHighlightModePane:
      fFilter.fHighlightMode = value;
      ShowHighlightPanel(around, value);
      broadcast = false;
      break;
    case kAllOffPane:
      switch (fFilter.fHighlightMode) {
        case T3dObjectArrayFilter::kHighlightGroups: fFilter.fGroupList.SetToAllOff(); break;
        case T3dObjectArrayFilter::kHighlightFilaments:
        case T3dObjectArrayFilter::kHighlightFilaments2:
        case T3dObjectArrayFilter::kHighlightFilaments3: fFilter.fFilamentList.SetToAllOff(); break;
        case T3dObjectArrayFilter::kHighlightTypes: fFilter.fTypeList.SetToAllOff(); break;
        default: break;
      }
      if (auto* panels = PaneIn<LMultiPanelView>(UPaneLookup::TopViewOf(pane), kHighlightPanelsPane)) panels->Refresh();
      broadcast = false;
      break;
    default: handled = false; break;
  }
  if (!handled) {
    for (const SliderPane& s : kSliders) {
      if (s.pane != number) continue;
      if (!isSlider) return;
      this->*s.field = toolkit.GetSliderValue(pane);
      broadcast = number != kGalaxyBrightnessPane;
      handled = true;
    }
    for (const SwitchPane& s : kSwitches) {
      if (s.pane != number) continue;
      this->*s.field = value == 1;
      handled = true;
    }
    for (const FormatPane& f : kFormats) {
      if (f.pane != number) continue;
      // The button going off as another comes on changes nothing.
      if (value == 1)
        fNameFormat = f.format;
      else
        broadcast = false;
      handled = true;
    }
    for (SInt32 list : kListPanelMessages) {
      if (list != number) continue;
      broadcast = false;
      handled = true;
    }
  }
  if (!handled) {
    TLabelOptions::ListenToMessage(message);
    return;
  }
  if (broadcast) BroadcastOptionsChanged();
  RedrawSettingsScene();
}

void T3dOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  // The dialog made just now edits this set.
  BindNewSettingsDialogs(situation, before);
}
