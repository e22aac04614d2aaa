/*
 * Gives callers one shared service object through Get, falling back on a built-in default that
 * redraws only the active scene's frame, and does nothing when no scene is active.
 */
#include "layers/background/TBackgroundDialogServices.h"

#include "document/TDocumentSceneServices.h"
#include "render/TSceneServices.h"

namespace {
TBackgroundDialogServices gDefaults;
TBackgroundDialogServices* gInstalled = nullptr;
}  // namespace

TBackgroundDialogServices::~TBackgroundDialogServices() = default;

void TBackgroundDialogServices::RefreshAllScenes() {
  if (TScene* scene = TSceneServices::Get().GetActiveScene()) TDocumentSceneServices::Get().RefreshSceneFrame(scene);
}

void TBackgroundDialogServices::SendThesePrefsToLumenvault(TValueList*) {}

void TBackgroundDialogServices::SendIdenticalPrefsToLumenvault() {}

TBackgroundDialogServices& TBackgroundDialogServices::Get() { return gInstalled != nullptr ? *gInstalled : gDefaults; }

// The installed object must be withdrawn with null before it is destroyed, because Get hands out a
// reference to it.
void TBackgroundDialogServices::Set(TBackgroundDialogServices* services) { gInstalled = services; }
