/*
 * Keeps label rectangles from overlapping and redraws those already placed. AddPatch tests a
 * candidate against the placed patches and stores it only if it meets none. In each frame
 * MarkAsUndrawn must come before DrawUndrawnPatches, which calls DrawPatch on patches whose flag
 * is still clear. Boxes added beneath are kept apart and play no part in the overlap test.
 */
#include "projection/TRealEstateRegistry.h"

#include <cmath>

TRealEstatePatch::TRealEstatePatch(float angle, float width, float height, FPoint const& centre)
    : TRotatedRect(angle, width, height, centre) {}

TRealEstatePatch::TRealEstatePatch(FRect const& box) {
  // The corners are set as well: a turned label tested against this patch needs them.
  SetUprightBox(box);
}

TRealEstatePatch::~TRealEstatePatch() = default;

void TRealEstatePatch::DrawPatch(TScene*) { fDrawn = true; }

TStringPatch::TStringPatch(FRect const& box, LStr255 const& text, FPoint const& textPoint,
                           TLabelColour const& colour, TLabelFont const* font)
    : TRealEstatePatch(box), fText(text), fTextPoint(textPoint), fColour(colour) {
  // A null font leaves fFont as default-constructed.
  if (font) fFont = *font;
}

void TStringPatch::DrawPatch(TScene* scene) {
  TLabelServices& services = TLabelServices::Get();
  const double scale = services.GetLabelScale(scene);
  // The scaled size is truncated: 9 at scale 1.5 becomes 13.
  services.UseFont(fFont, long(double(fFont.fFontSize) * scale));
  // Starts the text on whole pixels.
  const FPoint point(std::round(fTextPoint.v), std::round(fTextPoint.h));
  services.DrawLabel(point, fText, 1, fFont, fColour, scale, 0.0, false);
}

TAngledStringPatch::TAngledStringPatch(FRect const& box, LStr255 const& text, TAngledStringDrawer* drawer,
                                       FPoint const& textPoint, double angle, long justification,
                                       FontInfo const& info, double scale)
    : TRealEstatePatch(box),
      fDrawer(drawer),
      fText(text),
      fTextPoint(textPoint),
      fTextAngle(angle),
      fJustification(SInt32(justification)),
      fFontInfo(info),
      fTextScale(scale) {}

void TAngledStringPatch::DrawPatch(TScene* scene) {
  // Set before the drawer is checked, so a patch without one also counts as drawn.
  fDrawn = true;
  if (fDrawer) {
    // A copy is passed, so fTextPoint stays as placed for later frames.
    FPoint point = fTextPoint;
    TLabelServices::Get().DrawStringOnAngle(fDrawer, fText, point, fTextAngle, fJustification, fFontInfo, scene,
                                            fTextScale);
  }
}

TRealEstateRegistry::TRealEstateRegistry() = default;

TRealEstateRegistry::~TRealEstateRegistry() { Clear(); }

void TRealEstateRegistry::Clear() {
  for (TRealEstatePatch* patch : fPatches) delete patch;
  fPatches.clear();
  fBeneath.clear();
}

void TRealEstateRegistry::AddBeneath(FRect const& box) {
  TRotatedRect rect;
  rect.SetUprightBox(box);
  fBeneath.push_back(rect);
}

bool TRealEstateRegistry::AddPatch(TRealEstatePatch*& patch, TRotatedRect& blocker) {
  blocker = TRotatedRect();
  // Gives blocker a defined box even when nothing blocks or patch is null.
  blocker.SetUprightBox(FRect());
  if (!patch) return false;
  for (TRealEstatePatch* placed : fPatches) {
    // Touching counts as meeting: an upright box ending at h = 50 blocks one starting at 50.
    if (patch->DoesIntersect(placed)) {
      // Copies the rectangle part only, so blocker stays usable after the placed patch is deleted.
      blocker = static_cast<TRotatedRect const&>(*placed);
      return false;
    }
  }
  fPatches.push_back(patch);
  // Cleared only after the patch is stored, so exactly one side ever holds it for deletion.
  patch = nullptr;
  return true;
}

void TRealEstateRegistry::MarkAsUndrawn() {
  for (TRealEstatePatch* patch : fPatches) patch->fDrawn = false;
}

void TRealEstateRegistry::DrawUndrawnPatches(TScene* scene) {
  for (TRealEstatePatch* patch : fPatches)
    if (!patch->fDrawn) patch->DrawPatch(scene);
}
