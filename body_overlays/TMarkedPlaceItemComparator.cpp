/*
 * Orders the rows of marked places by the browser's current sort column and matches a row against
 * a key given as text. Both methods read the sort column afresh at each call, so a change of
 * column needs no change to the comparator. A tie on name or country is settled by the other of
 * the two and then by Identity.
 */
#include "body_overlays/TMarkedPlaceItemComparator.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "bodies/TCityItem.h"
#include "body_overlays/TMarkedPlaceItem.h"
#include "foundation/strings/LStringBytes.h"
#include "ui/browser/TDataBrowser.h"

namespace {

SInt32 CompareUpper(const std::string& one, const std::string& two) {
  // The strings are copied first, so the case change leaves the city's own text alone.
  LStr255 a(one.c_str()), b(two.c_str());
  a.ToUppercaseFasterANSIonly();
  b.ToUppercaseFasterANSIonly();
  return LString::CompareBytes(a.ConstTextPtr(), b.ConstTextPtr(), a.Length(), b.Length());
}

SInt32 Identity(const TDataBrowserItem* one, const TDataBrowserItem* two) {
  if (one == two) return 0;
  // std::less gives a total order even for pointers to unrelated objects, which a plain < does not
  // promise.
  return std::less<const TDataBrowserItem*>()(one, two) ? -1 : 1;
}

}  // namespace

SInt32 TMarkedPlaceItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  const auto* a = dynamic_cast<const TMarkedPlaceItem*>(one);
  const auto* b = dynamic_cast<const TMarkedPlaceItem*>(two);
  if (a == nullptr || b == nullptr || a->GetCity() == nullptr || b->GetCity() == nullptr) return Identity(one, two);
  const TCityItem& ca = *a->GetCity();
  const TCityItem& cb = *b->GetCity();
  SInt32 order = 0;
  switch (fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0) {
    case TMarkedPlaceItem::kNameColumn:
      order = CompareUpper(ca.fName, cb.fName);
      // Two places called Springfield, one in Canada and one in Jamaica, tie on the name and are
      // ordered by country.
      if (order == 0) order = CompareUpper(ca.fCountry, cb.fCountry);
      break;
    case TMarkedPlaceItem::kCountryColumn:
      order = CompareUpper(ca.fCountry, cb.fCountry);
      if (order == 0) order = CompareUpper(ca.fName, cb.fName);
      break;
    case TMarkedPlaceItem::kLatitudeColumn:
      // A theta of 0.8 against 0.3 gives -1, which puts the larger one first.
      return ca.fPosition.theta > cb.fPosition.theta ? -1 : 1;
    case TMarkedPlaceItem::kLongitudeColumn:
      return ca.fPosition.phi > cb.fPosition.phi ? -1 : 1;
    default:
      break;
  }
  return order != 0 ? order : Identity(one, two);
}

SInt32 TMarkedPlaceItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  const auto* place = dynamic_cast<const TMarkedPlaceItem*>(row);
  if (place == nullptr || place->GetCity() == nullptr) return 0;
  const std::string keyText = ToStdString(key);
  switch (fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : 0) {
    case TMarkedPlaceItem::kNameColumn:
      return CompareUpper(place->GetCity()->fName, keyText);
    case TMarkedPlaceItem::kCountryColumn:
      return CompareUpper(place->GetCity()->fCountry, keyText);
    case TMarkedPlaceItem::kLatitudeColumn:
      // strtod reads the number at the start of the key and gives 0 when there is none.
      return place->GetCity()->fPosition.theta > std::strtod(keyText.c_str(), nullptr) ? -1 : 1;
    case TMarkedPlaceItem::kLongitudeColumn:
      return place->GetCity()->fPosition.phi > std::strtod(keyText.c_str(), nullptr) ? -1 : 1;
    default:
      return 0;
  }
}
