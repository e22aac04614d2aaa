// STAND-IN for the heads-up display plug-in: see THUDPluginStandIn.h.

#include "selection/THUDPluginStandIn.h"

#include "foundation/containers/TArray.h"
#include "foundation/system/TProduct.h"
#include "selection/TChooserAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHUDHost.h"

THUDPlugin* gMouseInfo = nullptr;

THUDPlugin::PreferenceSet::PreferenceSet() : fChooser(std::make_unique<TArray<TChooserAtom*>>()) {
  fFont.SetFontName(LStr255("Verdana"));
  fFont.SetFontSize(12);
}

// The array holds plain pointers, so the rows are deleted while it still exists.
THUDPlugin::PreferenceSet::~PreferenceSet() { ClearChooser(); }

void THUDPlugin::PreferenceSet::AddChooserRow(UInt32 type, bool chosen) {
  fChooser->AddItem(new TChooserAtom(type, 0, LStr255(), chosen ? 1 : 0, 0, 0, nullptr));
}

void THUDPlugin::PreferenceSet::ClearChooser() {
  TChooserAtom* row = nullptr;
  while (fChooser->RemoveLastItem(row)) delete row;
}

void THUDPlugin::PreferenceSet::UseFactoryChooser() {
  // Emptied first, so that a repeated call does not double the rows.
  ClearChooser();
  for (UInt32 type : {100, 140, 2705, 511, 510, 630, 631}) AddChooserRow(type, true);
}

// Does not set gMouseInfo, and both sets start with empty choosers; the maker sees to both.
THUDPlugin::THUDPlugin() = default;

THUDPlugin::~THUDPlugin() {
  // Another instance may be the current one, and its pointer must survive this deletion.
  if (gMouseInfo == this) gMouseInfo = nullptr;
}

THUDPlugin::PreferenceSet& THUDPlugin::GetActiveSet() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsLumenvault() ? fRenderMachine : fDesktop;
}

THUDPlugin::PreferenceSet& THUDPlugin::ActiveSetOrFactory() {
  // Made at the first call and shared by later ones, so a change made through the reference lasts.
  // Its chooser starts empty.
  static PreferenceSet factory;
  return gMouseInfo != nullptr ? gMouseInfo->GetActiveSet() : factory;
}

THUDPlugin::PreferenceSet& THUDPlugin::RenderMachineSetOrFactory() {
  static PreferenceSet factory;
  return gMouseInfo != nullptr ? gMouseInfo->fRenderMachine : factory;
}

void THUDPlugin::NewCursorPosition(const TSelection* object, TScene* scene, FPoint pointer) {
  // Without an object this is false, but a repeated null then finds no scene to refresh.
  const bool same = object != nullptr && fObject != nullptr && fObject->AreEqual(object) && scene == fScene &&
                    pointer == fPointer;
  const bool wasShown = fObject != nullptr;
  if (same) return;
  fObject.reset(object != nullptr ? object->Clone() : nullptr);
  TScene* before = fScene;
  fScene = object != nullptr ? scene : nullptr;
  fPointer = pointer;
  if (fScene != nullptr) TSelectionHUDHost::Get().Refresh(fScene);
  // The scene the pointer left must also redraw to lose its block; the comparison avoids
  // refreshing one scene twice.
  if (wasShown && before != nullptr && before != fScene) TSelectionHUDHost::Get().Refresh(before);
}

void THUDPlugin::DrawForScene(TScene* scene) {
  // Checked before any drawing because each scene's frame may call this, while the object belongs
  // to one scene.
  if (scene == nullptr || scene != fScene || fObject == nullptr) return;
  PreferenceSet& set = GetActiveSet();
  if (!set.fOn || !fObject->ShowHUD(scene)) return;
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && product->GetIsLumenvault())
    fObject->DrawHUDForDome(scene, set.fChooser.get(), fPointer);
  else
    fObject->DrawHUD(scene, set.fChooser.get(), fPointer, nullptr);
}

// Must be called before the scene is gone: fScene is a plain pointer, which the next
// NewCursorPosition may pass to Refresh.
void THUDPlugin::ForgetScene(TScene* scene) {
  if (scene != fScene) return;
  fScene = nullptr;
  fObject.reset();
}
