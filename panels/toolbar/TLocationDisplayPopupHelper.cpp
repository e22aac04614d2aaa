/*
 * Offers the places and heights an observer can change to and carries out the choice. BuildPopup
 * adds the sections that suit the present place and the edition. DoPopup gets only a command
 * number, so it looks up the place, the body and the recent list again and checks them before use.
 * A choice then takes one of two main roads: GoThere moves the active sky view through a
 * selection, while the other changes are handed to the situation, mostly with the number of an
 * undo text.
 */
#include "panels/toolbar/TLocationDisplayPopupHelper.h"

#include <algorithm>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

constexpr SInt16 kUnusedMenuID = 131;
constexpr short kMenuTexts = 10022;
constexpr short kHomeTexts = 10175;
constexpr short kUndoTexts = 11000;
constexpr short kRedoTexts = 11001;
constexpr short kChangeLocationUndo = 5;
constexpr short kGoHomeUndo = 46;
constexpr short kGoThereUndo = 68;
constexpr UInt16 kMarkCharacter = 18;
constexpr double kMetresPerAstronomicalUnit = 149597870660.0;
constexpr double kLowestElevation = -1e25;  // limited by the location to its lowest
// The low hover height, as a fraction of the body's (drawn) radius.
constexpr double kLowHoverRadii = 0.15678552054360675;
constexpr double kCrossFadeThreshold = 0.01;  // seconds

// Gives null for a missing location as well as for one of another kind, so callers need to test
// only the result.
TPlanetLocation* AsPlanetLocation(TLocation* location) {
  return location != nullptr && location->GetLocationKind() == kPlanetLocationKind
             ? dynamic_cast<TPlanetLocation*>(location)
             : nullptr;
}

// Headings are disabled, and plain entries indented to stand below them. The separator has to go
// in first, because each insertion takes place after the last item.
void Append(LMenu* menu, LStr255 text, SInt32 command, bool heading, bool separatorBefore) {
  if (separatorBefore) menu->InsertSeparator(menu->CountItems());
  if (!heading) UStrings::AddMenuIndentToString(text);
  menu->InsertCommand(text, command, menu->CountItems());
  if (heading) menu->DisableItem(menu->CountItems());
}

// Works on the last item, so it has to follow the Append of the entry it marks, with nothing
// inserted between.
void Mark(LMenu* menu, bool on) { menu->SetItemMark(menu->CountItems(), on ? kMarkCharacter : 0); }

// Replaces the first asterisk of the menu text with the value. Find counts from 1 and gives 0 for
// no match, in which case the text is returned as it is.
LStr255 WithStar(short item, const LStr255& value) {
  LStr255 text(kMenuTexts, item);
  const UInt8 at = text.Find("*", 1);
  if (at != 0) text.Replace(at, 1, value.ConstTextPtr(), value.Length());
  return text;
}

LStr255 Kilometres(double km) {
  LStr255 text;
  text.Assign(km, 1, 0);
  return text;
}

// Moves the active sky view to the place through the place's selection; nothing without an
// active view.
void GoThere(TLocation* location) {
  TScene* active = TScene::GetActiveScene();
  if (location == nullptr || active == nullptr) return;
  // The selection is freed on return, and the location stays with the caller; some callers pass a
  // clone that they free right afterwards.
  std::unique_ptr<TSelection> selection(location->MakeSelection());
  if (selection) selection->DoGoThere(active);
}

}  // namespace

TLocationDisplayPopupHelper::TLocationDisplayPopupHelper(TSituation* situation)
    : TPopupHelper(kUnusedMenuID, 1, nullptr), fSituation(situation) {}

void TLocationDisplayPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
  LStr255 homeName;
  if (home != nullptr) home->GetLocationName(homeName, 1);

  Append(menu, LStr255(kMenuTexts, 3), kHeading, true, false);
  for (const auto& [item, command] : {std::pair<short, SInt32>{25, kGoHome}, {26, kResetToHome}}) {
    LStr255 text(kHomeTexts, item);
    text.StripWin32SpecialCharacters();
    text.ReplaceArg(1, homeName);
    Append(menu, text, command, false, false);
    // Marks the go-home entry when the observer is already at home, the same case in which DoPopup
    // does nothing for it.
    if (command == kGoHome) Mark(menu, home != nullptr && location != nullptr && home->CompareLocationTo(location));
  }
  Append(menu, LStr255(kMenuTexts, 4), kLocationDialog, false, false);

  const auto& recent = TLocation::sRecentLocations;
  if (!recent.empty()) {
    Append(menu, LStr255(kMenuTexts, 2), kRecentHeading, true, true);
    // Commands are kFirstRecent plus a position counted from 1, so the difference of the two
    // constants is the number of entries that fit in the range. Longer lists are cut there.
    const size_t shown = std::min<size_t>(recent.size(), size_t(kLastRecent - kFirstRecent));
    for (size_t i = 0; i < shown; ++i) {
      LStr255 name;
      // A null place still gets an entry, with an empty name, so that the positions in the menu
      // keep matching those in the list.
      if (recent[i] != nullptr) recent[i]->GetLocationName(name, 1);
      Append(menu, name, kFirstRecent + SInt32(i + 1), false, false);
    }
  }

  TPlanetLocation* planetLocation = AsPlanetLocation(location);
  // Everything below needs a place on a body, the fixed-location entry included.
  if (planetLocation == nullptr) return;
  TDynamicPlanet* body = planetLocation->GetPlanet();
  LStr255 bodyName;
  if (body != nullptr && body->GetStaticPlanet() != nullptr) {
    Str255 name{};
    body->GetStaticPlanet()->GetTranslatedName(name);
    bodyName.Assign(name);
  }
  // Without a body the radius is 0 and the name stays empty, so the section of heights is left
  // out.
  const double radiusKm = body != nullptr ? body->GetRealRadius() * kKilometresPerAU : 0.0;
  if (body != nullptr && radiusKm >= kSmallestBodyKm) {
    Append(menu, WithStar(5, bodyName), kElevationHeading, true, true);
    Append(menu, WithStar(9, bodyName), kToGround, false, false);
    // The multiples must agree with those DoPopup applies. A radius of 6000 km gives entries for
    // 12000, 24000 and 48000 km.
    Append(menu, WithStar(8, Kilometres(2.0 * radiusKm)), kTwoRadii, false, false);
    Append(menu, WithStar(7, Kilometres(4.0 * radiusKm)), kFourRadii, false, false);
    Append(menu, WithStar(6, Kilometres(8.0 * radiusKm)), kEightRadii, false, false);
  }
  const TProduct* edition = TProduct::GetProduct(true);
  if (edition->HasCobaltFeatures()) {
    const HoverType hover = planetLocation->GetHoverType();
    Append(menu, WithStar(10, bodyName), kHoverHeading, true, true);
    Append(menu, WithStar(11, bodyName), kStandOnBody, false, false);
    // The three marks compare against one hover type, so at most one of the entries is marked.
    Mark(menu, hover == kOnSurface);
    Append(menu, WithStar(12, bodyName), kHoverLow, false, false);
    Mark(menu, hover == kHoverEquatorial);
    Append(menu, WithStar(13, bodyName), kHoverHigh, false, false);
    Mark(menu, hover == kHoverOrbital);
  }
  if (edition->AllowFixedLocations()) {
    Append(menu, LStr255(kMenuTexts, 27), kFixedHeading, true, true);
    Append(menu, LStr255(kMenuTexts, 28), kFixedLocation, false, false);
  }
}

