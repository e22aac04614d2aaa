#include "scene/TSelectionListTypeAndMagComparator.h"

#include "selection/TSelection.h"

namespace {

SInt32 CompareSelections(const TSelection* one, const TSelection* two, const TSituation* situation) {
  if (one == nullptr || two == nullptr) return one == two ? 0 : (one == nullptr ? -1 : 1);
  const UInt32 typeOne = one->GetObjectTypeID();
  const UInt32 typeTwo = two->GetObjectTypeID();
  if (typeOne != typeTwo) return typeOne < typeTwo ? -1 : 1;
  const double magnitudeOne = one->GetMagnitude(situation);
  const double magnitudeTwo = two->GetMagnitude(situation);
  if (magnitudeOne < magnitudeTwo) return -1;
  if (magnitudeOne > magnitudeTwo) return 1;
  return 0;
}

}  // namespace

SInt32 TSelectionListTypeAndMagComparator::Compare(const void* itemOne, const void* itemTwo, UInt32, UInt32) const {
  return CompareSelections(*static_cast<TSelection* const*>(itemOne), *static_cast<TSelection* const*>(itemTwo),
                           fSituation);
}

SInt32 TSelectionListTypeAndMagComparator::CompareToKey(const void* item, UInt32, const void* key) const {
  return CompareSelections(*static_cast<TSelection* const*>(item), static_cast<const TSelection*>(key), fSituation);
}
