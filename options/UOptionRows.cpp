/*
 * Passes a request for rows to the function registered for the option set's class, or makes the
 * plain row if there is none. Row makers call AddBaseListItems for sets they don't handle, so that
 * function must not go back through AddListItems, which would find the same maker again.
 */
#include "options/UOptionRows.h"

#include <map>

#include "document/TOptions.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TOptionObjectItem.h"

namespace {

// The map lives inside a function so that it is built on first use, whatever the order in which
// static objects are initialised.
std::map<OSType, UOptionRows::RowMaker>& Makers() {
  static std::map<OSType, UOptionRows::RowMaker> makers;
  return makers;
}

}  // namespace

void UOptionRows::AddListItems(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                               TOptionItem* parent) {
  if (options == nullptr || browser == nullptr) return;
  if (RowMaker maker = GetRowMaker(options->GetClassID())) {
    maker(options, situation, browser, group, parent);
    return;
  }
  AddBaseListItems(options, situation, browser, group, parent);
}

void UOptionRows::AddBaseListItems(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                                   TOptionItem* parent) {
  if (options == nullptr || browser == nullptr) return;
  // Without the test for 0, a set of group 0 would match a request for group 0 and get a row.
  if (group == 0 || group != options->GetCategory()) return;
  auto* row = new TOptionObjectItem(group, situation, options, kOptionRowSortOrder, true, true);
  browser->InsertItem(row, parent);
  // A row made with label options listens already; a second registration changes nothing.
  options->AddListener(row);
}

void UOptionRows::SetRowMaker(OSType classID, RowMaker maker) {
  // Erasing keeps null makers out of the map. A second maker for the same class replaces the
  // first.
  if (maker == nullptr)
    Makers().erase(classID);
  else
    Makers()[classID] = maker;
}

UOptionRows::RowMaker UOptionRows::GetRowMaker(OSType classID) {
  const auto found = Makers().find(classID);
  return found != Makers().end() ? found->second : nullptr;
}
