/*
 * Builds the rows of the five coordinate guides from one table. AddGuideOptionRows finds the
 * guide's entry by the class identifier of the option set, then walks its flat or its container
 * list, depending on the group asked for and on the product's feature set. MakeRow turns each list
 * element into a row object and SortKeyOf supplies its sort key, so a row's place doesn't rest on
 * its position in the table. A set whose class isn't in the table is passed on to the base rows.
 */
#include "options/UGuideOptionRows.h"

#include <vector>

#include "foundation/system/TProduct.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticOptions.h"
#include "layers/guides/TGalacticOptions.h"
#include "layers/guides/TLocalOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TCircumpolarBoundaryItem.h"
#include "options/TEquatorItem.h"
#include "options/TEquinoxHourAngleItem.h"
#include "options/TEquinoxItem.h"
#include "options/TGuideGroupItem.h"
#include "options/TGuides3dItem.h"
#include "options/TGuidesGridItem.h"
#include "options/TMeridianItem.h"
#include "options/TPolesItem.h"
#include "options/TPrecessionCircleItem.h"
#include "options/TSolsticeItem.h"
#include "options/UOptionRows.h"

namespace {

// Row and part names: string list 10167.
constexpr SInt16 kNames = 10167;

// The parts a row can stand for.
enum class Part { kGrid, kEquator, kMeridian, kPoles, k3D, kPrecession, kCircumpolar, kEquinoxHourAngle };

// A part together with the string list item that names it. The name belongs to the pair, not to
// the part: the equator is item 62 for the local guide, 35 for the ecliptic and 19 for the other
// three.
struct Row {
  Part part;
  SInt16 nameItem;
};

// Sort keys: under a container the 3D guides first, then equator, grid, meridian, poles,
// circumpolar boundary, precession circles, equinox hour angle.
SInt32 SortKeyOf(Part part) {
  switch (part) {
    case Part::k3D: return 14411;
    case Part::kEquator: return 14412;
    case Part::kGrid: return 14413;
    case Part::kMeridian: return 14414;
    case Part::kPoles: return 14415;
    case Part::kCircumpolar: return 14416;
    case Part::kPrecession: return 14417;
    case Part::kEquinoxHourAngle: return 14418;
  }
  // Each Part has a case above, so this is reached only by a value outside the enumeration, which
  // then sorts with the grids.
  return 14413;
}

// What differs from guide to guide in the tree. groupType is both the group whose request brings
// the container's children and the type given to the guide's rows, so no two guides may share one.
struct Guide {
  OSType classID;
  SInt16 containerNameItem;
  SInt32 groupType;
  SInt32 containerSortKey;
  std::vector<Row> flat;     // in the guides group without the container
  std::vector<Row> children;  // inside the container
};

const Guide kGuides[] = {
    {kLocalOptionsClassID, 7, 6400, 14000,
     {{Part::kMeridian, 39}, {Part::kPoles, 38}, {Part::kGrid, 46}},
     {{Part::kEquator, 62}, {Part::kMeridian, 18}, {Part::kPoles, 17}, {Part::kGrid, 20}}},
    {kEquatorialOptionsClassID, 8, 6100, 14100,
     {{Part::kPoles, 36}, {Part::kGrid, 37}},
     {{Part::kEquator, 19}, {Part::kMeridian, 18}, {Part::kPoles, 17}, {Part::kGrid, 20}, {Part::k3D, 21},
      {Part::kPrecession, 59}, {Part::kCircumpolar, 61}, {Part::kEquinoxHourAngle, 63}}},
    {kEclipticOptionsClassID, 9, 6000, 14200,
     {{Part::kEquator, 35}},
     {{Part::kEquator, 35}, {Part::kMeridian, 18}, {Part::kPoles, 17}, {Part::kGrid, 20}, {Part::k3D, 21}}},
    {kGalacticOptionsClassID, 10, 6200, 14300,
     {},
     {{Part::kEquator, 19}, {Part::kMeridian, 18}, {Part::kPoles, 17}, {Part::kGrid, 20}, {Part::k3D, 21}}},
    {kExtragalacticOptionsClassID, 11, 6300, 14400,
     {},
     {{Part::kEquator, 19}, {Part::kMeridian, 18}, {Part::kPoles, 17}, {Part::kGrid, 20}, {Part::k3D, 21}}},
};

// The equinox and solstice rows sit in the guides group between the equatorial and the
// ecliptic containers.
constexpr SInt16 kEquinoxNameItem = 29;
constexpr SInt16 kSolsticeNameItem = 30;
// Lies between the equatorial container's 14100 and the ecliptic's 14200. The equinox and solstice
// rows share this key, so it doesn't order them between themselves.
constexpr SInt32 kEclipticPointsSortKey = 14150;

// Returns a new row for the caller to insert. The options must belong to the class of the guide's
// table entry, because the cast for the equatorial parts isn't checked at run time.
TOptionItem* MakeRow(const Guide& guide, TGuideOptionsBase* options, TSituation* situation, const Row& row) {
  const LStr255 name(kNames, row.nameItem);
  const SInt32 sort = SortKeyOf(row.part);
  const SInt32 type = guide.groupType;
  switch (row.part) {
    case Part::kGrid: return new TGuidesGridItem(type, situation, options, name, sort);
    case Part::kEquator: return new TEquatorItem(type, situation, options, name, sort);
    case Part::kMeridian: return new TMeridianItem(type, situation, options, name, sort);
    case Part::kPoles: return new TPolesItem(type, situation, options, name, sort);
    case Part::k3D: return new TGuides3dItem(type, situation, options, name, sort);
    default: break;
  }
  // The equatorial guide's own parts; only its table entry lists them.
  auto* equatorial = static_cast<TEquatorialOptions*>(options);
  // The default stands for kEquinoxHourAngle. A part added to the enumeration needs a case of its
  // own in one of the two switches, or it would come out as an hour-angle row.
  switch (row.part) {
    case Part::kPrecession: return new TPrecessionCircleItem(type, situation, equatorial, name, sort);
    case Part::kCircumpolar: return new TCircumpolarBoundaryItem(type, situation, equatorial, name, sort);
    default: return new TEquinoxHourAngleItem(type, situation, equatorial, name, sort);
  }
}

}  // namespace

void AddGuideOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                        TOptionItem* parent) {
  auto* guideOptions = dynamic_cast<TGuideOptionsBase*>(options);
  const Guide* guide = nullptr;
  for (const Guide& g : kGuides)
    if (guideOptions != nullptr && g.classID == guideOptions->GetClassID()) guide = &g;
  // A set that isn't a guide leaves guide null as well, so past this check both guideOptions and
  // guide are known to be set.
  if (guide == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  const auto add = [&](TOptionItem* row) { browser->InsertItem(row, parent); };

  // For the ecliptic guide without the advanced features this adds the equinox and solstice rows
  // at 14150 and one equator row, named by item 35, at 14412. With them, the third row is the
  // container at 14200 instead.
  if (group == guideOptions->GetCategory()) {
    if (auto* ecliptic = dynamic_cast<TEclipticOptions*>(guideOptions)) {
      add(new TEquinoxItem(kGuideOptionsGroup, situation, ecliptic, LStr255(kNames, kEquinoxNameItem),
                           kEclipticPointsSortKey));
      add(new TSolsticeItem(kGuideOptionsGroup, situation, ecliptic, LStr255(kNames, kSolsticeNameItem),
                            kEclipticPointsSortKey));
    }
    // A missing product counts as one without the advanced features, so the flat rows are added.
    const TProduct* product = TProduct::GetProduct(true);
    if (product != nullptr && product->HasCobaltFeatures()) {
      add(new TGuideGroupItem(guide->groupType, situation, guideOptions, LStr255(kNames, guide->containerNameItem),
                              guide->containerSortKey));
      return;
    }
    for (const Row& row : guide->flat) add(MakeRow(*guide, guideOptions, situation, row));
    return;
  }
  if (group == guide->groupType)
    for (const Row& row : guide->children) add(MakeRow(*guide, guideOptions, situation, row));
}
