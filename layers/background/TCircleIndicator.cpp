/*
 * Keeps a user's circle, whose one value beyond the common user indicator is its diameter, and
 * carries it through copying, details, value lists and streams. Each step lets TUserIndicator
 * handle its part first and then adds the diameter. Read and ReadStream build a new circle with
 * diameter 0 and fill it in the order in which it was written.
 */
#include "layers/background/TCircleIndicator.h"

#include <memory>

#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"

TCircleIndicator::TCircleIndicator(double diameter) : fDiameter(diameter) {}

void TCircleIndicator::GetIndicatorKind(LStr255& out) const { out = LStr255(kIndicatorTextStrings, 2); }

void TCircleIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  TUserIndicator::CopyIndicatorSettings(other);
  // Settings from an indicator of another shape leave the diameter as it is.
  if (const auto* circle = dynamic_cast<const TCircleIndicator*>(other)) fDiameter = circle->fDiameter;
}

void TCircleIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                  LStr255& secondName, unsigned char& shown) const {
  TUserIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  kind = kIndicatorDetailCircle;
  width = height = fDiameter;
}

void TCircleIndicator::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TUserIndicator::WriteToValueList(list, number);
  WriteIndicatorDouble(list, kIndicatorDiameterKey, number, fDiameter);
}

void TCircleIndicator::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TUserIndicator::WriteSelf(stream);
  // Must stay after the common part, because ReadStream expects the diameter there.
  stream->WriteDouble(fDiameter);
}

TSelection* TCircleIndicator::Read(const TValueList& list, long number) {
  auto* circle = new TCircleIndicator(0.0);
  circle->ReadUserFromValueList(list, number);
  ReadIndicatorDouble(list, kIndicatorDiameterKey, number, circle->fDiameter);
  return circle;
}

TSelection* TCircleIndicator::ReadStream(LStream* stream, SInt32 layerID) {
  // Held by a smart pointer until the end, so that an exception while reading frees the half-read
  // circle; after release the caller owns it.
  auto circle = std::make_unique<TCircleIndicator>(0.0);
  circle->SetLayerID(layerID);
  circle->ReadUserFromStream(stream);
  // Asks for the eight bytes of the double before it is read.
  NeedBytes(stream, 8);
  circle->fDiameter = stream->ReadDouble();
  return circle.release();
}
