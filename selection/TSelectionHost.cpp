/*
 * Gives the answers that hold while no host is installed: null, false or empty strings. Get
 * chooses between the installed host and a static default at each call, so callers need no null
 * test. Set stores the pointer without taking ownership.
 */
#include "selection/TSelectionHost.h"

#include "foundation/strings/LString.h"

namespace {

TSelectionHost* gInstalledHost = nullptr;

}  // namespace

TSelectionHost::~TSelectionHost() = default;

TSelection* TSelectionHost::FindSelectionFromName(const LStr255&, TSituation*, ObjectType) { return nullptr; }

bool TSelectionHost::LockNamedSelection(TSituation*, TSelection*) { return false; }

bool TSelectionHost::TurnLayerOnViaValueList(TSituation*, SInt32, bool) { return false; }

TScene* TSelectionHost::GetValueListWritingScene(TSituation*&) { return nullptr; }

bool TSelectionHost::GetSkyInfoLink(const TSelection&, TScene*, LStr255& link, LStr255& args) {
  link = LStr255();
  args = LStr255();
  return false;
}

TSelectionHost& TSelectionHost::Get() {
  static TSelectionHost none;
  return gInstalledHost != nullptr ? *gInstalledHost : none;
}

void TSelectionHost::Set(TSelectionHost* host) { gInstalledHost = host; }
