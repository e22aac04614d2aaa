#pragma once
// TFindEditText: the find panel's search field. Its left 25 pixels hold the database
// pop-up; a click there opens it. Return or Enter search at once and centre the first hit;
// while a long search runs, busy arrows turn in the pop-up's place.

#include "framework/LEditText.h"
#include "foundation/system/TTimer.h"
#include "selection/TSearchQuery.h"

class TFindPanel;
class TUITexture;

class TFindEditText : public LEditText, public TSearchQuery::BusyIndicator {
 public:
  static constexpr OSType class_ID = 'Ftxt';
  // The pop-up area at the field's left (pixels).
  static constexpr SInt16 kPopupWidth = 25;

  explicit TFindEditText(LStream* stream);
  TFindEditText(const SPaneInfo& info, LCommander* superCommander);

  void SetFindPanel(TFindPanel* panel) { fFindPanel = panel; }
  TFindPanel* GetFindPanel() const { return fFindPanel; }

  // The text area: the frame inset by 5 pixels, and 25 more at the left for the pop-up.
  void AlignTextEditRects();
  bool HandleKeyPress(const EventRecord& event) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  // Turns the arrows one step when more than 0.2 s passed since the last (the layers call
  // it through the query while they walk large catalogues).
  void SpinChasingArrows() override;
  // The search is over: the field is drawn again, pop-up mark and all.
  void StopSpinningChasingArrows() override;
  SInt32 GetArrowFrame() const { return fArrowFrame; }
  // Whether the arrows were drawn since the last stop.
  bool IsSpinning() const { return fSpinning; }
  // The database pop-up's picture (the interface picture of (10174, 35)), loaded on first use
  // and kept for the run; null when it cannot be loaded.
  static const TUITexture* GetPopupTexture();
  // Whether a point (the pane's local coordinates) is in the pop-up area.
  bool InPopupArea(Point local) const;

  // The sort columns the results return to when they switch between the solar-system tree
  // and ordinary results.
  static UInt32 sLastNormalSort;
  static UInt32 sLastPlanetSort;

 private:
  TFindPanel* fFindPanel = nullptr;  // not owned
  TTimer fArrowTimer;
  SInt32 fArrowFrame = 0;
  bool fSpinning = false;
};
