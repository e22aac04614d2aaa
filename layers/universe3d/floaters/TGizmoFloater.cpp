/*
 * Connects a panel of sliders and check boxes to static variables, in both directions. Three
 * tables pair each control's pane ID with the addresses of its variables; UpdateValues walks them
 * to set the controls and ListenToMessage walks them to store a change. Since the values live in
 * the class and not in the window, closing the floater loses nothing. A new control needs a
 * variable, a table row and a pane with the same ID in the layout.
 */
#include "layers/universe3d/floaters/TGizmoFloater.h"

#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/UReanimator.h"
#include "scene/TScene.h"
#include "ui/sliders/TNeoSlider.h"

TGizmoFloater* TGizmoFloater::sSingleInstance = nullptr;

// The two-thumb sliders run from -20 to 20 and start with their thumbs at -10 and 10.
double TGizmoFloater::sVar1_Min = -20, TGizmoFloater::sVar1_Left = -10, TGizmoFloater::sVar1_Right = 10,
       TGizmoFloater::sVar1_Max = 20;
double TGizmoFloater::sVar2_Min = -20, TGizmoFloater::sVar2_Left = -10, TGizmoFloater::sVar2_Right = 10,
       TGizmoFloater::sVar2_Max = 20;
// The one-thumb sliders run from 0 to 20 and start in the middle, at 10.
double TGizmoFloater::sVar3_Min = 0, TGizmoFloater::sVar3 = 10, TGizmoFloater::sVar3_Max = 20;
double TGizmoFloater::sVar4_Min = 0, TGizmoFloater::sVar4 = 10, TGizmoFloater::sVar4_Max = 20;
double TGizmoFloater::sVar5_Min = 0, TGizmoFloater::sVar5 = 10, TGizmoFloater::sVar5_Max = 20;
double TGizmoFloater::sVar6_Min = 0, TGizmoFloater::sVar6 = 10, TGizmoFloater::sVar6_Max = 20;
double TGizmoFloater::sVar7_Min = 0, TGizmoFloater::sVar7 = 10, TGizmoFloater::sVar7_Max = 20;
double TGizmoFloater::sVar8_Min = 0, TGizmoFloater::sVar8 = 10, TGizmoFloater::sVar8_Max = 20;
double TGizmoFloater::sVar9_Min = 0, TGizmoFloater::sVar9 = 10, TGizmoFloater::sVar9_Max = 20;
SInt32 TGizmoFloater::sCheckbox1 = 0, TGizmoFloater::sCheckbox2 = 0, TGizmoFloater::sCheckbox3 = 0,
       TGizmoFloater::sCheckbox4 = 0;

namespace {

// Holds pointers, not values, so that one row serves for reading and for writing the variables.
struct RangeVariable {
  PaneIDT slider;
  double *minimum, *left, *right, *maximum;
};
const RangeVariable kRanges[] = {
    {'Sli1', &TGizmoFloater::sVar1_Min, &TGizmoFloater::sVar1_Left, &TGizmoFloater::sVar1_Right,
     &TGizmoFloater::sVar1_Max},
    {'Sli2', &TGizmoFloater::sVar2_Min, &TGizmoFloater::sVar2_Left, &TGizmoFloater::sVar2_Right,
     &TGizmoFloater::sVar2_Max},
};

struct SingleVariable {
  PaneIDT slider;
  double *minimum, *value, *maximum;
};
const SingleVariable kSingles[] = {
    {'Sli3', &TGizmoFloater::sVar3_Min, &TGizmoFloater::sVar3, &TGizmoFloater::sVar3_Max},
    {'Sli4', &TGizmoFloater::sVar4_Min, &TGizmoFloater::sVar4, &TGizmoFloater::sVar4_Max},
    {'Sli5', &TGizmoFloater::sVar5_Min, &TGizmoFloater::sVar5, &TGizmoFloater::sVar5_Max},
    {'Sli6', &TGizmoFloater::sVar6_Min, &TGizmoFloater::sVar6, &TGizmoFloater::sVar6_Max},
    {'Sli7', &TGizmoFloater::sVar7_Min, &TGizmoFloater::sVar7, &TGizmoFloater::sVar7_Max},
    {'Sli8', &TGizmoFloater::sVar8_Min, &TGizmoFloater::sVar8, &TGizmoFloater::sVar8_Max},
    {'Sli9', &TGizmoFloater::sVar9_Min, &TGizmoFloater::sVar9, &TGizmoFloater::sVar9_Max},
};

struct CheckboxVariable {
  PaneIDT box;
  SInt32* value;
};
const CheckboxVariable kCheckboxes[] = {
    {'che1', &TGizmoFloater::sCheckbox1},
    {'che2', &TGizmoFloater::sCheckbox2},
    {'che3', &TGizmoFloater::sCheckbox3},
    {'che4', &TGizmoFloater::sCheckbox4},
};

}  // namespace

