// The edit dialog's side of a user indicator: making the dialog of its kind, filling the
// common panes (name, colour, place) and applying each control's message to the working
// copy. The kinds with a size add their own panes (TRectangleIndicatorEditing.cpp,
// TCircleIndicatorEditing.cpp).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "equipment/TEquipment.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "platform/LException.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/UReanimator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TUserIndicator.h"
#include "projection/TProjector.h"
#include "render/LCommander.h"
#include "ui/sliders/TColourSwatchControl.h"

namespace {


// The view that holds the pane of the message (the dialog's panes are looked up there), or
// the dialog.
LView* PaneView(const TMessage* message, TEditIndicatorDialog* dialog) {
  LPane* pane = message != nullptr ? message->GetAssociatedPane() : nullptr;
  if (pane != nullptr) {
    // The topmost view is preferred, because that is where the panes are searched by ID. A message
    // without a pane falls back to the dialog, which may itself be null; SetPaneText accepts that.
    if (auto* top = dynamic_cast<LView*>(pane->GetTopSuperView())) return top;
  }
  return dialog;
}

// A missing view or pane is passed over silently, so callers can fill fields that a particular
// dialog layout does not have.
void SetPaneText(LView* view, PaneIDT id, const LStr255& text) {
  if (view == nullptr) return;
  if (LPane* pane = view->FindPaneByID(id)) pane->SetDescriptor(text);
}

// The dialog must not be null. An ID with no pane, or a pane that is no broadcaster, makes the
// cast give null and adds nothing.
void Listen(TEditIndicatorDialog* dialog, PaneIDT id) {
  if (auto* broadcaster = dynamic_cast<LBroadcaster*>(dialog->FindPaneByID(id))) broadcaster->AddListener(dialog);
}

}  // namespace

// Creates the window by its ID, checks that it really is an edit dialog, then binds it before
// linking its controls. The links come last, when the dialog already has its indicator, list, row
// and scene. A creation failure thrown as LException is logged and becomes null, so callers must
// check the result.
TEditIndicatorDialog* TUserIndicator::MakeEditDialog(SInt16 windowID, TScene* scene,
                                                     std::vector<TIndicatorBase*>* list, TUserIndicatorItem* item) {
  LWindow* window = nullptr;
  try {
    window = LWindow::CreateLWindow(windowID, LCommander::sTopCommander);
  } catch (const LException& error) {
    std::fprintf(stderr, "TUserIndicator::EditIndicator(%d): %s\n", windowID, error.what());
    return nullptr;
  }
  auto* dialog = dynamic_cast<TEditIndicatorDialog*>(window);
  if (dialog == nullptr) {
    // A window of another class is of no use to the caller and would be left without an owner, so
    // it is destroyed here; deleting null does nothing.
    delete window;
    return nullptr;
  }
  dialog->SetIndicator(this, list, item);
  // Without a scene the dialog is still made, but gets no parent window for its sheet.
  if (scene != nullptr) {
    dialog->SetScene(scene);
    dialog->SetSheetParent(TDocumentSceneServices::Get().GetSceneWindow(scene));
  }
  UReanimator::LinkListenerToControls(dialog, dialog, windowID);
  return dialog;
}

// In both systems phi is the longitude and theta the latitude, in radians, so the flag only
// chooses how they are worded and which panes take them. For the horizon, phi = π/2 is shown as
// azimuth 2π - π/2 = 3π/2, or 270°. The caller must pass the flag that matches fPositionSystem,
// since nothing is converted here.
void TUserIndicator::FillSkyFields(LView* view, bool equatorial) const {
  const TPolar place(fSkyPosition);
  LStr255 first, second;
  if (equatorial) {
    UStrings::RA2String(place.phi, first, true);
    UStrings::Dec2String(place.theta, second, true);
    SetPaneText(view, TEditIndicatorDialog::kRightAscensionPane, first);
    SetPaneText(view, TEditIndicatorDialog::kDeclinationPane, second);
  } else {
    UStrings::Altitude2String(place.theta, first, true, 4);
    // The horizon system's longitude runs against the azimuth.
    UStrings::Azimuth2String(k2Pi - place.phi, second, true);
    SetPaneText(view, TEditIndicatorDialog::kAltitudePane, first);
    SetPaneText(view, TEditIndicatorDialog::kAzimuthPane, second);
  }
}

