/*
 * Supplies the do-nothing answers that selection code gets while no real host is installed, and
 * the switch between those answers and the real one. Callers go through Get, which yields the host
 * last given to Set or else a built-in default object, so they can call without a null check.
 * Results must still be checked, since the default queries mostly return null, false or zero. A
 * host overrides the virtuals it can serve and inherits these bodies for the rest.
 */
#include "selection/TSelectionSceneHost.h"

#include "foundation/geometry/FRect.h"
#include "location/TLocation.h"

TSelectionSceneHost::~TSelectionSceneHost() = default;

TSituation* TSelectionSceneHost::GetSituation(TScene*) { return nullptr; }
TProjector* TSelectionSceneHost::GetProjector(TScene*) { return nullptr; }
// The whole rectangle is assigned, so nothing the caller had in it survives the call.
void TSelectionSceneHost::GetFExtent(TScene*, FRect& out) { out = FRect(); }
// One is the neutral factor: a 12-pixel size multiplied by it stays 12, where zero would collapse
// it.
double TSelectionSceneHost::GetLabelScale(TScene*) { return 1.0; }
const TSelection* TSelectionSceneHost::GetLockedSelection(TScene*) { return nullptr; }

void TSelectionSceneHost::LockSelectionUndoable(TScene*, TSelection*, short, EZoomState, unsigned char, unsigned char,
                                                unsigned char, unsigned char) {}
void TSelectionSceneHost::MarkSpaceshipOrientationReset(TScene*) {}
void TSelectionSceneHost::SetFieldOfViewViaValueList(TScene*, double, double, double, double, SInt16, SInt16) {}
// Ownership of the location passes in with the call, so it must come from new and must not be used
// afterwards; null is harmless to delete. An override has to take or delete it too, or it leaks.
// The selection is left alone and stays the caller's. The delete needs the full TLocation type,
// hence the include above.
void TSelectionSceneHost::SetLocationViaValueList(TScene*, TLocation* location, TSelection*, SInt16, SInt16) {
  // Nobody takes the location: it goes.
  delete location;
}
bool TSelectionSceneHost::IsOptionKeyDown() { return false; }
bool TSelectionSceneHost::IsShiftKeyDown() { return false; }

bool TSelectionSceneHost::NeedNewNameLists(TScene*) { return false; }
// False leaves the list with the caller; answering true without storing it would leak it.
bool TSelectionSceneHost::AddNameList(TScene*, TNameList*, double) { return false; }
TFontFace* TSelectionSceneHost::GetLayerFont(TScene*, SInt32) { return nullptr; }
bool TSelectionSceneHost::IsBodyHidden(TScene*, const TSelection&) { return false; }

bool TSelectionSceneHost::IsSelected(TScene*, const TSelection&) { return false; }
void TSelectionSceneHost::SetSelectedViaValueList(TScene*, TSelection*, bool, bool) {}
bool TSelectionSceneHost::IsDrawingHourAngle(TScene*, const TSelection&) { return false; }
bool TSelectionSceneHost::IsDrawingAnyHourAngles(TScene*) { return false; }
void TSelectionSceneHost::SetDrawHourAngleViaValueList(TScene*, TSelection*, bool) {}
void TSelectionSceneHost::ClearAllHourAngles(TScene*) {}
// The flag is cleared even though the answer is no, but the name is not written.
bool TSelectionSceneHost::GetLayerState(TScene*, SInt32, bool& on, LStr255&) {
  on = false;
  return false;
}
bool TSelectionSceneHost::FindCommandStatus(TScene*, SInt32, bool& enabled, bool& usesMark, UInt16& mark, LStr255&) {
  enabled = false;
  usesMark = false;
  mark = 0;
  return false;
}
bool TSelectionSceneHost::ObeyCommand(TScene*, SInt32) { return false; }

