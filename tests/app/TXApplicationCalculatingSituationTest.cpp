// A calculating situation (the hidden one of the rise-and-set searches, made the first time
// an information row needs it) is nobody's document: the defaults of new windows stay
// offered while only such situations exist besides the application's own.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"

namespace {

class CalculatingSituations : public ApplicationTest {
 protected:
  CalculatingSituations() : ApplicationTest("app-calculating") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->MakeMenuBar();
    fApp->Initialize();
  }
  bool Enabled(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
    return enabled;
  }
};

TEST_F(CalculatingSituations, AreNoDocumentsForTheDefaultsOfNewWindows) {
  if (!StartedUp()) return;
  ASSERT_TRUE(TCorvantisDoc::GetDocuments().empty());
  ASSERT_TRUE(Enabled(4805));
  auto* calculating = new TSituation(nullptr, true);
  EXPECT_TRUE(Enabled(4805));
  EXPECT_TRUE(Enabled(5809));
  delete calculating;
  // A situation with an undo history still counts.
  auto* document = new TSituation(nullptr, false);
  EXPECT_FALSE(Enabled(4805));
  delete document;
}

}  // namespace
