#pragma once
// TGizmoFloater: the developer's gizmo floater (layout 1520, class 'Gizm'): nine sliders and
// four check boxes that set class variables a developer reads while trying out drawing code.
// Two sliders have two thumbs ('Sli1', 'Sli2': a range), seven one ('Sli3' to 'Sli9'); each
// change redraws the active sky view. The variables keep their values for the whole run: a
// reopened floater shows them.

#include "foundation/system/LListener.h"
#include "render/LWindow.h"

class TGizmoFloater : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'Gizm';
  static constexpr SInt16 kLayoutID = 1520;

  explicit TGizmoFloater(LStream* stream);
  ~TGizmoFloater() override;

  // The controls from the class variables; listens to the sliders.
  void UpdateValues();
  // Stores a moved control's value and redraws the active sky view.
  void ListenToMessage(const TMessage* message) override;

  static TGizmoFloater* sSingleInstance;

  static double sVar1_Min, sVar1_Left, sVar1_Right, sVar1_Max;
  static double sVar2_Min, sVar2_Left, sVar2_Right, sVar2_Max;
  static double sVar3_Min, sVar3, sVar3_Max;
  static double sVar4_Min, sVar4, sVar4_Max;
  static double sVar5_Min, sVar5, sVar5_Max;
  static double sVar6_Min, sVar6, sVar6_Max;
  static double sVar7_Min, sVar7, sVar7_Max;
  static double sVar8_Min, sVar8, sVar8_Max;
  static double sVar9_Min, sVar9, sVar9_Max;
  static SInt32 sCheckbox1, sCheckbox2, sCheckbox3, sCheckbox4;

 protected:
  void FinishCreateSelf() override;
};
