/*
 * Hands callers the installed services object, or a built-in one whose reading and writing do
 * nothing, so that users of Get need no null test of their own.
 */
#include "document/TExtraPlanetDataServices.h"

namespace {
TExtraPlanetDataServices gDefault;
TExtraPlanetDataServices* gInstalled = nullptr;
}  // namespace

TExtraPlanetDataServices::~TExtraPlanetDataServices() = default;

TExtraPlanetDataServices& TExtraPlanetDataServices::Get() { return gInstalled != nullptr ? *gInstalled : gDefault; }

void TExtraPlanetDataServices::Install(TExtraPlanetDataServices* services) { gInstalled = services; }

void TExtraPlanetDataServices::WriteToValueList(TSituation*, TValueList*) {}

void TExtraPlanetDataServices::ReadFromValueList(TSituation*, const TValueList*, bool) {}
