/*
 * Lets the user inspect and move one point of a skyline profile. The selection stores only the
 * profile's pointer and a 1-based index; reads and edits go straight to the profile's point
 * vector, so the profile must outlive the selection and the index must keep meaning the same
 * point. For that reason SetAngle never lets a point pass its neighbours. Arrow keys go through
 * the same setters as other edits and then mark the drawer as edited.
 */
#include "horizon/TNodeSelection.h"

#include <algorithm>

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonProfile.h"
#include "platform/EventLoop.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr AtomTypeT kDistanceRow = 1300;
constexpr UInt32 kHorizonGroup = 6;
// Limits for the first and last point, which keep them from crossing north and so breaking the
// ascending order.
constexpr double kFirstAzimuth = 1e-7;
constexpr double kLastAzimuth = 359.999999;

}  // namespace

TNodeSelection::TNodeSelection(T3DHorizonDrawer* drawer, THorizonProfile* profile, long index)
    : THorizonSelection(drawer), fProfile(profile), fIndex(index) {
  fAllowsAddImage = false;
}

// The copy refers to the same profile point, so an edit through either shows in both.
TSelection* TNodeSelection::Clone() const { return new TNodeSelection(fDrawer, fProfile, fIndex); }

// Profiles are compared by address, not by content.
bool TNodeSelection::AreEqual(const TSelection* other) const {
  const auto* node = dynamic_cast<const TNodeSelection*>(other);
  return node != nullptr && node->fProfile == fProfile && node->fIndex == fIndex;
}

void TNodeSelection::GetName(LStr255& out, const TSituation*) const {
  out.Assign(10269, 8);
  if (out.Length() == 0) out = LStr255("Skyline point");
}

double TNodeSelection::GetDistance(TSituation*) const {
  return fProfile != nullptr ? fProfile->GetDistance(fDrawer) : 0.0;
}

void TNodeSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) {
  THorizonSelection::MakeInfoAtoms(situation, atoms);
  MakeInfoAtom(kDistanceRow, situation, atoms);
}

void TNodeSelection::MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) {
  // A null list also goes to the base method, which returns without adding a row.
  if (type != kDistanceRow || atoms == nullptr) {
    THorizonSelection::MakeInfoAtom(type, situation, atoms);
    return;
  }
  LStr255 title(10007, 70), text;
  if (title.Length() == 0) title = LStr255("Distance");
  UStrings::Distance2String(GetDistance(situation), 4, text, kAutomaticDistanceUnit, true);
  atoms->AddItem(new TStaticAtom(type, kHorizonGroup, title, text));
}

double TNodeSelection::GetAngle() const {
  // An index outside the profile's points reads as 0 instead of touching the vector.
  if (fProfile == nullptr || fIndex < 1 || std::size_t(fIndex) > fProfile->GetPoints().size()) return 0.0;
  return fProfile->GetPoints()[std::size_t(fIndex - 1)].azimuth;
}

double TNodeSelection::GetElevation() const {
  if (fProfile == nullptr || fIndex < 1 || std::size_t(fIndex) > fProfile->GetPoints().size()) return 0.0;
  return fProfile->GetPoints()[std::size_t(fIndex - 1)].height;
}

void TNodeSelection::SetAngle(double azimuth) {
  if (fProfile == nullptr || fIndex < 1) return;
  auto& points = fProfile->GetPoints();
  const std::size_t i = std::size_t(fIndex - 1);
  if (i >= points.size()) return;
  // The point must stay kNodeSpacing clear of each neighbour.
  const double lower = i > 0 ? points[i - 1].azimuth + kNodeSpacing : kFirstAzimuth;
  const double upper = i + 1 < points.size() ? points[i + 1].azimuth - kNodeSpacing : kLastAzimuth;
  // A value outside the limits is ignored, not clamped: a last point at 358 degrees stays there
  // when asked to go to 362.
  if (lower < azimuth && azimuth < upper) points[i].azimuth = azimuth;
}

void TNodeSelection::SetElevation(double metres) {
  if (fProfile == nullptr || fIndex < 1) return;
  auto& points = fProfile->GetPoints();
  if (std::size_t(fIndex) > points.size()) return;
  // Heights stop at the ground: 3 m lowered by 5 m gives 0.
  points[std::size_t(fIndex - 1)].height = std::max(metres, 0.0);
}

void TNodeSelection::SetDistance(double metres) {
  if (fProfile == nullptr) return;
  // The distance belongs to the whole profile, so all its points move with this one, and the
  // drawer then sorts its elements again.
  fProfile->SetDistance(metres);
  if (fDrawer != nullptr) fDrawer->SortElements();
}

bool TNodeSelection::HandleKeyPress(const EventRecord& event) {
  // The option key selects the fine step: 1 degree instead of 4, or 1 m instead of 5.
  const bool small = (event.modifiers & optionKey) != 0;
  const double turn = small ? 1.0 : 4.0;
  const double rise = small ? 1.0 : 5.0;
  switch (UInt8(event.message & 0xFF)) {
    case kLeftArrow:
      // Azimuth grows from north towards west, so moving left adds to it.
      SetAngle(GetAngle() + turn);
      break;
    case kRightArrow:
      SetAngle(GetAngle() - turn);
      break;
    case kUpArrow:
      SetElevation(GetElevation() + rise);
      break;
    case kDownArrow:
      SetElevation(GetElevation() - rise);
      break;
    default:
      return false;
  }
  // Reached for each arrow key, even when the setter left the point where it was.
  if (fDrawer != nullptr) fDrawer->SetEdited(true);
  return true;
}
