/*
 * Holds one opener function for the whole program; a connection here means only that an opener is
 * installed.
 */
#include "ui/buttons/UNetscapeStandIn.h"

namespace {

UNetscapeStandIn::Opener sOpener = nullptr;

}  // namespace

void UNetscapeStandIn::SetOpener(Opener opener) { sOpener = opener; }

bool UNetscapeStandIn::HasConnection() { return sOpener != nullptr; }

bool UNetscapeStandIn::OpenURL(const LStr255& url) { return sOpener != nullptr && sOpener(url); }
