#pragma once
// The base of the composite entry views (the date and time entry, the time step): a framed
// box of keyboard-navigable sub-fields (TField), optionally with a pop-up button at its right
// end, bound to a scene or directly to a situation. The view keeps a cached copy of the value
// it edits (the subclass's), writes it back to the situation after each edit and reloads it;
// it listens to the time and the situation of its binding.
//
// Messages 9000 and 9001 step the sub-field that has the keyboard up and down.

#include "foundation/system/LListener.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"
#include "ui/fields/TFieldHost.h"

class LStr255;
class TSituation;
class TValueList;

class TFieldView : public LView,
                   public LCommander,
                   public LListener,
                   public TSceneAssociationMixin,
                   public TFieldHost {
 public:
  static constexpr SInt32 msg_StepUp = 9000;
  static constexpr SInt32 msg_StepDown = 9001;
  static constexpr short kNoHelp = 32767;
  // Pixels between the frame and the inner box of sub-fields and pop-up.
  static constexpr SInt16 kInset = 3;

  TFieldView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander, bool drawsFrame,
             bool hasPopup);
  // The view's record, then the draws-frame and has-pop-up flags (8-bit booleans).
  explicit TFieldView(LStream* stream);
  ~TFieldView() override;

  void ListenToMessage(const TMessage* message) override;
  // Binds the view to the scene's situation (a directly set situation is forgotten).
  void SetScene(TScene* scene) override;
  // Ignored while a scene is bound.
  virtual void SetSituation(TSituation* situation);
  // The bound scene's situation, else the directly set one, else none.
  TSituation* GetSituation();

  void WriteCache(bool endOfEdit) override = 0;
  void LoadCache() override = 0;
  virtual void LoadCacheFromValueList(TValueList* list) = 0;

  virtual void AddHelpToPopupTexture(short list, short index);
  // The help of the rest of the view (string list and index).
  void SetPaneHelp(short list, short index);
  virtual void DoClickInPopup(const SMouseDownEvent& mouseDown);
  virtual void DrawExtras();
  // Whether the view has a pop-up image (active or inactive) and its width in pixels.
  virtual bool GetPopupTexture(bool active, short& width);
  // Entries of string list 10174 and the button's width; the base has no pop-up image.
  virtual void GetPopupTextureIDs(short& activeIndex, short& inactiveIndex, short& width);

  // The help tag at a local point: its text and hot rectangle (local); false when none.
  bool HelpTagAt(Point local, LStr255& text, Rect& hotRect);

  bool GetDrawsFrame() const override { return fDrawsFrame; }
  bool GetShowsFocus() const { return fShowsFocus; }
  bool GetHasPopup() const { return fHasPopup; }
  LCommander* GetHostCommander() override { return this; }
  void RedrawNow() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;
  void DoHelpTag(Point globalMouse) override;

 protected:
  void PutOnDuty(LCommander* newTarget) override;
  void TakeOffDuty() override;
  void FinishCreateSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;

  // The pop-up zone (local coordinates) and the width it is measured with.
  Rect PopupZone(short& width);
  // Stops listening to the time and the situation of the binding, or starts again.
  void ListenToBinding(TSituation* situation, bool listen);

  bool fDrawsFrame = false;
  bool fShowsFocus = false;
  bool fHasPopup = false;
  short fPopupHelpList = kNoHelp;
  short fPopupHelpIndex = kNoHelp;
  short fPaneHelpList = kNoHelp;
  short fPaneHelpIndex = kNoHelp;
  TSituation* fSituation = nullptr;  // set directly when no scene is bound; not owned
};
