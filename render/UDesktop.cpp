/*
 * Keeps one front-first list of window pointers, grouped by layer, and derives from it which
 * windows are active and how the system's windows are stacked. Calls that change the list, a
 * window's visibility, the suspended state or the deactivation count end in ReconcileActivation,
 * which works everything out again from the current state. Opening and closing a menu only
 * restacks system windows: the list and the active states stay as they were.
 */
#include "render/UDesktop.h"

#include <algorithm>
#include <iterator>

#include "platform/GLContext.h"
#include "platform/WindowSystem.h"
#include "render/LWindow.h"

bool UDesktop::sSuspended = false;
int UDesktop::sDeactivations = 0;
int UDesktop::sMenuDepth = 0;
LWindow* UDesktop::sMenuWindow = nullptr;

namespace {

// Built at its first use, so a window made during static initialisation still finds a valid list.
// The pointers are not owned here.
std::vector<LWindow*>& Order() {
  static std::vector<LWindow*> order;  // front first
  return order;
}

int LayerOf(const LWindow* window) {
  // Modal is tested first, so a window that is both modal and floating counts as modal. A lower
  // number lies further to the front.
  if (window->IsModal()) return 0;
  if (window->IsFloating()) return 1;
  return 2;
}

// Puts the window at the front of its layer (or the back, when front is false).
void Place(LWindow* window, bool front) {
  auto& order = Order();
  // Taking the window out first keeps it in the list at most once, and lets a window already
  // listed move.
  order.erase(std::remove(order.begin(), order.end(), window), order.end());
  const int layer = LayerOf(window);
  // With layers 0, 1, 1, 2 in the list, a window of layer 1 goes in at index 1 for the front and
  // at index 3 for the back. Both loops rely on the list being sorted by layer.
  auto at = order.begin();
  if (front) {
    while (at != order.end() && LayerOf(*at) < layer) ++at;
  } else {
    while (at != order.end() && LayerOf(*at) <= layer) ++at;
  }
  order.insert(at, window);
}

LWindow* TopOf(int layer) {
  for (LWindow* w : Order()) {
    if (LayerOf(w) == layer && w->IsVisible()) return w;
  }
  return nullptr;
}

}  // namespace

void UDesktop::NewDeskWindow(LWindow* window) {
  if (window == nullptr) return;
  Place(window, false);
  ReconcileActivation();
}

void UDesktop::RemoveWindow(LWindow* window) {
  // Forgotten here so that EndMenu does not go on with a window that has left the order.
  if (window == sMenuWindow) sMenuWindow = nullptr;
  auto& order = Order();
  order.erase(std::remove(order.begin(), order.end(), window), order.end());
  ReconcileActivation();
}

void UDesktop::SelectDeskWindow(LWindow* window) {
  if (window == nullptr) return;
  Place(window, true);
  if (!window->IsShownSelf()) window->Show();
  if (GLContext* context = window->GetWindowContext(); context != nullptr) RaiseSystemWindow(context->GetWindow());
  // The floating and modal windows in front of it in the order stay over it on the screen,
  // restacked back to front without taking the keyboard from it.
  const auto& order = Order();
  // The reverse walk starts just before the selected window and ends at the front of the list, so
  // the frontmost window is stacked last and ends on top.
  const auto selected = std::find(order.begin(), order.end(), window);
  for (auto it = std::make_reverse_iterator(selected); it != order.rend(); ++it) {
    if (LayerOf(*it) >= LayerOf(window) || !(*it)->IsVisible()) continue;
    if (GLContext* c = (*it)->GetWindowContext(); c != nullptr) StackSystemWindowOnTop(c->GetWindow());
  }
  ReconcileActivation();
}

void UDesktop::ShowDeskWindow(LWindow* window) {
  if (window == nullptr) return;
  if (!window->IsShownSelf()) window->Show();
  ReconcileActivation();
}

void UDesktop::HideDeskWindow(LWindow* window) {
  if (window == nullptr) return;
  if (window->IsShownSelf()) window->Hide();
  ReconcileActivation();
}

LWindow* UDesktop::FetchTopRegular() { return TopOf(2); }
LWindow* UDesktop::FetchTopModal() { return TopOf(0); }
LWindow* UDesktop::FetchTopFloater() { return TopOf(1); }

const std::vector<LWindow*>& UDesktop::GetWindowOrder() { return Order(); }

