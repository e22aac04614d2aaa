// The horizon settings dialog: the style and ground radios, trees, shadows and clouds at
// night, the scenery of the location, the horizon and cloud panoramas with their thumbnails
// and chooser, the panorama lighting of the planets handler, and the compass-point labels
// (view 20316). Every control changes the set at once, without undo, and redraws the sky.

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/StDialogHandler.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TAnimatedPanorama.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaTNView.h"
#include "horizon/TPanoramasTable.h"
#include "horizon/TSceneryPopup.h"
#include "horizon/UScenery.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TPlanetLocation.h"
#include "horizon/TSceneryFile.h"
#include "platform/EventLoop.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/sliders/TClusteredCheckBox.h"
#include "ui/sliders/TNeoSlider.h"
#include "render/UPaneLookup.h"
#include "foundation/system/StListeningSuspended.h"

THorizonOptions::PrefsSender THorizonOptions::sSendPrefsToRenderMachines = nullptr;

namespace {

using UPaneLookup::PaneIn;
using UPaneLookup::TopViewOf;
using UPaneLookup::EnableIf;

void EnablePanes(LView* view, std::initializer_list<SInt32> ids, bool on) {
  for (SInt32 id : ids) EnableIf(PaneIn(view, id), on);
}

void SetValueOf(LView* view, SInt32 id, SInt32 value) {
  if (LPane* pane = PaneIn(view, id)) pane->SetValue(value);
}

// Shows the panorama of the list in a thumbnail view and a name text.
void ShowPanorama(LView* view, SInt32 thumbnailID, SInt32 nameID, TPanoramaList::ePanoramaListIndex list,
                  const LStr255& name) {
  if (auto* thumbnail = PaneIn<TPanoramaTNView>(view, thumbnailID)) {
    thumbnail->SetPanoramaName(list, name);
    thumbnail->Refresh();
  }
  if (LPane* text = PaneIn(view, nameID)) text->SetDescriptor(name);
}

}  // namespace

LStr255 THorizonOptions::FirstPanorama(TPanoramaList::ePanoramaListIndex listIndex) {
  LStr255 name;
  if (TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(listIndex))
    list->GetPanoramaNameFromReference(1, name);
  return name;
}

void THorizonOptions::RefreshScene() const {
  if (fSceneSituation == nullptr) return;
  if (TScene* scene = TDocumentSceneServices::Get().GetSceneOfSituation(fSceneSituation)) scene->RefreshInvalidate();
}

// ---------------------------------------------------------------- the dialog

void THorizonOptions::ShowSettingsDialog(TSituation* situation, SInt16 dialogID) {
  TScene* scene = situation != nullptr ? TDocumentSceneServices::Get().GetSceneOfSituation(situation) : nullptr;
  SetScene(scene);
  if (scene == nullptr && situation != nullptr) {
    // A situation without a sky view (a document being read, a test): its own location.
    fSceneSituation = situation;
    fLocation = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  }
  const std::vector<LWindow*> before(LWindow::GetWindowList());
  TLabelOptions::ShowSettingsDialog(situation, dialogID);
  for (LWindow* window : LWindow::GetWindowList()) {
    auto* dialog = dynamic_cast<TOptionsDialog*>(window);
    if (dialog == nullptr || std::find(before.begin(), before.end(), window) != before.end()) continue;
    HookupListeners(dialog);
    RefreshControlValues(dialog);
  }
}

void THorizonOptions::HookupListeners(LView* view) {
  SetLabelControlPaneID(kLabelControls);
  TLabelOptions::HookupListeners(view);
  for (SInt32 id : {kEditHorizonBox, kSceneryPopup, kFlatRadio, kPanoramaRadio, kSceneryRadio, kGrassRadio, kOpaqueRadio,
                    kOutlineRadio, kSeeThroughRadio, kShadowsBox, kNoCloudsAtNightBox, kChooseHorizonButton,
                    kChooseCloudsButton, kLightFloorSlider, kSkyLightingBox, kHorizonGroup, kCloudGroup}) {
    if (auto* control = PaneIn<LBroadcaster>(view, id)) control->AddListener(this);
  }
  // The trees' box is the title of a cluster, which passes its message on.
  if (auto* trees = PaneIn<TClusteredCheckBox>(view, kTreesCluster))
    trees->AddListener(this);
  else if (auto* box = PaneIn<LBroadcaster>(view, kTreesCluster))
    box->AddListener(this);
}

