// The accessory menu of an eyepiece or camera: its entries and commands in order (two
// Barlow lenses give 2001 and 2002, one focal reducer 2502), the one in use check-marked,
// a Barlow lens replacing a focal reducer and the reverse, "none" removing both, commands
// beyond the lists changing nothing, and each change announced by the device (4552).

#include <gtest/gtest.h>

#include <memory>

#include "EquipmentDialogFixture.h"
#include "equipment/TBarlow.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFocalReducer.h"
#include "foundation/system/TMessage.h"
#include "framework/LMenu.h"
#include "equipment/dialogs/TAccessoryPopupHelper.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "framework/LPopupButton.h"

using namespace equipmentdialogs;

namespace {

// Needs no window, so it stands on the plain test class and not on EquipmentDialogTest. The device
// takes over the lenses; the raw pointers kept here serve to compare identities and hold only as
// long as fDevice does.
class AccessoryPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    fTwoX = fDevice.AddBarlow(std::make_unique<TBarlow>(LStr255("Barlow"), 2.0));
    fThreeX = fDevice.AddBarlow(std::make_unique<TBarlow>(LStr255("Big Barlow"), 3.0));
    fReducer = fDevice.AddFocalReducer(std::make_unique<TFocalReducer>(LStr255("f/6.3"), 0.63));
    // Listening starts after the lenses are added, so the recorder holds nothing from the
    // preparation.
    fDevice.AddListener(&fHeard);
  }
  // The menu as "command text [mark] [disabled]" lines, separators as "-".
  std::vector<std::string> Menu(bool offerAdd) {
    // The helper lives only for this call, so the menu is copied into strings before it goes.
    TAccessoryPopupHelper popup(&fDevice, offerAdd);
    LMenu* menu = popup.GetMenu();
    popup.BuildPopup(menu);
    std::vector<std::string> lines;
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
      if (menu->IsSeparator(i)) {
        lines.push_back("-");
        continue;
      }
      std::string line = std::to_string(menu->CommandFromIndex(i)) + " " + menu->GetItemText(i);
      // 18 is the check mark's character in the menu's font, the mark of the lens in use.
      if (menu->GetItemMark(i) == 18) line += " [mark]";
      if (!menu->IsItemEnabled(i)) line += " [disabled]";
      lines.push_back(line);
    }
    return lines;
  }
  // The result is true when a lens was put on the device and false otherwise, even for commands
  // that do something else, such as 1104 or the add entries.
  bool Choose(SInt32 command) { return TAccessoryPopupHelper(&fDevice, true).DoPopup(command); }

  TEyepiece fDevice{LStr255("Plossl 25"), 25.0, 0.87};
  TBarlow* fTwoX = nullptr;
  TBarlow* fThreeX = nullptr;
  TFocalReducer* fReducer = nullptr;
  MessageRecorder fHeard;
};

}  // namespace

TEST_F(AccessoryPopup, TheMenuListsTheDevicesLensesWithTheirCommands) {
  // A Barlow command is 2000 plus the lens's place counted from 1, so the second is 2002. Reducers
  // count from 2501 instead, which makes the first 2502. None is marked because the new device
  // carries no lens.
  EXPECT_EQ(Menu(true), (std::vector<std::string>{
                            "1104 None [mark]", "-", "1100 Barlow Lenses [disabled]", "2001     Barlow (2.0x)",
                            "2002     Big Barlow (3.0x)", "1101     Add a Barlow Lens...", "-",
                            "1102 Focal Reducers [disabled]", "2502     f/6.3 (0.63x)", "1103     Add a Focal Reducer...",
                        }));
  fDevice.SetFocalReducer(fReducer);
  EXPECT_EQ(Menu(false), (std::vector<std::string>{
                             "1104 None", "-", "1100 Barlow Lenses [disabled]", "2001     Barlow (2.0x)",
                             "2002     Big Barlow (3.0x)", "-", "1102 Focal Reducers [disabled]",
                             "2502     f/6.3 (0.63x) [mark]",
                         }))
      << "no add entries unless offered";
}

TEST_F(AccessoryPopup, ADeviceCarriesOneLensAtATime) {
  EXPECT_TRUE(Choose(2502));
  EXPECT_EQ(fDevice.GetFocalReducer(), fReducer);
  EXPECT_TRUE(Choose(2002));
  EXPECT_EQ(fDevice.GetBarlow(), fThreeX);
  EXPECT_EQ(fDevice.GetFocalReducer(), nullptr) << "the Barlow lens replaced the reducer";
  EXPECT_TRUE(Choose(2502));
  EXPECT_EQ(fDevice.GetBarlow(), nullptr) << "and the reverse";
  EXPECT_TRUE(Choose(2001));
  EXPECT_EQ(fDevice.GetBarlow(), fTwoX);
  // Forgets the announcements of the four choices above, so the count below belongs to command
  // 1104 alone.
  fHeard.fMessages.clear();
  // False here although the Barlow lens is removed: the result does not tell whether the device
  // changed.
  EXPECT_FALSE(Choose(1104));
  EXPECT_EQ(fDevice.GetBarlow(), nullptr);
  EXPECT_EQ(fDevice.GetFocalReducer(), nullptr);
  EXPECT_EQ(fHeard.Count(4552), 1) << "the lens going is announced; the reducer was none already";
}

TEST_F(AccessoryPopup, CommandsBeyondTheListsChangeNothing) {
  // Starting with a lens in place makes a wrong removal show as well as a wrong choice.
  ASSERT_TRUE(Choose(2001));
  fHeard.fMessages.clear();
  // 2000 and 2003 lie on either side of the two Barlow commands, 2501 and 2503 on either side of
  // the single reducer's. 1100 and 1102 are the disabled headings, and the rest fall outside or at
  // the ends of the ranges.
  for (SInt32 command : {2000, 2003, 2499, 2501, 2503, 2999, 1100, 1102, 3000, 0}) {
    EXPECT_FALSE(Choose(command)) << command;
    EXPECT_EQ(fDevice.GetBarlow(), fTwoX) << command;
    EXPECT_EQ(fDevice.GetFocalReducer(), nullptr) << command;
  }
  EXPECT_TRUE(fHeard.fMessages.empty());
}

// The add entries open a real dialog, so this group needs the full fixture with its registered
// classes and its cleanup.
class AccessoryPopupAdding : public EquipmentDialogTest {
 protected:
  bool Choose(SInt32 command) {
    TAccessoryPopupHelper popup(&fDevice, true);
    return popup.DoPopup(command);
  }
  TEyepiece fDevice{LStr255("Plossl 25")};
};

// The add entries open the equipment dialog, made on first use, on their kind's page.
TEST_F(AccessoryPopupAdding, TheAddEntriesOpenTheEquipmentDialogOnTheirKind) {
  // Opening the dialog puts no lens on the device, hence false.
  EXPECT_FALSE(Choose(1101));
  TEquipmentDialog* dialog = TEquipmentDialog::sSingleInstance;
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(dialog->GetKind(), 3);
  // The second entry turns the page of the dialog already open, which the pointer comparison
  // proves.
  EXPECT_FALSE(Choose(1103));
  EXPECT_EQ(TEquipmentDialog::sSingleInstance, dialog) << "one dialog";
  EXPECT_EQ(dialog->GetKind(), 4);
  EXPECT_EQ(Editor(), nullptr) << "no item: no editor";
}