LWindow* UDesktop::FindWindowAt(Point globalPoint) {
  for (LWindow* w : Order()) {
    if (!w->IsVisible()) continue;
    Rect r;
    w->GetContentRect(r);
    // Left and top edges count as inside, right and bottom edges do not, so two windows that share
    // an edge never both claim a point on it.
    if (globalPoint.h >= r.left && globalPoint.h < r.right && globalPoint.v >= r.top && globalPoint.v < r.bottom) return w;
  }
  return nullptr;
}

void UDesktop::Deactivate() {
  // A count rather than a flag: after two nested calls, two calls of Activate are needed before
  // windows become active again.
  ++sDeactivations;
  ReconcileActivation();
}

void UDesktop::Activate() {
  // A surplus Activate is ignored, so the count cannot go below zero and upset a later pair.
  if (sDeactivations > 0) --sDeactivations;
  ReconcileActivation();
}

void UDesktop::Suspend() {
  if (sSuspended) return;
  sSuspended = true;
  for (LWindow* w : Order()) {
    if (w->IsFloating() && w->HasAttribute(windAttr_HideOnSuspend) && w->IsShownSelf()) {
      // Only the system window is hidden, without calling Hide on the window itself. Resume picks
      // its windows by the same test of IsShownSelf.
      if (GLContext* c = w->GetWindowContext(); c != nullptr) HideSystemWindow(c->GetWindow());
    }
  }
  ReconcileActivation();
}

void UDesktop::Resume() {
  if (!sSuspended) return;
  sSuspended = false;
  for (LWindow* w : Order()) {
    if (w->IsFloating() && w->HasAttribute(windAttr_HideOnSuspend) && w->IsShownSelf()) {
      if (GLContext* c = w->GetWindowContext(); c != nullptr) ShowSystemWindow(c->GetWindow());
    }
  }
  ReconcileActivation();
}

void UDesktop::NormalizeWindowOrder() {
  // Raised back to front, so that the front window ends on top.
  const auto& order = Order();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if ((*it)->IsVisible()) {
      if (GLContext* c = (*it)->GetWindowContext(); c != nullptr) RaiseSystemWindow(c->GetWindow());
    }
  }
}

void UDesktop::ReconcileActivation() {
  const bool inFront = !sSuspended && sDeactivations == 0;
  LWindow* modal = FetchTopModal();
  // A visible modal window takes the place of the front regular window.
  LWindow* main = modal != nullptr ? modal : FetchTopRegular();
  // Deactivate first, so that the target leaves the old window before the new one takes it.
  const std::vector<LWindow*> order(Order());
  // Both passes walk a copy of the order, so a change to the list made from within Activate or
  // Deactivate does not invalidate the loop.
  for (LWindow* w : order) {
    // While a modal window is visible the floating windows are inactive too. The check of
    // IsActiveSelf keeps repeated calls from notifying a window whose state is already right.
    const bool active = inFront && w->IsVisible() && (w == main || (w->IsFloating() && modal == nullptr));
    if (!active && w->IsActiveSelf()) w->Deactivate();
  }
  for (LWindow* w : order) {
    const bool active = inFront && w->IsVisible() && (w == main || (w->IsFloating() && modal == nullptr));
    if (active && !w->IsActiveSelf()) w->Activate();
  }
}

void UDesktop::BeginMenu(LWindow* window) {
  // The depth rises even for a null or hidden window, so every BeginMenu needs its EndMenu.
  if (sMenuDepth++ > 0) return;
  sMenuWindow = window;
  if (window == nullptr || !window->IsVisible()) return;
  if (GLContext* c = window->GetWindowContext(); c != nullptr) StackSystemWindowOnTop(c->GetWindow());
}

void UDesktop::EndMenu() {
  // At depth 2 the first call only lowers it to 1; the second reaches 0 and restores the stacking.
  // A call at depth 0 does nothing.
  if (sMenuDepth == 0 || --sMenuDepth > 0) return;
  LWindow* window = sMenuWindow;
  sMenuWindow = nullptr;
  if (window == nullptr) return;
  // The windows that were in front of it, restacked back to front without taking the keyboard.
  const auto& order = Order();
  const auto at = std::find(order.begin(), order.end(), window);
  if (at == order.end()) return;
  // Unlike SelectDeskWindow, this also restacks windows of the same layer, since the menu's window
  // was lifted over those as well. If it is first in the order, the loop does not run.
  for (auto it = std::make_reverse_iterator(at); it != order.rend(); ++it) {
    if (!(*it)->IsVisible()) continue;
    if (GLContext* c = (*it)->GetWindowContext(); c != nullptr) StackSystemWindowOnTop(c->GetWindow());
  }
}
