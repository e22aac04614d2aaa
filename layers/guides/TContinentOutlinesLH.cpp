/*
 * Sets up the continent outlines from a layer file's value list and supplies what their layers
 * share: the face data and the shader program. The constructor passes folder and extension to the
 * data object but loads nothing. TContinentOutlinesDI::Initialize later reaches this handler
 * through sSingleInstance to obtain the program, and a layer calls InitShaders itself if the
 * program is still not ready when it renders.
 */
#include "layers/guides/TContinentOutlinesLH.h"

#include <string>

#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/guides/TContinentOutlinesDI.h"
#include "layers/guides/TContinentOutlinesLayer.h"
#include "layers/guides/TContinentOutlinesOptions.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TGLSLProgramFactory.h"

TContinentOutlinesLH* TContinentOutlinesLH::sSingleInstance = nullptr;

namespace {

enum : SInt16 { kIDKey = 1, kOrderKey = 2, kNameKey = 3, kFolderKey = 4, kExtensionKey = 5 };

// A null list and an absent key both give an empty string. With an empty extension, the face file
// names are used without a suffix.
std::string Text(TValueList* list, SInt16 key) {
  LStr255 value;
  if (list == nullptr || !list->Get(LStr255(TContinentOutlinesLH::kKeyStrings, key), value)) return {};
  return ToStdString(value);
}

}  // namespace

// A null description is accepted: id and drawing order then both stay at 2200.
TContinentOutlinesLH::TContinentOutlinesLH(TValueList* description)
    : TLayerHandler(kDefaultID, kDefaultID), fData(std::make_unique<TContinentOutlinesDI>()) {
  sSingleInstance = this;
  if (description != nullptr) {
    description->GetInt32(LStr255(kKeyStrings, kIDKey), fHandlerID);
    description->GetInt32(LStr255(kKeyStrings, kOrderKey), fDrawingOrder);
    description->Get(LStr255(kKeyStrings, kNameKey), fName);
  }
  // Like the other handlers made from layer files, it takes its menu commands at run time:
  // the layer command shows and hides the outlines, the settings command opens their dialog.
  TakeCustomMenuCommands();
  fData->SetImageRootDirectory(Text(description, kFolderKey));
  fData->SetImageExtension(Text(description, kExtensionKey));
  fScrapOptions = new TContinentOutlinesOptions();
  fDefaultOptions = new TContinentOutlinesOptions();
}

TContinentOutlinesLH::~TContinentOutlinesLH() {
  // The pointer is cleared only if it still refers to this object, so destroying an older handler
  // does not unhook a newer one.
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

TLayerHandler* TContinentOutlinesLH::CreateFromLayerFile(TValueList* description, const LFile&) {
  if (!TGLSLObject::DoesHardwareSupportGLSL()) return nullptr;
  return new TContinentOutlinesLH(description);
}

void TContinentOutlinesLH::InitShaders() {
  if (!TGLSLObject::DoesHardwareSupportGLSL()) return;
  // Each of the six faces is bound to its own unit, 0 to 5, in a single pass, so five units would
  // leave one face without a sampler.
  if (TGLSLObject::sMaxTextureImageUnits < kMinimumTextureUnits) {
    TGLSLObject::LogInfo(
        "TContinentOutlinesLH::%s(): GL_MAX_TEXTURE_IMAGE_UNITS_ARB must be at least 6 to support continent outlines.",
        "InitShaders");
    // With a null program the layer's ShouldDisplay returns false, so the outlines are not drawn.
    fProgram = nullptr;
    return;
  }
  TProduct* product = TProduct::GetProduct(true);
  const bool dome = product != nullptr && product->GetIsADomeProduct();
  fProgram = TGLSLProgramFactory::Get()->GetInstance("FixedFunc", dome ? "ContinentOutlinesDome" : "ContinentOutlines");
}

TLayer* TContinentOutlinesLH::CreateNewLayer(TSituation* situation) { return new TContinentOutlinesLayer(situation, this); }
