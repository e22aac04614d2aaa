/*
 * Lets a horizon picture be inspected and moved as a selection. Each selection listens to its
 * picture and drops the pointer when the picture announces its end, so the getters then give 0 or
 * an empty name and the setters do nothing. Key presses go through the same getters and setters as
 * other callers, and a change of distance also has the drawer sort its elements again.
 */
#include "horizon/TPictureSelection.h"

#include <algorithm>

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonPict.h"
#include "platform/EventLoop.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr AtomTypeT kDistanceRow = 1300;
constexpr AtomTypeT kHeightRow = 4010;
constexpr UInt32 kHorizonGroup = 6;

}  // namespace

TPictureSelection::TPictureSelection(T3DHorizonDrawer* drawer, THorizonPict* picture)
    : THorizonSelection(drawer), fPicture(picture) {
  fAllowsAddImage = false;
  if (fPicture != nullptr) fPicture->AddListener(this);
}

// The listener base starts fresh and the copy registers itself with the picture. Without its own
// registration it would not hear of the picture's end and would keep a dangling pointer.
TPictureSelection::TPictureSelection(const TPictureSelection& other)
    : THorizonSelection(other), LListener(), fPicture(other.fPicture) {
  fAllowsAddImage = false;
  if (fPicture != nullptr) fPicture->AddListener(this);
}

TSelection* TPictureSelection::Clone() const { return new TPictureSelection(*this); }

// Compares the picture, not the drawer. A null or different kind of selection is unequal, while
// two selections that have both lost their picture are equal.
bool TPictureSelection::AreEqual(const TSelection* other) const {
  const auto* picture = dynamic_cast<const TPictureSelection*>(other);
  return picture != nullptr && picture->fPicture == fPicture;
}

void TPictureSelection::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() == THorizonPict::msg_PictureDying) fPicture = nullptr;
}

void TPictureSelection::GetName(LStr255& out, const TSituation*) const {
  if (fPicture != nullptr)
    out = fPicture->GetName();
  else
    out = LStr255();
}

double TPictureSelection::GetDistance(TSituation*) const {
  return fPicture != nullptr ? fPicture->GetDistance(fDrawer) : 0.0;
}

void TPictureSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) {
  THorizonSelection::MakeInfoAtoms(situation, atoms);
  MakeInfoAtom(kDistanceRow, situation, atoms);
  MakeInfoAtom(kHeightRow, situation, atoms);
}

void TPictureSelection::MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) {
  // Other rows, and a null array, are left to the base class, so the code below can use atoms
  // unchecked.
  if ((type != kDistanceRow && type != kHeightRow) || atoms == nullptr) {
    THorizonSelection::MakeInfoAtom(type, situation, atoms);
    return;
  }
  const bool distance = type == kDistanceRow;
  LStr255 title(10007, distance ? 70 : 75), text;
  // Stands in when the string resource yields no text, so the row is never untitled.
  if (title.Length() == 0) title = LStr255(distance ? "Distance" : "Height");
  UStrings::Distance2String(distance ? GetDistance(situation) : GetHeight(), distance ? 4 : 2, text,
                            kAutomaticDistanceUnit, true);
  atoms->AddItem(new TStaticAtom(type, kHorizonGroup, title, text));
}

double TPictureSelection::GetAngle() const { return fPicture != nullptr ? fPicture->fAzimuth : 0.0; }
double TPictureSelection::GetElevation() const { return fPicture != nullptr ? fPicture->fElevation : 0.0; }
double TPictureSelection::GetHeight() const { return fPicture != nullptr ? fPicture->fHeight : 0.0; }

void TPictureSelection::SetAngle(double azimuth) {
  if (fPicture != nullptr) fPicture->fAzimuth = azimuth;
}

void TPictureSelection::SetElevation(double metres) {
  if (fPicture != nullptr) fPicture->fElevation = std::max(metres, 0.0);
}

void TPictureSelection::SetHeight(double metres) {
  if (fPicture != nullptr) fPicture->fHeight = metres;
}

void TPictureSelection::SetDistance(double metres) {
  if (fPicture == nullptr) return;
  fPicture->SetDistance(metres);
  // The distance has changed, so the elements' order by distance may no longer hold.
  if (fDrawer != nullptr) fDrawer->SortElements();
}

// Changes the picture relative to its present values: from 100 m the up arrow asks for 105 m, or
// 101 m with the option key. Other keys return false before the drawer is marked as edited,
// leaving them to the caller.
bool TPictureSelection::HandleKeyPress(const EventRecord& event) {
  const bool small = (event.modifiers & optionKey) != 0;
  const double turn = small ? 1.0 : 4.0;
  const double step = small ? 1.0 : 5.0;
  switch (UInt8(event.message & 0xFF)) {
    case kLeftArrow:
      SetAngle(GetAngle() + turn);
      break;
    case kRightArrow:
      SetAngle(GetAngle() - turn);
      break;
    case kUpArrow:
      // GetDistance here ignores its situation argument, so nullptr will do.
      SetDistance(GetDistance(nullptr) + step);
      break;
    case kDownArrow:
      SetDistance(GetDistance(nullptr) - step);
      break;
    default:
      return false;
  }
  if (fDrawer != nullptr) fDrawer->SetEdited(true);
  return true;
}
