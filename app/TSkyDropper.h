#pragma once
// TSkyDropper: the drop area of a sky pane. A dragged selection ('xCEN', a reference to a
// TSelection) is centred in the view, undoably. The plug-ins are asked about each item and
// handed each drop; while a plug-in asks for it, the object under the drag point is tracked
// and becomes the situation's selection on the drop. Without a scene the area refuses centring and draws the
// highlight itself, 15 pixels short of the right and bottom edges when the scroll-bar inset
// is set.

#include <memory>

#include "framework/LDragAndDrop.h"
#include "platform/MacTypes.h"

class TCorvantisDoc;
class TScene;
class TSelection;
class TSituation;

// The flavour of a centring request: the address of a TSelection the drag source keeps.
constexpr FlavorType kCentreFlavour = 'xCEN';

class TSkyDropper : public LDragAndDrop {
 public:
  TSkyDropper(LPane* pane, TSituation* situation, const RGBColor& highlight, bool scrollBarInset);
  ~TSkyDropper() override;

  void SetScene(TScene* scene) { fScene = scene; }
  TScene* GetScene() const { return fScene; }
  TSituation* GetSituation() const { return fSituation; }
  TCorvantisDoc* GetDocument() const { return fDocument; }
  const TSelection* GetTrackedSelection() const { return fTrackedSelection.get(); }
  bool GetTrackingWanted() const { return fTrackingWanted; }

  bool ItemIsAcceptable(LDragTask* drag, DragItemRef item) override;
  void HiliteDropArea(LDragTask* drag) override;
  void UnhiliteDropArea(LDragTask* drag) override;
  void EnterDropArea(LDragTask* drag, bool canAccept) override;
  void LeaveDropArea(LDragTask* drag) override;
  void InsideDropArea(LDragTask* drag) override;
  void ReceiveDragItem(LDragTask* drag, DragItemRef item, UInt16 flavourCount, const Rect& bounds) override;

  // Only a window with a scene centres.
  virtual bool AllowsCentre(TSelection* selection);
  // Locks the view on the selection as one undoable change (zooming with zoom).
  virtual void ReceiveCentreRequest(TSelection* selection, bool zoom);

  // The selection an item's 'xCEN' flavour names, or null.
  static TSelection* CentreSelectionOf(LDragTask* drag, DragItemRef item);

  // The highlight's frame without a scene (pane-local), the inset left out.
  Rect HighlightFrame() const;

 protected:
  // The plug-ins' answer to an item: whether one takes it, and whether one wants the object
  // under the drag point tracked; neither without a plug-in host.
  virtual void AskPlugins(LDragTask* drag, DragItemRef item, bool& accepted, bool& trackingWanted);

  TSituation* fSituation;  // not owned
  TScene* fScene = nullptr;  // not owned
  bool fTrackingWanted = false;
  std::unique_ptr<TSelection> fTrackedSelection;
  bool fScrollBarInset;
  RGBColor fHighlightColour;
  TCorvantisDoc* fDocument;  // the document the window was made for; not owned
};
