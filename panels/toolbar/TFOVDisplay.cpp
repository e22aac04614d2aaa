/*
 * Shows the field of view of the bound scene as text and opens the field menu on a click. SetScene
 * binds and then calls UpdateFOV, which has GetFOVText build the text and sets it as the
 * descriptor when it differs from the one shown.
 */
#include "panels/toolbar/TFOVDisplay.h"

#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace {
constexpr SInt16 kUnusedMenuID = 131;
constexpr char kTessaryEdition = 'k';
}  // namespace

TFOVDisplay::TFOVDisplay(LStream* stream) : TLCDDisplay(stream) {}

TFOVDisplay::TFOVDisplay(const SPaneInfo& info, bool hasPopup) : TLCDDisplay(info, hasPopup) {}

TFOVDisplay::~TFOVDisplay() = default;

void TFOVDisplay::RegisterClass() { URegistrar::RegisterClass<TFOVDisplay>(kClassID); }

void TFOVDisplay::SetScene(TScene* scene) {
  // The base binds fScene first, because UpdateFOV reads it.
  TSceneAssociationMixin::SetScene(scene);
  UpdateFOV();
}

bool TFOVDisplay::GetFOVText(LStr255& out) {
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr) return false;
  if (TProduct::GetProduct(true)->GetProductChar() == kTessaryEdition) {
    UStrings::Float2ZoomFactor(projector->GetNiceZoomFactor(), out, 4);
    return true;
  }
  // The text is a template: \"@1\" takes the width and \"@2\" the height, and a placeholder the
  // template lacks is skipped.
  out.Assign(short(10022), short(30));
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, true);
  LStr255 part;
  if (out.Find("@1", 2) != 0) {
    UStrings::Angle2String(width, part, true);
    out.ReplaceArg(1, part);
  }
  if (out.Find("@2", 2) != 0) {
    UStrings::Angle2String(height, part, true);
    out.ReplaceArg(2, part);
  }
  return true;
}

bool TFOVDisplay::UpdateFOV() {
  LStr255 text;
  // Without a scene or projector the previous text stays on display.
  if (!GetFOVText(text)) return false;
  if (text.CompareTo(fDescriptor) == 0) return false;
  SetDescriptor(text);
  return true;
}

void TFOVDisplay::ClickSelf(const SMouseDownEvent&) {
  if (fScene == nullptr || !fHasPopup || !TProduct::GetProduct(true)->HasCobaltFeatures()) return;
  TFieldPopupHelper helper(kUnusedMenuID, 1, fScene);
  Rect frame;
  CalcLocalFrameRect(frame);
  // The menu is placed at the top left corner of the pane's frame.
  helper.ShowAndTrack(this, Point{frame.top, frame.left});
}
