// The sky window's Export Observing Log… item is offered where the edition keeps observing
// logs, and greyed where it keeps none (there was nothing to export, and on the render machine,
// whose alerts nobody sees, nothing came up at all).

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "framework/LMenu.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

constexpr CommandT kExportObservingLog = 8021;

struct Case {
  char edition;
  bool offered;
};

class ExportObservingLogItem : public ApplicationTest, public ::testing::WithParamInterface<Case> {
 protected:
  ExportObservingLogItem() : ApplicationTest("export-log-item") {}
};

TEST_P(ExportObservingLogItem, IsOfferedWhereTheEditionKeepsLogs) {
  if (!StartedUp()) return;
  if (GetParam().edition != 'p') ReplaceApplicationAs(GetParam().edition);
  AnswerTheHomeQuestion();
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  LCommander::SwitchTarget(scene);
  Boolean enabled = !GetParam().offered, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  scene->ProcessCommandStatus(kExportObservingLog, enabled, usesMark, mark, name);
  EXPECT_EQ(bool(enabled), GetParam().offered);
  SInt16 item = 0;
  if (testsupport::FindMenuItem(kExportObservingLog, item) != nullptr)
    EXPECT_EQ(testsupport::FindMenuItem(kExportObservingLog, item, true) != nullptr, GetParam().offered) << "the menu's item";
}

INSTANTIATE_TEST_SUITE_P(Cobalt, ExportObservingLogItem, ::testing::Values(Case{'p', true}));
INSTANTIATE_TEST_SUITE_P(Lumenvault, ExportObservingLogItem, ::testing::Values(Case{'s', false}));

}  // namespace