TGizmoFloater::TGizmoFloater(LStream* stream) : LWindow(stream) { sSingleInstance = this; }

TGizmoFloater::~TGizmoFloater() {
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

void TGizmoFloater::FinishCreateSelf() {
  // The controls draw into an OpenGL view filling the window (a window of the screen only).
  if (sMakeSystemWindows) LDialogBox::PutPanesOnAFace(this, false);
  LWindow::FinishCreateSelf();
  // The controls are filled before the floater is linked to them, so that the first filling is not
  // taken for a user's change.
  UpdateValues();
  UReanimator::LinkListenerToControls(this, this, kLayoutID);
}

void TGizmoFloater::UpdateValues() {
  for (const RangeVariable& v : kRanges) {
    auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(v.slider));
    if (slider == nullptr) continue;
    // The limits go in before the thumbs, so that the thumbs are placed on the new scale and not
    // on the one the slider was created with.
    slider->SetMinValueDouble(*v.minimum);
    slider->SetMaxValueDouble(*v.maximum);
    slider->SetLeftValue(*v.left, true);
    slider->SetRightValue(*v.right, true);
    slider->AddListener(this);
  }
  for (const SingleVariable& v : kSingles) {
    auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(v.slider));
    if (slider == nullptr) continue;
    slider->SetMinValueDouble(*v.minimum);
    slider->SetMaxValueDouble(*v.maximum);
    // A slider with one thumb keeps its value as the right value; the left one is not used here.
    slider->SetRightValue(*v.value, true);
    slider->AddListener(this);
  }
  for (const CheckboxVariable& v : kCheckboxes)
    if (auto* box = dynamic_cast<LControl*>(FindPaneByID(v.box))) box->SetValue(*v.value);
}

void TGizmoFloater::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // A control's message code is compared with its pane ID, so the tables' IDs must match the
  // messages the layout gives the controls. The IDs differ between all rows, hence one message
  // stores at most one control's values.
  const SInt32 code = message->GetMessage();
  bool stored = false;
  for (const RangeVariable& v : kRanges) {
    if (v.slider != code) continue;
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(v.slider))) {
      *v.left = slider->GetLeftValue();
      *v.right = slider->GetRightValue();
      stored = true;
    }
  }
  for (const SingleVariable& v : kSingles) {
    if (v.slider != code) continue;
    if (auto* slider = dynamic_cast<TNeoSlider*>(FindPaneByID(v.slider))) {
      *v.value = slider->GetRightValue();
      stored = true;
    }
  }
  for (const CheckboxVariable& v : kCheckboxes) {
    if (v.box != code) continue;
    // Any state other than 1 is stored as 0, so the variable holds just 0 or 1.
    if (auto* box = dynamic_cast<LControl*>(FindPaneByID(v.box))) {
      *v.value = box->GetValue() == 1 ? 1 : 0;
      stored = true;
    }
  }
  // A message from a control outside the tables, or one whose pane is missing, costs no redraw.
  if (stored)
    if (TScene* scene = TScene::GetActiveScene()) scene->Refresh();
}
