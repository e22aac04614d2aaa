/*
 * Turns the switched-on surface features of one body into numbered text entries and resolves them
 * back into the description's own feature objects. The base class drives both directions: it walks
 * the family, asks here for the totals first and then for each item, and on reading adds whatever
 * this code resolves.
 */
#include "layers/solar_system/TFeatureOutlinesDelegate.h"

#include <algorithm>

#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"

namespace {

// String list 10176: the remove-all prefix, and the totals and item pairs.
constexpr SInt16 kRemoveAllItem = 12;
constexpr SInt16 kOutlinesPrefix = 9, kTotalsField = 10, kItemField = 11;

}  // namespace

TFeatureOutlinesDelegate::TFeatureOutlinesDelegate(TDynamicPlanet* owner)
    : TExtraPlanetDataDelegate<TSurfaceFeatureItem>(
          owner, Kind{kChangeMessage, kExtraPlanetDataStrings, kRemoveAllItem, kOutlinesPrefix, kTotalsField}) {}

TFeatureOutlinesDelegate* TFeatureOutlinesDelegate::Of(TDynamicPlanet* body) {
  // The cast gives null when the body's slot is empty or holds another type of helper, so callers
  // must test the result.
  return body != nullptr ? dynamic_cast<TFeatureOutlinesDelegate*>(body->fFeatureOutlines) : nullptr;
}

TExtraPlanetDataDelegate<TSurfaceFeatureItem>* TFeatureOutlinesDelegate::GetDataDelegate(TDynamicPlanet* body) const {
  return Of(body);
}

long TFeatureOutlinesDelegate::WriteItemTotalsToValueList(TValueList* list, long body) const {
  const long count = std::min(NumberOfItems(), kMostOutlines);
  // The warning gets the full number, since the capped count could not exceed the limit. With 250
  // features the totals entry says 200, and returning 200 makes the base class write items 1 to
  // 200.
  TLocationMarkersDelegate::WarnWhenCut(NumberOfItems());
  if (list != nullptr) list->Set(TotalsName(body), TotalsValue(count), 0);
  return count;
}

void TFeatureOutlinesDelegate::WriteItemToValueList(TValueList* list, long body, long item,
                                                    const TSurfaceFeatureItem* feature, long count) const {
  if (list == nullptr || feature == nullptr || item > count) return;
  LStr255 text(feature->fName);
  text.Append(LStr255(", "));
  text.Append(feature->fTypeName);
  LStr255 name;
  list->Set(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, kOutlinesPrefix, kItemField, name, body, item), text,
            0);
}

TSurfaceFeatureItem* TFeatureOutlinesDelegate::ReadItemFromValueList(const TValueList* list, long body,
                                                                     long item) const {
  TStaticPlanet* description = fOwner != nullptr ? fOwner->GetStaticPlanet() : nullptr;
  TSurfaceFeatureOutlines* outlines = description != nullptr ? description->GetSurfaceFeatures() : nullptr;
  if (list == nullptr || outlines == nullptr) return nullptr;
  LStr255 name;
  LStr255 text;
  // A missing entry gives null, which the base class passes over before going on to the next item.
  if (!list->Get(TStaticPlanet::CreateLabel(kExtraPlanetDataStrings, kOutlinesPrefix, kItemField, name, body, item),
                 text))
    return nullptr;
  long position = 1;
  LStr255 featureName, typeName;
  UStrings::ExtractCommaDelimitedField(text, position, featureName, true);
  UStrings::ExtractCommaDelimitedField(text, position, typeName, true);
  // The text holds the feature name first and the type second, while the lookup takes them the
  // other way round.
  return outlines->GetItem(typeName, featureName);
}

// Separate from the base class's unsigned char form, where the argument means descendants. Here
// true calls that form with descendants included, and false clears this body's list alone without
// a broadcast.
void TFeatureOutlinesDelegate::RemoveAllItems(bool notify) {
  if (notify) {
    TExtraPlanetDataDelegate<TSurfaceFeatureItem>::RemoveAllItems(1);
    return;
  }
  if (fItems) fItems->clear();
}
