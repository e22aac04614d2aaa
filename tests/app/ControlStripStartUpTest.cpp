// The strip of controls over the program's first sky window: the date and time display, the
// time step with its five flow buttons, and the tool pane with the location, gaze and
// field-of-view displays, each inside the strip, bound to the window's scene, and none
// lying over another.

#include <gtest/gtest.h>

#include <vector>

#include "ApplicationTest.h"
#include "app/TControlStrip.h"
#include "document/TCorvantisDoc.h"
#include "panels/time/TEditTimeView.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"

namespace {

class ControlStripStartUp : public ApplicationTest {
 protected:
  ControlStripStartUp() : ApplicationTest("control-strip") {}
};

struct Box {
  SInt32 left, top, right, bottom;
};

Box PortBox(LPane* pane) {
  SDimension16 size;
  pane->GetFrameSize(size);
  const SPoint32 at = pane->GetPortLocation();
  return {at.h, at.v, at.h + size.width, at.v + size.height};
}

TEST_F(ControlStripStartUp, TheTimeControlsAndTheToolbarPanesLieSideBySideInTheStrip) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  TControlStrip* strip = TControlStrip::FindInScene(scene);
  ASSERT_NE(strip, nullptr);

  // The date display, the step, the flow buttons, the tool pane, location, gaze, field of view.
  const PaneIDT kPanes[] = {TEditTimeView::kPaneID, 'TSte', 'sbac', 'Back', 'Stop', 'Forw', 'spla',
                            'Hand',                 'EleS', 'gazD', 'fovD'};
  const Box area = PortBox(strip);
  std::vector<std::pair<PaneIDT, Box>> boxes;
  for (PaneIDT id : kPanes) {
    LPane* pane = strip->FindPaneByID(id);
    ASSERT_NE(pane, nullptr) << "pane " << id;
    EXPECT_EQ(pane->GetSuperView(), strip) << "pane " << id;
    EXPECT_TRUE(pane->IsVisible()) << "pane " << id;
    if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) {
      EXPECT_EQ(bound->GetScene(), scene) << "pane " << id;
    }
    const Box b = PortBox(pane);
    EXPECT_TRUE(b.left >= area.left && b.right <= area.right && b.top >= area.top && b.bottom <= area.bottom)
        << "pane " << id << " lies inside the strip";
    for (const auto& [other, o] : boxes)
      EXPECT_TRUE(b.right <= o.left || o.right <= b.left || b.bottom <= o.top || o.bottom <= b.top)
          << "panes " << id << " and " << other << " overlap";
    boxes.emplace_back(id, b);
  }
}

}  // namespace
