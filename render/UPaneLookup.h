#pragma once
// Lookups over the panes of a dialog or view, as the settings dialogs make them: a pane by
// its identifier and kind, the outermost view around a pane, and enabling by a flag. A
// missing pane is a null answer, never an error.

#include "render/LView.h"

namespace UPaneLookup {

// The pane with the identifier inside the view when it is a T; null otherwise.
template <typename T = LPane>
T* PaneIn(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

// The outermost view holding the pane (the pane itself when it is a view with no superview).
inline LView* TopViewOf(LPane* pane) {
  LView* top = dynamic_cast<LView*>(pane);
  for (LView* up = pane != nullptr ? pane->GetSuperView() : nullptr; up != nullptr; up = up->GetSuperView()) top = up;
  return top;
}

inline void EnableIf(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

}  // namespace UPaneLookup
