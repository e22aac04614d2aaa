/*
 * Decides the order of two rows in a selection browser, and of a row against a typed key. A
 * negative result puts the first row ahead, a positive one behind. CompareRows asks the browser
 * for its sort column, CompareByColumn picks the rule for that column, and ties fall back to the
 * rows' addresses. Altitude, azimuth and the rise, transit and set dates are read from the rows'
 * caches, which must be computed before they are read; the other values come from each row's
 * selection, mostly with that row's own situation.
 */
#include "find/TSelectionItemComparator.h"

#include <cmath>
#include <cstdint>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "layers/TLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/stars/TStarSelection.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"

namespace {

// A magnitude of none sorts after every real one; an angular size of none before.
constexpr double kNoMagnitudeSortsAs = 9999999.0;
constexpr double kNoSizeSortsAs = -1.0;
// The layer of the user's own objects, listed last in the database order.
constexpr SInt32 kUserObjectsLayerID = 7500;
// Planet types that go first among bodies of one name: planets and moons.
constexpr int kPlanetType = 1;
constexpr int kMoonType = 3;

SInt32 Sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// The name the comparator sorts by: the user's name, upper-cased (ASCII).
LStr255 SortName(const TSelectionItem* row) {
  LStr255 name;
  if (row->GetSelection() != nullptr) row->GetSelection()->GetUserFormattedName(name, row->GetSituation(), true);
  name.ToUppercaseFasterANSIonly();
  return name;
}

// Yields 0 when the body or its static description cannot be had. As 0 is neither the planet nor
// the moon type, such a body ranks behind planets and moons of the same name.
int PlanetTypeOf(const TPlanetSelection* planet, const TSituation* situation) {
  TDynamicPlanet* body = planet->GetSolarSystemBody(situation);
  TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
  return description != nullptr ? int(description->GetPlanetType()) : 0;
}

// The name decides first; the kind of object only breaks a tie between equal names, with solar
// system bodies ahead of stars and stars ahead of everything else.
SInt32 CompareNames(const TSelectionItem* a, const TSelectionItem* b) {
  const LStr255 na = SortName(a), nb = SortName(b);
  const SInt32 byName = LString::CompareWhileKeepingNumbersInOrder(na.ConstTextPtr(), nb.ConstTextPtr(), na.Length(),
                                                                   nb.Length());
  if (byName != 0) return byName;
  TSelection* sa = a->GetSelection();
  TSelection* sb = b->GetSelection();
  auto* pa = dynamic_cast<TPlanetSelection*>(sa);
  auto* pb = dynamic_cast<TPlanetSelection*>(sb);
  if (pa != nullptr && pb != nullptr) {
    const int ta = PlanetTypeOf(pa, a->GetSituation()), tb = PlanetTypeOf(pb, b->GetSituation());
    const bool firstA = ta == kPlanetType || ta == kMoonType, firstB = tb == kPlanetType || tb == kMoonType;
    // Type 3 against type 0 gives -1, so the moon leads; type 1 against type 3 gives 0, since
    // planets and moons rank alike here.
    return firstA == firstB ? 0 : firstA ? -1 : 1;
  }
  // Two bodies have already returned above, so a difference here means exactly one row is a body.
  // The star test below works the same way.
  if ((pa != nullptr) != (pb != nullptr)) return pa != nullptr ? -1 : 1;
  auto* starA = dynamic_cast<TStarSelection*>(sa);
  auto* starB = dynamic_cast<TStarSelection*>(sb);
  if (starA != nullptr && starB != nullptr)
    return sa->GetMagnitude(a->GetSituation()) >= sb->GetMagnitude(b->GetSituation()) ? -1 : 1;
  if ((starA != nullptr) != (starB != nullptr)) return starA != nullptr ? -1 : 1;
  return 0;
}

double Magnitude(const TSelectionItem* row) {
  const double m = row->GetSelection()->GetMagnitude(row->GetSituation());
  // The self-comparison is true only for NaN. Left as it is, a NaN would make Sign return 0
  // against every magnitude, and the row would tie with all others.
  return m == kNoMagnitude || m != m ? kNoMagnitudeSortsAs : m;
}

double AngularSize(const TSelectionItem* row) {
  const double s = row->GetSelection()->GetAngularSize(row->GetSituation());
  return s == kNoAngularSize ? kNoSizeSortsAs : s;
}

// Turns the cached angle, which grows towards west, into the one the cells show: a phi of 3 pi/2
// (east) becomes pi/2.
double Azimuth(const TSelectionItem* row) {
  row->ComputeAltAz();
  return 2 * M_PI - row->GetCachedAltAz().phi;
}

// Ascending order: theta serves as the declination and phi as the right ascension, both in the
// JNow frame.
SInt32 ByPlace(const TSelectionItem* a, const TSelectionItem* b, bool declination) {
  TPolar pa, pb;
  a->GetSelection()->GetPlaceIn(a->GetSituation(), kJNowCoordinates, pa);
  b->GetSelection()->GetPlaceIn(b->GetSituation(), kJNowCoordinates, pb);
  return declination ? Sign(pa.theta - pb.theta) : Sign(pa.phi - pb.phi);
}

SInt32 ByDatabase(const TSelectionItem* a, const TSelectionItem* b) {
  const SInt32 la = a->GetSelection()->GetLayerID(), lb = b->GetSelection()->GetLayerID();
  // This has to precede the comparison of ids: 7500 against 3000 gives 1 here, whereas the
  // larger-id-first rule below would put the user's objects ahead.
  if ((la == kUserObjectsLayerID) != (lb == kUserObjectsLayerID)) return la == kUserObjectsLayerID ? 1 : -1;
  TSituation* situation = a->GetSituation();
  if (situation == nullptr) return 0;
  TLayer* layerA = situation->FindLayer(la);
  TLayer* layerB = situation->FindLayer(lb);
  if (layerA == nullptr || layerB == nullptr || layerA->GetHandler() == nullptr || layerB->GetHandler() == nullptr)
    return 0;
  // The larger layer id first.
  return la > lb ? -1 : la < lb ? 1 : 0;
}

// Fallback for columns without a rule of their own, such as type and constellation: sorts by the
// cell's text, ignoring ASCII case. The font, rectangle and other layout outputs are required by
// the call and discarded.
SInt32 ByCellText(const TSelectionItem* a, const TSelectionItem* b, UInt32 column) {
  LStr255 ta, tb;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect{};
  const_cast<TSelectionItem*>(a)->GetItemDescriptor(column, ta, font, truncation, rect, justification);
  const_cast<TSelectionItem*>(b)->GetItemDescriptor(column, tb, font, truncation, rect, justification);
  ta.ToUppercaseFasterANSIonly();
  tb.ToUppercaseFasterANSIonly();
  return LString::CompareBytes(ta.ConstTextPtr(), tb.ConstTextPtr(), ta.Length(), tb.Length());
}

}  // namespace

