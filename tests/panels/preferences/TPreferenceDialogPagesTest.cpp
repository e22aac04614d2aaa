// The preferences window as the program opens it: the default edition's shipped window layout
// with its shipped pages. Every panel of the window must be a preference page tied to this
// window, and every page, made with the window, shows the application's values.

#include <gtest/gtest.h>

#include <string>

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LMultiPanelView.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "panels/preferences/TPrefPanel.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "panels/preferences/URegistrarPreferences.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "tests/support/BuildFolders.h"
#include "ui/controls/URegistrarUI.h"

namespace {

class DefaultEdition : public TProduct {
 public:
  char GetProductChar() const override { return 'p'; }
  SInt16 GetPrefsDialogID() const override { return 4010; }
};

// The application's preferences: asking to save changes (10070, 45) and zooming with the
// wheel (10070, 40) on, the feet unit (10108, 5) off.
class ApplicationServices : public TPreferencesDialogServices {
 public:
  void WritePrefsToValueList(TValueList& list) override {
    list.SetBoolean(10070, 45, 1, 0);
    list.SetBoolean(10070, 40, 1, 0);
    list.SetBoolean(10108, 5, 0, 0);
  }
};

class PreferenceWindowPages : public ::testing::Test {
 protected:
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
    RegisterAllPPClasses();
    RegisterUIClasses();
    RegisterPreferencesClasses();
    TPrefPanel::RegisterClass();
    UReanimator::InstallWindowMaker();
    TProduct::SetProduct(new DefaultEdition);
    TPreferencesDialogServices::Set(&fServices);
  }
  void TearDown() override {
    delete TPreferenceDialog::sClientInstance;
    TPreferencesDialogServices::Set(nullptr);
    TProduct::SetProduct(nullptr);
    LCommander::ForceTargetSwitch(nullptr);
    LWindow::sMakeSystemWindows = true;
  }

  template <typename T>
  static T* Pane(LView* page, PaneIDT id) {
    return dynamic_cast<T*>(page->FindPaneByID(id));
  }

  ApplicationServices fServices;
};

TEST_F(PreferenceWindowPages, EveryPanelIsAPreferencePageOfThisWindowShowingTheApplicationsValues) {
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  ASSERT_NE(dialog, nullptr) << UReanimator::GetLastError();
  LMultiPanelView* pages = dialog->GetPages();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->GetPanelCount(), 10) << "the default edition's window lists ten pages";
  ASSERT_NE(dialog->GetPageChooser(), nullptr);
  EXPECT_EQ(dialog->GetPageChooser()->GetMaxValue(), pages->GetPanelCount()) << "one chooser item a page";
  for (UInt16 i = 1; i <= pages->GetPanelCount(); ++i) {
    auto* page = dynamic_cast<TPrefPanel*>(pages->GetPanel(i));
    ASSERT_NE(page, nullptr) << "panel " << i << " is not a preference page";
    EXPECT_EQ(page->GetPrefDialog(), dialog) << "panel " << i;
  }

  // The General page (first) and the Sky page (second) read the working list as they were made.
  LView* general = pages->GetPanel(1);
  ASSERT_NE(Pane<LControl>(general, 'Save'), nullptr);
  EXPECT_EQ(Pane<LControl>(general, 'Save')->GetValue(), 1);
  ASSERT_NE(Pane<LControl>(general, 'Feet'), nullptr);
  EXPECT_EQ(Pane<LControl>(general, 'Feet')->GetValue(), 0);
  LView* sky = pages->GetPanel(2);
  ASSERT_NE(Pane<LControl>(sky, 'Zoom'), nullptr);
  EXPECT_EQ(Pane<LControl>(sky, 'Zoom')->GetValue(), 1);
}

}  // namespace
