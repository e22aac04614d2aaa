#include "app/TLumendaisProduct.h"

#include "app/EditionSkyWindows.h"
#include "app/TBaseWindow.h"

void TLumendaisProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // Sized as on the desktop, then shown on its display.
  EditionSkyWindows::FinishDesktopWindow(window, scene);
  EditionSkyWindows::FinishFullScreenWindow(window, nullptr, TBaseWindow::kWindowed);
}
