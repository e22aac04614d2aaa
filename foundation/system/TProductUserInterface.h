#pragma once
// The standard user interface of a sky window (its side tabs, the divider beside them and its
// toolbar) is known to the windows, which install it here: it gives the edition profile's base
// answers of IsUIVisible and ShowHideUserInterface. Without it the user interface always shows
// and nothing hides it.

class LWindow;

namespace ProductUserInterface {

using VisibleCheck = bool (*)(LWindow* window);
using Toggle = void (*)(LWindow* window);
void Install(VisibleCheck visible, Toggle toggle);

}  // namespace ProductUserInterface
