#include "panels/toolbar/TToolbarView.h"

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/URegistrar.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneThemeAttachmentTexture.h"
#include "render/TUITexture.h"
#include "side_panels/TPanelServices.h"

namespace {

// The separator along the bottom edge: a grey line over a dark red one.
const RGBColor kSeparatorLight{0xA3A3, 0xA3A3, 0xA3A3};
const RGBColor kSeparatorDark{0x7C7C, 0, 0};
// The theme's picture behind the toolbar (an item of the interface strings).
constexpr SInt16 kBackgroundImage = 54;

}  // namespace

TToolbarView::ToolbarButtonHandler TToolbarView::sEventHandlerUPP = nullptr;

TToolbarView::TToolbarView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool useWindowToolbarButton,
                           bool themedBackground, PaneIDT contentPaneID)
    : LView(paneInfo, viewInfo),
      LCommander(),
      fUseWindowToolbarButton(useWindowToolbarButton),
      fThemedBackground(themedBackground),
      fContentPaneID(contentPaneID) {}

TToolbarView::TToolbarView(LStream* stream) : LView(stream), LCommander() {
  if (stream == nullptr) return;
  fUseWindowToolbarButton = stream->ReadBoolean();
  fThemedBackground = stream->ReadBoolean();
  fContentPaneID = stream->ReadInt32();
}

// The window's toolbar button goes with the window; nothing to take off here.
TToolbarView::~TToolbarView() = default;

void TToolbarView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  if (fUseWindowToolbarButton) {
    if (sEventHandlerUPP == nullptr) sEventHandlerUPP = &TToolbarView::MyWidgetToggled;
    fHandlerInstalled = true;
  }
  // The theme's picture is painted over the whole toolbar after its own drawing, so the
  // picture carries the separator along its bottom edge as well.
  if (fThemedBackground)
    AddAttachment(new TPaneThemeAttachmentTexture(this, LStr255(TUITexture::kInterfaceStrings, kBackgroundImage)));
}

SInt32 TToolbarView::MyWidgetToggled(void*, void*, void* userData) {
  if (auto* toolbar = static_cast<TToolbarView*>(userData); toolbar != nullptr && toolbar->fHandlerInstalled)
    toolbar->WidgetToggled();
  // Handled: the system's own toolbar handling must not run as well.
  return 0;
}

bool TToolbarView::AnimationPreference() { return TPanelServices::Get().AnimateUserInterface(); }

void TToolbarView::SlideBy(LPane* content, SInt32 dv) {
  MoveBy(0, dv, true);
  content->MoveBy(0, dv, false);
  content->ResizeFrameBy(0, SInt16(-dv), true);
}

void TToolbarView::WidgetToggled() {
  LPane* content = nullptr;
  if (fContentPaneID != 0) {
    if (LPane* top = GetTopSuperView(); top != nullptr) content = top->FindPaneByID(fContentPaneID);
  }
  const SInt32 height = fFrameSize.height;
  const SInt32 step = GetScrollUnit().v;
  const bool animate = AnimationPreference();
  // Up (hiding) or down (showing).
  const bool hiding = IsShownSelf();
  const SInt32 sign = hiding ? -1 : 1;
  if (!hiding) Show();
  if (content != nullptr) {
    SInt32 done = 0;
    if (animate && step >= 1) {
      while (done + step < height) {
        SlideBy(content, sign * step);
        done += step;
        // The hook before the port is drawn and flushed: a resized sky view holds an empty
        // frame until it draws again, and shown first it would flash black at every step.
        DoStuffDuringAnimation();
        UpdatePort();
        LWindow* window = GetWindow();
        gGDI.QDFlushPortBuffer(window != nullptr ? window->GetMacPort() : nullptr, nullptr);
      }
    }
    if (const SInt32 rest = height - done; rest > 0) SlideBy(content, sign * rest);
  }
  if (hiding) Hide();
}

void TToolbarView::DoStuffDuringAnimation() {}

void TToolbarView::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  gGDI.PenNormal();
  gGDI.RGBForeColor(&kSeparatorLight);
  gGDI.MoveTo(frame.left, frame.bottom - 1);
  gGDI.LineTo(frame.right, frame.bottom - 1);
  gGDI.RGBForeColor(&kSeparatorDark);
  gGDI.MoveTo(frame.left, frame.bottom);
  gGDI.LineTo(frame.right, frame.bottom);
}