SInt32 TSelectionItemComparator::CompareByColumn(const TDataBrowserItem* one, const TDataBrowserItem* two,
                                                 UInt32 column) const {
  auto* a = dynamic_cast<const TSelectionItem*>(one);
  auto* b = dynamic_cast<const TSelectionItem*>(two);
  // The helpers above dereference the selection unchecked, so this test must stay ahead of them.
  // The 0 it returns lets CompareRows order such rows by address.
  if (a == nullptr || b == nullptr || a->GetSelection() == nullptr || b->GetSelection() == nullptr) return 0;
  if (fNamesOnly) return CompareNames(a, b);
  // In the other columns a group row goes behind an ordinary row whatever their values; by name
  // and altitude, groups mix with the rest.
  if (column != kColumnName && column != kColumnAltitude) {
    const bool ga = a->GetIsGroupContainer(), gb = b->GetIsGroupContainer();
    if (ga != gb) return ga ? 1 : -1;
    if (ga && gb) return 1;
  }
  switch (column) {
    case kColumnName: return CompareNames(a, b);
    case kColumnAltitude:
      a->ComputeAltAz();
      b->ComputeAltAz();
      // Subtracting a from b puts the highest first: 0.8 for a and 0.2 for b gives a negative
      // difference, so a leads. Azimuth and illumination are reversed likewise.
      return Sign(b->GetCachedAltAz().theta - a->GetCachedAltAz().theta);
    case kColumnAzimuth: return Sign(Azimuth(b) - Azimuth(a));
    case kColumnRA: return ByPlace(a, b, false);
    case kColumnDec: return ByPlace(a, b, true);
    // Ascending, so the brightest object leads, as smaller magnitudes are brighter.
    case kColumnMagnitude: return Sign(Magnitude(a) - Magnitude(b));
    case kColumnSize: return Sign(AngularSize(a) - AngularSize(b));
    case kColumnDistance:
      return Sign(a->GetSelection()->GetDistance(a->GetSituation()) - b->GetSelection()->GetDistance(b->GetSituation()));
    case kColumnOrbitSize:
      return Sign(a->GetSelection()->GetOrbitSize(a->GetSituation()) -
                  b->GetSelection()->GetOrbitSize(b->GetSituation()));
    case kColumnIllumination:
      return Sign(b->GetSelection()->GetPercentIllumination(b->GetSituation()) -
                  a->GetSelection()->GetPercentIllumination(a->GetSituation()));
    case kColumnRise:
    case kColumnTransit:
    case kColumnSet: {
      // The getters used below only return the stored dates, so both rows must be brought up to
      // date first.
      a->ComputeRiseSetTransit();
      b->ComputeRiseSetTransit();
      auto date = [column](const TSelectionItem* r) {
        return column == kColumnRise ? r->GetCachedRise() : column == kColumnTransit ? r->GetCachedTransit()
                                                                                      : r->GetCachedSet();
      };
      return Sign(date(a) - date(b));
    }
    case kColumnSelected:
    case kColumnBroadcast: {
      const bool va = a->GetCheckboxValue(column), vb = b->GetCheckboxValue(column);
      // Checked rows go ahead of unchecked ones.
      return va == vb ? 0 : va ? -1 : 1;
    }
    case kColumnDatabase: return ByDatabase(a, b);
    default: return ByCellText(a, b, column);
  }
}

