/*
 * Joins a telescope and a device in one indicator. Name and colour come from the device through
 * the base class, while the sky label, the second name and the key bring in the telescope. Either
 * pointer may be null, and the texts then come out empty or without that part.
 */
#include "layers/background/TFocalPointBaseIndicator.h"

#include <cstring>

#include "equipment/TFocalPointBase.h"
#include "equipment/TTelescope.h"

TFocalPointBaseIndicator::TFocalPointBaseIndicator(TTelescope* telescope, TFocalPointBase* device)
    : TEquipmentIndicator(device), fTelescope(telescope), fFocalPoint(device) {}

LStr255 TFocalPointBaseIndicator::GetTelescopeName() const {
  return fTelescope != nullptr ? fTelescope->GetName() : LStr255();
}

void TFocalPointBaseIndicator::GetIndicatorNameInSky(unsigned char* out, TSituation* situation) const {
  LStr255 name;
  GetName(name, situation);
  // With more than one telescope the label says which one the device sits on.
  if (TTelescope::sTelescopes.size() > 1) {
    LStr255 label(kIndicatorTextStrings, 11);
    label.ReplaceArg(1, GetTelescopeName());
    label.ReplaceArg(2, name);
    name = label;
  }
  // Copies the length byte with the characters, so a name of 5 takes 6 bytes and the caller's
  // buffer must hold up to 256.
  std::memcpy(out, static_cast<ConstStringPtr>(name), size_t(name.Length()) + 1);
}

void TFocalPointBaseIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  // Rebinds the item that gives the name; the two pointers below must change with it, or the key
  // would speak of another device.
  TEquipmentIndicator::CopyIndicatorSettings(other);
  if (const auto* focal = dynamic_cast<const TFocalPointBaseIndicator*>(other)) {
    fTelescope = focal->fTelescope;
    fFocalPoint = focal->fFocalPoint;
  }
}

void TFocalPointBaseIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                          LStr255& secondName, unsigned char& shown) const {
  TEquipmentIndicator::GetDetails(kind, name, width, height, angle, secondName, shown);
  secondName = GetTelescopeName();
}

LStr255 TFocalPointBaseIndicator::GetEquipmentKey() const {
  if (fTelescope == nullptr || fFocalPoint == nullptr) return LStr255();
  // No separator, as keys already stored were made; Append stops at 255 bytes.
  LStr255 key(fTelescope->GetName());
  // A telescope name of 200 bytes leaves room for 55 of the device's.
  key.Append(fFocalPoint->GetName());
  return key;
}
