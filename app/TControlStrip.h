#pragma once
// TControlStrip: a strip of control panes along the top of a sky view, standing in for the
// main toolbar until it exists. It holds the date and time display (LCD form), the time step
// with the five flow buttons, and the tool pane with the location, gaze and field-of-view
// displays, all bound to the scene; further panes join through AddPane. What does not fit
// beside the time controls goes into a second row. The strip lies inside the scene and is drawn over the finished sky of
// each frame, before the frame is shown; clicks, keys and the wheel reach its panes as any
// sub-pane's.

#include "render/LView.h"

class TEditTimeView;
class TScene;

class TControlStrip : public LView {
 public:
  static constexpr PaneIDT kPaneID = 'CtSt';
  static constexpr SInt16 kHeight = 40;  // pixels, one row
  static constexpr SInt16 kMargin = 6;   // pixels around and between the panes

  explicit TControlStrip(TScene* scene);

  // Makes the strip over the scene (once) with the date and time display in it; the strip
  // of the scene when it has one.
  static TControlStrip* AddToScene(TScene* scene);
  // The strip over the scene, or none.
  static TControlStrip* FindInScene(const TScene* scene);

  // Panes join the strip here: the pane is put right of the last one in the last row,
  // centred vertically in the row, and bound to the scene when it is a scene-bound pane.
  void AddPane(LPane* pane);

  TEditTimeView* GetTimeDisplay() const { return fTimeDisplay; }

  // Drawn only over the sky, from the scene's frame (the frame's own pass over its sub-panes
  // comes after the swap and would be lost).
  void Draw(RgnHandle region) override;
  void DrawSelf() override;

 private:
  static void DrawOverSky(TScene* scene);
  // The time step, the flow buttons and the toolbar's panes, after the time display.
  void AddControls();
  // Starts a row under the last one: the strip grows by a row.
  void StartRow();

  TScene* fScene;                         // the strip's super view
  TEditTimeView* fTimeDisplay = nullptr;  // a sub-pane
  SInt32 fNextLeft = kMargin;  // in the last row
  SInt32 fRowTop = 0;          // of the last row
  SInt32 fBandRight = 0;       // the widest row's right edge: the band under the panes
  static bool sDrawingOverSky;
};
