// The situation's selections: the selected objects and the hour-angle lines with their
// fades, the program's recent selections, and the automatic 3-D selections collected each
// frame.

#include <algorithm>

#include "bodies/TFadingBoolean.h"
#include "document/TDocumentSceneServices.h"
#include "document/TFadeSelectionAgent.h"
#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "location/TLocation.h"
#include "projection/TLocalizer.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "selection/TSelectionMessage.h"

// Holds what is selected as clones of the callers' objects, in lists indexed from 1, and reports
// changes by broadcast messages. When a selection or hour-angle line is removed, a second clone
// goes into the matching fading list for an agent to fade out, and the first is deleted at once.
// Agents refer to clones, so DeleteClone drops a clone's fades before freeing it. The 3-D
// collection runs apart from this: SetUpForCollectingAutoList picks one kind of object and a
// distance shell from the observer's distance, and the methods that offer candidates then fill the
// list it created.
RGBColor TSituation::sSelectionLabelColour = {0xFFFF, 0xCCCC, 0x3333};

namespace {

// Astronomical units in a parsec and in a light year.
constexpr double kAUPerParsec = 206264.80625115347;
// The observer's distance from the collection centre below which planets, stars (5000
// light years) and galaxies (400 million light years) are collected, AU.
constexpr double kPlanetCollectionLimit = 1000.0;
constexpr double kStarCollectionLimit = 316198674.48476493;
constexpr double kGalaxyCollectionLimit = 25295893958781.195;
// The major bodies the 3-D guides name.
constexpr PlanetID kCollectedBodies[] = {2, 3, 4, 6, 9, 17, 28, 34, 37};
// The largest SInt16, so until the first trim lowers the bar no star is refused for its magnitude.
constexpr SInt16 kNoMagnitudeLimit = 32767;
constexpr float kNoGalaxyMagnitudeLimit = 327.67f;

// The index into fAutoCentre of each system the centre is kept in.
constexpr CoordinateSystemEnum kAutoCentreSystems[3] = {CoordinateSystemEnum(4), CoordinateSystemEnum(5),
                                                        CoordinateSystemEnum(7)};

TCartesian Scaled(const TCartesian& v, double factor) { return TCartesian{v.x * factor, v.y * factor, v.z * factor}; }

// Returns the list's own object that equals the argument, not the argument itself. Callers need
// that pointer to find the index to remove and the object to delete; null means nothing equal is
// listed.
TSelection* FirstEqual(const TSelectionList& list, const TSelection* selection) {
  TSelection* listed = nullptr;
  list.GetIsSelectionInList(selection, &listed);
  return listed;
}

}  // namespace

// One list serves all situations. It is built on the first call and lives until the program ends.
TSelectionList& TSituation::GetRecentSelections() {
  static TSelectionList recent;
  return recent;
}

// ---------------------------------------------------------------- fades

void TSituation::FadeClone(TSelection* clone, bool on) {
  TFadingBoolean& fading = clone->GetFadingBoolean();
  // With fading switched off, or not allowed for this selection, the state jumps to its end value
  // and no agent is made.
  if (gXApplication->fFadeSwitch == 0 || !fading.GetFadingAllowed()) {
    fading.SetBooleanImmediate(on);
    return;
  }
  // The state at once; the level stays where it is for the agent to move.
  const double level = fading.GetFadeLevel();
  fading.SetBooleanImmediate(on);
  fading.SetFadeLevel(level);
  // The agent is given the clone's pointer, so the clone must stay alive until the agent ends or
  // DropFadesOf removes it.
  if (on)
    AddAgent(new TFadeSelectionOnAgent(this, clone));
  else
    AddAgent(new TFadeSelectionOffAgent(this, clone));
}

// Agents are matched by the address of the fading state inside this clone, not by equality, so an
// equal clone in another list keeps its own fade.
void TSituation::DropFadesOf(const TSelection* clone) {
  if (clone == nullptr) return;
  const TFadingBoolean* fading = &clone->GetFadingBoolean();
  // The loop walks a copy because RemoveAgent changes the agents the situation holds.
  const std::vector<TAgent*> agents = fAgents;
  for (TAgent* agent : agents) {
    auto* fade = dynamic_cast<TFadingBooleanAgent*>(agent);
    if (fade != nullptr && fade->GetFadingBoolean() == fading) RemoveAgent(agent);
  }
}

