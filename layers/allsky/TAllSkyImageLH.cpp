/*
 * Builds the all-sky image's handler from its layer file and gates what the image needs: texture
 * memory, OpenGL, shader units and an acceptable tile folder. CreateFromLayerFile checks the
 * hardware before it constructs anything; the constructor then hands the folder and extension to
 * the data interface and sets the level limits by edition. The newest handler is kept in
 * sSingleInstance, through which the product's data check finds it. The program itself waits for
 * InitShaders. The exclusive-layer calls share one walk over the situation's layers.
 */
#include "layers/allsky/TAllSkyImageLH.h"

#include <algorithm>

#include <string>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLayer.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "platform/GLContext.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgramFactory.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

TAllSkyImageLH* TAllSkyImageLH::sSingleInstance = nullptr;

namespace {

enum : SInt16 { kIDKey = 1, kOrderKey = 2, kNameKey = 3, kFolderKey = 4, kExtensionKey = 5 };
// The image layers' option sets.
constexpr OSType kImageOptionsClassID = 'MeOp';
constexpr double kRegistryMinimumMB = 32.0;

// Reports through `present` whether the key was there at all, so that a caller can keep its
// default for a missing key while still accepting a given value. A null list counts as a missing
// key.
std::string Text(TValueList* list, SInt16 key, bool& present) {
  LStr255 value;
  present = list != nullptr && list->Get(LStr255(TAllSkyImageLH::kKeyStrings, key), value);
  return present ? ToStdString(value) : std::string();
}

bool IsDome() {
  TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

// The tile folder must be one folder name inside the data folder: no way up and out of it,
// and short enough for the texture manager's folder path.
bool IsSafeRoot(const std::string& root) {
  // The length test covers the whole path; the loop then takes one segment at a time. With
  // "a/../b" the segments are "a", ".." and "b", and the second refuses the path, while a name
  // such as "a..b" passes because only a whole segment is compared. An empty root passes too.
  if (root.size() > TAllSkyImageLH::kMaximumRootLength) return false;
  std::size_t start = 0;
  while (start <= root.size()) {
    // For the last segment find returns npos, and min turns that into the string's size; start
    // then becomes size + 1 and ends the loop.
    const std::size_t end = std::min(root.find('/', start), root.size());
    if (root.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool IsSafeExtension(const std::string& extension) {
  return extension.size() <= TAllSkyImageLH::kMaximumExtensionLength && extension.find('/') == std::string::npos;
}

}  // namespace

// Null layers, and layers whose options are not a TOptions, answer false. ForEachImageLayerOptions
// asks this on each walk, so a replacement takes effect at once.
std::function<bool(TLayer*)> TAllSkyImageLH::sIsImageLayer = [](TLayer* layer) {
  auto* options = layer != nullptr ? dynamic_cast<TOptions*>(layer->GetOptions()) : nullptr;
  return options != nullptr && options->GetClassID() == kImageOptionsClassID;
};

TAllSkyImageLH::TAllSkyImageLH(TValueList* description)
    : TLayerHandler(kDefaultID, kDefaultID), fDataInterface(std::make_unique<TAllSkyImageDI>()) {
  // The latest handler built takes over the static pointer; the destructor allows for an older one
  // going away later.
  sSingleInstance = this;
  std::string root;
  std::string extension = "CVI";
  if (description != nullptr) {
    description->GetInt32(LStr255(kKeyStrings, kIDKey), fHandlerID);
    description->GetInt32(LStr255(kKeyStrings, kOrderKey), fDrawingOrder);
    description->Get(LStr255(kKeyStrings, kNameKey), fName);
    bool present = false;
    root = Text(description, kFolderKey, present);
    const std::string given = Text(description, kExtensionKey, present);
    // Only a key that is present replaces "CVI"; the length and slash test below then applies to
    // either.
    if (present) extension = given;
  }
  // Outside input: a folder that leaves the data folder or overflows the path is refused
  // (no tiles), as is an extension longer than the texture manager holds.
  if (!IsSafeRoot(root)) root.clear();
  if (!IsSafeExtension(extension)) extension = "CVI";
  TakeCustomMenuCommands();
  fDataInterface->SetRootFolder(root);
  fDataInterface->SetTileExtension(extension);
  fScrapOptions = new TAllSkyImageOptions();
  fDefaultOptions = new TAllSkyImageOptions();
  const bool dome = IsDome();
  // Outside dome editions the program may draw level 0, the grid level 1, and perspective starts
  // at level 2. In dome editions both limits are 5, so the grid only stands in below level 5 when
  // the program cannot draw.
  fGLSLLevelLimit = dome ? 5 : 1;
  TAllSkyImageDI::sOrtho2DCutoffLevel = dome ? 5 : 2;
  // The check captures nothing and looks the handler up when called, so it holds no pointer to a
  // particular handler.
  TProduct::SetAllSkyImageDataCheck([] {
    return sSingleInstance != nullptr && sSingleInstance->GetDataInterface() != nullptr &&
           sSingleInstance->GetDataInterface()->AllSkyImageFolderExists();
  });
}

TAllSkyImageLH::~TAllSkyImageLH() {
  // Only the current handler withdraws the pointer and the check; destroying an older one must not
  // disconnect its successor.
  if (sSingleInstance == this) {
    sSingleInstance = nullptr;
    TProduct::SetAllSkyImageDataCheck(nullptr);
  }
  fDataInterface.reset();
  delete fScrapOptions;
  fScrapOptions = nullptr;
  delete fDefaultOptions;
  fDefaultOptions = nullptr;
}

TLayerHandler* TAllSkyImageLH::CreateFromLayerFile(TValueList* description, const LFile&) {
  if (!DoesHardwareMeetMinimumRAMRequired(kRegistryMinimumMB) || !TOpenGLDrawer::OpenGLAvailableOnMachine())
    return nullptr;
  return new TAllSkyImageLH(description);
}

TLayer* TAllSkyImageLH::CreateNewLayer(TSituation* situation) { return new TAllSkyImageLayer(situation, this); }

void TAllSkyImageLH::InitShaders() {
  if (!TGLSLObject::DoesHardwareSupportGLSL()) return;
  // The raised level limit of dome editions needs 8 texture units, the limit of 1 needs 6. With
  // too few the program pointer stays as it was, and drawing falls to the fixed-function paths.
  const SInt32 needed = fGLSLLevelLimit > 1 ? 8 : 6;
  if (TGLSLObject::sMaxTextureImageUnits < needed) {
    TGLSLObject::LogInfo("TAllSkyImageLH::%s(): GL_MAX_TEXTURE_IMAGE_UNITS_ARB must be at least 6 to support AllSky mosaic.",
                         "InitShaders");
    return;
  }
  fShaderProgram = TGLSLProgramFactory::Get()->GetInstance("FixedFunc", IsDome() ? "AllSkyDome" : "AllSkyRes0");
}

namespace {

template <class Switch>
void ForEachImageLayerOptions(TSituation* situation, const Switch& apply) {
  // Does nothing until the application's handler registry exists.
  if (situation == nullptr || TLHList::GetApplicationRegistry() == nullptr) return;
  for (TLayer* layer : situation->GetLayers()) {
    if (!TAllSkyImageLH::sIsImageLayer || !TAllSkyImageLH::sIsImageLayer(layer)) continue;
    // The cast is repeated because an installed test may accept a layer whose options are not a
    // TOptions; such a layer is skipped.
    if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions())) apply(*options);
  }
}

}  // namespace

void TAllSkyImageLH::EnableExclusiveLayers(TSituation* situation, unsigned char on) {
  ForEachImageLayerOptions(situation, [&](TOptions& options) {
    // Switching back on does not force a layer on: one whose own setting is off stays off.
    options.SetLayerOnViaValueList(situation, on ? options.GetShouldDrawLayer() : false);
  });
}

void TAllSkyImageLH::SetExclusiveLayersAtStart(TSituation* situation, unsigned char on) {
  ForEachImageLayerOptions(situation, [&](TOptions& options) {
    const bool shown = on ? options.GetShouldDrawLayer() : false;
    if (options.GetLayerOn() != shown) options.SetLayerOnImmediate(shown);
  });
}

bool TAllSkyImageLH::DoesHardwareMeetMinimumRAMRequired(double megabytes) {
  if (gGDI.GetOpenGLDrawer() == nullptr) {
    // Before any window draws (the start-up's checks and the registry in editions whose
    // splash has no drawing surface) the budget cannot be asked of a drawer: the main
    // screen's renderers answer with their own video memory.
    SInt64 most = 0;
    // The largest single renderer counts, not their sum. With no renderer the figure stays 0 and
    // any positive demand fails.
    for (const GLRendererInfo& renderer : QueryRendererInfo(GetMainDevice()))
      most = std::max<SInt64>(most, renderer.videoMemory);
    return double(most) >= megabytes * 1024.0 * 1024.0;
  }
  // Compressed textures need both the preference and the support; a demand of 32 MB is then
  // compared as 8 MB.
  if (TOpenGLTexture::sCompressedTexturesPreference && TOpenGLDrawer::sCompressedTexturesAvailable) megabytes /= 4.0;
  return megabytes <= TOpenGLTexture::sGarbageCollector.GetBudgetMB();
}
