/*
 * Gives the preference pages defaults for what the application shell does, and holds the pointer
 * through which the shell puts its own object in place. Callers go through Get(), which chooses
 * the object afresh at each call. The defaults for the sky views and the top document's window act
 * on them directly, the theme ones keep their values in the object, and the rest do nothing or
 * answer false.
 */
#include "panels/preferences/TPrefPanelServicesStandIn.h"

#include "document/TCorvantisDoc.h"
#include "foundation/strings/LString.h"
#include "render/LWindow.h"
#include "scene/TScene.h"

namespace {

TPrefPanelServices* gInstalled = nullptr;

}  // namespace

TPrefPanelServices::~TPrefPanelServices() = default;

void TPrefPanelServices::ReadPrefsFromValueList(TValueList&) {}

void TPrefPanelServices::WritePrefsToValueList(TValueList&) {}

bool TPrefPanelServices::GetApplicationPreference(SInt16, SInt16, LStr255&) { return false; }

void TPrefPanelServices::SetApplicationPreference(SInt16, SInt16, const LStr255&) {}

bool TPrefPanelServices::IsNightViewing() { return false; }

void TPrefPanelServices::ObeyCommand(SInt32) {}

void TPrefPanelServices::OpenURL(const LStr255&) {}

void TPrefPanelServices::SendDomeMessage(const LStr255&, SInt32, SInt32, TValueList*, TValueList*) {}

void TPrefPanelServices::RefreshAllScenes(bool now) { TScene::RefreshAllScenes(now); }

void TPrefPanelServices::RecomputeFrameRates() {
  // The loop runs over a copy of the scene list, so a change to the list during SetFrameRate
  // cannot upset the iteration.
  for (TScene* scene : std::vector<TScene*>(TScene::GetSceneList())) scene->SetFrameRate(false);
}

void TPrefPanelServices::RefreshTopDocumentWindow() {
  if (TCorvantisDoc* document = TCorvantisDoc::GetTopDocument(); document != nullptr) {
    if (LWindow* window = document->GetWindow(); window != nullptr) window->Refresh();
  }
}

bool TPrefPanelServices::HasEnclosurePlugin() { return false; }

bool TPrefPanelServices::HasPluginManager() { return false; }

void TPrefPanelServices::RemoveAll3DModels() {}

bool TPrefPanelServices::OverrideBackground() { return fOverrideBackground; }

void TPrefPanelServices::SetOverrideBackground(bool on) { fOverrideBackground = on; }

void TPrefPanelServices::GetThemeColour(EThemeColour which, RGBColor& colour) { colour = fColours[which]; }

void TPrefPanelServices::SetThemeColour(EThemeColour which, const RGBColor& colour) { fColours[which] = colour; }

void TPrefPanelServices::Set(TPrefPanelServices* services) { gInstalled = services; }

// The default is built when first reached and then lives on, so theme values set in it are still
// there when Set(nullptr) brings it back.
TPrefPanelServices& TPrefPanelServices::Get() {
  static TPrefPanelServices sDefault;
  return gInstalled != nullptr ? *gInstalled : sDefault;
}
