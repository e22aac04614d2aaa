/*
 * Answers drawing code's questions about the scene with neutral values when no sky view has
 * installed its services. Callers go through Get, which picks the installed object or the static
 * default one, so they need no null check. The default label drawing uses the global drawing
 * layer.
 */
#include "render/TSceneServices.h"

#include "foundation/geometry/FRect.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

namespace {

TSceneServices sDefaultServices;
TSceneServices* sServices = nullptr;

}  // namespace

TSceneServices::~TSceneServices() = default;

SInt32 TSceneServices::GetTotalScenesMade() { return 0; }

TScene* TSceneServices::GetActiveScene() { return nullptr; }

double TSceneServices::GetLabelScale(TScene*) { return 1.0; }

double TSceneServices::GetScale(TScene*) { return 1.0; }

double TSceneServices::GetLineScale(TScene*) { return 1.0; }

bool TSceneServices::IsDrawingOffScreen(TScene*) { return false; }
bool TSceneServices::IsCrossFading(TScene*) { return false; }

bool TSceneServices::OpenGLAvailable(TScene*) { return gGDI.GetOpenGLDrawer() != nullptr; }

bool TSceneServices::IsMakingPicture(TScene*) { return false; }

void TSceneServices::RequestAnotherFrame(TScene*) {}

void TSceneServices::GetFExtent(TScene*, FRect& extent) { extent = FRect(); }

RGBColor TSceneServices::GetSkyColour(TScene*, FPoint const&) { return RGBColor{0, 0, 0}; }

void TSceneServices::DrawSelectionLabel(FPoint const& where, ConstStr255Param text, short, TFontFace* font,
                                        TOpenGLColour& colour, double scale, double) {
  // A Pascal string keeps its length in byte 0, so an empty label returns before the font or
  // colour changes.
  if (text == nullptr || text[0] == 0) return;
  if (font != nullptr) font->UseFont(scale);
  colour.RGBForeColor();
  gGDI.MoveTo(where);
  gGDI.DrawString(text);
}

TSceneServices& TSceneServices::Get() { return sServices != nullptr ? *sServices : sDefaultServices; }

// Only the pointer is kept: the owner must call Set with null before destroying its object.
void TSceneServices::Set(TSceneServices* services) { sServices = services; }
