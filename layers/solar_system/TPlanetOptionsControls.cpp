// The planets' settings panel (dialog 1103): each pane changes its field of the set, or a
// preference of the planets handler, at once and without undo (the dialog's OK makes the
// whole visit one undo step, Cancel puts the sets back), and the sky redraws. Panes that
// depend on a switch are enabled with it; the shader controls show only where the planets
// are drawn with shaders.

#include <vector>

#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/OptionsPaneTable.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TGLSLObject.h"
#include "render/UPaneLookup.h"
#include "ui/fields/TIntegerField.h"

using UPaneLookup::EnableIf;
using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;

TPlanetOptions::ScenesRefresher TPlanetOptions::sRefreshAllScenes = nullptr;
TPlanetOptions::PrefsSender TPlanetOptions::sSendPrefsToRenderMachines = nullptr;

namespace {

using P = TPlanetOptions;
using Pane = OptionsPane;

constexpr PaneIDT kLabelSizePane = 20063;  // of the label options' group

// The panes in the order the panel shows them; the handler's preferences only while there is
// a planets handler.
OptionsPaneTable Panes(TPlanetOptions& o, TPlanetLH* h) {
  OptionsPaneTable panes = {
      {P::kSpareLabelSwitchPane, Pane::kCheckBox, &o.fSpareLabelSwitch},
      {P::kLabelLimitSwitchPane, Pane::kCheckBox, &o.fLabelMagnitudeLimitOn},
      {P::kLabelLimitPane, Pane::kSlider, &o.fLabelMagnitudeLimit},
  };
  if (h != nullptr) panes.push_back({P::kDrawNamesWithLayerPane, Pane::kCheckBox, &h->fDrawNamesWithLayer});
  panes.push_back({P::kMagnitudeOffsetPane, Pane::kSlider, &o.fMagnitudeOffset});
  if (h != nullptr) panes.push_back({P::kPathLengthPane, Pane::kSlider, &h->fPathPointCount});
  panes.push_back({P::kDarkSidePane, Pane::kCheckBox, &o.fNoDarkSide, Pane::kInverted});
  panes.push_back({P::kDimMinorMoonsPane, Pane::kCheckBox, &o.fDimMinorMoons});
  if (h != nullptr) panes.push_back({P::kSurfaceDetailPane, Pane::kSlider, &h->fMaxSurfaceDetail});
  panes.push_back({P::kDiffuseExponentPane, Pane::kSlider, &o.fDiffuseLightingExponent});
  panes.push_back({P::kAmbientLightPane, Pane::kSlider, &o.fAmbientLight});
  panes.push_back({P::kShadowTargetsPane, Pane::kCheckBox, &o.fShowShadowTargets});
  if (h != nullptr) {
    panes.push_back({P::kLensFlarePane, Pane::kCheckBox, &h->fLensFlare});
    panes.push_back({P::kSpecularLightingPane, Pane::kCheckBox, &h->fSpecularLighting});
    panes.push_back({P::kEnlargeMoonPane, Pane::kCheckBox, &h->fEnlargeMoon, Pane::kOnlyWhenOne});
    panes.push_back({P::kLensFlareStylePane, Pane::kPopup, &h->fLensFlareStyle});
  }
  const OptionsPaneTable rest = {
      {P::kSurfaceGuidesPane, Pane::kCheckBox, &o.fShowSurfaceGuides, Pane::kAnyBroadcaster},
      {P::kSurfaceGridPane, Pane::kCheckBox, &o.fSurfaceGrid},
      {P::kSurfaceMeridianPane, Pane::kCheckBox, &o.fSurfaceMeridian},
      {P::kSurfaceEquatorPane, Pane::kCheckBox, &o.fSurfaceEquator},
      {P::kPoleSticksPane, Pane::kCheckBox, &o.fSurfacePoleSticks},
      {P::kLocationMarkersPane, Pane::kCheckBox, &o.fShowLocationMarkers},
      {P::kHomeLocationPane, Pane::kCheckBox, &o.fShowHomeLocation},
      {P::kLocationMarkerColourPane, Pane::kColour, &o.fLocationMarkerColour},
      {P::kOutlinesPane, Pane::kCheckBox, &o.fShowSurfaceFeatureOutlines},
      {P::kOutlineColourPane, Pane::kColour, &o.fOutlineColour},
      {P::kSurfaceGridLabelsPane, Pane::kCheckBox, &o.fSurfaceGridLabels},
      {P::kUnlimitedPathLengthPane, Pane::kCheckBox, &o.fUnlimitedPathLength},
      {P::kPathPointsPane, Pane::kCheckBox, &o.fPathPoints},
      {P::kPathPointSizePane, Pane::kSlider, &o.fPathPointSize},
      {P::kPathLinePane, Pane::kCheckBox, &o.fPathLine},
      {P::kPathTimeLabelsPane, Pane::kCheckBox, &o.fPathTimeLabels},
      {P::kPathLabelsInUTPane, Pane::kCheckBox, &o.fPathLabelsInUT},
      {P::kSparePathSwitchPane, Pane::kCheckBox, &o.fSparePathSwitch},
      {P::kPathMarkIntervalPane, Pane::kIntegerField, &o.fPathMarkInterval},
      {P::kCelestialPathColourPane, Pane::kColour, &o.fCelestialPathColour},
      {P::kCelestialPathColourWSPane, Pane::kColour, &o.fCelestialPathColourWS},
      {P::kLocalPathColourPane, Pane::kColour, &o.fLocalPathColour},
      {P::kLocalPathColourWSPane, Pane::kColour, &o.fLocalPathColourWS},
      {P::kOrbitLineWidthPane, Pane::kSlider, &o.fOrbitLineWidth},
      {P::kPathLineWidthPane, Pane::kSlider, &o.fPathLineWidth},
      {P::kAtmosphereEdgePane, Pane::kCheckBox, &o.fEarthAtmosphereEdge},
      {P::kUmbralConesPane, Pane::kCheckBox, &o.fShowUmbralCones},
      {P::kPenumbralConesPane, Pane::kCheckBox, &o.fShowPenumbralCones},
      {P::kShadowConeColourPane, Pane::kColour, &o.fShadowConeColour},
  };
  panes.insert(panes.end(), rest.begin(), rest.end());
  return panes;
}

bool IsHandlerPreference(SInt32 pane) {
  switch (pane) {
    case P::kEnlargeMoonPane:
    case P::kLensFlareStylePane:
    case P::kPathLengthPane:
    case P::kDrawNamesWithLayerPane:
    case P::kSpecularLightingPane:
    case P::kLensFlarePane:
    case P::kSurfaceDetailPane:
      return true;
    default:
      return false;
  }
}

// Panes whose change shows in every sky window, not only in the set's.
bool RedrawsAllScenes(SInt32 pane) {
  switch (pane) {
    case P::kEnlargeMoonPane:
    case P::kLensFlareStylePane:
    case P::kSpecularLightingPane:
    case P::kSurfaceDetailPane:
    case P::kDiffuseExponentPane:
      return true;
    default:
      return false;
  }
}

// The panes that follow a switch, as the set stands. The markers' home and colour follow
// their switch only when both are there, the path length its switch only when the switch is.
void ApplyEnabling(LView* view, const TPlanetOptions& o) {
  if (view == nullptr) return;
  EnableIf(PaneIn(view, P::kSurfaceGuidesGroupPane), o.fShowSurfaceGuides);
  LPane* home = PaneIn(view, P::kHomeLocationPane);
  LPane* markerColour = PaneIn(view, P::kLocationMarkerColourPane);
  if (home != nullptr && markerColour != nullptr) {
    EnableIf(home, o.fShowLocationMarkers);
    EnableIf(markerColour, o.fShowLocationMarkers);
  }
  EnableIf(PaneIn(view, P::kOutlineColourPane), o.fShowSurfaceFeatureOutlines);
  if (PaneIn(view, P::kUnlimitedPathLengthPane) != nullptr)
    EnableIf(PaneIn(view, P::kPathLengthPane), !o.fUnlimitedPathLength);
  EnableIf(PaneIn(view, P::kPathPointSizePane), o.fPathPoints);
  EnableIf(PaneIn(view, P::kAmbientLightPane), !o.fNoDarkSide);
}

bool ShadersDrawThePlanets() {
  return TGLSLObject::DoesHardwareSupportGLSL() && gXApplication != nullptr && gXApplication->fShadersOn != 0 &&
         gXApplication->fPlanetShaderOn != 0;
}

// A dome controller that transmits live sends the planets handler's preferences to its render
// machines after each change of one of them.
void SendHandlerPreferences(TPlanetLH* handler) {
  const TProduct* product = TProduct::GetProduct(true);
  if (handler == nullptr || product == nullptr || !product->GetIsADriftmarkProduct() || !product->TransmitLiveExecute())
    return;
  if (TPlanetOptions::sSendPrefsToRenderMachines == nullptr) return;
  TValueList prefs(static_cast<unsigned char>(1), 2L);
  handler->WritePrefsToValueList(&prefs);
  TPlanetOptions::sSendPrefsToRenderMachines(&prefs);
}

}  // namespace

