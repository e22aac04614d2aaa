/*
 * Reads and writes a sky position through two text fields. Reading parses both texts into angles,
 * lets a virtual hook bring them into the mathematical convention and builds a unit vector;
 * writing converts a vector between systems, applies the opposite hook and formats both angles.
 * The antipode button runs the two paths one after the other on the visible panel. The field ids
 * and the system come from the layout stream, and the later lookups depend on them.
 */
#include "find/TGotoPanelBase.h"

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "foundation/files/UAskUser.h"
#include "projection/TLocalizer.h"
#include "scene/TScene.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kLongitudeUnreadableItem = 1;
constexpr SInt16 kLatitudeUnreadableItem = 2;
constexpr SInt16 kUnreadableExplanationItem = 3;
using UAskUser::kNoteAlert;
// Altitude and latitude texts carry this many decimals of their smallest unit.
constexpr short kLatitudePlaces = 4;

// Leaves out untouched and answers false when the view has no such pane.
bool ReadField(LView* view, PaneIDT id, LStr255& out) {
  LPane* pane = view->FindPaneByID(id);
  if (pane == nullptr) return false;
  Str255 text;
  pane->GetDescriptor(text);
  out = LStr255(static_cast<ConstStringPtr>(text));
  return true;
}

void WriteField(LView* view, PaneIDT id, const LStr255& text) {
  if (LPane* pane = view->FindPaneByID(id)) pane->SetDescriptor(text);
}

void Complain(SInt16 titleItem) {
  UModalDialogs::AskUser(kNoteAlert, TGotoPanelBase::kAlertStrings, LStr255(TGotoPanelBase::kAlertStrings, titleItem),
                         LStr255(TGotoPanelBase::kAlertStrings, kUnreadableExplanationItem), UAskUser::kStandardButton,
                         UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
}

}  // namespace

TGotoPanelBase::TGotoPanelBase(LStream* stream) : LView(stream) {
  if (stream == nullptr) return;
  // Stored in the reverse order of the members.
  fLatitudeFieldID = PaneIDT(stream->ReadInt32());
  fLongitudeFieldID = PaneIDT(stream->ReadInt32());
  fCoordinateSystem = CoordinateSystemEnum(stream->ReadInt32());
}

TGotoPanelBase::~TGotoPanelBase() = default;

void TGotoPanelBase::FinishCreateSelf() {
  LView::FinishCreateSelf();
  for (PaneIDT id : {fLongitudeFieldID, fLatitudeFieldID})
    if (auto* field = dynamic_cast<LBroadcaster*>(FindPaneByID(id))) field->AddListener(this);
  // The button is looked up from the topmost view, under a pane id equal to the message it sends.
  if (LView* top = dynamic_cast<LView*>(GetTopSuperView()))
    if (auto* antipode = dynamic_cast<LBroadcaster*>(top->FindPaneByID(msg_Antipode))) antipode->AddListener(this);
}

bool TGotoPanelBase::GetPosition(TCartesian& outPosition, CoordinateSystemEnum& outSystem) {
  outSystem = fCoordinateSystem;
  // Both outputs are set before anything can fail, so a caller that ignores the answer still holds
  // a usable unit vector and system.
  outPosition = TCartesian(1.0, 0.0, 0.0);  // longitude 0, latitude 0
  LStr255 longitudeText, latitudeText;
  // A missing pane or an empty text ends here without an alert; only text that is there but cannot
  // be parsed complains.
  if (!ReadField(this, fLongitudeFieldID, longitudeText) || !ReadField(this, fLatitudeFieldID, latitudeText) ||
      longitudeText.Length() == 0 || latitudeText.Length() == 0)
    return false;
  // A plain 6 typed as longitude is 6 hours, a quarter turn or 90 degrees, in these two systems
  // and 6 degrees elsewhere.
  const bool hours = fCoordinateSystem == kJ2000Coordinates || fCoordinateSystem == kJNowCoordinates;
  unsigned char latitudeRead = 0, longitudeRead = 0;
  const double latitude = UStrings::String2Angle(latitudeText, latitudeRead, 1);
  const double longitude = UStrings::String2Angle(longitudeText, longitudeRead, hours ? 0 : 1);
  if (!longitudeRead) {
    Complain(kLongitudeUnreadableItem);
    return false;
  }
  if (!latitudeRead) {
    Complain(kLatitudeUnreadableItem);
    return false;
  }
  TPolar polar(longitude, latitude, 1.0);
  // The hook works on the angles, so it has to run before they become a vector.
  ConvertRealWorldToMathematical(polar);
  outPosition = TCartesian(polar);
  return true;
}

void TGotoPanelBase::SetPosition(const TCartesian& position, CoordinateSystemEnum system) {
  TScene* scene = TScene::GetActiveScene();
  if (scene == nullptr) return;
  TCartesian here = position;
  if (system != fCoordinateSystem) {
    TSituation* situation = scene->GetSituation();
    TLocalizer* localizer = situation != nullptr ? situation->GetLocalizer() : nullptr;
    // Without a localizer there is no conversion, and the fields keep their old text rather than
    // show numbers of another system.
    if (localizer == nullptr) return;
    localizer->CoordSystem2CoordSystemFloat(system, fCoordinateSystem, position, here);
  }
  // The steps of GetPosition in reverse: vector to angles first, then the hook, then text.
  TPolar polar(here);
  ConvertMathematical2RealWorldAzimuth(polar);
  LStr255 longitudeText, latitudeText;
  FormatLongitude(polar.phi, longitudeText);
  FormatLatitude(polar.theta, latitudeText);
  WriteField(this, fLongitudeFieldID, longitudeText);
  WriteField(this, fLatitudeFieldID, latitudeText);
}

void TGotoPanelBase::FormatLongitude(double longitude, LStr255& out) const { UStrings::Azimuth2String(longitude, out, false); }

void TGotoPanelBase::FormatLatitude(double latitude, LStr255& out) const {
  UStrings::Altitude2String(latitude, out, false, kLatitudePlaces);
}

void TGotoPanelBase::ListenToMessage(const TMessage* message) {
  // Every panel hears the window's button; only the one shown answers it.
  if (message == nullptr || message->GetMessage() != msg_Antipode || GetVisibleState() == triState_Off) return;
  TCartesian position;
  CoordinateSystemEnum system = fCoordinateSystem;
  GetPosition(position, system);
  // Negating all three components gives the opposite point: longitude 30, latitude 20 becomes
  // longitude 210, latitude -20. The system is the panel's own, so SetPosition needs no localizer
  // here.
  SetPosition(TCartesian(-position.x, -position.y, -position.z), system);
}

// A subclass whose fields count the longitude differently overrides both hooks, and the two must
// undo each other, or a position would shift when read and written back.
void TGotoPanelBase::ConvertRealWorldToMathematical(TPolar&) {}

void TGotoPanelBase::ConvertMathematical2RealWorldAzimuth(TPolar&) {}
