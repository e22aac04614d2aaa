/*
 * Builds the rows of the 3D options and ties each switch to its setting. Add3dOptionRows makes the
 * rows of the group asked for and registers them as listeners of the options. A switch reads its
 * state from the options object, but changes it through a value list applied to the situation, so
 * the change can be undone.
 */
#include "options/T3dOptionItems.h"

#include "layers/universe3d/options/T3dObjectArrayFilter.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "options/UOptionRows.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// String list 10167: the rows' names; undo and redo texts of string lists 11000 and 11001.
constexpr SInt16 kRowNameStrings = 10167;
constexpr SInt16 kBoxNameItem = 42;
constexpr SInt16 kImagesNameItem = 43;
constexpr SInt16 kSwitchUndoItem = 62;

}  // namespace

TTullyGroup::TTullyGroup(TSituation* situation, T3dOptions* options)
    : TOptionObjectItem(kChildGroup, situation, options, UOptionRows::kOptionRowSortOrder, true, true) {}

TTullyGroup::~TTullyGroup() = default;

T3dSwitchItem::T3dSwitchItem(TSituation* situation, T3dOptions* options, SInt16 nameItem, SInt16 key)
    : TOptionObjectItem(TTullyGroup::kChildGroup, situation, options, UOptionRows::kOptionRowSortOrder, true, false),
      fNameItem(nameItem),
      fKey(key) {}

T3dSwitchItem::~T3dSwitchItem() = default;

// The cast holds because the constructor accepts nothing but T3dOptions. The result can be null,
// which the readers below test.
T3dOptions* T3dSwitchItem::Options() const { return static_cast<T3dOptions*>(fOptions); }

void T3dSwitchItem::GetOptionName(LStr255& outName) const { outName = LStr255(kRowNameStrings, fNameItem); }

// A row without a parent, or under a parent that is no option row, counts as having its parent on.
bool T3dSwitchItem::ParentIsOn() const {
  const auto* parent = dynamic_cast<const TOptionItem*>(GetParent());
  return parent == nullptr || parent->GetOptionOn();
}

// The key names the setting in the value list, so it must belong to the same setting that
// GetOptionOn of the subclass reads.
void T3dSwitchItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{k3dKeyStrings, fKey, on}}, kSwitchUndoItem);
}

TBoxAroundDatasetItem::TBoxAroundDatasetItem(TSituation* situation, T3dOptions* options)
    : T3dSwitchItem(situation, options, kBoxNameItem, k3dBoxAroundDatasetKey) {}

TBoxAroundDatasetItem::~TBoxAroundDatasetItem() = default;

bool TBoxAroundDatasetItem::GetOptionOn() const { return Options() != nullptr && Options()->fBoxAroundDataset.GetBoolean(); }

TShowImagesItem::TShowImagesItem(TSituation* situation, T3dOptions* options)
    : T3dSwitchItem(situation, options, kImagesNameItem, k3dShowImagesKey) {}

TShowImagesItem::~TShowImagesItem() = default;

bool TShowImagesItem::GetOptionOn() const { return Options() != nullptr && Options()->fShowImages.GetBoolean(); }

void Add3dOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                     TOptionItem* parent) {
  // Options of another type, or a missing browser, are passed on to the general row maker with the
  // arguments unchanged.
  auto* universe = dynamic_cast<T3dOptions*>(options);
  if (universe == nullptr || browser == nullptr) {
    UOptionRows::AddBaseListItems(options, situation, browser, group, parent);
    return;
  }
  const auto add = [&](TOptionObjectItem* row) {
    browser->InsertItem(row, parent);
    universe->AddListener(row);
  };
  // The two levels are made in separate calls: first the layer's row, then its two switches when
  // its child group is asked for. Another group adds nothing.
  if (group == k3dOptionsGroup) {
    add(new TTullyGroup(situation, universe));
  } else if (group == TTullyGroup::kChildGroup) {
    add(new TBoxAroundDatasetItem(situation, universe));
    add(new TShowImagesItem(situation, universe));
  }
}
