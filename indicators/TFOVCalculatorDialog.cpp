/*
 * Calculates the true field of an eyepiece from its apparent field and the magnification, and
 * hands it to a circle indicator. Of magnification, telescope and eyepiece focal length, the one
 * whose field is disabled is worked out from the other two. Changes in the fields arrive as
 * messages and lead to CalculateFOV, which also stores the numbers in the services for the next
 * calculator. The circle changes only on OK. Open calculators are kept in a list so that those of
 * a closing edit dialog can be closed with it.
 */
#include "indicators/TFOVCalculatorDialog.h"

#include <algorithm>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TFOVCalculatorHook.h"
#include "render/LCommander.h"
#include "ui/fields/TFloatField.h"
#include "indicators/TFOVCalculatorServices.h"

namespace {

constexpr SInt32 kOK = 900, kCancel = 901;

// Every calculator open now, for closing those of an edit dialog that goes.
std::vector<TCalculatorDialog*>& OpenCalculators() {
  static std::vector<TCalculatorDialog*> open;
  return open;
}

void OpenFromHook(TCircleIndicator* circle, TEditIndicatorDialog* dialog) {
  TCalculatorDialog::OpenForCircle(circle, dialog);
}

// Sets a computed number without the field's own message, which would calculate again.
void ShowQuietly(TFloatField* field, double value) {
  if (field == nullptr) return;
  // Broadcasting resumes only if it was on before, so a field that was already silent stays
  // silent.
  const bool was = field->IsBroadcasting();
  field->StopBroadcasting();
  field->SetDoubleValue(value);
  if (was) field->StartBroadcasting();
}

}  // namespace

TCalculatorDialog::TCalculatorDialog(LStream* stream) : LDialogBox(stream) {
  // Entered on construction and removed by the destructor, so the list holds no pointer to a
  // destroyed calculator.
  OpenCalculators().push_back(this);
}

