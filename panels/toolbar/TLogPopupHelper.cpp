/*
 * Turns the observing log into a menu, and a chosen command back into a log entry. BuildPopup and
 * DoPopup each fill their own LogList, which takes the entries from the plug-in, sorts them by
 * date and deletes them when it goes out of scope. The command number is the link between the two
 * calls: it carries the entry's position in the sorted list, so both must use the same date range
 * and sort order.
 */
#include "panels/toolbar/TLogPopupHelper.h"

#include <cmath>
#include <memory>

#include "document/TSituation.h"
#include "foundation/containers/LArray.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "location/TLocation.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "panels/toolbar/TLogEnclosureComparator.h"
#include "observing/enclosures/TEnclosure.h"
#include "panels/toolbar/TLogPopupServices.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"

namespace {

// Texts: the item template "@1" name, "@2" time and the no-entries item (10160, 2 and 3);
// the time templates of 12- and 24-hour clocks and the heading's date (10021, 48, 50, 59).
constexpr SInt16 kLogStrings = 10160, kEntryTemplate = 2, kNoEntriesItem = 3;
constexpr SInt16 kTimeTemplates = 10021, kTwelveHourTime = 48, kTwentyFourHourTime = 50, kHeadingDate = 59;

// The entries the plug-in made, owned here and deleted however the caller leaves.
class LogList {
 public:
  LogList() : fItems(sizeof(TEnclosure*)) { fItems.SetComparator(&fComparator, false); }
  ~LogList() {
    // Positions in the array run from 1 to the count, not from 0.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) delete At(i);
  }
  // A copy would delete the same entries a second time.
  LogList(const LogList&) = delete;
  LogList& operator=(const LogList&) = delete;

  // Entries from the edition's earliest date to a week after the scene's date, by ascending
  // date; none without the enclosures plug-in.
  void Build(TScene* scene) {
    TDudiPlugin* plugin = TDudiPlugin::sOnlyInstance;
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    // If one of these is absent the list stays empty, which BuildPopup shows as the no-entries
    // item and DoPopup answers with false.
    if (plugin == nullptr || situation == nullptr || situation->GetTime() == nullptr) return;
    const double from = TProduct::GetProduct(1)->GetMinJulianDate();
    const double to = situation->GetTime()->GetJulianDate() + TLogPopupHelper::kDaysAfterScene;
    plugin->BuildListOfLogsAroundDate(from, to, fItems);
    fItems.Sort();
  }
  UInt32 Count() const { return fItems.GetCount(); }
  TEnclosure* At(ArrayIndexT index) const {
    TEnclosure* item = nullptr;
    fItems.FetchItemAt(index, &item);
    return item;
  }

 private:
  // Declared before the array so that it is destroyed after it, since the array is given a pointer
  // to it.
  TLogEnclosureComparator fComparator;
  LArray fItems;
};

void Append(LMenu* menu, const LStr255& text, SInt32 command) { menu->InsertCommand(text, command, menu->CountItems()); }

}  // namespace

TLogPopupHelper::TLogPopupHelper(TScene* scene) : TPopupHelper(131, 1, nullptr), fScene(scene) {
  // The menu opens with its top-left corner at the click point.
  SetItemUnderMouse(0);
}

void TLogPopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  fSubmenus.push_back(menu);
  LogList list;
  list.Build(fScene);
  // A list with entries also proves that the scene, its situation and its time exist, because
  // Build adds nothing without them. The code below relies on this when it uses fScene unchecked.
  if (list.Count() == 0) {
    // Command 0 becomes position -1199 in DoPopup and is rejected there; the day headings use it
    // too.
    Append(menu, LStr255(kLogStrings, kNoEntriesItem), 0);
    menu->DisableItem(menu->CountItems());
    return;
  }
  // Starting from the edition's latest date makes a first entry earlier than that open a heading.
  double dayStart = TProduct::GetProduct(1)->GetMaxJulianDate();
  TLocation* location = fScene->GetSituation()->GetLocation();
  const bool local = location != nullptr && location->HasLocalTime(nullptr);
  const auto format = local ? UTimeFormatting::kLocalTimeFormat : UTimeFormatting::kUniversalTimeFormat;
  // Universal time takes the 24-hour template whatever the user's clock setting.
  const bool twelveHour = local && UInternationalDateAndTime::Get().fTimeCycle != 0;
  const LStr255 timeTemplate(kTimeTemplates, twelveHour ? kTwelveHourTime : kTwentyFourHourTime);
  int visited = 0;
  // Walks the ascending list from its end to put the newest first. The limit counts positions
  // visited, so a skipped item uses up one of them.
  for (ArrayIndexT k = ArrayIndexT(list.Count()); k >= 1 && visited < kMaxEntries; --k, ++visited) {
    const auto* entry = dynamic_cast<const TLogEnclosure*>(list.At(k));
    if (entry == nullptr) continue;
    const double date = entry->GetDate();
    OstrelDateTimeRec civil;
    UTimeUtilities::Julian2Civil(date, civil);
    // Dates fall as the loop runs, so a date before the last headed day's start belongs to an
    // earlier day. An entry at 2460000.7 sets dayStart to trunc(2460000.2) + 0.5 = 2460000.5; one
    // at 2460000.6 then stays under that heading, and one at 2460000.3 opens the next.
    if (date < dayStart) {
      if (menu->CountItems() > 0) menu->InsertSeparator(menu->CountItems());
      LStr255 heading;
      UTimeFormatting::Civil2FormattedString(civil, LStr255(kTimeTemplates, kHeadingDate), heading, format);
      Append(menu, heading, 0);
      menu->DisableItem(menu->CountItems());
      // 0 h UT of the entry's day.
      dayStart = std::trunc(date - 0.5) + 0.5;
    }
    LStr255 name;
    entry->GetReferenceName(name);
    LStr255 time;
    UTimeFormatting::Civil2FormattedString(civil, timeTemplate, time, format);
    LStr255 text(kLogStrings, kEntryTemplate);
    text.ReplaceArg(1, name);
    text.ReplaceArg(2, time);
    UStrings::AddMenuIndentToString(text);
    // k is the position in the sorted list, not the row in the menu, so DoPopup can use it
    // directly as an index. With 60 entries the first row has command 1199 + 60 = 1259.
    Append(menu, text, kFirstEntryCommand + k);
  }
}

bool TLogPopupHelper::DoPopup(SInt32 command) {
  LogList list;
  list.Build(fScene);
  const SInt32 position = command - kFirstEntryCommand;
  // The signed test comes first, so only positions from 1 up are converted to unsigned.
  if (position < 1 || UInt32(position) > list.Count()) return false;
  if (auto* entry = dynamic_cast<TLogEnclosure*>(list.At(position))) {
    LStr255 name;
    entry->GetReferenceName(name);
    // The caller owns what the service returns; it is released at the end of this block, after
    // OpenEnclosure has used it.
    std::unique_ptr<TSelection> selection(
        TLogPopupServices::Get().MakeSelectionByNameAndKey(fScene->GetSituation(), name, entry->GetReferenceKey()));
    // An object that cannot be found (renamed, or its catalogue not loaded): nothing opens.
    if (selection != nullptr) entry->OpenEnclosure(selection.get());
  }
  return true;
}
