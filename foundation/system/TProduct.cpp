/*
 * Keeps the one installed edition profile in an atomic pointer and supplies the plain profile's
 * answers: limits, colours and the interaction flag. Readers load the pointer without locking,
 * while creation on demand and replacement take a mutex, so two threads cannot both install a
 * first profile. The interface answers pass through function pointers that the window code
 * installs, and each has a default for the time before that.
 */
#include "foundation/system/TProduct.h"

#include <atomic>
#include <mutex>

#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProductUserInterface.h"

namespace {

// The widest range of Julian dates that any edition allows (about 99999 BC to AD 99999).
constexpr double kMinJulianDate = -34802846.5;
// Julian days begin at noon, so the .5 puts both limits at midnight.
constexpr double kMaxJulianDate = 38245309.5;

std::atomic<TProduct*> sProduct{nullptr};
std::mutex sProductMutex;  // value lists may ask for the profile from other threads

// Null in any of these three means that nothing is installed, and the methods below then use their
// defaults.
std::atomic<ProductUserInterface::VisibleCheck> sUIVisible{nullptr};
std::atomic<ProductUserInterface::Toggle> sUIToggle{nullptr};
std::atomic<ProductUserInterface::SaveSizes> sSaveSizes{nullptr};

void Set(RGBColor& out, UInt16 red, UInt16 green, UInt16 blue) { out = RGBColor{red, green, blue}; }

}  // namespace

TProduct::TProduct(unsigned char isESD) : fIsESD(isESD ? 1 : 0) {}

// The pointer is cleared only if it still names this object, so deleting a profile that was
// already replaced leaves its successor installed. A failed exchange overwrites its first
// argument, hence the local copy of this.
TProduct::~TProduct() {
  TProduct* self = this;
  sProduct.compare_exchange_strong(self, nullptr);
}

// The first load spares the lock once a profile exists. The caller gets a borrowed pointer, which
// a later SetProduct with a different profile deletes.
TProduct* TProduct::GetProduct(unsigned char create) {
  TProduct* product = sProduct.load();
  if (product != nullptr || !create) return product;
  std::lock_guard<std::mutex> lock(sProductMutex);
  // Checked again under the lock, because another thread may have made the profile between the
  // first load and here.
  if (sProduct.load() == nullptr) sProduct.store(new TProduct());
  return sProduct.load();
}

void TProduct::SetProduct(TProduct* product) {
  TProduct* old = nullptr;
  {
    std::lock_guard<std::mutex> lock(sProductMutex);
    old = sProduct.exchange(product);
  }
  // Deleted after the lock is released and the new pointer is in place. Installing the same
  // profile again must not delete it.
  if (old != product) delete old;  // its destructor finds another profile installed
}

// ---------------------------------------------------------------- identity and limits

bool TProduct::GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const {
  // Both ids are written even though the answer is false, so a caller that ignores the result
  // still reads "none".
  sceneID = 32767;
  controllerID = 32767;
  return false;
}

char TProduct::GetProductChar() const { return 0; }
double TProduct::GetMinJulianDate() const { return kMinJulianDate; }
double TProduct::GetMaxJulianDate() const { return kMaxJulianDate; }

SInt32 TProduct::GetRemoteServerPortNumber() const {
  return gXApplication != nullptr ? gXApplication->fRemoteServerPort : 0;
}

// In radians, 0.1 × π / 180 = 0.0017453 and 3 / 3600 × π / 180 = 0.000014544.
double TProduct::GetMinFOV(unsigned char flag) const { return flag ? 0.0017453292519943294 : 1.454441043328608e-5; }

// ---------------------------------------------------------------- colours

void TProduct::Colour_BlankAreas(RGBColor& out) const { Set(out, 1028, 1028, 1028); }
// An 8-bit level times 257 spans the 16-bit range: 204 × 257 = 52428 and 170 × 257 = 43690.
void TProduct::Colour_BackgroundOn(RGBColor& out) const { Set(out, 52428, 52428, 43690); }
void TProduct::Colour_BackgroundOff(RGBColor& out) const { Set(out, 56026, 53713, 44204); }
void TProduct::Colour_BackgroundSelected(RGBColor& out) const { Set(out, 39321, 39321, 26214); }
void TProduct::Colour_Category(RGBColor& out) const { Set(out, 51400, 46774, 37522); }
void TProduct::Colour_TabTextDefault(RGBColor& out) const { Set(out, 0, 0, 0); }
void TProduct::Colour_TextCategory(RGBColor& out) const { Set(out, 0, 0, 0); }
void TProduct::Colour_TextOn(RGBColor& out) const { Set(out, 0, 0, 0); }
void TProduct::Colour_TextOff(RGBColor& out) const { Set(out, 0, 0, 0); }
void TProduct::Colour_TextDisabled(RGBColor& out) const { Set(out, 24096, 24096, 24096); }
void TProduct::Colour_TextSelected(RGBColor& out) const { Set(out, 65535, 65535, 65535); }
void TProduct::Colour_HierLines(RGBColor& out) const { Set(out, 20000, 20000, 20000); }
void TProduct::Colour_LCDUIText(RGBColor& out) const { Set(out, 10023, 42148, 65535); }
void TProduct::Colour_LCDUITextSelected(RGBColor& out) const { Set(out, 20046, 65535, 65535); }
void TProduct::Colour_LCDUITextNightVision(RGBColor& out) const { Set(out, 49152, 49152, 49152); }
void TProduct::Colour_LCDUITextSelectedNightVision(RGBColor& out) const { Set(out, 65535, 65535, 65535); }

// ---------------------------------------------------------------- menu tracking

bool TProduct::GetUserInteractionOccuring() const { return fUserInteractionOccuring; }

void TProduct::SetUserInteractionOccuring(unsigned char occurring) { fUserInteractionOccuring = occurring != 0; }

// ---- the frame of the user interface: the plain profile has no panels of its own

void TProduct::AddPanels(TScene*, TSceneTabs*, LCommander*) {}

void TProduct::FinishAddSkyWindow(LWindow*, LWindow*, TScene*) {}

bool TProduct::IsUIVisible(LWindow* window) const {
  // Loaded once, so the null test and the call use the same pointer even if Install runs in
  // between.
  const ProductUserInterface::VisibleCheck visible = sUIVisible.load();
  return visible == nullptr || visible(window);
}

void TProduct::ShowHideUserInterface(LWindow* window) {
  if (const ProductUserInterface::Toggle toggle = sUIToggle.load(); toggle != nullptr) toggle(window);
}

// Null for either argument restores that default: always visible, or a toggle that does nothing.
void ProductUserInterface::Install(VisibleCheck visible, Toggle toggle) {
  sUIVisible.store(visible);
  sUIToggle.store(toggle);
}

void ProductUserInterface::InstallSaveSizes(SaveSizes save) { sSaveSizes.store(save); }

void TProduct::SaveUserPrefs(TScene* scene) {
  if (const ProductUserInterface::SaveSizes save = sSaveSizes.load(); save != nullptr) save(scene);
}
