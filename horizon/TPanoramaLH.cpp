/*
 * Builds a panorama layer's handler from its value-list description and makes the layers that draw
 * with it. The base class takes the ID and drawing order first; the constructor then reads the
 * name and folder, loads that folder's panoramas and creates two option sets. Layers come back to
 * this handler for the panorama list.
 */
#include "horizon/TPanoramaLH.h"

#include "foundation/files/UFileUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/TPanoramaLayer.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramaOptions.h"

namespace {

enum : SInt16 { kHandlerIDKey = 3, kDrawingOrderKey = 4, kLayerNameKey = 5, kFolderKey = 6 };

SInt32 Integer(TValueList* list, SInt16 key, SInt32 fallback) {
  SInt32 value = fallback;
  if (list != nullptr) list->GetInt32(LStr255(kPanoramaLayerKeyStrings, key), value);
  return value;
}

}  // namespace

TPanoramaLH::TPanoramaLH(TValueList* description)
    : TLayerHandler(Integer(description, kHandlerIDKey, 0), Integer(description, kDrawingOrderKey, 2000)) {
  LStr255 folder;
  if (description != nullptr) {
    description->Get(LStr255(kPanoramaLayerKeyStrings, kLayerNameKey), fName);
    description->Get(LStr255(kPanoramaLayerKeyStrings, kFolderKey), folder);
  }
  if (folder.Length() > 1) fList = std::make_unique<TPanoramaList>(folder);
  TakeCustomMenuCommands();
  // The stripping works on a copy, so fName keeps the text of the description.
  LStr255 name(fName);
  UFileUtilities::StripDelimitersAndSpaces(name);
  auto* scrap = new TPanoramaOptions(fHandlerID, name);
  auto* defaults = new TPanoramaOptions(fHandlerID, name);
  // The factory defaults depend on the options ID, which the constructor has already set.
  scrap->UseFactoryDefaults();
  defaults->UseFactoryDefaults();
  fScrapOptions = scrap;
  fDefaultOptions = defaults;
}

// Defined here because the unique_ptr needs the complete TPanoramaList, which the header only
// forward-declares.
TPanoramaLH::~TPanoramaLH() = default;

TLayerHandler* TPanoramaLH::CreateFromLayerFile(TValueList* description, const LFile&) {
  return new TPanoramaLH(description);
}

TLayer* TPanoramaLH::CreateNewLayer(TSituation* situation) { return new TPanoramaLayer(situation, this); }
