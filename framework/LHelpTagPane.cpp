#include "framework/LHelpTagPane.h"

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/LHelpTags.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"

namespace {

SPaneInfo TagInfo() {
  SPaneInfo info;
  info.width = 1;
  info.height = LHelpTags::kTagHeight;
  info.visible = false;
  info.enabled = false;  // clicks go through to what lies under it
  return info;
}

}  // namespace

LHelpTagPane::LHelpTagPane(const LStr255& text) : LPane(TagInfo()), fText(text) {}

LHelpTagPane::~LHelpTagPane() { LHelpTags::Get().TagDeleted(this); }

SInt16 LHelpTagPane::WidthFor(const LStr255& text) {
  // The text box keeps kTextMargin free at each edge of its own; the text style it draws in
  // can run a pixel or two wider than the measure, hence the slack.
  return SInt16(UControlAppearance::TextWidth(text) + 2 * (kTextInset + kTextMargin) + kSlack);
}

void LHelpTagPane::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  Rect r;
  CalcLocalFrameRect(r);
  const FRect tag(r.top, r.left, r.bottom, r.right);
  const RGBColor fill{0xFFFF, 0xFFFF, 0xCCCC}, frame{0x8080, 0x8080, 0x8080}, ink{0, 0, 0};
  gGDI.RGBForeColor(&fill);
  gGDI.PaintRect(tag);
  gGDI.RGBForeColor(&frame);
  gGDI.FrameRect(tag);
  UThemeDrawing::DrawTextBox(fText, FRect(tag.top, tag.left + kTextInset, tag.bottom, tag.right - kTextInset), 0,
                             UThemeDrawing::kTruncateEnd, ink);
}
