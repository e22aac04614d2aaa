#pragma once
// STAND-IN for the plug-in host (UPlugins) while the program has no plug-in subsystem: it
// takes no commands and passes the mouse-over tracker's news on to the heads-up display
// plug-in's stand-in (gMouseInfo), with the pointer's point in the scene. The plug-in
// subsystem replaces it.

#include "app/TPluginHost.h"

class THUDPluginHostStandIn : public TPluginHost {
 public:
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  void NewCursorPosition(TSelection* object, TScene* scene, bool moved) override;

  // Makes the heads-up display plug-in (gMouseInfo) and this host (gPlugins) when they are
  // missing; the application's initialisation makes the mouse-over tracker that feeds them.
  static void Install();
};
