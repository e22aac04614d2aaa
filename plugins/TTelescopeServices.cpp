/*
 * Hands callers the installed settings store, or a built-in one that holds its settings in memory
 * while none is installed.
 */
#include "plugins/TTelescopeServices.h"

namespace {
TTelescopeServices* sInstalled = nullptr;
}  // namespace

TTelescopeServices::Refresher TTelescopeServices::sRefreshTelescopePanels = nullptr;
TTelescopeServices::Refresher TTelescopeServices::sRefreshAdvancedTelescopePanel = nullptr;

TTelescopeServices::~TTelescopeServices() = default;

TTelescopeServices& TTelescopeServices::Get() {
  // Lives until the program ends, so settings written to it are still there when Set(nullptr)
  // brings it back.
  static TTelescopeServices fallback;
  return sInstalled != nullptr ? *sInstalled : fallback;
}

void TTelescopeServices::Set(TTelescopeServices* services) { sInstalled = services; }

TTelescopeSettings TTelescopeServices::GetSettings() { return fSettings; }

void TTelescopeServices::SetSettings(const TTelescopeSettings& settings) { fSettings = settings; }