void THorizonOptions::RefreshControlValues(LView* view) {
  TLabelOptions::RefreshControlValues(view);
  if (view == nullptr) return;
  StListeningSuspended quiet(*this);
  TPlanetLH* planets = TPlanetLH::sSingleInstance;

  // 1. The edit mode: enabled and checked as the menu command is.
  if (LPane* edit = PaneIn(view, kEditHorizonBox)) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    FindCommandStatus(fSceneSituation, kEditHorizonCommand, enabled, usesMark, mark, nullptr);
    EnableIf(edit, enabled);
    edit->SetValue(usesMark && mark == kCheckMark ? 1 : 0);
  }
  // 2. The panorama lighting of the planets handler.
  if (planets != nullptr) {
    SetValueOf(view, kSkyLightingBox, planets->fTintPanoramaWithSky ? 1 : 0);
    if (auto* floor = PaneIn<TNeoSlider>(view, kLightFloorSlider)) {
      floor->SetRightValue(planets->fPanoramaBrightness, true);
      EnableIf(floor, planets->fTintPanoramaWithSky);
    }
  }
  // 3. The horizon panorama: while the grass replaces it, the saved panorama.
  if (PaneIn(view, kHorizonThumbnail) != nullptr && PaneIn(view, kHorizonGroup) != nullptr) {
    TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
    TPanorama* current = list != nullptr ? list->GetPanoramaFromName(fPanoramaName) : nullptr;
    LStr255& shown = current != nullptr && current->fAnimated ? fSavedPanoramaName : fPanoramaName;
    if (shown.Length() == 0) shown = FirstPanorama(TPanoramaList::kHorizonPanoramas);
    ShowPanorama(view, kHorizonThumbnail, kHorizonName, TPanoramaList::kHorizonPanoramas, shown);
  }
  // 4. The cloud panorama.
  if (PaneIn(view, kCloudThumbnail) != nullptr && PaneIn(view, kCloudGroup) != nullptr) {
    if (fCloudPanoramaName.Length() == 0) fCloudPanoramaName = FirstPanorama(TPanoramaList::kCloudPanoramas);
    ShowPanorama(view, kCloudThumbnail, kCloudName, TPanoramaList::kCloudPanoramas, fCloudPanoramaName);
  }
  LPane* scenery = PaneIn(view, kSceneryPopup);
  // 5. Flat and scenery styles.
  SetValueOf(view, kFlatRadio, fHorizonStyle == kFlatStyle);
  if (fHorizonStyle == kFlatStyle) EnableIf(scenery, false);
  SetValueOf(view, kSceneryRadio, fHorizonStyle == kSceneryStyle);
  if (fHorizonStyle == kSceneryStyle) EnableIf(scenery, true);
  // 6. The location's scenery file.
  LStr255 sceneryName;
  if (auto* popup = dynamic_cast<TSceneryPopup*>(scenery)) {
    if (fLocation == nullptr || gScenery == nullptr || gScenery->GetList().empty()) {
      popup->Disable();
    } else {
      if (TSceneryFile* file = fLocation->GetSceneryFile()) file->GetPrettyFileName(sceneryName);
      popup->SetSelectedSceneryName(sceneryName);
    }
  }
  // 7. Trees, clouds at night (the box says "no clouds"), shadows.
  SetValueOf(view, kTreesCluster, fTrees ? 1 : 0);
  if (sceneryName.Length() == 0) EnableIf(PaneIn(view, kTreesCluster), false);
  SetValueOf(view, kNoCloudsAtNightBox, fCloudsAtNight ? 0 : 1);
  SetValueOf(view, kShadowsBox, fShadows ? 1 : 0);
  // 8. The grass, when it can be drawn; a grass style that cannot falls back to the panorama.
  if (LPane* grass = PaneIn(view, kGrassRadio)) {
    const bool available = planets != nullptr && TAnimatedPanorama::IsGrassAvailable();
    if (!available) {
      grass->Disable();
      grass->SetValue(0);
      FallBackFromGrass(FirstPanorama(TPanoramaList::kHorizonPanoramas));
    } else {
      grass->SetValue(fHorizonStyle == kGrassStyle);
    }
  }
  // 9. The grass has no panoramas, scenery or see-through ground to choose.
  if (fHorizonStyle == kGrassStyle)
    EnablePanes(view, {kChooseCloudsButton, kCloudGroup, kLightFloorSlider, kSceneryPopup, kChooseHorizonButton,
                       kHorizonGroup, kSeeThroughRadio, kOutlineRadio},
                false);
  // 10. The panorama style has no scenery and no outline-only ground.
  SetValueOf(view, kPanoramaRadio, fHorizonStyle == kPanoramaStyle);
  if (fHorizonStyle == kPanoramaStyle) EnablePanes(view, {kSceneryPopup, kOutlineRadio}, false);
  // 11. The ground: an outline-only ground shows as see-through under the panorama.
  SetValueOf(view, kOpaqueRadio, fTranslucency == kOpaqueGround);
  SetValueOf(view, kOutlineRadio, fHorizonStyle != kPanoramaStyle && fTranslucency == kOutlineOnly);
  EnableIf(PaneIn(view, kOutlineRadio), fHorizonStyle != kPanoramaStyle && fHorizonStyle != kGrassStyle);
  SetValueOf(view, kSeeThroughRadio,
             fTranslucency == kSeeThroughGround || (fHorizonStyle == kPanoramaStyle && fTranslucency == kOutlineOnly));
}

void THorizonOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  if (number < kEditHorizonBox || number > kSkyLightingBox) {
    TLabelOptions::ListenToMessage(message);
    return;
  }
  const SInt32 value = SInt32(message->GetValue());
  LView* view = TopViewOf(message->GetAssociatedPane());
  TPlanetLH* planets = TPlanetLH::sSingleInstance;
  bool prefsChanged = false;
  const auto leaveEditMode = [this] {
    if (T3DHorizonDrawer::sIsEditing) T3DHorizonDrawer::SetEditMode(fSceneSituation, false);
  };
  switch (number) {
    case kEditHorizonBox:
      // The box shows the edit mode (the edit command's mark), so it switches the edit mode;
      // showing or hiding the horizon is the show command's.
      T3DHorizonDrawer::SetEditMode(fSceneSituation, value == 1);
      break;
    case kSceneryPopup:
      if (auto* popup = dynamic_cast<TSceneryPopup*>(message->GetAssociatedPane()); popup != nullptr && fLocation != nullptr) {
        LStr255 name;
        popup->GetSelectedSceneryName(name);
        fLocation->SetSceneryName(name);
      }
      break;
    case kFlatRadio:
      if (value != 1) return;
      leaveEditMode();
      fHorizonStyle = kFlatStyle;
      EnablePanes(view, {kChooseCloudsButton, kSceneryPopup, kChooseHorizonButton, kLightFloorSlider}, false);
      EnablePanes(view, {kOutlineRadio, kSeeThroughRadio}, true);
      break;
    case kSceneryRadio:
      if (value != 1) return;
      fHorizonStyle = kSceneryStyle;
      EnablePanes(view, {kChooseCloudsButton, kLightFloorSlider, kChooseHorizonButton}, false);
      EnablePanes(view, {kOutlineRadio, kSeeThroughRadio}, true);
      // The scenery pop-up chooses the location's scenery: only with a location and a list.
      EnableIf(PaneIn(view, kSceneryPopup), fLocation != nullptr && gScenery != nullptr && !gScenery->GetList().empty());
      // A location without a scenery of the list (none, or the empty default one that the
      // pop-up does not offer) shows no ground at all in this style, while the pop-up shows
      // its first scenery as if chosen: the scenery shown becomes the location's.
      if (auto* popup = dynamic_cast<TSceneryPopup*>(PaneIn(view, kSceneryPopup));
          popup != nullptr && fLocation != nullptr && gScenery != nullptr && !gScenery->GetList().empty()) {
        LStr255 name;
        popup->GetSelectedSceneryName(name);
        if (name.Length() > 0) fLocation->SetSceneryName(name);
        EnableIf(PaneIn(view, kTreesCluster), name.Length() > 0);
      }
      break;
    case kPanoramaRadio: {
      if (value != 1) return;
      leaveEditMode();
      StListeningSuspended quiet(*this);
      const bool wasOutline = fTranslucency == kOutlineOnly;
      ChooseStyle(kPanoramaStyle, FirstPanorama(TPanoramaList::kHorizonPanoramas));
      if (wasOutline) {
        SetValueOf(view, kOutlineRadio, 0);
        SetValueOf(view, kSeeThroughRadio, 1);
      }
      EnablePanes(view, {kChooseCloudsButton, kCloudGroup, kLightFloorSlider, kChooseHorizonButton, kHorizonGroup,
                         kOpaqueRadio, kSeeThroughRadio},
                  true);
      EnablePanes(view, {kSceneryPopup, kOutlineRadio}, false);
      ShowPanorama(view, kHorizonThumbnail, kHorizonName, TPanoramaList::kHorizonPanoramas, fPanoramaName);
      break;
    }
    case kGrassRadio: {
      if (value != 1) return;
      leaveEditMode();
      StListeningSuspended quiet(*this);
      ChooseStyle(kGrassStyle, FirstPanorama(TPanoramaList::kHorizonPanoramas));
      SetValueOf(view, kSeeThroughRadio, 0);
      SetValueOf(view, kOutlineRadio, 0);
      SetValueOf(view, kOpaqueRadio, 1);
      EnablePanes(view, {kChooseCloudsButton, kCloudGroup, kLightFloorSlider, kSceneryPopup, kChooseHorizonButton,
                         kHorizonGroup, kSeeThroughRadio, kOutlineRadio},
                  false);
      EnableIf(PaneIn(view, kOpaqueRadio), true);
      break;
    }
    case kOpaqueRadio:
      if (value != 1) return;
      fTranslucency = kOpaqueGround;
      break;
    case kOutlineRadio:
      if (value != 1) return;
      fTranslucency = kOutlineOnly;
      break;
    case kSeeThroughRadio:
      if (value != 1) return;
      fTranslucency = kSeeThroughGround;
      if (fHorizonStyle == kGrassStyle) {
        StListeningSuspended quiet(*this);
        FallBackFromGrass(FirstPanorama(TPanoramaList::kHorizonPanoramas));
        SetValueOf(view, kGrassRadio, 0);
        SetValueOf(view, kPanoramaRadio, 1);
      }
      break;
    case kTreesCluster:
      fTrees = value == 1;
      break;
    case kShadowsBox:
      fShadows = value == 1;
      break;
    case kNoCloudsAtNightBox:
      fCloudsAtNight = value == 0;
      break;
    case kChooseHorizonButton: {
      LStr255 name = fPanoramaName;
      if (ChoosePanorama(TPanoramaList::kHorizonPanoramas, name)) fPanoramaName = name;
      ShowPanorama(view, kHorizonThumbnail, kHorizonName, TPanoramaList::kHorizonPanoramas, fPanoramaName);
      break;
    }
    case kChooseCloudsButton: {
      LStr255 name = fCloudPanoramaName;
      if (ChoosePanorama(TPanoramaList::kCloudPanoramas, name)) fCloudPanoramaName = name;
      ShowPanorama(view, kCloudThumbnail, kCloudName, TPanoramaList::kCloudPanoramas, fCloudPanoramaName);
      break;
    }
    case kLightFloorSlider:
      if (auto* slider = dynamic_cast<TNeoSlider*>(message->GetAssociatedPane()); slider != nullptr && planets != nullptr) {
        planets->fPanoramaBrightness = slider->GetRightValue();
        TScene::RefreshAllScenes(false);
        prefsChanged = true;
      }
      break;
    case kSkyLightingBox:
      if (planets != nullptr) {
        planets->fTintPanoramaWithSky = value == 1;
        EnableIf(PaneIn(view, kLightFloorSlider), planets->fTintPanoramaWithSky);
        prefsChanged = true;
      }
      break;
    default:
      return;
  }
  RefreshScene();
  if (prefsChanged && planets != nullptr && sSendPrefsToRenderMachines != nullptr) {
    TValueList prefs(static_cast<unsigned char>(1), 2L);
    planets->WritePrefsToValueList(&prefs);
    sSendPrefsToRenderMachines(&prefs);
  }
}