// The order matters: a fade agent left running would go on using the freed clone. Null is harmless
// in both steps.
void TSituation::DeleteClone(TSelection* clone) {
  DropFadesOf(clone);
  delete clone;
}

// ---------------------------------------------------------------- selecting

void TSituation::AddSelection(TSelection* selection, bool atFront, bool quiet) {
  // Null, unselectable and already selected objects end here, with no message and no rise in the
  // change count.
  if (selection == nullptr || !selection->IsSelectable() || fSelections->GetIsSelectionInList(selection)) return;
  ++fChangeCount;
  // The situation keeps its own clone; the caller's object stays with the caller.
  TSelection* clone = selection->Clone();
  FadeClone(clone, true);
  AddRecentSelection(clone);
  if (atFront)
    fSelections->InsertItemsAt(1, LArray::index_First, clone);
  else
    fSelections->AddItem(clone);
  // The quiet flag holds back only this message; the two below go out either way.
  if (!quiet) BroadcastMessage(TMessage(msg_SituationSelectionAdded));
  BroadcastMessage(TSelectionMessage(msg_SituationSelectionMade, clone, this));
  BroadcastMessage(TMessage(msg_SituationSelectionsChanged));
}

void TSituation::RemoveSelection(TSelection* selection, bool quiet) {
  TSelection* listed = FirstEqual(*fSelections, selection);
  if (listed == nullptr) return;
  ++fChangeCount;
  // The fade-out runs on a second clone, so the listed one can leave fSelections now and
  // IsSelected answers false while the fade is still showing.
  TSelection* fadingClone = listed->Clone();
  fFadingSelections->AddItem(fadingClone);
  FadeClone(fadingClone, false);
  // Sent while the selection is still listed and alive, so a listener can still use it. Quiet
  // drops both of these but not the final change message.
  if (!quiet) {
    BroadcastMessage(TSelectionMessage(msg_SituationSelectionRemoving, listed, this));
    BroadcastMessage(TMessage(msg_SituationSelectionsReplaced));
  }
  fSelections->RemoveItemsAt(1, fSelections->FetchIndexOf(listed));
  DeleteClone(listed);
  BroadcastMessage(TMessage(msg_SituationSelectionsChanged));
}

// Replaces the whole selection; null clears it, while an unselectable object changes nothing. With
// A and B selected and C passed, the messages are removing A, removing B, replaced, added, made C,
// changed.
void TSituation::SetSelected(TSelection* selection) {
  if (selection != nullptr && !selection->IsSelectable()) return;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(fSelections->GetCount()); ++i)
    BroadcastMessage(TSelectionMessage(msg_SituationSelectionRemoving, (*fSelections)[i], this));
  BroadcastMessage(TMessage(msg_SituationSelectionsReplaced));
  // Fade-out clones are made only after the removal messages have gone out for the whole list, and
  // before the originals are deleted below.
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(fSelections->GetCount()); ++i) {
    TSelection* fadingClone = (*fSelections)[i]->Clone();
    fFadingSelections->AddItem(fadingClone);
    FadeClone(fadingClone, false);
  }
  while (fSelections->GetCount() > 0) {
    TSelection* last = (*fSelections)[LArray::index_Last];
    fSelections->RemoveItemsAt(1, LArray::index_Last);
    DeleteClone(last);
  }
  // Counts once for the whole replacement, however many selections went, and also when the list
  // was already empty.
  ++fChangeCount;
  if (selection == nullptr) {
    // A null selection in this message tells listeners that nothing is selected now.
    BroadcastMessage(TSelectionMessage(msg_SituationSelectionMade, nullptr, this));
  } else {
    TSelection* clone = selection->Clone();
    fSelections->AddItem(clone);
    BroadcastMessage(TMessage(msg_SituationSelectionAdded));
    FadeClone(clone, true);
    AddRecentSelection(clone);
    BroadcastMessage(TSelectionMessage(msg_SituationSelectionMade, clone, this));
  }
  BroadcastMessage(TMessage(msg_SituationSelectionsChanged));
}

// Takes ownership of the list passed in. The swap is silent: no messages, no fade-outs and no rise
// in the change count. Running fades of the old entries are dropped first, since their agents
// refer to them.
void TSituation::SetSelections(TSelectionList* list) {
  if (list == nullptr) return;
  for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(fSelections->GetCount()); ++i)
    DropFadesOf((*fSelections)[i]);
  fSelections.reset(list);
}

