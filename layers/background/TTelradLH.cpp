/*
 * Keeps the indicators shared between charts, and the keys of the equipment indicators to show,
 * from one run to the next. The constructor loads them from a preferences file and the destructor
 * writes them back. Between the two, layers read the shared list and the key set in place, and a
 * closing layer replaces the keys through SetEquipmentIndicatorsKeys. A render machine skips the
 * file both ways and takes its indicators from a value list, which goes to the top document's
 * layer instead of the shared list.
 */
#include "layers/background/TTelradLH.h"

#include <cstdio>
#include <memory>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UFileUtilities.h"
#include "foundation/files/UnreadableFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/StoredCount.h"
#include "foundation/valuelists/TValueList.h"
#include "foundation/valuelists/TValueListFormat.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TTelradOptions.h"

TTelradLH* TTelradLH::sSingleInstance = nullptr;

namespace {

// The indicator file's name (string list 5000 item 5), the handler's name (10010 item 11)
// and the header line of value-list files (10093 item 7).
constexpr SInt16 kFileNameStrings = 5000;
constexpr SInt16 kIndicatorFileItem = 5;
constexpr SInt16 kHandlerNameStrings = 10010;
constexpr SInt16 kHandlerNameItem = 11;
constexpr short kHeaderItem = 7;

bool IsRenderMachine() {
  // Without a product object the program counts as an ordinary machine, so the indicator file is
  // used.
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->GetIsLumenvault();
}

std::string KeyBytes(const LStr255& key) {
  return ToStdString(key);
}

LStr255 EquipmentKeyName(long n) {
  LStr255 name(kIndicatorKeyStrings, kEquipmentKeyPrefixKey);
  name.Append(n);
  return name;
}

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

}  // namespace

TTelradLH::TTelradLH() : TLayerHandler(kTelradLayerID, kTelradDrawingOrder) {
  // Published before the file is read: user indicators made by that reading look at this pointer
  // to decide on their starting colour.
  sSingleInstance = this;
  TIndicatorBase::RegisterClasses();
  TTelradOptions::RegisterClass();
  fScrapOptions = new TTelradOptions;
  fDefaultOptions = new TTelradOptions;
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  ReadAllChartsIndicators();
}

