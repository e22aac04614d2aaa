/*
 * Draws and describes a finder by the kind its equipment item reports at the moment of the call.
 * The two reticle kinds go to their own drawing routines; other kinds, and an indicator without a
 * finder, fall back to the base class's circle. The finder pointer and the base's item pointer
 * name the same object, so copying settings has to move both.
 */
#include "layers/background/TFinderscopeIndicator.h"

#include "equipment/TFinderscope.h"
#include "render/TOpenGLColour.h"

TFinderscopeIndicator::TFinderscopeIndicator(TFinderscope* finder) : TEquipmentIndicator(finder), fFinderscope(finder) {}

void TFinderscopeIndicator::GetFOV(double& width, double& height) const {
  width = height = fFinderscope != nullptr ? fFinderscope->GetFieldOfView() : 0.0;
}

void TFinderscopeIndicator::DrawIndicator(TScene* scene) {
  const SInt32 kind = fFinderscope != nullptr ? fFinderscope->GetKind() : TFinderscope::kOtherFinder;
  if (kind != TFinderscope::kTelrad && kind != TFinderscope::kRigelQuikFinder) {
    TIndicatorBase::DrawIndicator(scene);
    return;
  }
  FPoint where;
  if (!GetWindowLocation(scene, where)) return;
  // Room for the longest Pascal string: a length byte and 255 characters.
  unsigned char label[256];
  // The item's name does not depend on the situation, so null will do.
  GetIndicatorNameInSky(label, nullptr);
  if (kind == TFinderscope::kTelrad)
    DrawTelradIndicator(scene, where, LStr255(label), GetDrawingColour(scene));
  else
    DrawRigelQuickfinder(scene, where, LStr255(label), GetDrawingColour(scene));
}

void TFinderscopeIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                       LStr255& secondName, unsigned char& shown) const {
  // Comes first, since it resets the kind and sets both sizes to 0.
  TEquipmentIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  const SInt32 finderKind = fFinderscope != nullptr ? fFinderscope->GetKind() : TFinderscope::kOtherFinder;
  kind = finderKind == TFinderscope::kTelrad            ? kIndicatorDetailTelradFinder
         : finderKind == TFinderscope::kRigelQuikFinder ? kIndicatorDetailQuikFinderFinder
                                                        : kIndicatorDetailOtherFinder;
  GetFOV(width, height);
}

void TFinderscopeIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  TEquipmentIndicator::CopyIndicatorSettings(other);
  if (const auto* finder = dynamic_cast<const TFinderscopeIndicator*>(other)) fFinderscope = finder->fFinderscope;
}