void TUserIndicator::FinishCreateEditIndicator(TEditIndicatorDialog* dialog, TScene*) {
  if (dialog == nullptr) return;
  // The earlier state is remembered so that a dialog whose listening was already off is not
  // switched on at the end.
  const bool wasListening = dialog->IsListening();
  dialog->StopListening();

  // Only an indicator that already has a panel row can be deleted, so a new one does not get the
  // button shown.
  if (dialog->GetItem() != nullptr) {
    if (LPane* remove = dialog->FindPaneByID(TEditIndicatorDialog::kDeletePane)) {
      remove->Show();
      Listen(dialog, TEditIndicatorDialog::kDeletePane);
    }
  }
  // The name becomes the keyboard target with all its text selected, so the first typing replaces
  // it.
  if (auto* name = dynamic_cast<LEditText*>(dialog->FindPaneByID(TEditIndicatorDialog::kNamePane))) {
    name->SetDescriptor(fName);
    name->SelectAll();
    LCommander::SwitchTarget(name);
  }
  if (auto* swatch = dynamic_cast<TColourSwatchControl*>(dialog->FindPaneByID(TEditIndicatorDialog::kColourPane))) {
    swatch->SetSwatchColor(fIndicatorColour);
    swatch->AddListener(dialog);
  }
  if (auto* position = dynamic_cast<LControl*>(dialog->FindPaneByID(TEditIndicatorDialog::kPositionPane))) {
    const TProduct* edition = TProduct::GetProduct(true);
    const bool dome = edition != nullptr && edition->HasSphericalScreen();
    position->SetValue(dome ? TEditIndicatorDialog::kFixedHorizon : TEditIndicatorDialog::kCentredInView);
    SetPaneText(dialog, TEditIndicatorDialog::kHorizontalOffsetPane, LStr255(long(fHorizontalOffset)));
    SetPaneText(dialog, TEditIndicatorDialog::kVerticalOffsetPane, LStr255(long(fVerticalOffset)));
    // A fixed indicator replaces the start value set above with the mode of its own system and
    // fills that system's pair of fields. A centred one leaves the sky fields as they are.
    if (fCentredInView == 0) {
      if (fPositionSystem == kLocalCoordinates) {
        position->SetValue(TEditIndicatorDialog::kFixedHorizon);
        FillSkyFields(dialog, false);
      } else {
        // Any value other than the local horizon counts as J2000 and is stored that way, so the
        // fields shown and a later change of mode start from the same system.
        fPositionSystem = kJ2000Coordinates;
        position->SetValue(TEditIndicatorDialog::kFixedEquatorial);
        FillSkyFields(dialog, true);
      }
    }
  }
  for (PaneIDT id : {TEditIndicatorDialog::kHorizontalOffsetPane, TEditIndicatorDialog::kVerticalOffsetPane,
                     TEditIndicatorDialog::kAltitudePane, TEditIndicatorDialog::kAzimuthPane,
                     TEditIndicatorDialog::kRightAscensionPane, TEditIndicatorDialog::kDeclinationPane})
    Listen(dialog, id);
  // The position mode's own changes go to the dialog too.
  Listen(dialog, TEditIndicatorDialog::kPositionPane);
  Listen(dialog, TEditIndicatorDialog::kNamePane);

  if (wasListening) dialog->StartListening();
}

// The angle is written only after a successful parse; with no pane or unreadable text the caller's
// variable keeps its value. The result is used in radians.
bool TUserIndicator::ReadAngle(const TMessage* message, double& angle) {
  LPane* pane = message != nullptr ? message->GetAssociatedPane() : nullptr;
  if (pane == nullptr) return false;
  Str255 text;
  pane->GetDescriptor(text);
  unsigned char parsed = 0;
  const double value = UStrings::String2Angle(LStr255(static_cast<ConstStringPtr>(text)), parsed, 1);
  if (parsed == 0) return false;
  angle = value;
  return true;
}

