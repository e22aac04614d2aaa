#pragma once
// A plug-in's own window: the plug-in draws it (operation 3 with the rectangle to redraw)
// and takes its clicks (operation 9). Closing hides it; the plug-in's window command shows
// it again, where it was. Made from window template 3004 (or the one the plug-in names).

#include "render/LWindow.h"

class LStream;
class TPlugin;
struct PInitialize;

class TPluginWindow : public LWindow {
 public:
  static constexpr OSType class_ID = 'PlWn';

  explicit TPluginWindow(LStream* stream);
  // Registers the class with the layouts; may be called again.
  static void RegisterClass();

  // From the plug-in's negotiation: its template, place and size, floating or not, shown
  // or hidden; null when the template cannot be made.
  static TPluginWindow* Make(TPlugin* plugin, const PInitialize& init);

  TPlugin* GetPlugin() const { return fPlugin; }
  void AttemptClose() override;

 protected:
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;

 private:
  TPlugin* fPlugin = nullptr;  // not owned: the plug-in owns its window
};