void TSituation::RemoveSelectionFromAllSituations(TSelection* selection) {
  if (sSituationList == nullptr) return;
  // Works on a copy, so a listener that opens or closes a situation during the messages does not
  // disturb the loop itself.
  const std::vector<TSituation*> situations = *sSituationList;
  for (TSituation* situation : situations) {
    situation->RemoveSelection(selection, false);
    if (TScene* scene = TDocumentSceneServices::Get().GetSceneOfSituation(situation)) {
      // The lock is checked apart from the selection: a scene locked on an equal object is
      // released even if its situation did not have it selected.
      const TSelection* locked = TDocumentSceneServices::Get().GetLockedSelection(scene);
      if (locked != nullptr && selection != nullptr && locked->AreEqual(selection))
        TDocumentSceneServices::Get().SetLocked(scene, nullptr);
    }
  }
}

// Situations that set fKeepsSelectionsOnClearAll are passed over; the others go through
// SetSelected with its usual fades and messages.
void TSituation::RemoveAllSelectionsFromAllSituations() {
  if (sSituationList == nullptr) return;
  const std::vector<TSituation*> situations = *sSituationList;
  for (TSituation* situation : situations)
    if (!situation->fKeepsSelectionsOnClearAll) situation->SetSelected(nullptr);
}

void TSituation::RemoveSelectionFromFadingSelectionsList(TSelection* selection) {
  // The lookup is by equality, so when two equal clones are fading, the one found may not be the
  // one whose agent has just ended.
  TSelection* listed = FirstEqual(*fFadingSelections, selection);
  if (listed == nullptr) return;
  fFadingSelections->RemoveItemsAt(1, fFadingSelections->FetchIndexOf(listed));
  // Another clone's fade-off agent may end first and take this one: its fade goes with it.
  DeleteClone(listed);
}

// ---------------------------------------------------------------- hour angles

void TSituation::AddHourAngleSelection(TSelection* selection) {
  // The object must be able to show an hour angle, and a line already listed is not added twice.
  if (selection == nullptr || !selection->CanDisplayHourAngle() || fHourAngleSelections->GetIsSelectionInList(selection))
    return;
  ++fChangeCount;
  TSelection* clone = selection->Clone();
  FadeClone(clone, true);
  fHourAngleSelections->InsertItemsAt(1, LArray::index_First, clone);
}

// The argument may be the listed object itself, as when RemoveAllHourAngleSelections calls this,
// so it must not be read after the deletion at the end. Unlike RemoveSelection, this sends no
// messages.
void TSituation::RemoveHourAngleSelection(TSelection* selection) {
  TSelection* listed = FirstEqual(*fHourAngleSelections, selection);
  if (listed == nullptr) return;
  ++fChangeCount;
  TSelection* fadingClone = listed->Clone();
  fFadingHourAngleSelections->AddItem(fadingClone);
  FadeClone(fadingClone, false);
  fHourAngleSelections->RemoveItemsAt(1, fHourAngleSelections->FetchIndexOf(listed));
  DeleteClone(listed);
}

void TSituation::RemoveAllHourAngleSelections() {
  while (fHourAngleSelections->GetCount() > 0) RemoveHourAngleSelection((*fHourAngleSelections)[1]);
}

bool TSituation::IsDrawingHourAngle(const TSelection* selection) const {
  return fHourAngleSelections && fHourAngleSelections->GetIsSelectionInList(selection);
}

// Also hands back the listed object. A missing list counts as nothing drawn, and the result
// pointer, if given, is then set to null.
bool TSituation::IsDrawingHourAngleEx(const TSelection* selection, TSelection** outListed) const {
  if (!fHourAngleSelections) {
    if (outListed != nullptr) *outListed = nullptr;
    return false;
  }
  return fHourAngleSelections->GetIsSelectionInList(selection, outListed);
}

bool TSituation::IsDrawingAnyHourAngles() const { return fHourAngleSelections && fHourAngleSelections->GetCount() > 0; }

// ---------------------------------------------------------------- questions

bool TSituation::AreSelections() const { return fSelections->GetCount() > 0; }

SInt32 TSituation::GetNumberOfSelections() const { return static_cast<SInt32>(fSelections->GetCount()); }

