#pragma once
// The marked places of a body: places of the body's own city list (cities on the Earth,
// named features elsewhere) that the user has marked on its globe, kept in documents. The
// places belong to the city list; the delegate only points at them.
//
// Value-list entries (list 10176): the totals entry of body number b (indexes 1 and 2) is
// "<English name>, <planet type>, <count>", at most 200 places; item i (indexes 1 and 3)
// is "<name>, <second text>, x, y, z, <zone offset>": the place's unit vector in the body's
// frame, 15 decimals each, and its zone offset in seconds, 15 significant digits. A place
// read back is the body's listed place of that name, second text and position; one that
// is no longer listed is dropped.
//
// The body makes its delegate through the planets layer's drawing services; the document
// reaches the delegates through TExtraPlanetDataDocument, both installed while the planets
// handler lives.

#include "bodies/TCityItem.h"
#include "bodies/TPlanetDisplay.h"
#include "layers/solar_system/TExtraPlanetDataDelegate.h"

class TLocationMarkersDelegate : public TExtraPlanetDataDelegate<TCityItem>, public TPlanetDelegate {
 public:
  explicit TLocationMarkersDelegate(TDynamicPlanet* owner);

  TCityItem* ReadItemFromValueList(const TValueList* list, long body, long item) const override;
  void WriteItemToValueList(TValueList* list, long body, long item, const TCityItem* city, long count) const override;
  long WriteItemTotalsToValueList(TValueList* list, long body) const override;
  // The body's marked places (the first of its delegates); null for a null body.
  TExtraPlanetDataDelegate<TCityItem>* GetDataDelegate(TDynamicPlanet* body) const override;
  static TLocationMarkersDelegate* Of(TDynamicPlanet* body);

  // ---- the body's helper: emptied silently by a dying body (its situation may be going
  // too), otherwise with the whole family below it and the listeners told (the total
  // reset); a place leaving the city list leaves the marks.
  void RemoveAllItems(bool notify) override;
  void RemoveCity(TCityItem* city, bool notify) override;
  void GetMarkedPlaces(std::vector<const TCityItem*>& out) const override;

  // More than kMostMarkers marks or outlines on a body: a dome controller that passes its
  // changes on live says that only the first ones are kept and sent.
  static void WarnWhenCut(long count);

  static constexpr SInt32 kChangeMessage = 10650;
  static constexpr long kMostMarkers = 200;
};
