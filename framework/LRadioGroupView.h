#pragma once
// LRadioGroupView: a view that keeps one radio button of a set on. A button that turns on
// tells the group with message 203; the group turns the one that was on before off and
// remembers the new one. Buttons join by AddRadio, or as subpanes when the view is made from
// its layout.

#include "foundation/system/LListener.h"
#include "render/LView.h"

class LControl;

constexpr MessageT msg_ControlClicked = 203;  // a radio button turned on

class LRadioGroupView : public LView, public LListener {
 public:
  static constexpr OSType class_ID = 'rgpv';

  LRadioGroupView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  explicit LRadioGroupView(LStream* stream);
  ~LRadioGroupView() override;

  // Listens to the button; a button that is on becomes the current one (turning off the
  // one before).
  void AddRadio(LControl* radio);
  LControl* GetCurrentRadio() const { return fCurrentRadio; }

  void ListenToMessage(const TMessage* message) override;

 protected:
  void FinishCreateSelf() override;

 private:
  void MakeCurrent(LControl* radio);
  LControl* fCurrentRadio = nullptr;
};
