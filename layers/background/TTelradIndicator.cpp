/*
 * Gives the user indicator a Telrad reticle: place and name come from the base class, while the
 * drawing and the reported kind are its own. Both factories make an object, fill it through the
 * base class's readers and hand it to the caller.
 */
#include "layers/background/TTelradIndicator.h"

#include <memory>

#include "foundation/valuelists/TValueList.h"
#include "render/TOpenGLColour.h"

TTelradIndicator::TTelradIndicator() = default;

void TTelradIndicator::GetIndicatorKind(LStr255& out) const { out = LStr255(kIndicatorTextStrings, 4); }

void TTelradIndicator::DrawIndicator(TScene* scene) {
  FPoint where;
  if (!GetWindowLocation(scene, where)) return;
  DrawTelradIndicator(scene, where, fName, GetDrawingColour(scene));
}

void TTelradIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                LStr255& secondName, unsigned char& shown) const {
  TUserIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  // Comes after the base call, which puts its own kind into the same variable.
  kind = kIndicatorDetailTelrad;
}

TSelection* TTelradIndicator::Read(const TValueList& list, long number) {
  auto* indicator = new TTelradIndicator();
  indicator->ReadUserFromValueList(list, number);
  return indicator;
}

TSelection* TTelradIndicator::ReadStream(LStream* stream, SInt32 layerID) {
  // A throw while reading then frees the half-filled object.
  auto indicator = std::make_unique<TTelradIndicator>();
  indicator->SetLayerID(layerID);
  indicator->ReadUserFromStream(stream);
  return indicator.release();
}
