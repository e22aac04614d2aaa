/*
 * Builds the rows of a custom catalogue in two passes and runs their switches. A call of
 * AddCustomOptionRows for the layer's category inserts one container row, and a later call for the
 * sub-group number assigned to that container fills it. The switch rows read their state from the
 * option set and change it through the set's value-list setters. The rows made here are also
 * listeners of the set, which is how a change made elsewhere reaches them.
 */
#include "options/TCustomOptionItems.h"

#include "foundation/system/TMessage.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "options/UOptionRows.h"
#include "ui/browser/TDataBrowser.h"

namespace {
constexpr SInt32 kMarkersSortOrder = 1;
constexpr SInt16 kMarkersNameItem = 3, kImagesNameItem = 4;
}  // namespace

TCustomGroup::TCustomGroup(SInt32 subGroupType, TSituation* situation, TCustomOptions* options)
    : TOptionObjectItem(subGroupType, situation, options, UOptionRows::kOptionRowSortOrder, true, true) {}

TCustomGroup::~TCustomGroup() = default;

TCustomSwitchItem::TCustomSwitchItem(TSituation* situation, TCustomOptions* options, SInt32 sortOrder,
                                     const LStr255& name)
    : TOptionObjectItem(kSwitchGroup, situation, options, sortOrder, false, false), fName(name) {}

TCustomSwitchItem::~TCustomSwitchItem() = default;

TCustomOptions* TCustomSwitchItem::Options() const { return static_cast<TCustomOptions*>(fOptions); }

void TCustomSwitchItem::GetOptionName(LStr255& outName) const { outName = fName; }

// A row with no parent, or with a parent that is not an option row, counts as having its parent
// on, so it is not dimmed for want of one.
bool TCustomSwitchItem::ParentIsOn() const {
  const auto* parent = dynamic_cast<const TOptionItem*>(GetParent());
  return parent == nullptr || parent->GetOptionOn();
}

TCustomMarkersItem::TCustomMarkersItem(TSituation* situation, TCustomOptions* options)
    : TCustomSwitchItem(situation, options, kMarkersSortOrder, LStr255(TCustomOptions::kRowNameStrings, kMarkersNameItem)) {}

TCustomMarkersItem::~TCustomMarkersItem() = default;

bool TCustomMarkersItem::GetOptionOn() const { return Options() != nullptr && Options()->GetMarkers().GetBoolean(); }

void TCustomMarkersItem::SetOptionOn(bool on) {
  if (Options() != nullptr) Options()->SetMarkersViaValueList(fSituation, on);
}

// The markers message is used up here and redraws just this row. Other messages, and a null one,
// go on to the base class.
void TCustomMarkersItem::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == TCustomOptions::kMarkersChangedMessage) {
    UpdateItem(0);
    return;
  }
  TOptionObjectItem::ListenToMessage(message);
}

TCustomImagesItem::TCustomImagesItem(TSituation* situation, TCustomOptions* options)
    : TCustomSwitchItem(situation, options, kMarkersSortOrder, LStr255(TCustomOptions::kRowNameStrings, kImagesNameItem)) {}

TCustomImagesItem::~TCustomImagesItem() = default;

bool TCustomImagesItem::GetOptionOn() const { return Options() != nullptr && Options()->GetImages().GetBoolean(); }

void TCustomImagesItem::SetOptionOn(bool on) {
  if (Options() != nullptr) Options()->SetImagesViaValueList(fSituation, on);
}

TCustomSubItem::TCustomSubItem(TSituation* situation, TCustomOptions* options, const LStr255& typeName, SInt16 type)
    : TCustomSwitchItem(situation, options, UOptionRows::kOptionRowSortOrder, typeName), fType(type) {}

TCustomSubItem::~TCustomSubItem() = default;

bool TCustomSubItem::GetOptionOn() const { return Options() != nullptr && Options()->GetTypeSwitch(fType).GetBoolean(); }

void TCustomSubItem::SetOptionOn(bool on) {
  if (Options() != nullptr) Options()->SetTypeSwitchViaValueList(fSituation, fType, on);
}

void AddCustomOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                         TOptionItem* parent) {
  // The cast gives null for a null pointer and for sets of another class, and both then take the
  // plain base rows.
  auto* custom = dynamic_cast<TCustomOptions*>(options);
  if (custom == nullptr || browser == nullptr || !custom->HasCustomItems()) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  // Each row goes into the browser under the given parent first and starts to listen to the set
  // afterwards. Rows added here should go through this helper, or they would miss the set's
  // messages.
  const auto add = [&](TOptionObjectItem* row) {
    browser->InsertItem(row, parent);
    custom->AddListener(row);
  };
  if (group == custom->GetCategory()) {
    // The number assigned here becomes the container's group, and the test below compares later
    // calls against it.
    add(new TCustomGroup(custom->AssignSubGroupType(), situation, custom));
    return;
  }
  // A sub-group number of -1 is refused even if the caller's group is -1 too. A group that matches
  // neither number adds nothing.
  if (custom->GetSubGroupType() == -1 || group != custom->GetSubGroupType()) return;
  TCustomLH* handler = custom->FindHandler();
  if (handler == nullptr) return;
  // Without an images folder neither of the two switches is shown, and the container holds the
  // named types alone.
  if (custom->HandlerHasImagesFolder()) {
    add(new TCustomMarkersItem(situation, custom));
    add(new TCustomImagesItem(situation, custom));
  }
  // The row keeps the type index, not its place in the list. If the named types were 2 and 5, the
  // two rows would switch types 2 and 5, so gaps in the numbering do not matter.
  for (int type : custom->NamedTypes()) {
    LStr255 name;
    handler->GetDataInterface()->GetTypeName(type, name);
    add(new TCustomSubItem(situation, custom, name, SInt16(type)));
  }
}
