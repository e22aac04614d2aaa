/*
 * Implements an indicator whose shape is fixed, so drawing needs only the position, name and
 * colour. Both readers build a default object and let the TUserIndicator readers fill it, with
 * nothing of its own to add.
 */
#include "layers/background/TRigelQuickfinderIndicator.h"

#include <memory>

#include "foundation/valuelists/TValueList.h"
#include "render/TOpenGLColour.h"

TRigelQuickfinderIndicator::TRigelQuickfinderIndicator() = default;

void TRigelQuickfinderIndicator::GetIndicatorKind(LStr255& out) const { out = LStr255(kIndicatorTextStrings, 5); }

void TRigelQuickfinderIndicator::DrawIndicator(TScene* scene) {
  FPoint where;
  // Without a window position nothing is drawn.
  if (!GetWindowLocation(scene, where)) return;
  DrawRigelQuickfinder(scene, where, fName, GetDrawingColour(scene));
}

void TRigelQuickfinderIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                LStr255& secondName, unsigned char& shown) const {
  TUserIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  // Only the kind is replaced; the other details stay as the base set them.
  kind = kIndicatorDetailQuikFinder;
}

TSelection* TRigelQuickfinderIndicator::Read(const TValueList& list, long number) {
  auto* indicator = new TRigelQuickfinderIndicator();
  indicator->ReadUserFromValueList(list, number);
  return indicator;
}

TSelection* TRigelQuickfinderIndicator::ReadStream(LStream* stream, SInt32 layerID) {
  // Owned here until reading is done, so an exception on the way frees it; the caller owns the
  // released object.
  auto indicator = std::make_unique<TRigelQuickfinderIndicator>();
  indicator->SetLayerID(layerID);
  indicator->ReadUserFromStream(stream);
  return indicator.release();
}