TCalculatorDialog::~TCalculatorDialog() {
  auto& open = OpenCalculators();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

void TCalculatorDialog::RegisterClass() {
  URegistrar::RegisterClass<TCalculatorDialog>(class_ID);
  // The hook gets both functions: one to open a calculator for a circle, the other to close it
  // when the edit dialog goes.
  TFOVCalculatorHook::Install(&OpenFromHook, &CloseForEditDialog);
}

TCalculatorDialog* TCalculatorDialog::OpenForCircle(TCircleIndicator* circle, TEditIndicatorDialog* dialog) {
  LWindow* window = LWindow::CreateLWindow(kWindowID, LCommander::sTopCommander);
  auto* calculator = dynamic_cast<TCalculatorDialog*>(window);
  if (calculator == nullptr) {
    // A window of another class is discarded; deleting null, when none was created, does nothing.
    delete window;
    return nullptr;
  }
  calculator->SetCircle(circle, dialog);
  // Messages reach the calculator only from here on, once its circle and edit dialog are set.
  UReanimator::LinkListenerToControls(calculator, calculator, kWindowID);
  const TFOVCalculatorServices::WindowPlace place = TFOVCalculatorServices::Get().GetWindowPlace();
  if (place.known) calculator->DoSetPosition(Point{place.rect.top, place.rect.left});
  calculator->Show();
  calculator->Select();
  return calculator;
}

void TCalculatorDialog::CloseForEditDialog(TEditIndicatorDialog* dialog) {
  // Works on a copy, because the destructor of a closing calculator erases it from the list being
  // walked.
  const std::vector<TCalculatorDialog*> open(OpenCalculators());
  for (TCalculatorDialog* calculator : open) {
    if (calculator->fEditDialog != dialog) continue;
    // Its working copy is gone or going with the dialog: nothing is written back.
    calculator->fEditDialog = nullptr;
    calculator->fCircle = nullptr;
    calculator->Close();
  }
}

void TCalculatorDialog::SetCircle(TCircleIndicator* circle, TEditIndicatorDialog* dialog) {
  // Neither pointer is owned. Both are used again at OK, so CloseForEditDialog has to run when the
  // edit dialog goes.
  fCircle = circle;
  fEditDialog = dialog;
}

void TCalculatorDialog::FinishCreateSelf() {
  LDialogBox::FinishCreateSelf();
  if (LPane* answer = FindPaneByID(kAnswerPane)) {
    Str255 text;
    answer->GetDescriptor(text);
    // Kept before CalculateFOV overwrites the pane. The '*' in it marks where the angle goes, and
    // each later calculation starts again from this text.
    fAnswerTemplate = LStr255(text);
  }
  const TFOVCalculatorServices::Values values = TFOVCalculatorServices::Get().GetValues();
  if (LPane* field = FindPaneByID(kApparentFieldPane)) {
    LStr255 text;
    // The services keep the apparent field in degrees, whereas the string functions work in
    // radians.
    UStrings::Float2DD_MM_SS(values.apparentField * kRadiansPerDegree, text, true);
    field->SetDescriptor(text);
  }
  const struct {
    PaneIDT pane;
    double value;
  } kFields[] = {{kTelescopeFocalPane, values.telescopeFocalLength},
                 {kEyepieceFocalPane, values.eyepieceFocalLength},
                 {kMagnificationPane, values.magnification}};
  for (const auto& f : kFields) ShowQuietly(dynamic_cast<TFloatField*>(FindPaneByID(f.pane)), f.value);
  CalculateFOV();
}

double TCalculatorDialog::CalculateFOV() {
  auto* magnificationField = dynamic_cast<TFloatField*>(FindPaneByID(kMagnificationPane));
  auto* telescopeField = dynamic_cast<TFloatField*>(FindPaneByID(kTelescopeFocalPane));
  auto* eyepieceField = dynamic_cast<TFloatField*>(FindPaneByID(kEyepieceFocalPane));
  const TFOVCalculatorServices::Values stored = TFOVCalculatorServices::Get().GetValues();
  // A number whose field is missing from the layout falls back to the stored one.
  double m = magnificationField != nullptr ? magnificationField->GetDoubleValue() : stored.magnification;
  double ft = telescopeField != nullptr ? telescopeField->GetDoubleValue() : stored.telescopeFocalLength;
  double fe = eyepieceField != nullptr ? eyepieceField->GetDoubleValue() : stored.eyepieceFocalLength;

  // The fields' limits keep every divisor at 1 or more.
  if (magnificationField != nullptr && !magnificationField->IsEnabledSelf()) {
    // A telescope of 2000 with an eyepiece of 25 gives a magnification of 80. The branches below
    // solve the same relation for the other two: 80 * 25 = 2000 and 2000 / 80 = 25. With no field
    // disabled, the three numbers are used as they stand.
    m = ft / fe;
    ShowQuietly(magnificationField, m);
  } else if (telescopeField != nullptr && !telescopeField->IsEnabledSelf()) {
    ft = m * fe;
    ShowQuietly(telescopeField, ft);
  } else if (eyepieceField != nullptr && !eyepieceField->IsEnabledSelf()) {
    fe = ft / m;
    ShowQuietly(eyepieceField, fe);
  }

  // An apparent field that does not parse counts as what the parser gives.
  double apparent = stored.apparentField * kRadiansPerDegree;
  if (LPane* field = FindPaneByID(kApparentFieldPane)) {
    Str255 text;
    field->GetDescriptor(text);
    unsigned char parsed = false;
    apparent = UStrings::String2Angle(LStr255(text), parsed, 1);
  }
  // An apparent field of 50 degrees at magnification 80 gives 0.625 degrees, or 37.5 arc minutes.
  // The value itself is in radians.
  const double trueField = apparent / m;

  if (LPane* answer = FindPaneByID(kAnswerPane)) {
    LStr255 angle;
    UStrings::Angle2StringAccurate(trueField, angle, 3, true);
    LStr255 text(fAnswerTemplate);
    // Positions count from 1, so 0 means the template has no star and the angle becomes the whole
    // text.
    if (const UInt8 star = text.Find('*'); star != 0)
      text.Replace(star, 1, angle.ConstTextPtr(), angle.Length());
    else
      text = angle;
    answer->SetDescriptor(text);
  }

  TFOVCalculatorServices::Values values;
  values.apparentField = apparent * kDegreesPerRadian;
  values.telescopeFocalLength = ft;
  values.eyepieceFocalLength = fe;
  values.magnification = m;
  // Happens at every calculation, not just at OK, so the numbers outlast a cancelled dialog.
  TFOVCalculatorServices::Get().SetValues(values);
  return trueField;
}

// The disabled state is the only record of which number is computed; CalculateFOV reads it back
// from the fields.
void TCalculatorDialog::ComputeInto(PaneIDT computed) {
  for (PaneIDT pane : {kMagnificationPane, kTelescopeFocalPane, kEyepieceFocalPane}) {
    LPane* field = FindPaneByID(pane);
    if (field == nullptr) continue;
    if (pane == computed)
      field->Disable();
    else
      field->Enable();
  }
}

void TCalculatorDialog::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    // Choosing what to compute waits for the next change of a value.
    case kMagnificationRadio:
      // Only a button being switched on counts; a message with another value is ignored.
      if (message->GetValue() == 1) ComputeInto(kMagnificationPane);
      return;
    case kTelescopeFocalRadio:
      if (message->GetValue() == 1) ComputeInto(kTelescopeFocalPane);
      return;
    case kEyepieceFocalRadio:
      if (message->GetValue() == 1) ComputeInto(kEyepieceFocalPane);
      return;
    case kMagnificationPane:
    case kTelescopeFocalPane:
    case kEyepieceFocalPane:
    case kApparentFieldPane:
      CalculateFOV();
      return;
    case kOK: {
      // Calculated afresh, so the result matches what the fields hold at the moment of OK.
      const double trueField = CalculateFOV();
      if (fEditDialog != nullptr) {
        if (LPane* width = fEditDialog->FindPaneByID(TEditIndicatorDialog::kWidthPane)) {
          LStr255 text;
          UStrings::Angle2StringAccurate(trueField, text, 3, true);
          // The circle takes the value below; the field's own message would parse it back.
          const bool wasListening = fEditDialog->IsListening();
          fEditDialog->StopListening();
          width->SetDescriptor(text);
          // Listening is restored only if it was on before, as ShowQuietly does with broadcasting.
          if (wasListening) fEditDialog->StartListening();
        }
      }
      // The circle gets the number in radians directly, even if the edit dialog has no width field
      // to show it.
      if (fCircle != nullptr) fCircle->SetFOV(trueField);
      Close();
      return;
    }
    case kCancel:
      // The circle and the edit dialog stay as they were, though Close still records the window's
      // place.
      Close();
      return;
    default:
      return;
  }
}

void TCalculatorDialog::Close() {
  // OK, Cancel and CloseForEditDialog all come through here. The place has to be read before
  // DoClose, while the window still exists, and OpenForCircle uses it for the next calculator.
  TFOVCalculatorServices::WindowPlace place;
  GetContentRect(place.rect);
  place.flag = false;
  place.known = true;
  TFOVCalculatorServices::Get().SetWindowPlace(place);
  DoClose();
}
