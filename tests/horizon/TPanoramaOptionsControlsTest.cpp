// The settings dialog of a panorama layer (the shipped layout): the pop-up of the folder's
// panoramas, the brightness slider that shows the panorama's own brightness plus the layer's
// offset, and the fade switch, each changing the set at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TOptionsToolkit.h"
#include "document_dialogs/TOptionsView.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LPopupButton.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaLH.h"
#include "horizon/TPanoramaOptions.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "ui/sliders/TNeoSlider.h"
#include "ui/sliders/URegistrarSliders.h"

namespace {

using O = TPanoramaOptions;


// Each test edits a TPanoramaOptions object through the controls of a window built from layout
// 1107. The fixture writes the panorama descriptions to a scratch folder, points the global data
// folder and layer registry at its own copies, and gives the handler in that registry the same ID
// as the options, 2000. A test sets fields, calls Bind to connect the controls and show those
// fields, then changes a control and reads the field back. The globals are put back after each
// test.
constexpr SInt32 kHandlerID = 2000;

class PanoramaLayerDialog : public testing::Test {
 protected:
  // The descriptions and the data folder are in place before the handler is made. The pane classes
  // are registered before the window, because PowerPlant builds a layout's panes from registered
  // class IDs. If the window assertion fails, googletest skips the test body but still runs
  // TearDown.
  void SetUp() override {
    // A folder of two panoramas of brightness 1.5 and 0.5.
    std::filesystem::create_directories(fData.Path() / "Milky Way");
    WritePanorama("Bright", 1.5);
    WritePanorama("Dim", 0.5);
    fKeptData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fData.String());
    TValueList description(static_cast<unsigned char>(0), 1L);
    description.SetInt32(LStr255(kPanoramaLayerKeyStrings, 3), kHandlerID, true);
    description.Set(LStr255(kPanoramaLayerKeyStrings, 5), std::string("Milky Way"), true);
    description.Set(LStr255(kPanoramaLayerKeyStrings, 6), std::string("Milky Way"), true);
    fHandler = new TPanoramaLH(&description);
    fKeptRegistry = TLHList::GetApplicationRegistry();
    fRegistry = std::make_unique<TLHList>();
    fRegistry->AddLayerHandler(fHandler);
    TLHList::SetApplicationRegistry(fRegistry.get());

    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
    RegisterAllPPClasses();
    RegisterSliderClasses();
    URegistrar::RegisterClass<TOptionsDialog>(kOptionsDialogClassID);
    TOptionsToolkit::Install();
    URegistrar::RegisterClass<TOptionsView>(kOptionsViewClassID);
    LWindow::sMakeSystemWindows = false;
    fWindow.reset(LWindow::CreateLWindow(1107, nullptr));
    ASSERT_NE(fWindow, nullptr);
    fOptions = std::make_unique<O>(kHandlerID, LStr255("MilkyWay"));
    fOptions->UseFactoryDefaults();
  }
  // The window goes before the options its controls report to. The kept registry is reinstalled
  // before the test's own is freed, so the global pointer is never left dangling; freeing it also
  // ends the handler.
  void TearDown() override {
    TOptionsToolkitServices::Set(nullptr);
    fWindow.reset();
    fOptions.reset();
    TLHList::SetApplicationRegistry(fKeptRegistry);
    fRegistry.reset();
    UOptions::sDataFolder = fKeptData;
    LWindow::sMakeSystemWindows = true;
    SetResourcesFolder("");
  }
  // The folder must exist already. WritePanorama("Dim", 0.5) writes Milky Way/Dim.txt, which names
  // Dim.png, but no such picture is created.
  void WritePanorama(const std::string& name, double brightness) {
    TValueList panorama(static_cast<unsigned char>(0), 1L);
    panorama.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaImageKey), name + ".png", true);
    panorama.Set(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), name, true);
    panorama.SetDouble(LStr255(kPanoramaDescriptionStrings, kPanoramaBrightnessKey), brightness, 1, 6, true);
    panorama.WriteToFile(LFile(fData.PathTo("Milky Way/" + name + ".txt")));
  }
  // A missing pane and one of another type both give null. The failure is recorded without
  // stopping the test, so a caller that must not go on asserts the result itself.
  template <typename T>
  T* Pane(SInt32 id) const {
    auto* pane = dynamic_cast<T*>(fWindow->FindPaneByID(id));
    EXPECT_NE(pane, nullptr) << id;
    return pane;
  }
  // Call this again after writing a field directly: the assignment alone does not move the
  // control.
  void Bind() {
    fOptions->HookupListeners(fWindow.get());
    fOptions->RefreshControlValues(fWindow.get());
  }

  testsupport::ScratchFolder fData{"panorama-layer-dialog"};
  LFile fKeptData;
  TPanoramaLH* fHandler = nullptr;  // owned by the registry
  TLHList* fKeptRegistry = nullptr;
  std::unique_ptr<TLHList> fRegistry;
  std::unique_ptr<LWindow> fWindow;
  std::unique_ptr<O> fOptions;
};

