/*
 * Forwards the notices of a sky view's projector and situation, and of the toolbar preferences, to
 * three displays. The constructor subscribes to those sources; ListenToMessage first moves its
 * subscription if the scene has another projector, then picks the displays by message code. The
 * displays are told only to update, and fetch the new values themselves.
 */
#include "panels/toolbar/TToolbarDisplaysRelayStandIn.h"

#include "document/TSituation.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

TToolbarDisplaysRelay::TToolbarDisplaysRelay(TScene* scene, TLocationDisplay* location, TGazeDirectionDisplay* gaze,
                                             TFOVDisplay* field)
    : fScene(scene), fLocation(location), fGaze(gaze), fField(field) {
  // Without a scene only the preferences are listened to, and fProjector stays null.
  if (scene != nullptr) {
    fProjector = scene->GetProjector();
    if (fProjector != nullptr) fProjector->AddListener(this);
    if (scene->GetSituation() != nullptr) scene->GetSituation()->AddListener(this);
  }
  TToolbarPreferences::GetBroadcaster()->AddListener(this);
}

TToolbarDisplaysRelay::~TToolbarDisplaysRelay() = default;

void TToolbarDisplaysRelay::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 code = message->GetMessage();
  const bool all = code == 10199 || code == 10200;
  // The view may have made a new projector (a change of projection): listen to it instead.
  if (fScene != nullptr && fScene->GetProjector() != fProjector) {
    if (fProjector != nullptr) fProjector->RemoveListener(this);
    // Stored even when null, so a projector that appears later differs from it and is picked up at
    // the next message.
    fProjector = fScene->GetProjector();
    if (fProjector != nullptr) fProjector->AddListener(this);
  }
  // The three tests are independent: 10004 updates the field and then the gaze, 14000 the field
  // alone, 10199 all three.
  if ((all || code == 10004 || code == TToolbarPreferences::kAllowMaxZoomOutMessage) && fField != nullptr)
    fField->UpdateFOV();
  if ((all || code == 10005 || code == 10010 || code == 10004) && fGaze != nullptr) fGaze->UpdateGaze();
  if ((all || code == 9501 || (code >= 9600 && code <= 9603)) && fLocation != nullptr) fLocation->UpdateLocation();
}
