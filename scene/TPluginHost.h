#pragma once
// What the application asks of the plug-in host (gPlugins): it sees every application
// command first, the mouse-over tracker tells it what lies under the mouse, and it keeps
// preferences of its own. Null while no host is made (the render machines' tests, say).

#include "render/LCommander.h"

class TScene;
class TSelection;
class TValueList;

class TPluginHost {
 public:
  virtual ~TPluginHost();
  // True when a plug-in took the command.
  virtual bool ObeyCommand(CommandT command, void* ioParam) = 0;
  virtual void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 StringPtr outName) = 0;
  // The object under the mouse and its scene (both null when the mouse is over no sky), and
  // whether the mouse moved since the tick before.
  virtual void NewCursorPosition(TSelection* object, TScene* scene, bool moved) = 0;
  // The preferences: read, written (the plug-ins' own and those of the host) and reset.
  virtual void ReadPrefsFromValueList(TValueList*) {}
  virtual void WritePrefsToValueList(TValueList*) {}
  virtual void FactoryDefaultPrefs() {}
};

// The plug-in host; null while the program has none.
extern TPluginHost* gPlugins;
