/*
 * Carries the user's lists for a whole family of bodies between a situation and its value list,
 * starting from the situation's root body. Marked places and outlines go through their delegates
 * on that root, which walk down to the descendants; distance spheres go through services of their
 * own that take the situation itself.
 */
#include "layers/solar_system/TExtraPlanetDataDocument.h"

#include "document/TExtraPlanetDataServices.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"

namespace {

// Written in the order marked places, outlines, distance spheres; read in the same order.
class TDocumentServices : public TExtraPlanetDataServices {
 public:
  void WriteToValueList(TSituation* situation, TValueList* list) override {
    TDynamicPlanet* root = situation != nullptr ? situation->GetRootPlanet() : nullptr;
    if (root == nullptr || list == nullptr) return;
    long body = 1;
    if (TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(root)) markers->WriteToValueList(list, body);
    // Numbering restarts for each kind because reading counts bodies from 1 and stops at the first
    // totals name it can't find.
    body = 1;
    if (TFeatureOutlinesDelegate* outlines = TFeatureOutlinesDelegate::Of(root)) outlines->WriteToValueList(list, body);
    TDistanceSpheresDelegate::GetDocumentServices().WriteToValueList(situation, list);
  }
  void ReadFromValueList(TSituation* situation, const TValueList* list, bool replaceAll) override {
    TDynamicPlanet* root = situation != nullptr ? situation->GetRootPlanet() : nullptr;
    // A null root is harmless here: Of gives null and the family read returns at once.
    TExtraPlanetDataDelegate<TCityItem>::ReadFamilyFromValueList(TLocationMarkersDelegate::Of(root), list, replaceAll);
    TExtraPlanetDataDelegate<TSurfaceFeatureItem>::ReadFamilyFromValueList(TFeatureOutlinesDelegate::Of(root), list,
                                                                           replaceAll);
    TDistanceSpheresDelegate::GetDocumentServices().ReadFromValueList(situation, list, replaceAll);
  }
};
TDocumentServices gServices;

}  // namespace

TExtraPlanetDataServices& TExtraPlanetDataDocument::GetServices() { return gServices; }
