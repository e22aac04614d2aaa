/*
 * Answers the info layer's questions through virtual methods, with plain defaults until another
 * object is installed. Callers go through Get, which hands out the installed object or else the
 * shared default one. Set only swaps the pointer, so an installed object must stay alive until it
 * is replaced.
 */
#include "layers/background/TInfoLayerServices.h"

#include <cstring>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/strings/LString.h"
#include "render/TSceneServices.h"
#include "selection/TSelection.h"

namespace {

// The information keeps clear of the view's edges (pixels).
constexpr SInt16 kMarginH = 10;
constexpr SInt16 kMarginV = 8;

TInfoLayerServices sDefaults;
TInfoLayerServices* sInstalled = nullptr;

}  // namespace

TInfoLayerServices::~TInfoLayerServices() = default;

void TInfoLayerServices::GetOnscreenInfoRect(TScene* scene, QDRect& out) {
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  // An extent of top 0, left 0, bottom 480, right 640 gives 8, 10, 472, 630.
  out = QDRect(SInt16(extent.top + kMarginV), SInt16(extent.left + kMarginH), SInt16(extent.bottom - kMarginV),
               SInt16(extent.right - kMarginH));
}

double TInfoLayerServices::GetPrintTextScale(TScene*) { return 1.0; }

TSelection* TInfoLayerServices::GetGoalSelection(TScene*) { return nullptr; }

bool TInfoLayerServices::IsTheSun(TSelection* selection, TSituation* situation) {
  // The null test comes first, so a missing selection is simply not the Sun.
  if (selection == nullptr || !selection->ObjectIsPlanet()) return false;
  LStr255 name;
  selection->GetEnglishName(name, situation);
  return name.Length() == 3 && std::memcmp(name.ConstTextPtr(), "Sun", 3) == 0;
}

TInfoLayerServices& TInfoLayerServices::Get() { return sInstalled != nullptr ? *sInstalled : sDefaults; }

void TInfoLayerServices::Set(TInfoLayerServices* services) { sInstalled = services; }
