// The web-address templates of TDudiPlugin: placeholders of a few letters between two
// underscores, each replaced at its first occurrence by a percent-encoded value.

#include <algorithm>
#include <cstdio>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "platform/LException.h"
#include "plugins/TPluginReferences.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

// Templates (10067): the base address of an object's information page (4), its arguments
// (9) and the overload file in the data folder (10).
constexpr SInt16 kURLStrings = 10067, kBaseItem = 4, kArgumentsItem = 9, kOverloadFileItem = 10;

// The native processor's code: the machine number of the program's own executable format.
constexpr long NativeProcessorCode() {
#if defined(__x86_64__)
  // These are ELF machine numbers, so on x86-64 the _p_ placeholder becomes M62 and on 64-bit ARM
  // M183.
  return 62;
#elif defined(__aarch64__)
  return 183;
#elif defined(__i386__)
  return 3;
#else
  return 0;
#endif
}

LStr255 Decimal(long value) { return LStr255(value); }

}  // namespace

// Set before the read is tried, so a missing or damaged file is looked for once and not again for
// each address built.
bool TDudiPlugin::sAttemptedOverloadListRead = false;
std::unique_ptr<TValueList> TDudiPlugin::sOverloadList;

// Both must go together: with the flag still set, the next address would find no list and would
// not try to read one.
void TDudiPlugin::ForgetOverloadList() {
  sAttemptedOverloadListRead = false;
  sOverloadList.reset();
}

// The value is encoded here, so callers pass plain text; encoding it beforehand would encode it
// twice. An address without the placeholder is left unchanged.
void TDudiPlugin::RemoveReservedAndReplace(const LStr255& placeholder, const LStr255& value, LStr255& url) {
  // An empty placeholder would match at the very start, and the value would be put in front of the
  // address.
  if (placeholder.Length() == 0) return;
  LStr255 encoded(value);
  encoded.EncodeUnsafeCharacters(1);
  encoded.EncodeReservedCharacters();
  // Plain bytes, case and all.
  const unsigned char* begin = url.ConstTextPtr();
  const unsigned char* end = begin + url.Length();
  const unsigned char* at =
      std::search(begin, end, placeholder.ConstTextPtr(), placeholder.ConstTextPtr() + placeholder.Length());
  if (at == end) return;
  // String positions count from 1, so a match at offset 0 is position 1. An address holds at most
  // 255 bytes, which keeps the position within UInt8.
  url.Replace(UInt8(at - begin + 1), placeholder.Length(), encoded.ConstTextPtr(), encoded.Length());
}

// ReplaceStandardArgs calls this last, so a pair from the file fills what the built-in values have
// left over; it does not override a placeholder already filled.
void TDudiPlugin::ReplaceOverloadedArgs(LStr255& url) {
  if (!sAttemptedOverloadListRead) {
    sAttemptedOverloadListRead = true;
    LFile file;
    UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(), LStr255(kURLStrings, kOverloadFileItem), file, 0);
    try {
      if (!file.IsPathEmpty()) sOverloadList.reset(TValueList::File2ValueList(file, 0));
    } catch (const LException& e) {
      std::fprintf(stderr, "Web addresses: the placeholder file is damaged (error %ld) and is not used\n",
                   long(e.GetErrorCode()));
      sOverloadList.reset();
    }
  }
  if (!sOverloadList) return;
  // Pairs apply in list order. Two pairs with the same label fill its first and second
  // occurrences, as long as the first value does not itself contain the label.
  for (const TValuePair* pair : sOverloadList->GetPairs()) {
    if (pair == nullptr) continue;
    LStr255 label, value;
    pair->GetLabel(label);
    pair->GetValue(value);
    RemoveReservedAndReplace(label, value, url);
  }
}

// Without a product, _v_, _v2_ and _e_ stay in the address unless the overload list fills them,
// while _p_ and _l_ are still replaced.
void TDudiPlugin::ReplaceStandardArgs(LStr255& url) {
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr) {
    product->ReplaceStandardArguments(url);
    LStr255 sku, variation;
    product->GetSKUString(sku, 1);
    product->GetSKUVariationString(variation);
    // The order of these two does not matter: _v_ cannot match inside _v2_, whose third byte
    // differs.
    RemoveReservedAndReplace(LStr255("_v_"), sku, url);
    RemoveReservedAndReplace(LStr255("_v2_"), variation, url);
    RemoveReservedAndReplace(LStr255("_e_"), LStr255(product->IsESD() ? "1" : "0"), url);
  }
  LStr255 processor("M");
  processor += Decimal(NativeProcessorCode());
  RemoveReservedAndReplace(LStr255("_p_"), processor, url);
  // The hook, when set, wins over the product's own level; with neither, the level is 0.
  const long level = sKnowledgeLevel != nullptr ? sKnowledgeLevel()
                                                : (product != nullptr ? product->GetAstronomyKnowledgeLevel() : 0);
  RemoveReservedAndReplace(LStr255("_l_"), Decimal(level), url);
  ReplaceOverloadedArgs(url);
}

void TDudiPlugin::ReplaceGlimmerfeedArgs(const PSelection& record, LStr255& url) {
  LStr255 name;
  name.Assign(record.englishName + 1, record.englishName[0]);
  RemoveReservedAndReplace(LStr255("_k_"), Decimal(long(record.key)), url);
  RemoveReservedAndReplace(LStr255("_n_"), name, url);
  RemoveReservedAndReplace(LStr255("_g_"), Decimal(long(record.layerID)), url);
  // The result may be null, and the placeholders that need the object then remain for the later
  // steps.
  auto* object = static_cast<TSelection*>(PluginReferences().Resolve(record.selection, TPluginReferences::kSelection));
  TScene* scene = TScene::GetActiveScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation != nullptr && object != nullptr) {
    TCartesian direction;
    if (object->GetCentreJ2000FromSun(direction, situation)) {
      const TPolar polar(direction);
      LStr255 ra, dec;
      // Both angles go out in degrees: a phi of pi/2 gives 90, not 6 hours.
      ra.Assign(polar.phi * kDegreesPerRadian, 1, 6);
      dec.Assign(polar.theta * kDegreesPerRadian, 1, 6);
      RemoveReservedAndReplace(LStr255("_r_"), ra, url);
      RemoveReservedAndReplace(LStr255("_d_"), dec, url);
    }
    // This also sits under the situation test, so _c_ needs an active scene, while _t_ below needs
    // only the object.
    LStr255 catalogue;
    object->GetCatalogName(catalogue);
    RemoveReservedAndReplace(LStr255("_c_"), catalogue, url);
  }
  if (object != nullptr) {
    LStr255 type;
    TSelection::ObjectType2CodeString(object->GetObjectTypeID(), type);
    RemoveReservedAndReplace(LStr255("_t_"), type, url);
  }
  ReplaceStandardArgs(url);
}

void TDudiPlugin::GetGlimmerfeedArgs(const PSelection& record, LStr255& url) {
  url = LStr255(kURLStrings, kArgumentsItem);
  ReplaceGlimmerfeedArgs(record, url);
}

void TDudiPlugin::GetGlimmerfeedLink(const PSelection& record, LStr255& url) {
  url = LStr255(kURLStrings, kBaseItem);
  url.SetCompareFunc(nullptr);
  LStr255 arguments;
  // The arguments are filled in a string of their own and then appended, so placeholders are not
  // looked for in the base address.
  GetGlimmerfeedArgs(record, arguments);
  url += arguments;
}
