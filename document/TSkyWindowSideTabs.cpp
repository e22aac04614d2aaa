/*
 * Gives documents one replaceable object that sets up a window's side panels. Get returns the
 * object last given to Set or, while that is null, a local default built on first use, which has
 * the product add its panels with a null strip.
 */
#include "document/TSkyWindowSideTabs.h"

#include "foundation/system/TProduct.h"
#include "render/LWindow.h"

namespace {
TSkyWindowSideTabs* sInstalled = nullptr;
}  // namespace

TSkyWindowSideTabs::~TSkyWindowSideTabs() = default;

void TSkyWindowSideTabs::SetUpSideTabs(LWindow* window, TScene* scene) {
  TProduct::GetProduct(true)->AddPanels(scene, nullptr, window);
}

TSkyWindowSideTabs& TSkyWindowSideTabs::Get() {
  static TSkyWindowSideTabs defaults;
  return sInstalled != nullptr ? *sInstalled : defaults;
}

void TSkyWindowSideTabs::Set(TSkyWindowSideTabs* setUp) { sInstalled = setUp; }