// ---------------------------------------------------------------- the panorama chooser

bool THorizonOptions::ChoosePanorama(TPanoramaList::ePanoramaListIndex listIndex, LStr255& ioName) {
  StDialogHandler handler(kPanoramaChooserID, LCommander::sTopCommander);
  LWindow* dialog = handler.GetDialog();
  if (dialog == nullptr) throw LException('nilP');
  LPane* useDefault = dialog->FindPaneByID(kChooserDefaultButton);
  auto* table = dynamic_cast<TPanoramasTable*>(dialog->FindPaneByID(kChooserTable));
  if (useDefault == nullptr || table == nullptr) throw LException('nilP');
  useDefault->Hide();
  table->LoadTable(listIndex);
  table->SelectPanorama(ioName);
  table->Refresh();
  dialog->Show();
  dialog->Select();
  LCommander::SwitchTarget(dialog);  // its keys: Return, Escape
  UModalDialogs::NotifyShown(dialog);
  MessageT hit = msg_Nothing;
  // A quit asked for meanwhile answers as Cancel, so that the program can end.
  while (hit != msg_OK && hit != msg_Cancel && !IsQuitRequested()) hit = handler.DoDialog();
  if (hit != msg_OK) return false;
  if (!table->GetSelectedPanoramaName(ioName) || ioName.Length() == 0) ioName = FirstPanorama(listIndex);
  return true;
}
