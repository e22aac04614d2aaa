#include "app/TControlStrip.h"

#include <algorithm>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TimeStepPanes.h"
#include "panels/toolbar/ToolbarDisplays.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"

namespace {

constexpr SInt16 kTimeDisplayWidth = 330;  // pixels, the LCD form
constexpr SInt16 kTimeDisplayHeight = 32;
// A dark band under the panes, so that they read over a bright sky.
const RGBColor kBand{0x1818, 0x1C1C, 0x2424};

SPaneInfo StripInfo(TScene* scene) {
  SPaneInfo info;
  info.paneID = TControlStrip::kPaneID;
  SDimension16 size{};
  if (scene != nullptr) scene->GetFrameSize(size);
  info.width = size.width;
  info.height = TControlStrip::kHeight;
  info.visible = info.enabled = true;
  info.bindLeft = info.bindTop = info.bindRight = true;
  return info;
}

}  // namespace

bool TControlStrip::sDrawingOverSky = false;

TControlStrip::TControlStrip(TScene* scene) : LView(StripInfo(scene), SViewInfo()), fScene(scene) {}

TControlStrip* TControlStrip::FindInScene(const TScene* scene) {
  if (scene == nullptr) return nullptr;
  for (LPane* pane : scene->GetSubPanes()) {
    if (auto* strip = dynamic_cast<TControlStrip*>(pane)) return strip;
  }
  return nullptr;
}

TControlStrip* TControlStrip::AddToScene(TScene* scene) {
  if (scene == nullptr) return nullptr;
  if (TControlStrip* existing = FindInScene(scene)) return existing;
  TScene::sOverSkyPanesDrawer = &TControlStrip::DrawOverSky;
  auto* strip = new TControlStrip(scene);
  strip->PutInside(scene);
  strip->PlaceInSuperImageAt(0, 0, false);

  SPaneInfo info;
  info.paneID = TEditTimeView::kPaneID;
  info.width = kTimeDisplayWidth;
  info.height = kTimeDisplayHeight;
  info.visible = info.enabled = true;
  // The LCD form, with the time and the date and the arrow of its time menu; Return and
  // Escape give the keys back to the sky.
  strip->fTimeDisplay = new TEditTimeView(info, SViewInfo(), scene, false, true, false, true, true, false);
  strip->AddPane(strip->fTimeDisplay);
  strip->AddControls();
  strip->FinishCreate();
  // The fields exist now: they show the scene's date.
  strip->fTimeDisplay->LoadCache();
  return strip;
}

void TControlStrip::AddPane(LPane* pane) {
  if (pane == nullptr) return;
  pane->PutInside(this);
  SDimension16 size{};
  pane->GetFrameSize(size);
  pane->PlaceInSuperImageAt(fNextLeft, fRowTop + (kHeight - size.height) / 2, false);
  fNextLeft += size.width + kMargin;
  fBandRight = std::max(fBandRight, fNextLeft);
  if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) bound->SetScene(fScene);
}

void TControlStrip::AddControls() {
  // The step and the flow buttons centre themselves in the strip's height: one row yet.
  fNextLeft = AddTimeStepPanes(this, fScene, fNextLeft) + kMargin;
  fBandRight = std::max(fBandRight, fNextLeft);
  constexpr SInt32 kToolbarWidth =
      kToolPaneWidth + kLocationDisplayWidth + kGazeDisplayWidth + kFOVDisplayWidth + 3 * kMargin;
  SDimension16 size{};
  GetFrameSize(size);
  if (fNextLeft + kToolbarWidth + kMargin > size.width) StartRow();
  AddToolbarDisplays(this, fScene, fNextLeft, fRowTop + (kHeight - kToolbarDisplayHeight) / 2);
  fNextLeft += kToolbarWidth + kMargin;
  fBandRight = std::max(fBandRight, fNextLeft);
}

void TControlStrip::StartRow() {
  fRowTop += kHeight;
  fNextLeft = kMargin;
  ResizeFrameBy(0, kHeight, false);
}

void TControlStrip::Draw(RgnHandle region) {
  if (!sDrawingOverSky) return;
  LView::Draw(region);
}

void TControlStrip::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  const float right = float(fBandRight);
  gGDI.RGBForeColor(&kBand);
  gGDI.PaintRect(FRect(frame.top, frame.left, frame.bottom, std::min(right, float(frame.right))));
}

void TControlStrip::DrawOverSky(TScene* scene) {
  TControlStrip* strip = FindInScene(scene);
  if (strip == nullptr || !strip->IsVisible()) return;
  sDrawingOverSky = true;
  strip->Draw(nullptr);
  sDrawingOverSky = false;
  // The scene goes on drawing (the swap) in its own focus.
  scene->FocusDraw();
}
