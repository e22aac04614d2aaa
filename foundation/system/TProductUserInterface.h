#pragma once
// The standard user interface of a sky window (its side tabs, the divider beside them and its
// toolbar) is known to the windows, which install it here: it gives the edition profile's base
// answers of IsUIVisible and ShowHideUserInterface. Without it the user interface always shows
// and nothing hides it.

class LWindow;
class TScene;

namespace ProductUserInterface {

using VisibleCheck = bool (*)(LWindow* window);
using Toggle = void (*)(LWindow* window);
void Install(VisibleCheck visible, Toggle toggle);

// The sizes of a sky window's side panels, kept for the next window when its document goes:
// the profile's base SaveUserPrefs. Without it nothing is kept.
using SaveSizes = void (*)(TScene* scene);
void InstallSaveSizes(SaveSizes save);

}  // namespace ProductUserInterface
