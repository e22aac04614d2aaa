// The all-sky image's settings dialog: hide the image layers while the image is on, fade it
// out when zoomed in, the resolution slider (which also sets the drawing grid's subdivision
// limit), the brightness slider and the texture quality, whose menu offers no more than the
// machine takes. A control changes its field at once and the scenes redraw; OK has the data
// interface recompute its level thresholds from the new resolution.

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/TLHList.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TSceneServices.h"
#include "render/UPaneLookup.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

using UPaneLookup::PaneIn;

enum : PaneIDT {
  kHideImageLayersPane = 21600,
  kResolutionPane = 21601,
  kHideWhenZoomedInPane = 21602,
  kQualityPane = 21603,
  kBrightnessPane = 21604,
  kOKButton = 900,
};

constexpr PaneIDT kListenedPanes[] = {kHideImageLayersPane, kResolutionPane, kHideWhenZoomedInPane,
                                      kQualityPane,         kBrightnessPane, kOKButton};

// The active sky view besides the set's own: a change of resolution or brightness shows in
// the window the user is looking at even when the dialog was opened for another.
void RefreshActiveScene() {
  if (TScene* scene = TSceneServices::Get().GetActiveScene()) TDocumentSceneServices::Get().RefreshSceneFrame(scene);
}

}  // namespace

void TAllSkyImageOptions::HookupListeners(LView* view) {
  TOptions::HookupListeners(view);
  if (sDialogsPrimaryOptions != GetOptionsID() || view == nullptr) return;
  if (auto* quality = PaneIn<LPopupButton>(view, kQualityPane)) {
    const SInt16 most = SInt16(HardwareMaximumQuality());
    while (quality->CountMenuItems() > most) quality->DeleteMenuItem(quality->CountMenuItems());
  }
  for (PaneIDT id : kListenedPanes)
    if (auto* control = dynamic_cast<LBroadcaster*>(view->FindPaneByID(id))) control->AddListener(this);
  // OK closes the dialog from its own listener: the set hears the button first.
  auto* ok = dynamic_cast<LBroadcaster*>(view->FindPaneByID(kOKButton));
  auto* dialog = dynamic_cast<LListener*>(UPaneLookup::TopViewOf(view));
  if (ok != nullptr && dialog != nullptr && dialog != this && ok->HasListener(dialog)) {
    ok->RemoveListener(dialog);
    ok->AddListener(dialog);
  }
}

void TAllSkyImageOptions::RefreshControlValues(LView* view) {
  TOptions::RefreshControlValues(view);
  if (sDialogsPrimaryOptions != GetOptionsID() || view == nullptr) return;
  StListeningSuspended quiet(*this);
  if (auto* hide = PaneIn<LControl>(view, kHideImageLayersPane)) hide->SetValue(fHideImageLayers != 0 ? 1 : 0);
  if (auto* fade = PaneIn<LControl>(view, kHideWhenZoomedInPane)) fade->SetValue(fHideWhenZoomedIn != 0 ? 1 : 0);
  if (auto* resolution = PaneIn<TNeoSlider>(view, kResolutionPane))
    resolution->SetRightValue(std::clamp(fResolution - 20, 0, 100), true);
  if (auto* brightness = PaneIn<TNeoSlider>(view, kBrightnessPane))
    brightness->SetRightValue(std::clamp(fAllSkyBrightness, 0.0, 1.0), true);
  if (auto* quality = PaneIn<LPopupButton>(view, kQualityPane); quality != nullptr && quality->CountMenuItems() > 0)
    quality->SetValue(std::clamp<SInt32>(SInt32(fTextureQuality), 1, quality->CountMenuItems()));
}

void TAllSkyImageOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane());
  switch (message->GetMessage()) {
    case kHideImageLayersPane:
      fHideImageLayers = message->GetValue() != 0 ? 1 : 0;
      if (GetLayerOn() && fSettingsSituation != nullptr && TLHList::GetApplicationRegistry() != nullptr &&
          TAllSkyImageLH::sSingleInstance != nullptr)
        TAllSkyImageLH::sSingleInstance->EnableExclusiveLayers(fSettingsSituation, fHideImageLayers == 0);
      break;
    case kHideWhenZoomedInPane:
      fHideWhenZoomedIn = message->GetValue() != 0 ? 1 : 0;
      break;
    case kResolutionPane:
      if (slider != nullptr) SetFromResolutionSlider(slider->GetRightValue());
      RefreshActiveScene();
      break;
    case kBrightnessPane:
      if (slider != nullptr) fAllSkyBrightness = std::clamp(slider->GetRightValue(), 0.0, 1.0);
      RefreshActiveScene();
      break;
    case kQualityPane:
      fTextureQuality = UInt32(std::clamp<SInt32>(message->GetValue(), 1, SInt32(HardwareMaximumQuality())));
      break;
    case kOKButton:
      if (TAllSkyImageLH::sSingleInstance != nullptr)
        if (TAllSkyImageDI* data = TAllSkyImageLH::sSingleInstance->GetDataInterface())
          data->SetMinPixelResolution(fResolution);
      break;
    default:
      TOptions::ListenToMessage(message);
      return;
  }
  RedrawSettingsScene();
}

void TAllSkyImageOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TOptions::ShowSettingsDialog(situation, dialogID);
  BindNewSettingsDialogs(situation, before);
}
