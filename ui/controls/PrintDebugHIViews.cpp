/*
 * Writes a pane tree to stderr by depth-first recursion, formatting each pane through
 * DebugHIViewLine.
 */
#include "ui/controls/PrintDebugHIViews.h"

#include <cstdint>
#include <cstdio>
#include <typeinfo>

#include "render/LView.h"

std::string DebugHIViewLine(const LPane* view, int depth) {
  // depth must not be negative, because the cast would turn it into an enormous length.
  std::string line(std::size_t(depth) * 4, ' ');
  line += "HIViewRef: " + std::to_string(reinterpret_cast<std::uintptr_t>(view)) + "  ";
  line += view->IsEnabled() ? 'E' : 'e';
  line += view->IsVisible() ? 'V' : 'v';
  line += view->IsActive() ? 'A' : 'a';
  // Zeroed first, so that zeros are printed if CalcPortFrameRect leaves the rectangle unset.
  Rect frame{};
  view->CalcPortFrameRect(frame);
  line += "  Frame: " + std::to_string(frame.top) + " " + std::to_string(frame.left) + " " +
          std::to_string(frame.bottom) + " " + std::to_string(frame.right);
  line += std::string(22, ' ');
  return line;
}

void PrintDebugHIViews(LPane* view, int depth, bool details) {
  if (view == nullptr) return;
  std::fprintf(stderr, "%s\n", DebugHIViewLine(view, depth).c_str());
  if (details) std::fprintf(stderr, "%s id %d\n", typeid(*view).name(), int(view->GetPaneID()));
  // Only an LView has sub-panes, so the recursion ends at other panes.
  if (auto* v = dynamic_cast<LView*>(view); v != nullptr) {
    for (LPane* sub : v->GetSubPanes()) PrintDebugHIViews(sub, depth + 1, details);
  }
}
