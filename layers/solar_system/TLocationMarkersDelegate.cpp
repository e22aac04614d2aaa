/*
 * Keeps the places marked on one body and converts them to and from text entries of name, country,
 * Cartesian position and time zone. Writing is driven by the base class, totals before items;
 * reading resolves each entry through the body's city list, so the delegate holds pointers to the
 * places that list returns. Helpers at the end empty the list, copy it out or drop a single place.
 */
#include "layers/solar_system/TLocationMarkersDelegate.h"

#include <algorithm>
#include <string>

#include "bodies/TCityList.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"

namespace {

// String lists of the entry names: the remove-all prefix, and the totals and item pairs.
constexpr SInt16 kRemoveAllStrings = 10107;
// Indexes into list 10107; the totals and item names below come from list 10176 instead.
constexpr SInt16 kRemoveAllItem = 56;
constexpr SInt16 kMarkersPrefix = 1, kTotalsField = 2, kItemField = 3;
// The warning that a body's marks were cut to the most a message carries (string list 10030).
constexpr SInt16 kTooManyMarksStrings = 10030, kTooManyTitleItem = 123, kTooManyMessageItem = 124;
constexpr SInt16 kCautionAlertKind = 2;
// Zone offsets are limited to a day either way.
constexpr double kLargestZoneOffset = 86400.0;

std::string TextOf(const LStr255& s) { return ToStdString(s); }

}  // namespace

TLocationMarkersDelegate::TLocationMarkersDelegate(TDynamicPlanet* owner)
    : TExtraPlanetDataDelegate<TCityItem>(
          owner, Kind{kChangeMessage, kRemoveAllStrings, kRemoveAllItem, kMarkersPrefix, kTotalsField}) {}

TLocationMarkersDelegate* TLocationMarkersDelegate::Of(TDynamicPlanet* body) {
  // Null when the slot is empty or holds another type of helper, as well as for a null body.
  return body != nullptr ? dynamic_cast<TLocationMarkersDelegate*>(body->fLocationMarkers) : nullptr;
}

TExtraPlanetDataDelegate<TCityItem>* TLocationMarkersDelegate::GetDataDelegate(TDynamicPlanet* body) const {
  return Of(body);
}

// The outlines delegate calls this too, with its own uncut number, so a change here affects both
// kinds.
void TLocationMarkersDelegate::WarnWhenCut(long count) {
  // A dome controller that passes its changes on live warns that the render machines get
  // only the first marks; the document is written with the same number.
  if (count <= kMostMarkers) return;
  const TProduct* product = TProduct::GetProduct(true);
  if (product == nullptr || !product->GetIsADriftmarkProduct() || !product->TransmitLiveExecute()) return;
  LStr255 message(kTooManyMarksStrings, kTooManyMessageItem);
  message.ReplaceArg(1, LStr255(std::to_string(kMostMarkers).c_str()));
  UAskUser::AskUser(kCautionAlertKind, kTooManyMarksStrings, LStr255(kTooManyMarksStrings, kTooManyTitleItem), message,
                    UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

long TLocationMarkersDelegate::WriteItemTotalsToValueList(TValueList* list, long body) const {
  // The capped count goes into the totals entry and back to the base class, which writes that many
  // items; the two must agree, because reading asks for as many entries as the totals name.
  const long count = std::min(NumberOfItems(), kMostMarkers);
  WarnWhenCut(NumberOfItems());
  if (list != nullptr) list->Set(TotalsName(body), TotalsValue(count), 0);
  return count;
}

void TLocationMarkersDelegate::WriteItemToValueList(TValueList* list, long body, long item, const TCityItem* city,
                                                    long count) const {
  if (list == nullptr || city == nullptr || item > count) return;
  // The stored position is polar; it is written as x, y, z and turned back into polar form on
  // reading.
  const TCartesian v(city->fPosition);
  LStr255 text(city->fName.c_str());
  text.Append(LStr255(", "));
  text.Append(LStr255(city->fCountry.c_str()));
  // Reading takes the fields by their place, so this order and the comma between fields must match
  // ReadItemFromValueList.
  for (double component : {v.x, v.y, v.z}) {
    text.Append(LStr255(", "));
    text.Append(LStr255(component, 1, 15));
  }
  text.Append(LStr255(", "));
  text.Append(LStr255(double(city->fTimeZone), 0, 15));
  LStr255 name;
  list->Set(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, kMarkersPrefix, kItemField, name, body, item), text, 0);
}

TCityItem* TLocationMarkersDelegate::ReadItemFromValueList(const TValueList* list, long body, long item) const {
  TStaticPlanet* description = fOwner != nullptr ? fOwner->GetStaticPlanet() : nullptr;
  TCityList* cities = description != nullptr ? description->GetCityList() : nullptr;
  if (list == nullptr || cities == nullptr) return nullptr;
  LStr255 name;
  LStr255 text;
  // The result of Get is not tested here: a text without three readable coordinates is refused
  // further down.
  list->Get(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, kMarkersPrefix, kItemField, name, body, item), text);
  long position = 1;
  LStr255 fields[6];
  for (int k = 0; k < 5; ++k) UStrings::ExtractCommaDelimitedField(text, position, fields[k], true);
  // The zone is optional. When the first five fields use up the text, the position lies past its
  // end and the zone stays 0.
  const bool hasZone = position <= long(text.Length());
  if (hasZone) UStrings::ExtractCommaDelimitedField(text, position, fields[5], true);
  auto number = [](const LStr255& field, double& out) {
    const std::string s = TextOf(field);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Accepts a field that starts with a number, so "12abc" reads as 12; an empty field or one
    // with no leading number fails.
    return !s.empty() && end != s.c_str();
  };
  double x = 0.0, y = 0.0, z = 0.0, zone = 0.0;
  // A place whose position does not parse is no place of the list.
  if (!number(fields[2], x) || !number(fields[3], y) || !number(fields[4], z)) return nullptr;
  // An offset of 100000 seconds becomes 86400; a zone that can't be read does not reject the
  // place.
  if (hasZone && number(fields[5], zone)) zone = std::clamp(zone, -kLargestZoneOffset, kLargestZoneOffset);
  // Only a search key that ends with this call; the pointer returned comes from the city list, so
  // the delegate does not own it.
  TCityItem candidate;
  candidate.fPosition = TPolar(TCartesian(x, y, z));
  candidate.fName = TextOf(fields[0]);
  candidate.fCountry = TextOf(fields[1]);
  candidate.fTimeZone = float(zone);
  return cities->GetMatchingCityFromList(candidate, true);
}

// With notify the base class clears this body and its descendants and broadcasts for each list
// that had items. Without it only this list is emptied, and no listener is told.
void TLocationMarkersDelegate::RemoveAllItems(bool notify) {
  if (notify) {
    TExtraPlanetDataDelegate<TCityItem>::RemoveAllItems(1);
    return;
  }
  if (fItems) fItems->clear();
}

void TLocationMarkersDelegate::GetMarkedPlaces(std::vector<const TCityItem*>& out) const {
  // Cleared first because the list does not exist until an item is first added; the caller then
  // gets an empty result. Otherwise it gets a copy of the pointers, which later changes to the
  // list don't alter.
  out.clear();
  if (fItems) out.assign(fItems->begin(), fItems->end());
}

// Here notify decides only whether the render machines are told. The situation's listeners hear of
// the removal either way, and a null or unmarked place changes nothing.
void TLocationMarkersDelegate::RemoveCity(TCityItem* city, bool notify) { RemoveItem(city, notify ? 1 : 0); }