// The message number is the ID of the pane that sent it. Editing a coordinate changes only the
// direction; the centred flag and the system change only through the position mode.
void TUserIndicator::ListenToEditIndicatorMessage(const TMessage* message, TScene* scene,
                                                  TEditIndicatorDialog* dialog) {
  if (message == nullptr) return;
  LPane* pane = message->GetAssociatedPane();
  // Starting from the stored direction lets an edit of one coordinate keep the other.
  TPolar place(fSkyPosition);
  // Captures place by reference, so it must run after the coordinate is changed. The radius is
  // forced to 1 to keep fSkyPosition a unit vector.
  auto storePlace = [&] {
    place.radius = 1.0;
    fSkyPosition = TCartesian(place);
  };
  double angle = 0.0;
  switch (message->GetMessage()) {
    case TEditIndicatorDialog::kHorizontalOffsetPane:
    case TEditIndicatorDialog::kVerticalOffsetPane: {
      if (pane == nullptr) return;
      Str255 text;
      pane->GetDescriptor(text);
      // Whatever integer the text begins with; none gives 0.
      const std::string digits(reinterpret_cast<const char*>(&text[1]), text[0]);
      // Parsing stops at the first character that does not fit: "-25px" gives -25 and "abc" gives
      // 0.
      const auto value = SInt32(std::strtol(digits.c_str(), nullptr, 10));
      if (message->GetMessage() == TEditIndicatorDialog::kHorizontalOffsetPane)
        fHorizontalOffset = value;
      else
        fVerticalOffset = value;
      return;
    }
    case TEditIndicatorDialog::kRightAscensionPane:
      // The comma joins both steps into the one statement under the if, so a failed parse stores
      // nothing.
      if (ReadAngle(message, angle)) place.phi = angle, storePlace();
      return;
    // Declination and altitude are both the latitude of their system, so they share theta.
    case TEditIndicatorDialog::kDeclinationPane:
    case TEditIndicatorDialog::kAltitudePane:
      if (ReadAngle(message, angle)) place.theta = angle, storePlace();
      return;
    // Inverse of the conversion in FillSkyFields: an azimuth of 90° is stored as the longitude
    // 270°.
    case TEditIndicatorDialog::kAzimuthPane:
      if (ReadAngle(message, angle)) place.phi = k2Pi - angle, storePlace();
      return;
    case TEditIndicatorDialog::kNamePane:
      if (pane != nullptr) {
        Str255 text;
        pane->GetDescriptor(text);
        fName = LStr255(static_cast<ConstStringPtr>(text));
      }
      return;
    case TEditIndicatorDialog::kColourPane:
      if (auto* swatch = dynamic_cast<TColourSwatchControl*>(pane)) {
        fIndicatorColour = swatch->GetSwatchColor();
        // While the TTelradLH instance exists, the chosen colour also becomes the default for user
        // indicators.
        if (TTelradLH::sSingleInstance != nullptr) TEquipment::sDefaultUserIndicatorColour = fIndicatorColour;
      }
      return;
    case TEditIndicatorDialog::kPositionPane: {
      const SInt32 mode = SInt32(message->GetValue());
      // Only the flag changes. The old direction and system stay stored, but a later switch to a
      // fixed mode starts from the screen point, not from them.
      if (mode == TEditIndicatorDialog::kCentredInView) {
        fCentredInView = 1;
        return;
      }
      if (mode != TEditIndicatorDialog::kFixedEquatorial && mode != TEditIndicatorDialog::kFixedHorizon) return;
      const auto system = mode == TEditIndicatorDialog::kFixedEquatorial ? kJ2000Coordinates : kLocalCoordinates;
      TCartesian direction;
      bool placed = false;
      // The new direction has two sources: a centred indicator is placed through the projection at
      // its screen point, while a fixed one keeps its point on the sky and only has its
      // coordinates converted.
      if (fCentredInView != 0) {
        // The sky under the indicator's point on the screen.
        TProjector* projector = GetProjector(scene);
        // The point is the extent's centre plus the offsets: a centre at h 400, v 300 with offsets
        // 50 and -20 gives h 450, v 280. The projector may still refuse it, and then nothing is
        // placed.
        if (projector != nullptr) {
          FPoint where = GetExtentCentre(scene);
          where.v += float(fVerticalOffset);
          where.h += float(fHorizontalOffset);
          placed = projector->Window2CoordSphere(system, where, direction);
        }
      } else {
        TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene);
        // The same system needs no conversion, and so no situation either.
        if (GetPositionSystem() == system) {
          direction = fSkyPosition;
          placed = true;
        } else if (situation != nullptr) {
          situation->CoordSystem2CoordSystemFloat(GetPositionSystem(), system, fSkyPosition, direction);
          placed = true;
        }
      }
      // Without a view or a situation to place it by, the indicator keeps its direction
      // in its own system rather than taking a meaningless one.
      if (!placed) return;
      // Direction, system and flag change together, after every way to fail is past, so a
      // direction is never paired with the wrong system.
      fSkyPosition = direction;
      fPositionSystem = system;
      fCentredInView = 0;
      FillSkyFields(PaneView(message, dialog), system == kJ2000Coordinates);
      return;
    }
    default: return;
  }
}
