/*
 * Builds four panes from left to right in a strip, then gives them their data. A running left edge
 * places each pane after the one before it, and the pane pointers go back to the caller in a
 * struct. All four are created and placed before the scene is handed out, and a main toolbar is
 * bound last, when its displays are already inside it.
 */
#include "panels/toolbar/ToolbarDisplays.h"

#include "foundation/files/LStream.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolPopup.h"
#include "render/LView.h"
#include "scene/TScene.h"

namespace {

constexpr SInt32 kGap = 6;

SPaneInfo Info(PaneIDT id, SInt16 width, SInt32 left, SInt32 top, SInt32 userCon = 0) {
  SPaneInfo info;
  info.paneID = id;
  info.width = width;
  info.height = kToolbarDisplayHeight;
  info.visible = info.enabled = 1;
  info.bindLeft = info.bindTop = 1;
  info.left = left;
  info.top = top;
  info.userCon = userCon;
  return info;
}

}  // namespace

ToolbarDisplays AddToolbarDisplays(LView* strip, TScene* scene, SInt32 left, SInt32 top) {
  ToolbarDisplays made;
  // Without a strip nothing is created and the four pointers stay null.
  if (strip == nullptr) return made;
  // With left at 6 the panes start at 6, 56, 262 and 528.
  SInt32 h = left;
  made.tool = new TToolPopup(Info(TToolPopup::kPaneID, kToolPaneWidth, h, top));
  made.tool->PutInside(strip);
  h += kToolPaneWidth + kGap;
  made.location = new TLocationDisplay(Info(TLocationDisplay::kPaneID, kLocationDisplayWidth, h, top), true, true);
  made.location->PutInside(strip);
  h += kLocationDisplayWidth + kGap;
  made.gaze = new TGazeDirectionDisplay(Info(TGazeDirectionDisplay::kPaneID, kGazeDisplayWidth, h, top), true);
  made.gaze->PutInside(strip);
  h += kGazeDisplayWidth + kGap;
  made.fieldOfView = new TFOVDisplay(Info(TFOVDisplay::kPaneID, kFOVDisplayWidth, h, top), true);
  made.fieldOfView->PutInside(strip);

  made.tool->SetScene(scene);
  made.location->SetSituation(scene != nullptr ? scene->GetSituation() : nullptr);
  made.location->UpdateLocation();
  made.gaze->SetScene(scene);
  made.fieldOfView->SetScene(scene);

  // A main toolbar relays the view's notices to the displays once bound to the view.
  if (auto* toolbar = dynamic_cast<TCVToolbarView*>(strip)) toolbar->SetScene(scene);
  return made;
}