TEST_F(PanoramaLayerDialog, ThePopupListsTheFolderAndChoosesByName) {
  fOptions->fPanoramaName = LStr255("Dim");
  Bind();
  auto* popup = Pane<LPopupButton>(O::kPanoramaPopup);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->CountMenuItems(), 2);
  Str255 item;
  popup->GetMenuItemText(1, item);
  // A Str255 holds its length in byte 0 and its text from byte 1; menu items count from 1.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(item + 1), item[0]), "Bright");
  EXPECT_EQ(popup->GetValue(), 2);
  // Bound twice (the dialog made again): the names are not doubled.
  Bind();
  EXPECT_EQ(popup->CountMenuItems(), 2);
  EXPECT_EQ(popup->GetValue(), 2);

  // No refresh follows: the change of value alone must update both the name and the slider.
  popup->SetValue(1);
  EXPECT_EQ(Text(fOptions->fPanoramaName), "Bright");
  // The slider follows the newly chosen panorama: its brightness plus the offset (0).
  EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(O::kBrightnessSlider)->GetRightValue(), 1.5);
}

TEST_F(PanoramaLayerDialog, TheSliderShowsThePanoramasBrightnessPlusTheOffset) {
  struct Case {
    const char* panorama;
    double offset;
    double shown;  // on a slider of 0 to 2
  };
  // Dim gives 0.5 + 0.3 = 0.8 and Bright 1.5 + 0.25 = 1.75, while 1.5 + 1.0 = 2.5 is cut to 2.0.
  constexpr Case kCases[] = {
      {"Dim", 0.3, 0.8},
      {"Bright", 0.25, 1.75},
      {"Bright", 1.0, 2.0},  // held to the slider's range
      {"Nowhere", 0.4, 0.4},  // no such panorama: the offset alone
  };
  for (const Case& c : kCases) {
    fOptions->fPanoramaName = LStr255(c.panorama);
    fOptions->fBrightnessOffset = c.offset;
    Bind();
    EXPECT_DOUBLE_EQ(Pane<TNeoSlider>(O::kBrightnessSlider)->GetRightValue(), c.shown) << c.panorama;
  }
  // Moving the slider to S stores S less the panorama's brightness; showing it again gives S.
  fOptions->fPanoramaName = LStr255("Dim");
  // The offset 0.4 is still set from the last case, so the slider starts at 0.9 here.
  Bind();
  auto* slider = Pane<TNeoSlider>(O::kBrightnessSlider);
  slider->SetRightValue(1.2, true);
  slider->BroadcastValueMessage();
  // 1.2 - 0.5 = 0.7, compared with a tolerance because the subtraction rounds.
  EXPECT_NEAR(fOptions->fBrightnessOffset, 0.7, 1e-12);
  // Without a broadcast the options do not hear of 0.1, so the refresh restores 0.5 + 0.7 = 1.2.
  slider->SetRightValue(0.1, true);
  fOptions->RefreshControlValues(fWindow.get());
  EXPECT_NEAR(slider->GetRightValue(), 1.2, 1e-12);
}

TEST_F(PanoramaLayerDialog, TheFadeBoxSwitchesFadingWhenZoomed) {
  Bind();
  auto* box = Pane<LControl>(O::kFadeWhenZoomedBox);
  // The factory defaults have fading on, so setting 0 next is a real change.
  EXPECT_EQ(box->GetValue(), 1);
  box->SetValue(0);
  EXPECT_FALSE(fOptions->fFadeWhenZoomed);
  box->SetValue(1);
  EXPECT_TRUE(fOptions->fFadeWhenZoomed);
}

}  // namespace
