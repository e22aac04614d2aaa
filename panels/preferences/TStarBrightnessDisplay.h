#pragma once
// The star-brightness preview of a preferences page (class 'StBr', the page's pane 'Demo'):
// on a black field, five rows of eleven stars drawn exactly as the sky view's star layer
// draws them, with the star colours and the magnitude curve of the moment. Column j holds
// magnitude j (0 the brightest); row i the colour index B-V of ((3 i / 5) - 0.5), in
// thousandths truncated toward zero: -500, 99, 700, 1300, 1900. Rows lie 20 pixels apart
// from y = 20, columns (frame width - 40) / 10 pixels apart from x = 20, both from the
// frame's top-left. Without an active sky view nothing is drawn, not even the field.
//
// In a window the stars go through the window's OpenGL drawer; drawn outside any drawer they
// are plotted into the view's own off-screen screen environment, made on first drawing.

#include <memory>

#include "render/LOffscreenView.h"

class TScreenEnvironment;

class TStarBrightnessDisplay : public LOffscreenView {
 public:
  static constexpr OSType class_ID = 'StBr';
  static constexpr int kRows = 5;
  static constexpr int kColumns = 11;
  static constexpr SInt16 kMargin = 20;  // pixels, also the distance between rows

  explicit TStarBrightnessDisplay(LStream* stream);
  TStarBrightnessDisplay(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  ~TStarBrightnessDisplay() override;

  void DrawSelf() override;

  // The grid, from the frame's top-left: the distance between columns for a frame width (an
  // integer division truncated toward zero, kept in 16 bits), the row's B-V in thousandths.
  static SInt16 ColumnStep(SInt16 frameWidth);
  static SInt32 RowColourIndex(int row);

 private:
  std::unique_ptr<TScreenEnvironment> fEnvironment;
};
