#include "side_panels/TSceneScrollerFollowStandIn.h"

#include "foundation/system/TMessage.h"
#include "render/LWindow.h"
#include "side_panels/TTabSlideMessage.h"

namespace {
constexpr PaneIDT kScrollerPane = 'ScSc';
constexpr PaneIDT kScenePane = 'SkyV';
constexpr PaneIDT kDividerPane = 'Divi';
}  // namespace

TSceneScrollerFollowStandIn::TSceneScrollerFollowStandIn() {
  SetPaneID(kPaneID);
  fShown = false;
}

TSceneScrollerFollowStandIn::~TSceneScrollerFollowStandIn() = default;

void TSceneScrollerFollowStandIn::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != msg_TabsWidthChanged) return;
  LPane* strip = message->GetAssociatedPane();
  LWindow* window = GetWindow();
  if (strip == nullptr || window == nullptr) return;
  LPane* sky = window->FindPaneByID(kScrollerPane);
  if (sky == nullptr) sky = window->FindPaneByID(kScenePane);
  if (sky == nullptr) return;
  const SPoint32 stripAt = strip->GetPortLocation();
  SDimension16 stripSize;
  strip->GetFrameSize(stripSize);
  SInt32 edge = strip->GetVisibleState() == triState_On ? stripAt.h + stripSize.width : stripAt.h;
  if (LPane* divider = window->FindPaneByID(kDividerPane); divider != nullptr) {
    const SInt32 moveBy = edge - divider->GetPortLocation().h;
    if (moveBy != 0) divider->MoveBy(moveBy, 0, true);
    SDimension16 dividerSize;
    divider->GetFrameSize(dividerSize);
    if (divider->IsShownSelf()) edge += dividerSize.width;
  }
  const SInt32 delta = sky->GetPortLocation().h - edge;
  if (delta == 0) return;
  sky->MoveBy(-delta, 0, false);
  sky->ResizeFrameBy(SInt16(delta), 0, true);
}