// A command in the recent range gives true even when nothing can be done for it; the commands of
// the switch give false after they have run.
bool TLocationDisplayPopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (fSituation == nullptr) return false;
  TLocation* location = fSituation->GetLocation();
  TPlanetLocation* planetLocation = AsPlanetLocation(location);
  TDynamicPlanet* body = planetLocation != nullptr ? planetLocation->GetPlanet() : nullptr;

  if (command >= kFirstRecent && command <= kLastRecent) {
    const SInt32 position = command - kFirstRecent;
    const auto& recent = TLocation::sRecentLocations;
    // Position 0 is the base command, which no entry carries. The upper bound and the null test
    // cover a range wider than the list and the blank entries of the menu.
    if (position < 1 || size_t(position) > recent.size() || recent[size_t(position - 1)] == nullptr) return true;
    TLocation* chosen = recent[size_t(position - 1)];
    // The 0 stands in when the observer is not on a body, so a recent place whose body has any
    // other ID then counts as being elsewhere.
    const PlanetID here = planetLocation != nullptr ? planetLocation->GetPlanetID() : PlanetID(0);
    TPlanetLocation* chosenOnBody = AsPlanetLocation(chosen);
    // A place on another body is reached by moving the active view. A place on the same body, or
    // one that is not a planet location, is set in the situation below.
    if (chosenOnBody != nullptr && chosenOnBody->GetPlanetID() != here) {
      GoThere(chosen);
      return true;
    }
    // The situation is given a copy, so the recent list keeps its own entry unchanged. The copy is
    // not freed here, unlike the selection made from it.
    TLocation* clone = chosen->Clone();
    if (clone == nullptr) return true;
    std::unique_ptr<TSelection> selection(clone->MakeSelection());
    // The selection is written along only for a place on a body, and only while the preference
    // flag is off.
    const bool writeSelection = chosenOnBody != nullptr && !TToolbarPreferences::sLocationChangeFlagC;
    fSituation->SetLocationViaValueList(clone, true, false, selection.get(), writeSelection, true, kUndoTexts,
                                        kChangeLocationUndo);
    return true;
  }

  switch (command) {
    case kGoHome: {
      TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
      if (home != nullptr && TScene::GetActiveScene() != nullptr && !home->CompareLocationTo(location)) GoThere(home);
      break;
    }
    case kEightRadii:
    case kFourRadii:
    case kTwoRadii: {
      if (planetLocation == nullptr || body == nullptr) break;
      const double radii = command == kEightRadii ? 8.0 : command == kFourRadii ? 4.0 : 2.0;
      // GoThere leaves the place with its caller, so this clone is held by a unique_ptr. The cases
      // that call SetLocationViaValueList pass a raw clone and do not free it.
      std::unique_ptr<TLocation> clone(planetLocation->Clone());
      if (!clone) break;
      // Body radii are in astronomical units and elevations in metres. A radius of 0.00004 units
      // at two radii gives 0.00008 units, about 11968 km, passed on in metres.
      clone->SetElevation(radii * body->GetRealRadius() * kMetresPerAstronomicalUnit, 1);
      GoThere(clone.get());
      break;
    }
    case kToGround: {
      if (planetLocation == nullptr) break;
      TLocation* clone = planetLocation->Clone();
      if (clone == nullptr) break;
      clone->SetElevation(kLowestElevation, 0);
      fSituation->SetLocationViaValueList(clone, true, false, nullptr, false, true, kUndoTexts, kChangeLocationUndo);
      break;
    }
    case kStandOnBody: {
      if (planetLocation == nullptr) break;
      auto* clone = dynamic_cast<TPlanetLocation*>(planetLocation->Clone());
      if (clone == nullptr) break;
      clone->SetElevation(planetLocation->GetElevation(), 0);
      clone->SetHover(kOnSurface, nullptr);
      fSituation->SetLocationViaValueList(clone, true, false, nullptr, false, true, kUndoTexts, kGoThereUndo);
      break;
    }
    case kHoverLow:
    case kHoverHigh: {
      if (planetLocation == nullptr || body == nullptr) break;
      std::unique_ptr<TLocation> made(planetLocation->Clone());
      // Hover types belong to the planet location, hence the cast. Ownership stays with made, so
      // the clone is freed on every way out, a failed cast included.
      auto* clone = dynamic_cast<TPlanetLocation*>(made.get());
      if (clone == nullptr) break;
      // Uses GetRadius, whereas the commands for two, four and eight radii use GetRealRadius; the
      // two need not agree.
      const double radiusMetres = body->GetRadius() * kMetresPerAstronomicalUnit;
      double height = command == kHoverLow ? radiusMetres * kLowHoverRadii : 2.0 * radiusMetres;
      // The low hover never brings the observer down. With a radius of 6000 km it asks for about
      // 941 km, but an observer already at 2000 km stays at 2000. The high hover has no such floor
      // and asks for 12000 km from any height.
      if (command == kHoverLow) height = std::max(height, planetLocation->GetElevation());
      clone->SetElevation(height, 0);
      clone->SetHover(command == kHoverLow ? kHoverEquatorial : kHoverOrbital, nullptr);
      GoThere(clone);
      break;
    }
    case kLocationDialog: fSituation->ObeyCommand(kLocationDialogCommand, nullptr); break;
    case kFixedLocation: fSituation->SwitchLocationToFixed(true, true, kUndoTexts, kGoThereUndo); break;
    case kResetToHome: {
      auto* list = new TValueList(1, 2);
      // The cross-fade time goes into the list only when it is above a hundredth of a second: 0.5
      // is written, while 0 leaves the list empty. The reset is carried out in both cases.
      if (TToolbarPreferences::sCrossFadeSeconds > kCrossFadeThreshold)
        list->SetDouble(10086, 10, TToolbarPreferences::sCrossFadeSeconds, 1, 18, false);
      // One index serves the undo and the redo table, so the two tables have to keep their texts
      // in the same order.
      fSituation->ExecuteValueListWithUndo(list, LStr255(kUndoTexts, kGoHomeUndo), LStr255(kRedoTexts, kGoHomeUndo),
                                           true, true, nullptr);
      delete list;  // taken (and cleared) by the situation; left here only if it was not
      break;
    }
    default: break;
  }
  return false;
}