// Null means either none or several: with two selected it returns null, so use AreSelections to
// tell whether anything is selected.
TSelection* TSituation::GetSelected() const { return fSelections->GetCount() == 1 ? (*fSelections)[1] : nullptr; }

bool TSituation::IsSelected(const TSelection* selection) const { return fSelections->GetIsSelectionInList(selection); }

// Fading selections are included, so a name stays listed while its selection fades out.
void TSituation::AddSelectionsToNameList(TScene* scene) {
  for (const TSelectionList* list : {fSelections.get(), fFadingSelections.get()}) {
    for (ArrayIndexT i = 1; i <= static_cast<ArrayIndexT>(list->GetCount()); ++i)
      (*list)[i]->AddSelectionToNameList(scene, &sSelectionLabelColour);
  }
}

void TSituation::AddRecentSelection(TSelection* selection) {
  if (selection == nullptr) return;
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(this);
  // Only selections made in a visible scene are remembered, so work in hidden scenes leaves the
  // recent list alone.
  if (scene == nullptr || !scenes.IsSceneVisible(scene)) return;
  TSelectionList& recent = GetRecentSelections();
  // An entry already in the list keeps its place; it is not moved to the front.
  if (recent.GetIsSelectionInList(selection)) return;
  recent.InsertItemsAt(1, LArray::index_First, selection->Clone());
}

// ---------------------------------------------------------------- automatic 3-D selections

void TSituation::ClearAutoCollection() {
  // A null list also serves as the sign that nothing is being collected, which the adding methods
  // test.
  fAutoSelections.reset();
  fAutoMagnitudes.clear();
  fCollectStars = fCollectPlanets = fCollectGalaxies = false;
}

// Starts a new collection, discarding the old one. Must run before candidates are offered, as it
// sets the kind, shell, centres and magnitude bars they are tested against.
void TSituation::SetUpForCollectingAutoList(const TCartesian& centre, CoordinateSystemEnum system) {
  ClearAutoCollection();
  TCartesian observer;
  if (fLocation != nullptr) fLocation->GetLocationXYZ(CoordinateSystemEnum(4), observer);
  for (int i = 0; i < 3; ++i) CoordSystem2CoordSystemFloat(system, kAutoCentreSystems[i], centre, fAutoCentre[i]);
  // The observer's distance from the centre, in AU, sets both the shell and the kind collected.
  const double d = (fAutoCentre[0] - observer).GetLength();
  fAutoFaintestStar = kNoMagnitudeLimit;
  fAutoFaintestGalaxy = kNoGalaxyMagnitudeLimit;
  // Limits are kept squared so candidates need no square root. For d = 100 AU the shell runs from
  // 5 to 70 AU, stored as 25 and 4900.
  fAutoMinDistance2 = (0.05 * d) * (0.05 * d);
  fAutoMaxDistance2 = (0.7 * d) * (0.7 * d);
  // Exactly one kind is collected: 999 AU gives planets, 1000 AU gives stars. Beyond the galaxy
  // limit none is, and no list is made.
  if (d < kPlanetCollectionLimit)
    fCollectPlanets = true;
  else if (d < kStarCollectionLimit)
    fCollectStars = true;
  else if (d < kGalaxyCollectionLimit)
    fCollectGalaxies = true;
  if (fCollectPlanets || fCollectStars || fCollectGalaxies) fAutoSelections = std::make_unique<TSelectionList>();
}

bool TSituation::AddPlanetTo3DSelectionList(PlanetID planetID, double meanDistanceAU, const SelectionMaker& make) {
  if (!fCollectPlanets || !fAutoSelections) return false;
  if (std::find(std::begin(kCollectedBodies), std::end(kCollectedBodies), planetID) == std::end(kCollectedBodies))
    return false;
  const double distance2 = meanDistanceAU * meanDistanceAU;
  // Both bounds are exclusive. With the observer 100 AU away, a mean distance of 9.5 AU gives
  // 90.25 and passes, while 4 AU gives 16 and is refused.
  if (!(distance2 > fAutoMinDistance2 && distance2 < fAutoMaxDistance2)) return false;
  // The selection is made only after the tests pass, so refused bodies cost no object.
  TSelection* selection = make ? make() : nullptr;
  if (selection == nullptr) return false;
  fAutoSelections->AddItem(selection);
  // The magnitudes run parallel to the list, so a body needs an entry too. Bodies are not trimmed
  // here, so the maximum count does not limit them.
  fAutoMagnitudes.push_back(0.0);
  return true;
}

