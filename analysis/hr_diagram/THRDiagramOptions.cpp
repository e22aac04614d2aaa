/*
 * Keeps a panel of controls in step with two stores: the preferences in the shared THRDiagramPrefs
 * instance, and the distance cut held by the scene's star options. SetScene hooks the panel up to
 * its controls and fills them from both stores, and from then on ListenToMessage turns a control's
 * message into a changed setting. A change of looks only redraws the diagram, while one that
 * alters which stars are collected also invalidates the scene. Messages from the star options
 * arrive in the same method and refill the distance-cut controls.
 */
#include "analysis/hr_diagram/THRDiagramOptions.h"

#include "analysis/hr_diagram/THRDiagramPane.h"
#include "analysis/hr_diagram/THRDiagramPrefs.h"
#include "analysis/hr_diagram/TSceneDataExporterPlugin.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "framework/LControl.h"
#include "scene/TScene.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

constexpr SInt32 kOptionsChanged = 13000;

}  // namespace

THRDiagramOptions::THRDiagramOptions(LStream* stream) : TPanelView(stream) {}

THRDiagramOptions::~THRDiagramOptions() {
  if (fListeningTo != nullptr) fListeningTo->RemoveListener(this);
}

void THRDiagramOptions::RegisterClass() { URegistrar::RegisterClass<THRDiagramOptions>(class_ID); }

TStarOptions* THRDiagramOptions::StarOptions() const {
  // The options are looked up afresh on each call. A missing scene, situation or star layer gives
  // null, which the callers must test for.
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  auto* layer = situation != nullptr ? dynamic_cast<TStarLayer*>(situation->FindLayer(kStarLayerID)) : nullptr;
  return layer != nullptr ? layer->GetStarOptions() : nullptr;
}

THRDiagramPane* THRDiagramOptions::Diagram() const { return TSceneDataExporterPlugin::DiagramOf(fScene); }

void THRDiagramOptions::RedrawDiagram() const {
  if (THRDiagramPane* diagram = Diagram()) diagram->Refresh();
}

// An ID that names no pane, or a pane that is not an LControl, is passed over without effect.
void THRDiagramOptions::SetValue(PaneIDT id, SInt32 value) {
  if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) control->SetValue(value);
}

void THRDiagramOptions::Enable(PaneIDT id, bool on) {
  if (LPane* pane = FindPaneByID(id)) {
    if (on)
      pane->Enable();
    else
      pane->Disable();
  }
}

void THRDiagramOptions::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  // Without a scene the controls keep their last values, and ListenToMessage ignores what they
  // send.
  if (fScene == nullptr) return;
  UReanimator::LinkListenerToControls(this, this, kControlLinks);
  for (PaneIDT id : {PaneIDT('Labl'), PaneIDT('Brig')})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);

  const THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  // Only the right-hand value of this slider counts; the 'Brig' message reads the same end back.
  if (auto* brightness = dynamic_cast<TNeoSlider*>(FindPaneByID('Brig'))) brightness->SetRightValue(prefs.fStarBrightness, true);
  SetValue('Abso', prefs.fAbsoluteMagnitudes);
  SetValue('Main', prefs.fShowMainSequence);
  // The main sequence and the region labels are placed by absolute magnitude and drawn only in
  // that mode, so their controls are enabled only then.
  Enable('Main', prefs.fAbsoluteMagnitudes);
  SetValue('Regi', prefs.fShowRegionLabels);
  Enable('Regi', prefs.fAbsoluteMagnitudes);
  SetValue('MagR', prefs.fFitMagnitudeRange);
  SetValue('Labl', prefs.fShowLabels);
  Enable('Ldis', prefs.fShowLabels);
  SetValue('DimL', prefs.fDimLabels);
  Enable('DimL', prefs.fShowLabels);
  SetValue('Grid', prefs.fShowGrid);
  Enable('Grid', prefs.fShowLabels);
  // Turns on the one axis button that matches the preference; a value that is neither spectral
  // class nor temperature falls to B-V.
  SetValue(prefs.fColourAxis == THRDiagramPrefs::kSpectralClassAxis   ? 'SpCl'
           : prefs.fColourAxis == THRDiagramPrefs::kTemperatureAxis ? 'Temp'
                                                                     : 'BMiV',
           1);

  for (PaneIDT id : {PaneIDT('DCut'), PaneIDT('CutO')})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) broadcaster->AddListener(this);
  if (TStarOptions* options = StarOptions()) {
    // The panel leaves the previous options before it joins the new ones, so that another scene's
    // changes no longer reach it.
    if (fListeningTo != nullptr && fListeningTo != options) fListeningTo->RemoveListener(this);
    options->AddListener(this);
    fListeningTo = options;
    SetControlsToMatchCurrentScene();
  }
}

