/*
 * Hands redraw requests to the pane's window and carries the menu bar's visibility through three
 * places in turn: the base hooks, the current LMenuBar and the menu strips.
 */
#include "framework/TPaneGDIHooks.h"

#include "framework/LMenuBar.h"
#include "framework/LMenuStrip.h"
#include "render/LPane.h"
#include "render/LWindow.h"

void TPaneGDIHooks::InvalidateWindowRegion(LPane* pane, RgnHandle region) {
  LWindow* window = pane != nullptr ? pane->GetWindow() : nullptr;
  if (window == nullptr) return;
  if (region != nullptr && *region != nullptr) {
    // Only the bounding box goes to the window, so an L-shaped region also redraws its notch.
    window->InvalPortRect((*region)->rgnBBox);
  } else {
    pane->Refresh();
  }
}

void TPaneGDIHooks::HideMenuBar() {
  TOstrelGDIHooks::HideMenuBar();
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar(); bar != nullptr) bar->SetVisible(false);
  LMenuStrip::SyncAll();
}

void TPaneGDIHooks::ShowMenuBar() {
  TOstrelGDIHooks::ShowMenuBar();
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar(); bar != nullptr) bar->SetVisible(true);
  LMenuStrip::SyncAll();
}

bool TPaneGDIHooks::IsMenuBarVisible() {
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar(); bar != nullptr) return bar->IsVisible();
  return TOstrelGDIHooks::IsMenuBarVisible();
}