SInt32 TSelectionItemComparator::CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const {
  if (one == two) return 0;
  const UInt32 column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : kColumnName;
  const SInt32 result = CompareByColumn(one, two, column);
  if (result != 0) return result;
  // Equal rows keep one order: the row at the higher address first.
  const auto pa = reinterpret_cast<std::uintptr_t>(one), pb = reinterpret_cast<std::uintptr_t>(two);
  // Two distinct rows never compare as equal; 0 is left for a row against itself. The order holds
  // as long as the rows stay at their addresses.
  return pb > pa ? 1 : -1;
}

// The sign places the row relative to the key, so it has to run the same way as the sort of that
// column. Names and types are matched without regard to ASCII case.
SInt32 TSelectionItemComparator::CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const {
  auto* item = dynamic_cast<const TSelectionItem*>(row);
  if (item == nullptr || item->GetSelection() == nullptr) return 0;
  LStr255 upperKey(key);
  upperKey.ToUppercaseFasterANSIonly();
  const UInt32 column = fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : kColumnName;
  LStr255 text;
  if (fNamesOnly || column == kColumnName) {
    item->GetSelection()->GetUserFormattedName(text, item->GetSituation(), false);
    text.ToUppercaseFasterANSIonly();
    return LString::CompareWhileKeepingNumbersInOrder(text.ConstTextPtr(), upperKey.ConstTextPtr(), text.Length(),
                                                      upperKey.Length());
  }
  if (column == kColumnType) {
    item->GetSelection()->GetObjectType(text);
    text.ToUppercaseFasterANSIonly();
    return LString::CompareBytes(text.ConstTextPtr(), upperKey.ConstTextPtr(), text.Length(), upperKey.Length());
  }
  // Follows the highest-first order: a key of 0.5 against an altitude of 0.2 gives 1, the row
  // lying behind the key. Equal values give 1 too, so this column never reports an exact match.
  if (column == kColumnAltitude) return double(upperKey) >= item->GetAltitude() ? 1 : -1;
  return 0;
}

SInt32 TSelectionItemComparator::Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                                         UInt32 sizeTwo) const {
  if (!fNamesOnly) return TDataBrowserItemComparator::Compare(itemOne, itemTwo, sizeOne, sizeTwo);
  // The arguments are addresses of row pointers, not the rows themselves, hence the extra
  // dereference. The sizes play no part on this path.
  return CompareRows(*static_cast<TDataBrowserItem* const*>(itemOne), *static_cast<TDataBrowserItem* const*>(itemTwo));
}
