#pragma once
// The surface features of a body whose outlines the user has switched on, in one situation:
// features of the body description's outlines (TSurfaceFeatureOutlines), drawn on the
// body's globe and kept in documents. The features belong to the body description; the
// delegate only points at them.
//
// Value-list entries (list 10176): the totals entry of body number b (indexes 9 and 10) is
// "<English name>, <planet type>, <count>", at most 200 features; item i (indexes 9 and 11)
// is "<feature name>, <type name>". A feature read back is the body's feature of that type
// and name (its type loaded when needed); one that is no longer there is dropped.

#include "bodies/TPlanetDisplay.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "layers/solar_system/TExtraPlanetDataDelegate.h"

class TFeatureOutlinesDelegate : public TExtraPlanetDataDelegate<TSurfaceFeatureItem>, public TPlanetDelegate {
 public:
  explicit TFeatureOutlinesDelegate(TDynamicPlanet* owner);

  TSurfaceFeatureItem* ReadItemFromValueList(const TValueList* list, long body, long item) const override;
  void WriteItemToValueList(TValueList* list, long body, long item, const TSurfaceFeatureItem* feature,
                            long count) const override;
  long WriteItemTotalsToValueList(TValueList* list, long body) const override;
  // The body's switched-on outlines (the second of its delegates); null for a null body.
  TExtraPlanetDataDelegate<TSurfaceFeatureItem>* GetDataDelegate(TDynamicPlanet* body) const override;
  static TFeatureOutlinesDelegate* Of(TDynamicPlanet* body);

  // ---- the body's helper: emptied silently by a dying body, otherwise with the whole
  // family below it and the listeners told (the total reset).
  void RemoveAllItems(bool notify) override;

  static constexpr SInt32 kChangeMessage = 10675;
  static constexpr long kMostOutlines = 200;
};
