#pragma once
// The application's side of the theme manager: its stored theme setting, whether it has
// finished starting, the redraw of the document windows and the themes menu.

class TXApplication;

// Installs the hooks on the application (which must outlive the theme manager's use of them).
void InstallThemeHooks(TXApplication& application);
// Set once the application has finished initialising, cleared when it goes: only then do
// themes override the windows' colours.
void SetThemesApplicationReady(bool ready);
