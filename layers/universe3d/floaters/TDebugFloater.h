#pragma once
// TDebugFloater: the developer's debug floater (layout 1521, class 'DebW'). While it is open
// it is the layers' debug floater: every repaint walks the layers of the active sky view and
// lets each write its title and label/value lines (objects drawn, draw times, dropped
// labels) at the floater's pen, 11 pixels a line, from the top of the window down. It
// repaints itself a few times a second while open; while it is closed the layers find no
// floater and write nothing.

#include <string>
#include <vector>

#include "foundation/system/LPeriodical.h"
#include "layers/TLayerDebugFloater.h"
#include "platform/QuickDraw.h"
#include "render/LWindow.h"

class TDebugFloater : public LWindow, public TLayerDebugFloater, public LPeriodical {
 public:
  static constexpr OSType class_ID = 'DebW';
  static constexpr SInt16 kLayoutID = 1521;
  // Where the pen starts for each repaint (vertical, horizontal), and the frame's sides.
  static constexpr SInt16 kTopLine = 14, kLeftEdge = 8;
  static constexpr SInt16 kFrameLeft = 4, kFrameRight = 132;
  // The pixels between two lines, and the value column's right end beyond the pen.
  static constexpr SInt16 kLineHeight = 11, kValueColumn = 120;

  explicit TDebugFloater(LStream* stream);
  ~TDebugFloater() override;
  void FinishCreateSelf() override;

  // A separator and, when the title is not empty, a title line.
  void DrawTitle(const LStr255& title) override;
  // The label, its value right-justified at the value column, framed when asked.
  void DrawSplitLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour) override;

  // Puts the pen back at the top: the next line is the window's first.
  void ResetPen();
  // The pen (vertical, horizontal) and the frame of the last framed line.
  Point GetPen() const { return fPen; }
  const Rect& GetFrame() const { return fFrame; }
  // The lines written since the pen was last put back at the top: titles as they are,
  // label/value lines as "label: value" (Mac Roman).
  const std::vector<std::string>& GetLines() const { return fLines; }

  // Writes the active sky window's layers' lines from the top (the floater's face calls it
  // whenever it is drawn).
  void DrawLines();
  void SpendTime(const EventRecord& event) override;

  static TDebugFloater* sSingleInstance;

 private:
  Point fPen{kTopLine, kLeftEdge};
  Rect fFrame{0, kFrameLeft, 0, kFrameRight};
  std::vector<std::string> fLines;
};
