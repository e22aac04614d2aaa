/*
 * Lets rows be found by typing, and copies the typed text to a pane of the window when there is
 * one.
 */
#include "body_overlays/TSFOBrowser.h"

#include "render/LWindow.h"
#include "ui/browser/TNavTableTypingTimeout.h"

namespace {

// The window's pane that shows what has been typed.
constexpr PaneIDT kTypedPane = 'Nice';

}  // namespace

TSFOBrowser::TSFOBrowser(LStream* stream) : TDataBrowser(stream) {
  fTypeAheadEnabled = true;
  fDeleteAllowed = false;
}

TSFOBrowser::~TSFOBrowser() = default;

void TSFOBrowser::DoAddChar(unsigned char c) {
  // The base class handles the character first; the typed string is read after that.
  TDataBrowser::DoAddChar(c);
  LWindow* window = GetWindow();
  LPane* typed = window != nullptr ? window->FindPaneByID(kTypedPane) : nullptr;
  if (typed != nullptr && GetTypingTimeout() != nullptr && GetTypingTimeout()->GetString().Length() > 0)
    typed->SetDescriptor(GetTypingTimeout()->GetString());
}
