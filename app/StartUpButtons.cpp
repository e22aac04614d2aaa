// The start-up steps of the toolkit's buttons: the font pop-ups' shared menu, and the help
// system, whose pages open through the program's internet connection object while it exists.

#include "app/StartUpButtons.h"

#include "ui/buttons/TFontPopup.h"
#include "ui/controls/THelpButton.h"

void InitFontPopup() { TFontPopup::InitFontPopup(); }

void InitializeHelpSystem() { THelpButton::InitializeHelpSystem(); }