void TPlanetOptions::HookupListeners(LView* view) {
  SetControlPaneID(kLayerSwitchPane);
  SetLabelControlPaneID(kLabelGroupPane);
  TLabelOptions::HookupListeners(view);
  if (view == nullptr) return;
  HookupOptionsPanes(view, Panes(*this, TPlanetLH::sSingleInstance), this);
  // The interval is ready to be typed over.
  if (auto* interval = PaneIn<TIntegerField>(view, kPathMarkIntervalPane)) interval->SelectAll();
}

void TPlanetOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  if (view == nullptr) return;
  StListeningSuspended quiet(*this);
  RefreshOptionsPanes(view, Panes(*this, TPlanetLH::sSingleInstance));
  // The interval shown anew is ready to be typed over.
  if (auto* interval = PaneIn<TIntegerField>(view, kPathMarkIntervalPane)) interval->SelectAll();
  ApplyEnabling(view, *this);
  // The lighting exponent slider keeps showing the stored value while its group is hidden.
  if (LPane* shaders = PaneIn(view, kShaderGroupPane)) {
    if (ShadersDrawThePlanets())
      shaders->Show();
    else
      shaders->Hide();
  }
}

void TPlanetOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  TPlanetLH* handler = TPlanetLH::sSingleInstance;
  const OptionsPaneTable panes = Panes(*this, handler);
  const OptionsPane* pane = number >= kSurfaceGuidesPane && number <= kDiffuseExponentPane
                                ? FindOptionsPane(panes, number)
                                : nullptr;
  if (pane == nullptr) {
    // Label-size text that is no size is refused here rather than read as size 0.
    if (number == kLabelSizePane && !LabelSizeTextIsAccepted(*message)) return;
    TLabelOptions::ListenToMessage(message);
    return;
  }
  const bool taken = TakeOptionsPaneMessage(*pane, *message);
  if (taken) ApplyEnabling(TopViewOf(message->GetAssociatedPane()), *this);
  // The lighting redraws every sky window even when its message came from no slider.
  if (RedrawsAllScenes(number) && (taken || number == kSurfaceDetailPane || number == kDiffuseExponentPane)) {
    if (sRefreshAllScenes != nullptr) sRefreshAllScenes();
  }
  if (taken && (IsHandlerPreference(number) || number == kDiffuseExponentPane)) SendHandlerPreferences(handler);
  // The options tree's rows of the set follow the panel.
  if (taken) BroadcastOptionsChanged();
  RedrawSettingsScene();
}

void TPlanetOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
