#pragma once
// LHelpTagPane: the small floating tag that shows a help text: pale yellow, a thin frame,
// the text on one line. LHelpTags puts it up and takes it down.

#include "foundation/strings/LString.h"
#include "render/LPane.h"

class LHelpTagPane : public LPane {
 public:
  static constexpr SInt16 kTextInset = 4;   // pixels each side of the text box
  static constexpr SInt16 kTextMargin = 2;  // the text box's own margin (UThemeDrawing::DrawTextBox)
  static constexpr SInt16 kSlack = 4;       // pixels

  explicit LHelpTagPane(const LStr255& text);
  ~LHelpTagPane() override;

  const LStr255& GetText() const { return fText; }
  // The width the text needs, with its insets (pixels).
  static SInt16 WidthFor(const LStr255& text);

  void DrawSelf() override;

 private:
  LStr255 fText;
};