TTelradLH::~TTelradLH() {
  WriteAllChartsIndicators();
  DeleteAllChartsIndicators();
  // Cleared rather than left dangling: a user indicator made afterwards would read it.
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

TLayerHandler* TTelradLH::Create() { return new TTelradLH(); }

TLayer* TTelradLH::CreateNewLayer(TSituation* situation) { return new TTelradLayer(situation, this); }

void TTelradLH::DeleteAllChartsIndicators() {
  for (TIndicatorBase* indicator : fAllChartsIndicators) delete indicator;
  fAllChartsIndicators.clear();
}

bool TTelradLH::IsEquipmentKeyShown(const LStr255& key) const { return fShownEquipmentKeys.count(KeyBytes(key)) != 0; }

// The vector keeps the order for saving and the map answers lookups. Both are replaced whole, so
// an equipment indicator whose key is absent from the new list is hidden at the next rebuild.
void TTelradLH::SetEquipmentIndicatorsKeys(const std::vector<std::string>& keys) {
  fEquipmentIndicatorsKeys = keys;
  fShownEquipmentKeys.clear();
  for (const std::string& key : keys) fShownEquipmentKeys[key] = true;
}

bool TTelradLH::ReadAllChartsIndicators() {
  if (IsRenderMachine()) return true;
  LFile file;
  UOptions::LocatePreferenceFile(LStr255(kFileNameStrings, kIndicatorFileItem), file, false);
  if (file.IsPathEmpty()) return true;
  if (!file.FileOrFolderExists()) {
    DeleteAllChartsIndicators();
    file.CreateFile();
    return true;
  }
  std::unique_ptr<TValueList> list;
  try {
    // A throw and a null result are treated alike: the file is set aside and the lists in memory
    // stay as they were.
    list.reset(TValueList::File2ValueList(file, true));
  } catch (...) {
    list.reset();
  }
  if (list == nullptr) {
    std::fprintf(stderr, "Field-of-view indicators: %s is not a readable value list; kept aside, not read\n",
                 PathOf(file).c_str());
    KeepUnreadableFileAside(file);
    return false;
  }
  DeleteAllChartsIndicators();
  // Both counts are the file's claims, bounded by the entries it holds: a damaged count
  // would otherwise hold the start up for as long as it says.
  SInt32 count = 0;
  if (GetStoredCount(*list, LStr255(kIndicatorKeyStrings, kIndicatorCountKey), count)) {
    // The writer gives the first indicator the highest number. With three stored, 3, 2 and 1 are
    // read in turn, which restores the list order.
    for (long n = count; n >= 1; --n) {
      TSelection* selection = TSelection::CreateSelection(list.get(), n);
      if (auto* indicator = dynamic_cast<TIndicatorBase*>(selection))
        fAllChartsIndicators.push_back(indicator);
      else
        delete selection;
    }
  }
  fShownEquipmentKeys.clear();
  SInt32 keys = 0;
  if (GetStoredCount(*list, LStr255(kIndicatorKeyStrings, kEquipmentKeyCountKey), keys)) {
    for (long n = keys; n >= 1; --n) {
      LStr255 key;
      // A number without an entry is skipped, and a key stored twice makes one map entry.
      if (list->Get(EquipmentKeyName(n), key)) fShownEquipmentKeys[KeyBytes(key)] = true;
    }
  }
  return true;
}

bool TTelradLH::WriteAllChartsIndicators() {
  if (IsRenderMachine()) return true;
  LFile file;
  UOptions::LocatePreferenceFile(LStr255(kFileNameStrings, kIndicatorFileItem), file, true);
  if (file.IsPathEmpty()) {
    std::fprintf(stderr, "Field-of-view indicators: no preferences folder; the indicators are not saved\n");
    return false;
  }
  TValueList list(static_cast<unsigned char>(false), 2);
  const long count = long(fAllChartsIndicators.size());
  list.SetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), SInt32(count), 0);
  for (long i = 0; i < count; ++i) fAllChartsIndicators[size_t(i)]->WriteToValueList(&list, count - i);
  list.SetInt32(LStr255(kIndicatorKeyStrings, kEquipmentKeyCountKey), SInt32(fEquipmentIndicatorsKeys.size()), 0);
  for (size_t i = 0; i < fEquipmentIndicatorsKeys.size(); ++i) {
    // Keys are numbered upwards from 1, unlike the indicators. A key is cut at 255 bytes, the most
    // a Pascal string's length byte can state.
    const std::string& key = fEquipmentIndicatorsKeys[i];
    list.Set(EquipmentKeyName(long(i + 1)), LStr255(key.data(), UInt8(std::min<size_t>(key.size(), 255))), 0);
  }
  list.fRecording = true;
  // The whole text is built in memory first, so the file is not touched until there is something
  // complete to save.
  const std::string text = ValueListText::MakeText(list, ValueListText::kStringList, kHeaderItem);
  const OSErr err = UFileUtilities::SafeSaveData(file, text.data(), long(text.size()));
  if (err != noErr) {
    std::fprintf(stderr, "Field-of-view indicators: %s could not be saved (error %d); the previous file is kept\n",
                 PathOf(file).c_str(), int(err));
    return false;
  }
  return true;
}

void TTelradLH::ReadPrefsFromValueList(TValueList* prefs) {
  // Nothing happens unless this is a render machine whose top document has an indicator layer;
  // that layer then replaces its own user indicators, and the shared list is left alone.
  if (prefs == nullptr || !IsRenderMachine()) return;
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TSituation* situation = document != nullptr ? document->GetSituation() : nullptr;
  if (situation == nullptr) return;
  if (auto* layer = dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID))) layer->ReadUserIndicators(prefs);
}
