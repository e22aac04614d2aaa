#pragma once
// The update checks' part of the application: what only the application can do for them
// (quitting so that the updater can work, knowing the plug-ins folder), the automatic checks
// at start-up, and the menu commands that check for a newer program and newer data files.

class TValueList;

// Fills in the update checks' services; called once at start-up.
void InstallUpdateServices();
// The automatic checks when they are due (true when they ran).
bool RunStartUpUpdateChecks(TValueList* preferences, void (*redraw)());
// Commands 8003 and 8054: nothing without the internet object (a render machine).
bool CheckForNewVersion();
bool CheckForNewData();
