// STAND-IN for the rows that every selection shows before its kind's own (name, catalogue
// name, magnitude, constellation). The information rows of the selection base build these
// for every kind; when they exist, TStarSelection::MakeInfoAtoms calls them instead and this
// file goes.

#include <cstdio>

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "layers/stars/TStarSelection.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr SInt16 kRowTitles = 10084;
constexpr SInt16 kNameTitle = 24;
constexpr SInt16 kCatalogueTitle = 12;
constexpr SInt16 kInfoTitles = 10007;
constexpr SInt16 kMagnitudeTitle = 12;
constexpr SInt16 kConstellationTitle = 3;

void Add(TArray<TInfoAtom*>* list, UInt32 id, UInt32 group, LStr255 const& title, LStr255 const& value) {
  list->AddItem(new TStaticAtom(id, group, title, value));
}

}  // namespace

void TStarSelection::MakeBaseInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  LStr255 name;
  GetUserFormattedName(name, situation, true);
  if (name.Length() > 0) Add(list, 100, 0, LStr255(kRowTitles, kNameTitle), name);
  LStr255 catalogue;
  GetCatalogNameForDisplay(catalogue);
  if (catalogue.Length() > 0) Add(list, 135, 0, LStr255(kRowTitles, kCatalogueTitle), catalogue);
  double magnitude = 0.0;
  if (GetMagnitude(situation, magnitude)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", magnitude);
    Add(list, 2705, 6, LStr255(kInfoTitles, kMagnitudeTitle), LStr255(text));
  }
  LStr255 constellation;
  GetConstellationName(situation, constellation);
  if (constellation.Length() > 0) Add(list, 400, 3, LStr255(kInfoTitles, kConstellationTitle), constellation);
}
