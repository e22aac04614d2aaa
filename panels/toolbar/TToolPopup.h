#pragma once
// TToolPopup: the toolbar pane that shows the tool in effect as an icon on the LCD
// background and pops up the tool menu (TToolPopupPopupHelper) when clicked. It listens to
// TTools and redraws when the tool in effect changes.

#include "foundation/system/LListener.h"
#include "render/LPane.h"
#include "scene/TSceneAssociationMixin.h"

class TToolPopup : public LPane, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr SInt32 kClassID = 'ToPo';
  static constexpr PaneIDT kPaneID = 'Hand';
  static constexpr SInt16 kIconWidth = 18;
  static constexpr SInt16 kIconLeft = 4;

  explicit TToolPopup(LStream* stream);
  explicit TToolPopup(const SPaneInfo& info);
  ~TToolPopup() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void ListenToMessage(const TMessage* message) override;

  UInt8 GetLastDrawnTool() const { return fLastDrawnTool; }
  // The cell of the tool icon strip for the tool in effect (the chosen tool tells the
  // automatic tool's grabber apart).
  static SInt32 IconIndex(UInt8 tool, UInt8 chosenTool);

  static void RegisterClass();

 private:
  UInt8 fLastDrawnTool = 8;
};
