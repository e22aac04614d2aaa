#pragma once
// A dome controller's panels that float in windows of their own beside the sky window (the
// starball, movies and shows panels): the window made from its layout, in front of the sky
// window, its panel given the scene and the window shown.

#include "framework/UReanimator.h"
#include "render/LWindow.h"

class TScene;

namespace UFloatingPanelWindow {

// The panel of class Panel (found by its class ID in the window made from the layout), or
// null when the window cannot be made or holds no such panel (the window is then deleted).
template <class Panel>
Panel* Open(ResIDT layout, LWindow* skyWindow, TScene* scene) {
  if (skyWindow == nullptr) return nullptr;
  LWindow* window = UReanimator::CreateWindow(layout, skyWindow);
  if (window == nullptr) return nullptr;
  auto* panel = dynamic_cast<Panel*>(window->FindPaneByID(Panel::class_ID));
  if (panel == nullptr) {
    delete window;
    return nullptr;
  }
  panel->SetScene(scene);
  window->Show();
  return panel;
}

}  // namespace UFloatingPanelWindow