void TSelectionSceneHost::ExportObjectMovie(TScene*, SInt32) {}
bool TSelectionSceneHost::HasBackgroundLayer(TScene*) { return false; }
bool TSelectionSceneHost::IsEditingHorizon() { return false; }
TSelection* TSelectionSceneHost::CreateConstellationSelection(TScene*, const TCartesian&) { return nullptr; }
TSelection* TSelectionSceneHost::CreateBodySelection(TScene*, SInt32) { return nullptr; }
// The date is left as it was, so the caller must test the result before reading it.
bool TSelectionSceneHost::GetRiseTransitSetDate(TScene*, TSelection&, int, double&) { return false; }
void TSelectionSceneHost::SetJulianDateViaValueList(TScene*, double) {}
bool TSelectionSceneHost::PlaySound(TScene*, const LFile&) { return false; }
bool TSelectionSceneHost::OpenURL(const LStr255&) { return false; }

bool TSelectionSceneHost::CanOpenURL() { return false; }

bool TSelectionSceneHost::GetSkyInfoLink(const TSelection&, TScene*, LStr255&, LStr255&) { return false; }
bool TSelectionSceneHost::HasCustomImagesHandler() { return false; }
void TSelectionSceneHost::DoAddImageDialog(TScene*, TSelection*) {}
bool TSelectionSceneHost::AddNewIndicator(TScene*, long, const TCartesian&) { return false; }

TLocation* TSelectionSceneHost::GetObserverLocation(TScene*) { return nullptr; }
// Unlike the other yes-or-no defaults, this one is true. It has no visible effect alongside the
// default LockSelectionUndoable, which ignores its animate flag.
bool TSelectionSceneHost::GetPanToObjectPreference() { return true; }
bool TSelectionSceneHost::IsImageEditorOpen() { return false; }
bool TSelectionSceneHost::ShowInInfoPanel(TScene*, TSelection*) { return false; }

bool TSelectionSceneHost::HasInfoPanel(TScene*) { return false; }
bool TSelectionSceneHost::GetGraphState(TScene*, const TSelection&, bool& charted, bool& firstOfKind5) {
  charted = false;
  firstOfKind5 = false;
  return false;
}
void TSelectionSceneHost::StartCharting(TScene*, TSelection*) {}
bool TSelectionSceneHost::ChartElongations(TScene*, const std::vector<const TSelection*>&) { return false; }
void TSelectionSceneHost::StopCharting(TScene*, TSelection*) {}
bool TSelectionSceneHost::HasObservingListsWindow(TScene*) { return false; }
// With zero entries, a loop over positions 1 to the count never runs.
long TSelectionSceneHost::CountObservingListEntries(TScene*) { return 0; }
bool TSelectionSceneHost::GetObservingListEntry(TScene*, long, LStr255&) { return false; }
void TSelectionSceneHost::CreateNewObservingList(TScene*, TSelection*) {}
bool TSelectionSceneHost::AddToObservingList(TScene*, long, TSelection*) { return false; }
bool TSelectionSceneHost::OpenEphemerisGenerator(TScene*, TSelection*) { return false; }
bool TSelectionSceneHost::GetMouseTrackerPoint(TScene*&, FPoint&) { return false; }
bool TSelectionSceneHost::GetForwardedSurfacePoint(const TSelection&, TCartesian&) { return false; }

namespace {
TSelectionSceneHost sDefaultHost;
// Borrowed pointer, never deleted here; null selects sDefaultHost.
TSelectionSceneHost* sHost = nullptr;
}  // namespace

// The choice is made afresh at each call, so a reference kept from before a Set still points at
// the earlier host.
TSelectionSceneHost& TSelectionSceneHost::Get() { return sHost != nullptr ? *sHost : sDefaultHost; }

// The previous host is only forgotten, not destroyed. A host must outlive its installation: call
// Set with null or a successor before destroying it, or Get would return a dangling reference.
void TSelectionSceneHost::Set(TSelectionSceneHost* host) { sHost = host; }
