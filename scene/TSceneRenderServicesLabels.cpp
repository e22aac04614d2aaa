// Labels of the sky view: the name lists and the layers draw every label, with its marker,
// through the selections' label drawing.

#include "foundation/geometry/FRect.h"
#include "scene/TSceneRenderServices.h"
#include "selection/TSelection.h"

void TSceneRenderServices::DrawSelectionLabel(FPoint const& where, ConstStr255Param text, short arrowType,
                                              TFontFace* font, TOpenGLColour& colour, double scale, double angle) {
  // The placement produces the seven arrow types only; anything else is drawn without one.
  const auto type = arrowType >= TSelection::kArrowNone && arrowType <= TSelection::kArrowRight
                        ? static_cast<TSelection::ArrowType>(arrowType)
                        : TSelection::kArrowNone;
  TSelection::DrawLabel(where, text, type, font, colour, scale, angle);
}
