/*
 * Builds the page address for a place from a template and opens it. Each press works the address
 * out again, so it follows the observer. The address has to be set before the inherited
 * ButtonWasPressed runs.
 */
#include "info/TObservingConditionsButtonItem.h"

#include <cstdio>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "location/TPlanetLocation.h"
#include "selection/TSelectionSceneHost.h"

namespace {
constexpr SInt16 kAddressStrings = 10031;
constexpr SInt16 kConditionsAddressItem = 25;

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search goes on after the inserted text, so a replacement that contains the mark is not
  // replaced again. The mark must not be empty, or the loop would not end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

LStr255 TObservingConditionsButtonItem::FillTemplate(const LStr255& address, double latitude, double longitude) {
  std::string text = ToStdString(address);
  char number[40];
  // Six decimals are written even for round values: 52.5 becomes "52.500000".
  std::snprintf(number, sizeof number, "%.6f", latitude);
  ReplaceAll(text, "_lat_", number);
  std::snprintf(number, sizeof number, "%.6f", longitude);
  ReplaceAll(text, "_long_", number);
  return LStr255(text.c_str());
}

void TObservingConditionsButtonItem::ButtonWasPressed() {
  // The observer's place on the Earth, else the home location.
  auto* here = dynamic_cast<TPlanetLocation*>(TSelectionSceneHost::Get().GetObserverLocation(fScene));
  TPlanetLocation* place = here != nullptr && here->IsEarth() ? here : TPlanetLocation::GetHomeLocation();
  // With neither a place on the Earth nor a home location, the press does nothing.
  if (place == nullptr) return;
  SetURLString(FillTemplate(LStr255(kAddressStrings, kConditionsAddressItem), place->GetLatitude() * kDegreesPerRadian,
                            place->GetLongitude() * kDegreesPerRadian));
  TURLButtonItem::ButtonWasPressed();
}
