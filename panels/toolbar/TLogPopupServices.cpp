/*
 * Holds the installed service that finds a log entry's object, and falls back to a built-in one
 * that finds nothing.
 */
#include "panels/toolbar/TLogPopupServices.h"

namespace {
TLogPopupServices* sInstalled = nullptr;
}

TLogPopupServices::~TLogPopupServices() = default;

TSelection* TLogPopupServices::MakeSelectionByNameAndKey(TSituation*, const LStr255&, UInt32) { return nullptr; }

void TLogPopupServices::Set(TLogPopupServices* services) { sInstalled = services; }

TLogPopupServices& TLogPopupServices::Get() {
  static TLogPopupServices defaults;
  return sInstalled != nullptr ? *sInstalled : defaults;
}