void THRDiagramOptions::SetControlsToMatchCurrentScene() {
  TStarOptions* options = StarOptions();
  if (options == nullptr) return;
  SetValue('DCut', options->fDistanceCut);
  if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID('CutO'))) {
    // Distance runs inversely to parallax: a raw value of 200 is 0.01 arcseconds and shows as
    // about 326 light years.
    slider->SetLeftValue(LightYearsFromRawParallax(options->fDistanceCutMinParRaw), true);
    slider->SetRightValue(LightYearsFromRawParallax(options->fDistanceCutMaxParRaw), true);
    slider->AddListener(this);
    // The slider has a meaning only while the cut is on, so it follows the flag.
    if (options->fDistanceCut)
      slider->Enable();
    else
      slider->Disable();
  }
}

void THRDiagramOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fScene == nullptr) return;
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  // Reads the state from the control itself and uses the value carried by the message only if no
  // such control is found.
  auto value = [this, message](PaneIDT id) -> SInt32 {
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id))) return control->GetValue();
    return message->GetValue();
  };
  switch (message->GetMessage()) {
    case 'Labl':
      prefs.fShowLabels = value('Labl') != 0;
      Enable('Ldis', prefs.fShowLabels);
      Enable('DimL', prefs.fShowLabels);
      Enable('Grid', prefs.fShowLabels);
      RedrawDiagram();
      break;
    case 'Brig':
      if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID('Brig')))
        prefs.fStarBrightness = SInt32(slider->GetRightValue());
      RedrawDiagram();
      break;
    case 'Abso':
      prefs.fAbsoluteMagnitudes = value('Abso') != 0;
      Enable('Main', prefs.fAbsoluteMagnitudes);
      Enable('Regi', prefs.fAbsoluteMagnitudes);
      // In absolute mode AddDataPoint leaves out stars with no known parallax, so the list held
      // for one mode cannot serve the other.
      fScene->RefreshInvalidate();  // a new collection
      RedrawDiagram();
      break;
    case 'Main':
      prefs.fShowMainSequence = value('Main') != 0;
      RedrawDiagram();
      break;
    case 'Regi':
      prefs.fShowRegionLabels = value('Regi') != 0;
      RedrawDiagram();
      break;
    case 'MagR':
      prefs.fFitMagnitudeRange = value('MagR') != 0;
      RedrawDiagram();
      break;
    case 'DimL':
      prefs.fDimLabels = value('DimL') != 0;
      RedrawDiagram();
      break;
    case 'Grid':
      prefs.fShowGrid = value('Grid') != 0;
      RedrawDiagram();
      break;
    case 'BMiV':
    case 'SpCl':
    case 'Temp': {
      const PaneIDT id = PaneIDT(message->GetMessage());
      // A button standing at 0 is ignored; otherwise the one being switched off could overwrite
      // the axis just chosen with another.
      if (value(id) != 1) break;
      prefs.fColourAxis = id == 'SpCl'   ? THRDiagramPrefs::kSpectralClassAxis
                          : id == 'Temp' ? THRDiagramPrefs::kTemperatureAxis
                                         : THRDiagramPrefs::kBMinusVAxis;
      RedrawDiagram();
      break;
    }
    case 'DCut':
      if (TStarOptions* options = StarOptions()) {
        options->SetDistanceCut(value('DCut') != 0);
        fScene->RefreshInvalidate();
        // Run after the flag has been stored, because it enables or disables the slider from the
        // stored value.
        SetControlsToMatchCurrentScene();
      }
      break;
    case 'CutO':
      if (TStarOptions* options = StarOptions()) {
        if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID('CutO'))) {
          // Converts back from light years, the reverse of what SetControlsToMatchCurrentScene
          // does: about 326 light years gives a raw parallax of 200 again.
          options->SetDistanceCutMinParRaw(RawParallaxFromLightYears(slider->GetLeftValue()));
          options->SetDistanceCutMaxParRaw(RawParallaxFromLightYears(slider->GetRightValue()));
        }
        fScene->RefreshInvalidate();
        RedrawDiagram();
      }
      break;
    case 'Expo':
      if (TSceneDataExporterPlugin::sSceneDataExporter != nullptr)
        TSceneDataExporterPlugin::sSceneDataExporter->ExportDataToTextFile(nullptr, fScene);
      break;
    case 'Copy':
      if (THRDiagramPane* diagram = Diagram()) {
        diagram->RequestCopy();
        diagram->Refresh();
      }
      break;
    // The star options have changed, possibly from elsewhere, so the cut's controls are read from
    // them again.
    case kOptionsChanged:
      SetControlsToMatchCurrentScene();
      break;
    default:
      break;
  }
}
