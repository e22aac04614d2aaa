// TProduct's answers kept in value lists: the variations file of the data folder and the
// value stored across runs in the preferences.
#include <memory>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"

namespace {

constexpr SInt16 kPreferenceKeys = 10108;
constexpr SInt16 kStoredValueKey = 41, kSKUVariationKey = 44, kProductNameKey = 148;
constexpr SInt16 kVariationsFolderStrings = 10040, kVariationsFolderItem = 1;
constexpr SInt16 kExtensionStrings = 10063, kVariationsExtensionItem = 4;

}  // namespace

void TProduct::ReadVariationsFromValueList() {
  LStr255 name(GetProductChar() != 0 ? LStr255(static_cast<unsigned char>(GetProductChar())) : LStr255());
  const LStr255 extension(kExtensionStrings, kVariationsExtensionItem);
  const LStr255 folder(kVariationsFolderStrings, kVariationsFolderItem);
  if (name.Length() == 0 || extension.Length() == 0 || folder.Length() == 0) return;
  name.Append(extension);
  LFile file;
  if (TFolderModel::Get().CreateLocalizedLFile(TFolderModel::kDataLocation, folder, name, LStr255(), file, false,
                                               false) != noErr) {
    return;
  }
  std::unique_ptr<TValueList> list;
  try {
    list.reset(TValueList::File2ValueList(file, true));
  } catch (...) {
    return;  // a variations file that does not parse changes nothing
  }
  if (!list) return;
  // Either value keeps what it was when the file lacks it.
  LStr255 variation(fSKUVariation), productName(fProductName);
  list->Get(kPreferenceKeys, kSKUVariationKey, variation);
  list->Get(kPreferenceKeys, kProductNameKey, productName);
  LString::CopyPStr(variation, fSKUVariation, sizeof(fSKUVariation));
  LString::CopyPStr(productName, fProductName, sizeof(fProductName));
}

void TProduct::ReadFromValueList(const TValueList& list) {
  list.GetInt32(kPreferenceKeys, kStoredValueKey, fStoredValue);
}

void TProduct::WriteToValueList(TValueList& list) const {
  list.SetInt32(kPreferenceKeys, kStoredValueKey, fStoredValue, false);
}

