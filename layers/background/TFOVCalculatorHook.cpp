/*
 * Forwards calls to two installed function pointers and drops a call when its pointer or an
 * argument is null, so callers need no check; IsInstalled looks at the opener alone.
 */
#include "layers/background/TFOVCalculatorHook.h"

namespace {
TFOVCalculatorHook::Opener gOpener = nullptr;
TFOVCalculatorHook::Closer gCloser = nullptr;
}  // namespace

void TFOVCalculatorHook::Install(Opener opener, Closer closer) {
  gOpener = opener;
  gCloser = closer;
}

bool TFOVCalculatorHook::IsInstalled() { return gOpener != nullptr; }

void TFOVCalculatorHook::OpenCalculator(TCircleIndicator* circle, TEditIndicatorDialog* dialog) {
  if (gOpener != nullptr && circle != nullptr && dialog != nullptr) gOpener(circle, dialog);
}

void TFOVCalculatorHook::EditDialogClosing(TEditIndicatorDialog* dialog) {
  if (gCloser != nullptr && dialog != nullptr) gCloser(dialog);
}