// Drops all entries that share the faintest magnitude, so the list can end below the limit: with a
// limit of 3, magnitudes 1, 4, 5, 5 leave 1 and 4. Returns 0 when it trimmed and -1 when it did
// not.
double TSituation::TrimAutoSelections() {
  const auto limit = static_cast<std::size_t>(std::max<SInt32>(fSettings.fMaxAutoSelections, 0));
  if (fAutoMagnitudes.size() <= limit) return -1.0;  // nothing trimmed
  const double faintest = *std::max_element(fAutoMagnitudes.begin(), fAutoMagnitudes.end());
  // Runs backwards so that an erasure does not shift entries still to be visited.
  for (std::size_t i = fAutoMagnitudes.size(); i-- > 0;) {
    if (fAutoMagnitudes[i] != faintest) continue;
    // The vector counts from 0 and the list from 1, hence i + 1. Both must lose the same entry to
    // stay in step.
    TSelection* dropped = (*fAutoSelections)[static_cast<ArrayIndexT>(i + 1)];
    fAutoSelections->RemoveItemsAt(1, static_cast<ArrayIndexT>(i + 1));
    delete dropped;
    fAutoMagnitudes.erase(fAutoMagnitudes.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return 0.0;
}

// A star or galaxy candidate: refused unmade when fainter than the faintest kept or outside
// the shell around the centre the magnitude belongs to; made and kept otherwise, and when the
// list then trims, the faintest magnitude kept becomes the new bar.
template <typename Magnitude>
bool TSituation::AddCandidateTo3DSelectionList(bool collect, Magnitude magnitude, Magnitude& faintest,
                                               const TCartesian& positionAU, const TCartesian& centre,
                                               const SelectionMaker& make) {
  // A larger magnitude is fainter; one equal to the bar still passes.
  if (!collect || !fAutoSelections || magnitude > faintest) return false;
  const TCartesian fromCentre = positionAU - centre;
  // The product of the vector with itself is its squared length, to match the squared limits.
  const double distance2 = fromCentre * fromCentre;
  if (!(distance2 > fAutoMinDistance2 && distance2 < fAutoMaxDistance2)) return false;
  TSelection* selection = make ? make() : nullptr;
  if (selection == nullptr) return false;
  fAutoSelections->AddItem(selection);
  fAutoMagnitudes.push_back(magnitude);
  if (TrimAutoSelections() >= 0.0) {
    // Starts from the lowest SInt16 and rises to the faintest entry left. In the example 1, 4, 5,
    // 5 the bar becomes 4, so a later 5 is refused before it is made.
    faintest = Magnitude(-32768);
    for (double kept : fAutoMagnitudes) faintest = std::max(faintest, Magnitude(kept));
  }
  // True means the selection was made, even if the trim dropped it again at once for being the
  // faintest.
  return true;
}

bool TSituation::AddHTStarTo3DSelectionList(SInt16 magnitude, const TCartesian& positionParsecs,
                                             const SelectionMaker& make) {
  // Positions are scaled to AU because the shell and the centre are in AU; one parsec becomes
  // about 206,265.
  return AddCandidateTo3DSelectionList<SInt16>(fCollectStars, magnitude, fAutoFaintestStar,
                                               Scaled(positionParsecs, kAUPerParsec), fAutoCentre[0], make);
}

bool TSituation::AddTullyTo3DSelectionList(float magnitude, const TCartesian& positionLightYears,
                                           const SelectionMaker& make) {
  // Galaxies are measured from the third stored centre, stars from the first, because their
  // positions come in different coordinate systems.
  return AddCandidateTo3DSelectionList<float>(fCollectGalaxies, magnitude, fAutoFaintestGalaxy,
                                              Scaled(positionLightYears, kAUPerLightYear), fAutoCentre[2], make);
}

// Drops the collection unless automatic selection is on and at least one option set collects;
// otherwise what was gathered stays as it is. It starts no collection itself.
void TSituation::AutoSelectionPreDraw() {
  bool guideCollects = false;
  if (fOptionsList != nullptr) {
    for (TOptions* options : *fOptionsList) {
      if (options != nullptr && options->CollectsAutoSelections()) {
        guideCollects = true;
        break;
      }
    }
  }
  if (!(fSettings.fAutoSelect && guideCollects)) ClearAutoCollection();
}
