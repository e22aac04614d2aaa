#include "framework/LDialogBox.h"

#include <algorithm>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LPushButton.h"
#include "render/TOpenGLView.h"
#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"
#include "render/UDesktop.h"
#include "render/UDesktop.h"

LDialogBox::LDialogBox(LStream* stream) : LWindow(stream) {
  if (stream != nullptr && stream->GetMarker() + 8 <= stream->GetLength()) {
    fDefaultButtonID = stream->ReadInt32();
    fCancelButtonID = stream->ReadInt32();
  }
  // A dialog is modal unless its layout names its layer: a window the user keeps open beside
  // the sky (regular) or a palette (floating) leaves the program running behind it, while a
  // modal one holds the menus, the other windows and the sky's frames until it goes.
  const bool layerNamed = stream != nullptr && (GetAttributes() & windAttr_Layers) != 0;
  if (!layerNamed && !HasAttribute(windAttr_Sheet)) {
    ClearAttribute(windAttr_Layers);
    SetAttribute(windAttr_Modal);
    UDesktop::NewDeskWindow(this);  // into the modal layer
  }
  // The dialog in front takes the keys, so that Return and Escape reach its buttons before
  // anything is clicked; a floating one leaves them to the window it floats over.
  if (!HasAttribute(windAttr_Floating)) SetAttribute(windAttr_Targetable);
}

LDialogBox::~LDialogBox() { SetSheetParent(nullptr); }

void LDialogBox::SetDefaultButton(PaneIDT id) {
  if (auto* old = dynamic_cast<LPushButton*>(FindPaneByID(fDefaultButtonID)); old != nullptr) old->SetDefaultButton(false);
  fDefaultButtonID = id;
  if (auto* button = dynamic_cast<LPushButton*>(FindPaneByID(id)); button != nullptr) {
    button->SetDefaultButton(true);
    button->AddListener(this);
  }
}

void LDialogBox::SetCancelButton(PaneIDT id) {
  fCancelButtonID = id;
  if (auto* button = dynamic_cast<LControl*>(FindPaneByID(id)); button != nullptr) button->AddListener(this);
}

void LDialogBox::SetSheetParent(LWindow* parent) {
  // The parent may have gone before its sheet (a document closing its window, then its
  // situation, which takes the sheet along): only a window still listed is told.
  const std::vector<LWindow*>& windows = LWindow::GetWindowList();
  if (fSheetParent != nullptr && std::find(windows.begin(), windows.end(), fSheetParent) != windows.end() &&
      fSheetParent->GetSheet() == this)
    fSheetParent->SetSheet(nullptr);
  fSheetParent = parent;
  if (parent == nullptr) return;
  parent->SetSheet(this);
  SetAttribute(windAttr_Sheet);
  Rect parentBounds, bounds;
  parent->GetContentRect(parentBounds);
  GetContentRect(bounds);
  const SInt16 width = SInt16(bounds.right - bounds.left);
  DoSetPosition(Point{SInt16(parentBounds.top + parent->GetMenuStripHeight()),
                      SInt16(parentBounds.left + (parentBounds.right - parentBounds.left - width) / 2)});
}

void LDialogBox::ShowSelf() {
  LWindow::ShowSelf();
  // A new window joins the back of its layer. A sheet of a modal dialog would stay behind its
  // parent, the front modal window, which alone takes clicks and keys: the sheet would take
  // none and its parent none either, while it shows.
  if (fSheetParent != nullptr) UDesktop::SelectDeskWindow(this);
}

namespace {

// The face of a dialog: light, so that its texts (drawn dark) read on any window behind it.
const RGBColor kDialogFace{0xECEC, 0xECEC, 0xECEC};
const RGBColor kDialogEdge{0x8888, 0x8888, 0x8888};

class TDialogFaceView : public TOpenGLView {
 public:
  explicit TDialogFaceView(bool edged) : fEdged(edged) {}
  void DrawSelf() override {
    TOpenGLView::DrawSelf();
    Rect r;
    CalcLocalFrameRect(r);
    const FRect frame(r.top, r.left, r.bottom, r.right);
    // The window's face: the theme's background while the theme overrides the windows' colours.
    RGBColor face = kDialogFace;
    GetForeAndBackColors(nullptr, &face);
    gGDI.RGBForeColor(&face);
    gGDI.PaintRect(frame);
    if (!fEdged) return;
    gGDI.RGBForeColor(&kDialogEdge);
    gGDI.FrameRect(frame);
  }

 private:
  bool fEdged;
};

}  // namespace

LView* LDialogBox::PutPanesOnAFace(LWindow* window, bool edged) {
  if (window == nullptr) return nullptr;
  SDimension16 size;
  window->GetFrameSize(size);
  // Only an OpenGL view that covers the whole window draws the window's face. A smaller one
  // (the about box's picture) draws its own rectangle and nothing else: the texts and
  // buttons around it would have no surface and the window would show nothing but that.
  for (LPane* pane : window->GetSubPanes()) {
    auto* view = dynamic_cast<LView*>(pane);
    if (view == nullptr || !view->OwnsOpenGLDrawer()) continue;
    SPoint32 at;
    view->GetFrameLocation(at);
    SDimension16 covers;
    view->GetFrameSize(covers);
    if (at.h <= 0 && at.v <= 0 && at.h + covers.width >= size.width && at.v + covers.height >= size.height) return nullptr;
  }
  auto* face = new TDialogFaceView(edged);
  const std::vector<LPane*> panes(window->GetSubPanes());
  face->PutInside(window);
  face->PlaceInSuperImageAt(0, 0);
  face->ResizeFrameTo(size.width, size.height, false);
  face->SetFrameBinding(SBooleanRect{true, true, true, true});
  for (LPane* pane : panes) pane->PutInside(face);
  return face;
}

void LDialogBox::FinishCreateSelf() {
  // The controls draw into an OpenGL view; a dialog laid out without one gets one filling it.
  PutPanesOnAFace(this);
  if (fDefaultButtonID != 0) SetDefaultButton(fDefaultButtonID);
  if (fCancelButtonID != 0) SetCancelButton(fCancelButtonID);
  LWindow::FinishCreateSelf();
}

bool LDialogBox::ClickButton(PaneIDT id) {
  if (id == 0) return false;
  auto* button = dynamic_cast<LControl*>(FindPaneByID(id));
  if (button == nullptr || !button->IsEnabled() || !button->IsVisible()) return false;
  button->SimulateHotSpotClick(1);
  return true;
}

void LDialogBox::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() == msg_BroadcasterDied) return;
  ProcessCommand(message->GetMessage(), const_cast<TMessage*>(message));
}

bool LDialogBox::HandleKeyPress(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  const bool command = (event.modifiers & cmdKey) != 0;
  if (!command && (c == 13 || c == 3) && ClickButton(fDefaultButtonID)) return true;
  if ((!command && c == 27) || (command && c == '.')) {
    if (ClickButton(fCancelButtonID)) return true;
  }
  return LWindow::HandleKeyPress(event);
}
