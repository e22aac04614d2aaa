#include "internet/solar_weather/TSolarBrowser.h"

#include <algorithm>
#include <memory>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/solar_weather/TSolarGroupItem.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "platform/LException.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TColumnInfo.h"

TSolarBrowser::TSolarBrowser(LStream* stream) : TDataBrowser(stream) {}

TSolarBrowser::TSolarBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const LStr255& name,
                             LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, name, superCommander) {}

TSolarBrowser::~TSolarBrowser() {
  // The places name rows that go with the browser.
  fSlidePositions.clear();
  RemoveAllRows();
}

bool TSolarBrowser::CreateFromFile() {
  const LStr255 folder(TSolarObjectItem::kFolderStrings, TSolarObjectItem::kFolderItem);
  const LStr255 name(kListNameStrings, kListNameItem);
  const LStr255 extension(kExtensionStrings, kExtensionItem);
  LFile file;
  if (UOptions::CreateLocalizedLFile(TFolderModel::kDataLocation, folder, name, extension, file, false, true) != noErr) {
    LStr255 plain(name);
    plain.Append(extension);
    if (UOptions::CreateLFile(TFolderModel::kDataLocation, folder, plain, file, false) != noErr) return false;
  }
  std::unique_ptr<TValueList> list;
  try {
    list.reset(TValueList::File2ValueList(file, false));
  } catch (const LException&) {
    return false;
  }
  if (list == nullptr) return false;
  BuildFromValueList(list.get());
  return true;
}

void TSolarBrowser::BuildFromValueList(TValueList* list) {
  TSolarWeatherList reader(list);
  reader.BuildTree(*this);
}

void TSolarBrowser::AddItemForListNumber(TValueList* list, long number) {
  TSolarWeatherList reader(list);
  reader.AddEntry(number, *this);
}

bool TSolarBrowser::FindItemByID(long id, TSolarItem*& outItem) {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(i, row);
    auto* item = dynamic_cast<TSolarItem*>(row);
    if (item != nullptr && item->FindItemByID(id, outItem)) return true;
  }
  return false;
}

TSolarItem* TSolarBrowser::GetFirstNonContainerItem() {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fItems.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    fItems.FetchItemAt(i, row);
    auto* item = dynamic_cast<TSolarItem*>(row);
    if (item == nullptr) continue;
    if (TSolarItem* found = item->GetFirstNonContainerItem()) return found;
  }
  return nullptr;
}

bool TSolarBrowser::HasRow(SInt32 id) const {
  TSolarItem* found = nullptr;
  return const_cast<TSolarBrowser*>(this)->FindItemByID(id, found);
}

void TSolarBrowser::AddRow(const TSolarWeatherEntry& entry) {
  TSolarItem* parent = nullptr;
  if (entry.fParentID != 0 && !FindItemByID(entry.fParentID, parent)) return;
  TSolarItem* row = nullptr;
  if (entry.fIsGroup)
    row = new TSolarGroupItem(entry.fID, entry.fName);
  else
    row = new TSolarObjectItem(entry);
  InsertItem(row, parent);
}

void TSolarBrowser::SetParentPanel(TSolarWeatherPanel* panel) {
  fPanel = panel;
  if (panel != nullptr && panel->CanShowImagesAsSlides()) FillSlidePositions();
}

void TSolarBrowser::FillSlidePositions() {
  fSlidePositions.clear();
  for (int i = 0; i < 10; ++i) fSlidePositions.push_back(SolarSlideItem{nullptr, TPolar(i * 36.0, 30.0, 1.0)});
  for (int i = 0; i < 4; ++i) fSlidePositions.push_back(SolarSlideItem{nullptr, TPolar(i * 90.0, 60.0, 1.0)});
}

void TSolarBrowser::TakeSlidePosition(TSolarObjectItem* row, TPolar& outPosition) {
  for (const SolarSlideItem& place : fSlidePositions) {
    if (place.fItem == row) {
      outPosition = place.fPosition;
      return;
    }
  }
  for (SolarSlideItem& place : fSlidePositions) {
    if (place.fItem == nullptr) {
      place.fItem = row;
      outPosition = place.fPosition;
      return;
    }
  }
  outPosition = TPolar(kOverflowAzimuth, kOverflowAltitude, 1.0);
}

void TSolarBrowser::FreeSlidePosition(const TSolarObjectItem* row) {
  for (SolarSlideItem& place : fSlidePositions)
    if (place.fItem == row) place.fItem = nullptr;
}

bool TSolarBrowser::HoldsSlidePosition(const TSolarObjectItem* row) const {
  for (const SolarSlideItem& place : fSlidePositions)
    if (row != nullptr && place.fItem == row) return true;
  return false;
}

bool TSolarBrowser::AnySlidePositionTaken() const {
  for (const SolarSlideItem& place : fSlidePositions)
    if (place.fItem != nullptr) return true;
  return false;
}

TSolarObjectItem* TSolarBrowser::FindSlideHolder(const LStr255& slideName) const {
  for (const SolarSlideItem& place : fSlidePositions)
    if (place.fItem != nullptr && place.fItem->GetSlideName() == slideName) return place.fItem;
  return nullptr;
}

void TSolarBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  // The name column takes every change of the width.
  if (TColumnInfo* name = FindColumn(TSolarItem::kNameColumn); name != nullptr && widthDelta != 0) {
    const SInt32 width = SInt32(name->fWidth) + widthDelta;
    name->fWidth = SInt16(std::max<SInt32>(name->fMinWidth, std::min<SInt32>(name->fMaxWidth, width)));
  }
  TDataBrowser::ResizeFrameBy(widthDelta, heightDelta, refresh);
}
