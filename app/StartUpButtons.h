#pragma once
// The toolkit buttons' part of the start-up: the font pop-ups' shared menu, and the help
// system, whose pages open through the program's internet connection object.

// The font menu of the font pop-ups (TFontPopup::InitFontPopup).
void InitFontPopup();
// The help system (THelpButton::InitializeHelpSystem), its pages opened through
// gInternetConnection while it exists.
void InitializeHelpSystem();
