// A magnitude option set answers a chunked layer's question through the scene the layer is
// drawn in: the projector's default magnitude, shifted by the offset and cut, once a frame.

#include <gtest/gtest.h>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "layers/TMagnitudeLimitSource.h"
#include "layers/options/TMagnitudeOptions.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace scenetest {
namespace {

class MagnitudeOptionsInAScene : public SceneTest {};

TEST_F(MagnitudeOptionsInAScene, TheLimitIsTheScenesDefaultMagnitudeShiftedAndCut) {
  TScene* scene = NewScene(NewSituation());
  const SInt16 viewDefault = scene->GetProjector()->GetDefaultMagnitude();
  TMagnitudeOptions options(3000);
  options.SetMagnitudeOffset(-150);
  TMagnitudeLimitSource& source = options;

  short outDefault = 0;
  short outLower = 0;
  EXPECT_EQ(source.GetDimmest(scene, outDefault, outLower), viewDefault - 150);
  EXPECT_EQ(outDefault, viewDefault);
  EXPECT_EQ(outLower, viewDefault - 150);

  // A change within the frame waits for the next frame.
  options.SetCutOn(true);
  options.SetCutRange(-200, viewDefault - 300);
  EXPECT_EQ(source.GetDimmest(scene, outDefault, outLower), viewDefault - 150);
  scene->Draw(nullptr);
  EXPECT_EQ(source.GetDimmest(scene, outDefault, outLower), viewDefault - 300);
  EXPECT_EQ(outLower, viewDefault - 300);
}

}  // namespace
}  // namespace scenetest
