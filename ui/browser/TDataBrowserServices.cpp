/*
 * Get hands out the object last given to Set or, while that pointer is null, a built-in default,
 * so callers need no null test; an installed object must outlive its use here.
 */
#include "ui/browser/TDataBrowserServices.h"

namespace {
TDataBrowserServices sDefaults;
TDataBrowserServices* sServices = nullptr;
}  // namespace

TDataBrowserServices::~TDataBrowserServices() = default;

TValueList* TDataBrowserServices::GetPreferences() { return nullptr; }

bool TDataBrowserServices::HelpTagsOn() { return false; }

void TDataBrowserServices::WillInsertItem(TDataBrowser*, TDataBrowserItem*) {}

void TDataBrowserServices::Set(TDataBrowserServices* services) { sServices = services; }

TDataBrowserServices& TDataBrowserServices::Get() { return sServices != nullptr ? *sServices : sDefaults; }
