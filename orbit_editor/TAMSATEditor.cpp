/*
 * Connects the fields of an element-set editor to a body's Keplerian elements. LinkToPlanet fills
 * the fields and then starts listening; an edit arrives in ListenToMessage, which has the field
 * read back and stored. The fields show degrees and revolutions per day while the elements hold
 * radians and centuries, so each factor used for showing is undone when storing. Edits that change
 * the orbit or its epoch end with DeferredElementsChange.
 */
#include "orbit_editor/TAMSATEditor.h"

#include <algorithm>

#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TMessage.h"
#include "orbit_editor/TOEWindow.h"
#include "time/UTimeUtilities.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

// Each code identifies a field and is also the message that field sends, so the same constant
// serves for showing, reading and dispatching.
constexpr PaneIDT kCatalogue = 'CatN', kEpoch = 'EDat', kElementSet = 'ESet', kInclination = 'Incl', kNode = 'Asce',
                  kEccentricity = 'Ecce', kArgument = 'Parg', kMeanAnomaly = 'Maly', kMeanMotion = 'MMot',
                  kDecay = 'DRat', kRevolution = 'RvNm';
// This is 2π × 36525²: a revolution is 2π radians, and the 36525 days of a Julian century count
// twice because the rate is per day squared. A decay of 0.0001 in the field is stored as about
// 838224.4.
constexpr double kRadiansPerCentury2PerRevolutionPerDay2 = 8382244365.666424;

}  // namespace

TAMSATEditor::TAMSATEditor(LStream* stream) : TElementsEditor(stream) {}

void TAMSATEditor::LinkToPlanet(TOEWindow* window, TStaticPlanet* planet) {
  TElementsEditor::LinkToPlanet(window, planet);
  // Tested after the base class has linked the planet; without elements no field is filled and no
  // listening starts here.
  if (fElements == nullptr) return;
  const double T = Centuries();
  ShowInteger(kCatalogue, fElements->GetCatalogNumber());
  ShowFloat(kEpoch, UTimeUtilities::JulianToNASAEpoch(fElements->GetEpochDate()));
  ShowInteger(kElementSet, fElements->GetElementSet());
  ShowFloat(kInclination, fElements->GetInclination(T) * kDegreesPerRadian);
  ShowFloat(kNode, fElements->GetAscendingNode(T) * kDegreesPerRadian);
  ShowFloat(kEccentricity, fElements->GetEccentricity(T));
  ShowFloat(kArgument, fElements->GetArgumentOfPerihelion(T) * kDegreesPerRadian);
  ShowFloat(kMeanAnomaly, fElements->GetMeanAnomaly(T) * kDegreesPerRadian);
  // Taken at the elements' own epoch, where the angles and the eccentricity above are taken at T.
  ShowFloat(kMeanMotion, fElements->GetMeanMotion(fElements->GetEpoch()) / kRadiansPerCenturyPerRevolutionPerDay);
  ShowFloat(kDecay, fElements->GetDecayRate() / kRadiansPerCentury2PerRevolutionPerDay2);
  ShowInteger(kRevolution, fElements->GetEpochRevolutionNumber());
  ListenTo({kCatalogue, kEpoch, kElementSet, kInclination, kNode, kEccentricity, kArgument, kMeanAnomaly,
            kMeanMotion, kDecay, kRevolution});
}

void TAMSATEditor::ListenToMessage(const TMessage* message) {
  if (fElements == nullptr || message == nullptr) return;
  switch (message->GetMessage()) {
    // The three integer fields are stored directly, without the DeferredElementsChange call that
    // the handlers below make.
    case kCatalogue: fElements->SetCatalogNumber(IntegerValue(kCatalogue)); break;
    case kElementSet: fElements->SetElementSet(IntegerValue(kElementSet)); break;
    case kRevolution: fElements->SetEpochRevolutionNumber(IntegerValue(kRevolution)); break;
    case kEpoch: MessageNASAEpochHit(); break;
    case kInclination: MessageInclinationHit(); break;
    case kNode: MessageAscendingNodeHit(); break;
    case kEccentricity: MessageEccentricityHit(); break;
    case kArgument: MessageArgPerihelionHit(); break;
    case kMeanAnomaly: MessageMeanAnomalyHit(); break;
    case kMeanMotion: MessageMeanMotionHit(); break;
    case kDecay: MessageDecayRateHit(); break;
    default: break;
  }
}

void TAMSATEditor::MessageNASAEpochHit() {
  fElements->SetEpochDate(UTimeUtilities::NASAEpochToJulian(FloatValue(kEpoch)));
  DeferredElementsChange();
}

void TAMSATEditor::MessageInclinationHit() {
  // An inclination typed as 51.6 degrees is stored as about 0.9006 radians.
  fElements->SetInclination(FloatValue(kInclination) * kRadiansPerDegree);
  DeferredElementsChange();
}

void TAMSATEditor::MessageAscendingNodeHit() {
  fElements->SetAscendingNode(FloatValue(kNode) * kRadiansPerDegree);
  DeferredElementsChange();
}

void TAMSATEditor::MessageEccentricityHit() {
  fElements->SetEccentricity(FloatValue(kEccentricity), fWindow->GetMinPeriapsis());
  // Comes after the new eccentricity is stored, so that the radius is constrained against the new
  // orbit and not the previous one.
  fWindow->ConstrainPlanetRadius();
  DeferredElementsChange();
}

void TAMSATEditor::MessageArgPerihelionHit() {
  // The mean anomaly typed in its field stays what it is.
  fElements->SetArgumentOfPerihelion(FloatValue(kArgument) * kRadiansPerDegree);
  // Must follow the argument's setter: written last, the value in the field wins over whatever
  // that setter leaves in the mean anomaly.
  fElements->SetMeanAnomaly(FloatValue(kMeanAnomaly) * kRadiansPerDegree);
  DeferredElementsChange();
}

void TAMSATEditor::MessageMeanAnomalyHit() {
  fElements->SetMeanAnomaly(FloatValue(kMeanAnomaly) * kRadiansPerDegree);
  DeferredElementsChange();
}

void TAMSATEditor::MessageMeanMotionHit() {
  // The typed revolutions per day are converted to radians per century first. The parent's mass
  // and both periapsis limits go along, where the eccentricity needs only the lower limit.
  fElements->SetMeanMotionNASA(FloatValue(kMeanMotion) * kRadiansPerCenturyPerRevolutionPerDay,
                               fWindow->GetParentMass(), fWindow->GetMinPeriapsis(), fWindow->GetMaxPeriapsis());
  fWindow->ConstrainPlanetRadius();
  DeferredElementsChange();
}

void TAMSATEditor::MessageDecayRateHit() {
  fElements->SetDecayRate(FloatValue(kDecay) * kRadiansPerCentury2PerRevolutionPerDay2);
  // Tests the stored rate, not the typed one. A decaying orbit can only shorten the update
  // interval: one already below kDecayUpdateInterval stays, and setting the rate back to zero
  // doesn't restore a longer one.
  if (fElements->GetDecayRate() != 0.0 && fPlanet != nullptr)
    fPlanet->fUpdateInterval = std::min(fPlanet->fUpdateInterval, kDecayUpdateInterval);
  DeferredElementsChange();
}
