/*
 * Finds the pane that lies under a drag and gives drop areas their default behaviour. Areas join a
 * shared list when made and leave it when destroyed. LDragTask looks up the area at each mouse
 * move, asks it whether it accepts the items, then calls its enter, highlight and leave methods.
 * The defaults here refuse every item, and the highlight methods just set a flag and redraw the
 * pane.
 */
#include "framework/LDragAndDrop.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "render/LPane.h"
#include "render/TOstrelGDI.h"

namespace {

const RGBColor kHilite{0x3333, 0x6666, 0xCCCC};

}  // namespace

std::vector<LDragAndDrop*>& LDragAndDrop::Areas() {
  // Made at the first call, so an area built during static initialisation still finds a list to
  // join.
  static std::vector<LDragAndDrop*> areas;
  return areas;
}

LDragAndDrop::LDragAndDrop(LPane* pane) : fPane(pane) { Areas().push_back(this); }

LDragAndDrop::~LDragAndDrop() {
  auto& areas = Areas();
  areas.erase(std::remove(areas.begin(), areas.end(), this), areas.end());
  // Drags are chained, so each one must drop its pointer to this area before the memory goes.
  for (LDragTask* drag = LDragTask::GetCurrentDrag(); drag != nullptr; drag = drag->fPrevious) drag->ForgetArea(this);
}

bool LDragAndDrop::PointInDropArea(Point globalPoint) const {
  if (fPane == nullptr || !fPane->IsVisible()) return false;
  Point port = globalPoint;
  fPane->GlobalToPortPoint(port);
  Rect frame;
  if (!fPane->CalcPortFrameRect(frame)) return false;
  // The right and bottom edges lie outside: a frame from 10 to 20 holds 10 through 19, so
  // adjoining panes don't both claim a point.
  return port.h >= frame.left && port.h < frame.right && port.v >= frame.top && port.v < frame.bottom;
}

bool LDragAndDrop::DragIsAcceptable(LDragTask* drag) {
  if (drag == nullptr || drag->CountItems() == 0) return false;
  for (UInt16 i = 1; i <= drag->CountItems(); ++i)
    if (!ItemIsAcceptable(drag, drag->GetItemReference(i))) return false;
  return true;
}

bool LDragAndDrop::ItemIsAcceptable(LDragTask*, DragItemRef) { return false; }

void LDragAndDrop::EnterDropArea(LDragTask*, bool) {}

void LDragAndDrop::InsideDropArea(LDragTask*) {}

void LDragAndDrop::LeaveDropArea(LDragTask*) {}

void LDragAndDrop::ReceiveDragItem(LDragTask*, DragItemRef, UInt16, const Rect&) {}

void LDragAndDrop::HiliteDropArea(LDragTask*) {
  fHilited = true;
  if (fPane != nullptr) fPane->Refresh();
}

void LDragAndDrop::UnhiliteDropArea(LDragTask*) {
  fHilited = false;
  if (fPane != nullptr) fPane->Refresh();
}

void LDragAndDrop::DrawDragHilite(const FRect& rect) {
  gGDI.RGBForeColor(&kHilite);
  gGDI.PaintRect(FRect(rect.top, rect.left, rect.top + 2.0f, rect.right));
  gGDI.PaintRect(FRect(rect.bottom - 2.0f, rect.left, rect.bottom, rect.right));
  // The side strips start and stop two pixels in, since the top and bottom strips already cover
  // the corners.
  gGDI.PaintRect(FRect(rect.top + 2.0f, rect.left, rect.bottom - 2.0f, rect.left + 2.0f));
  gGDI.PaintRect(FRect(rect.top + 2.0f, rect.right - 2.0f, rect.bottom - 2.0f, rect.right));
}

LDragAndDrop* LDragAndDrop::FindDropArea(Point globalPoint) {
  const auto& areas = Areas();
  for (auto it = areas.rbegin(); it != areas.rend(); ++it)
    if ((*it)->PointInDropArea(globalPoint)) return *it;
  return nullptr;
}
