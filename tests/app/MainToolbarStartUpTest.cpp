// The main toolbar of the program's first sky window: along the top of the window, over the
// content that holds the side panels and the sky; the date and time display, the step, the
// flow buttons, the tool pane, location, gaze and field of view, the time buttons and the
// status, each inside the toolbar, scene-bound ones bound to the window's scene, none lying
// over another or over the sky. The toolbar command slides it out, the sky growing into its
// place, and back.

#include <gtest/gtest.h>

#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"

namespace {

class MainToolbarStartUp : public ApplicationTest {
 protected:
  MainToolbarStartUp() : ApplicationTest("main-toolbar") {}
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

bool Apart(const Box& a, const Box& b) {
  return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

TEST_F(MainToolbarStartUp, TheToolbarHoldsItsPanesSideBySideBoundToTheSkyAboveIt) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetWindow();
  ASSERT_NE(window, nullptr);
  auto* toolbar = dynamic_cast<TCVToolbarView*>(window->FindPaneByID('TolB'));
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->GetScene(), scene);
  EXPECT_NE(toolbar->GetTimeStatus(), nullptr);

  const PaneIDT kPanes[] = {'EdTi', 'TSte', 'sbac', 'Back', 'Stop', 'Forw', 'spla', 'Hand', 'EleS',
                            'gazD', 'fovD', 'noww', 'snrs', 'noon', 'snst', 'midn', 'Stat'};
  const Box area = PortBox(toolbar);
  const Box sky = PortBox(scene);
  EXPECT_GE(sky.top, area.bottom) << "the sky lies under the toolbar";
  std::vector<std::pair<PaneIDT, Box>> boxes;
  for (PaneIDT id : kPanes) {
    LPane* pane = toolbar->FindPaneByID(id);
    ASSERT_NE(pane, nullptr) << "pane " << id;
    EXPECT_TRUE(pane->IsVisible()) << "pane " << id;
    if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) {
      EXPECT_EQ(bound->GetScene(), scene) << "pane " << id;
    }
    const Box b = PortBox(pane);
    EXPECT_TRUE(b.left >= area.left && b.right <= area.right && b.top >= area.top && b.bottom <= area.bottom)
        << "pane " << id << " lies inside the toolbar";
    for (const auto& [other, o] : boxes) EXPECT_TRUE(Apart(b, o)) << "panes " << id << " and " << other << " overlap";
    boxes.emplace_back(id, b);
  }

  // The toolbar command: out, the sky taking its height; in again, all as it was.
  const SInt32 height = area.bottom - area.top;
  ASSERT_TRUE(window->ObeyCommand(4490, nullptr));
  EXPECT_FALSE(toolbar->IsVisible());
  EXPECT_EQ(PortBox(scene).top, sky.top - height);
  EXPECT_EQ(PortBox(scene).bottom, sky.bottom);
  ASSERT_TRUE(window->ObeyCommand(4490, nullptr));
  EXPECT_TRUE(toolbar->IsVisible());
  EXPECT_EQ(PortBox(scene).top, sky.top);
  EXPECT_EQ(PortBox(toolbar).top, area.top);
}

}  // namespace
