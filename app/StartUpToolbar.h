#pragma once
// The toolbar's part of the start-up: the program-wide mouse tool becomes the sky views'
// tool, and the field-of-view menu's zoom-out switch and the displays' preferences go
// through the application's preferences record. Also the toolbar's lists kept in the
// preferences (the user's fields of view, the named elevations).

class TValueList;
class TXApplication;

void InstallToolbarServices(TXApplication& application);
// After the record read a preferences list: the toolbar's lists and settings follow.
void ReadToolbarPreferences(TXApplication& application, TValueList& list);
void WriteToolbarPreferences(TValueList& list);
