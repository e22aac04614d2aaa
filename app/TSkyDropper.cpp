/*
 * Turns a drag over a sky pane into plug-in calls, a tracked sky object and a centring of the
 * view. ItemIsAcceptable asks the plug-ins first and records whether tracking is wanted;
 * InsideDropArea relies on that flag to keep fTrackedSelection on the object under the pointer.
 * ReceiveDragItem then uses up the tracked object and carries out a centring request, while
 * LeaveDropArea forgets the object. Tracking and centring both need the scene given through
 * SetScene.
 */
#include "app/TSkyDropper.h"

#include <cstring>

#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "layers/TLayer.h"
#include "projection/TProjector.h"
#include "render/LPane.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

// The undo text of a centring (string list 11000 item 50).
constexpr short kCentreUndoItem = 50;
// The scroll bars' width along the right and bottom edges of the sky pane.
constexpr SInt16 kScrollBarInset = 15;
// How near a constellation must be to the drag point to be tracked (pixels).
constexpr double kConstellationPixels = 7.0;

}  // namespace

TSkyDropper::TSkyDropper(LPane* pane, TSituation* situation, const RGBColor& highlight, bool scrollBarInset)
    : LDragAndDrop(pane),
      fSituation(situation),
      fScrollBarInset(scrollBarInset),
      fHighlightColour(highlight),
      fDocument(TCorvantisDoc::sCorvantisDoc) {}

TSkyDropper::~TSkyDropper() = default;

void TSkyDropper::AskPlugins(LDragTask* drag, DragItemRef item, bool& accepted, bool& trackingWanted) {
  accepted = false;
  trackingWanted = false;
  if (gPlugins != nullptr) gPlugins->ItemIsAcceptable(drag, item, fScene, accepted, trackingWanted);
}

// The flavour's data is the pointer itself, not the object, so the size returned must be exactly
// that of a pointer; any other size counts as no selection. The caller borrows the selection and
// must not delete it.
TSelection* TSkyDropper::CentreSelectionOf(LDragTask* drag, DragItemRef item) {
  TSelection* selection = nullptr;
  UInt32 size = sizeof selection;
  if (drag == nullptr || !drag->GetFlavorData(item, kCentreFlavour, &selection, size) || size != sizeof selection)
    return nullptr;
  return selection;
}

bool TSkyDropper::ItemIsAcceptable(LDragTask* drag, DragItemRef item) {
  bool accepted = false;
  bool tracking = false;
  AskPlugins(drag, item, accepted, tracking);
  // Overwritten for each item asked about, because InsideDropArea has no item to ask about. A wish
  // to track is enough to accept the item, even if no plug-in takes it.
  fTrackingWanted = tracking;
  if (accepted || tracking) return true;
  TSelection* selection = CentreSelectionOf(drag, item);
  return selection != nullptr && AllowsCentre(selection);
}

bool TSkyDropper::AllowsCentre(TSelection*) { return fScene != nullptr; }

void TSkyDropper::ReceiveCentreRequest(TSelection* selection, bool zoom) {
  if (fScene == nullptr || selection == nullptr) return;
  fScene->LockSelectionUndoable(selection, kCentreUndoItem, zoom ? kZoomStateZoom : kZoomStateKeep, false, true, false,
                                true);
}

// With the inset, a pane frame from 0,0 to right 400 and bottom 300 gives right 385 and bottom
// 285.
Rect TSkyDropper::HighlightFrame() const {
  Rect frame{};
  if (LPane* pane = GetDropPane(); pane != nullptr) pane->CalcLocalFrameRect(frame);
  if (fScrollBarInset) {
    frame.right = SInt16(frame.right - kScrollBarInset);
    frame.bottom = SInt16(frame.bottom - kScrollBarInset);
  }
  return frame;
}

void TSkyDropper::HiliteDropArea(LDragTask* drag) {
  // The pane draws the ring; a scene shows it at its next frame.
  LDragAndDrop::HiliteDropArea(drag);
  if (fScene != nullptr) fScene->RefreshInvalidate();
}

void TSkyDropper::UnhiliteDropArea(LDragTask* drag) {
  LDragAndDrop::UnhiliteDropArea(drag);
  if (fScene != nullptr) fScene->RefreshInvalidate();
}

void TSkyDropper::EnterDropArea(LDragTask* drag, bool canAccept) { LDragAndDrop::EnterDropArea(drag, canAccept); }

void TSkyDropper::LeaveDropArea(LDragTask* drag) {
  LDragAndDrop::LeaveDropArea(drag);
  // Otherwise an object tracked before the pointer left would still be there for a later drop to
  // select.
  fTrackedSelection.reset();
}

void TSkyDropper::InsideDropArea(LDragTask* drag) {
  if (!fTrackingWanted || fScene == nullptr || drag == nullptr) return;
  const Point local = TScene::GlobalToScene(fScene, drag->GetMouse());
  // The vertical coordinate goes first here, then the horizontal one.
  const FPoint where(float(local.v), float(local.h));
  TProjector* projector = fScene->GetProjector();
  if (projector == nullptr || !projector->WindowOnSphere(where)) {
    fTrackedSelection.reset();
    return;
  }
  double distance = 0;
  // The scene's own nearest object wins; constellations are tried when it finds none and the scene
  // allows them. Their reach is 7 pixels turned into an angle, so it narrows as the view zooms in:
  // at 0.001 radians per pixel it is 0.007 radians.
  std::unique_ptr<TSelection> candidate(fScene->GetClosest(where, distance));
  if (!candidate && fScene->AllowConstellationDrops() && fSituation != nullptr) {
    if (TLayer* constellations = fSituation->GetConstellationLayer(); constellations != nullptr)
      candidate.reset(constellations->GetClosest(fScene, where, kConstellationPixels * projector->GetRadiansPerPixel(), 0));
  }
  if (!candidate) {
    fTrackedSelection.reset();
    return;
  }
  // The same object keeps its tracked selection: no churn while the drag rests on it.
  if (fTrackedSelection && fTrackedSelection->AreEqual(candidate.get())) return;
  fTrackedSelection = std::move(candidate);
}

// The order matters: the tracked object is identified before the plug-ins see it, and is lent to
// them and to the situation before the reset destroys it. A further item of the same drop finds
// nothing tracked. Centring comes last, and the Option key makes it zoom too.
void TSkyDropper::ReceiveDragItem(LDragTask* drag, DragItemRef item, UInt16, const Rect&) {
  if (fTrackedSelection && fScene != nullptr) fTrackedSelection->Identify(fScene, true);
  if (gPlugins != nullptr) gPlugins->ReceiveDrag(drag, item, fScene, fTrackedSelection.get());
  // The situation keeps a clone of its own.
  if (fTrackedSelection && fSituation != nullptr) fSituation->SetSelected(fTrackedSelection.get());
  fTrackedSelection.reset();
  if (TSelection* selection = CentreSelectionOf(drag, item); selection != nullptr && AllowsCentre(selection))
    ReceiveCentreRequest(selection, drag != nullptr && (drag->GetModifiers() & optionKey) != 0);
}
