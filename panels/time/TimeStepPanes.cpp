/*
 * Lays out a row of panes along a strip, carrying one running x from the time-step control through
 * the flow buttons. Each pane is put inside the strip, finished and only then given the scene.
 * With no strip nothing is made and the left edge comes back unchanged.
 */
#include "panels/time/TimeStepPanes.h"

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "panels/time/TTimeController.h"
#include "panels/time/TTimeStepControl.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "scene/TScene.h"

namespace {

constexpr SInt16 kStepWidth = 170;
constexpr SInt16 kStepHeight = 24;
constexpr SInt16 kButtonWidth = 30;
constexpr SInt16 kButtonHeight = 22;
constexpr SInt16 kGap = 6;

struct FlowButton {
  PaneIDT id;
  const char* overlay;  // a picture of the interface folder
};

// Step back, backward, stop, forward, step forward.
constexpr FlowButton kFlowButtons[] = {
    {'sbac', "FlowStepBack.png"}, {'Back', "FlowBack.png"},           {'Stop', "FlowStop.png"},
    {'Forw', "FlowForward.png"},  {'spla', "FlowStepForward.png"},
};

SPaneInfo PaneAt(PaneIDT id, SInt32 left, SInt32 top, SInt16 width, SInt16 height) {
  SPaneInfo info;
  info.paneID = id;
  info.left = left;
  info.top = top;
  info.width = width;
  info.height = height;
  info.visible = info.enabled = true;
  return info;
}

}  // namespace

SInt32 AddTimeStepPanes(LView* strip, TScene* scene, SInt32 left) {
  if (strip == nullptr) return left;
  SDimension16 size;
  strip->GetFrameSize(size);
  // Keys the step's fields give back (Return, Escape) go to the strip, or else to the sky.
  auto* commander = dynamic_cast<LCommander*>(strip);
  if (commander == nullptr) commander = scene;
  // Centring is by halved difference: in a strip 40 high the step's top is (40 - 24) / 2 = 8 and a
  // button's is 9; a strip lower than the pane gives a top of zero or less.
  auto* step = new TTimeStepControl(PaneAt('TSte', left, (size.height - kStepHeight) / 2, kStepWidth, kStepHeight),
                                    commander, true, true);
  step->PutInside(strip);
  step->FinishCreate();
  step->SetScene(scene);
  SInt32 x = left + kStepWidth + kGap;
  for (const FlowButton& b : kFlowButtons) {
    auto* button = new TTimeController(PaneAt(b.id, x, (size.height - kButtonHeight) / 2, kButtonWidth, kButtonHeight),
                                       LStr255(b.overlay));
    button->PutInside(strip);
    button->FinishCreate();
    button->SetScene(scene);
    x += kButtonWidth + 2;
  }
  // Takes back the spacing added after the last button: with left 0 the buttons start at 176, 208,
  // 240, 272 and 304, x ends at 336, and 334 is returned.
  return x - 2;
}
