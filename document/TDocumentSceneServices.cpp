/*
 * Lets document code ask about scenes without depending on the classes that draw them. Get hands
 * out the installed services or, when there are none, a built-in object whose methods answer null,
 * false or zero and change nothing. An implementation overrides what it supports and inherits
 * these answers for the rest.
 */
#include "document/TDocumentSceneServices.h"

namespace {

TDocumentSceneServices sDefaultServices;
// Null selects the defaults, so Get can always return a reference.
TDocumentSceneServices* sServices = nullptr;

}  // namespace

TDocumentSceneServices::~TDocumentSceneServices() = default;

TScene* TDocumentSceneServices::GetSceneOfSituation(TSituation*) { return nullptr; }
UInt8 TDocumentSceneServices::GetSceneKind(TScene*) { return 0; }
void TDocumentSceneServices::KillAllSlides(TScene*) {}

TLocationScene* TDocumentSceneServices::GetLocationSceneOfSituation(TSituation*) { return nullptr; }

TSituation* TDocumentSceneServices::GetSituationOfScene(TScene*) { return nullptr; }

LWindow* TDocumentSceneServices::GetSceneWindow(TScene*) { return nullptr; }

bool TDocumentSceneServices::IsSceneVisible(TScene*) { return false; }

TProjector* TDocumentSceneServices::GetProjectorOfScene(TScene*) { return nullptr; }

TSelection* TDocumentSceneServices::GetLockedSelection(TScene*) { return nullptr; }

void TDocumentSceneServices::SetLocked(TScene*, TSelection*) {}

void TDocumentSceneServices::ReadSceneFromValueList(TScene*, TValueList*) {}

void TDocumentSceneServices::WriteScenePresentValues(TScene*, TValueList*) {}

void TDocumentSceneServices::SpaceBarPressed(TScene*) {}
void TDocumentSceneServices::CrossFadeSetup(TScene*, double) {}

void TDocumentSceneServices::EscapeKeyPressed(TScene*) {}

void TDocumentSceneServices::RefreshSceneFrame(TScene*) {}

void TDocumentSceneServices::SendOptionsViaTCP(TScene*, const TValueList*, bool) {}

bool TDocumentSceneServices::AppearsToHaveConnectedToServer(TScene*) { return false; }

void TDocumentSceneServices::SendFullFileViaTCP(TScene*) {}

// Null is also the answer for a pane that is not a scene, so callers must be ready for it.
TScene* TDocumentSceneServices::InitDocumentScene(LPane*, TSituation*, double, double) { return nullptr; }

void TDocumentSceneServices::WriteSceneToValueList(TScene*, TValueList*) {}

void TDocumentSceneServices::WriteSceneToStream(TScene*, LStream*, long) {}

void TDocumentSceneServices::RefreshSceneFromStream(TScene*, LStream*, long) {}

void TDocumentSceneServices::ResetScene(TScene*) {}

void TDocumentSceneServices::FinishSceneAfterFullRead(TScene*) {}

void TDocumentSceneServices::MakeSceneActive(TScene*) {}

// The choice is made at each call; a reference kept across Set still means the earlier object.
TDocumentSceneServices& TDocumentSceneServices::Get() { return sServices != nullptr ? *sServices : sDefaultServices; }

// The flag is dropped here, so IsScenePrinting stays false even straight after a call with true.
void TDocumentSceneServices::SetScenePrinting(TScene*, bool) {}
bool TDocumentSceneServices::IsScenePrinting(TScene*) { return false; }
TScene* TDocumentSceneServices::MakePrintScene(TScene*, double) { return nullptr; }
void TDocumentSceneServices::DeletePrintScene(TScene*) {}
void TDocumentSceneServices::SetPrintSceneToFullSky(TScene*) {}
bool TDocumentSceneServices::DrawPrintPane(TScene*, SInt32, SInt32, SInt32, double) { return false; }
// The output is left untouched, so the caller's earlier value remains in it.
void TDocumentSceneServices::GetGazeDirectionAsDrawn(TScene*, SInt32, TPolar&) {}
bool TDocumentSceneServices::StoreIndicatorsForPrinting(TSituation*) { return false; }
void TDocumentSceneServices::RestoreIndicatorsAfterPrinting(TSituation*) {}

// Only the pointer is kept: the object must outlive its use here, or be replaced by another Set
// before it is destroyed.
void TDocumentSceneServices::Set(TDocumentSceneServices* services) { sServices = services; }
