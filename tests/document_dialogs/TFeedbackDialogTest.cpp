// The conversion progress window, driven as a conversion drives it while a user watches:
// the count or the part left, the caption, the events taken during an update, a click on
// its cancel button stopping the job with the cancel code, and the window the converter
// opens for a conversion.

#include "document_dialogs/TFeedbackDialog.h"

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "framework/StDialogHandler.h"
#include "layers/TConversionProgressWindow.h"
#include "layers/TCustomConverter.h"
#include "layers/UConverter.h"
#include "render/LWindow.h"
#include "tests/layers/ConversionWindowFixture.h"
#include "tests/support/ThrownCode.h"

using namespace conversion_test;
using testsupport::ThrownCode;

namespace {

class FeedbackDialog : public ConversionWindowFixture {
 protected:
  void SetUp() override {
    ConversionWindowFixture::SetUp();
    TFeedbackDialog::RegisterClass();
    fHandler = std::make_unique<StDialogHandler>(TFeedbackDialog::kLayoutID, fApp.get());
    fDialog = dynamic_cast<TFeedbackDialog*>(fHandler->GetDialog());
    ASSERT_NE(fDialog, nullptr);
  }
  void TearDown() override {
    fHandler.reset();
    ConversionWindowFixture::TearDown();
  }
  std::string Count() { return PaneText(fDialog->FindPaneByID(TFeedbackDialog::kCountPane)); }
  std::string Caption() { return PaneText(fDialog->FindPaneByID(TFeedbackDialog::kCaptionPane)); }

  std::unique_ptr<StDialogHandler> fHandler;
  TFeedbackDialog* fDialog = nullptr;
};

// The dialog the converter showed, as it stood when the conversion closed it.
struct SeenAtClose {
  bool isDialog = false;
  bool visible = false;
  std::string title;
  long total = 0;
  long remaining = -1;
  std::size_t windows = 0;
  std::size_t alerts = 0;
};
SeenAtClose sSeen;

// The application's progress window, looked at as it closes.
class WatchedFeedbackWindow : public TConversionProgressWindow {
 public:
  WatchedFeedbackWindow() : fWindow(TFeedbackDialog::OpenForConversion()) {}
  ~WatchedFeedbackWindow() override {
    auto* dialog = dynamic_cast<TFeedbackDialog*>(fWindow->GetProgress());
    sSeen.isDialog = dialog != nullptr;
    if (dialog != nullptr) {
      LStr255 title;
      dialog->GetDescriptor(title);
      sSeen.title = TextOf(title);
      sSeen.visible = dialog->IsVisible();
      sSeen.total = dialog->GetTotal();
      sSeen.remaining = dialog->GetRemaining();
    }
    sSeen.windows = LWindow::GetWindowList().size();
    sSeen.alerts = gAlerts.size();
  }
  TConversionProgress* GetProgress() override { return fWindow->GetProgress(); }

 private:
  std::unique_ptr<TConversionProgressWindow> fWindow;
};

}  // namespace

TEST_F(FeedbackDialog, SetupShowsTheWindowTheCancelButtonAndTheCount) {
  LPane* cancel = fDialog->FindPaneByID(TFeedbackDialog::kCancelButton);
  ASSERT_NE(cancel, nullptr);
  EXPECT_FALSE(cancel->IsVisible());
  fDialog->Setup(250, true, false, fHandler.get());
  EXPECT_TRUE(fDialog->IsVisible());
  EXPECT_TRUE(cancel->IsVisible());
  EXPECT_EQ(Count(), "250");
  fDialog->AbsoluteUpdate(LStr255("Chunking"), 40);
  EXPECT_EQ(Count(), "40");
  EXPECT_EQ(Caption(), "Chunking");
  EXPECT_EQ(fDialog->GetRemaining(), 210);
}

TEST_F(FeedbackDialog, APercentageCountsDownToZero) {
  fDialog->Setup(8, false, true, fHandler.get());
  EXPECT_EQ(Count(), "0%");
  struct Case {
    long done;
    const char* shown;
  };
  const Case cases[] = {{0, "100%"}, {1, "88%"}, {4, "50%"}, {8, "0%"}};
  for (Case const& c : cases) {
    fDialog->AbsoluteUpdate(nullptr, c.done);
    EXPECT_EQ(Count(), c.shown) << c.done;
  }
  // A job of no steps shows 0%.
  fDialog->Setup(0, false, true, fHandler.get());
  fDialog->AbsoluteUpdate(nullptr, 0);
  EXPECT_EQ(Count(), "0%");
}

TEST_F(FeedbackDialog, AClickOnCancelStopsTheJobWithTheCancelCode) {
  fDialog->Setup(100, true, false, fHandler.get());
  fDialog->AbsoluteUpdate(nullptr, 1);  // no click: the update returns
  PushClickOn(fDialog->FindPaneByID(TFeedbackDialog::kCancelButton));
  EXPECT_EQ(ThrownCode([&] { fDialog->AbsoluteUpdate(nullptr, 2); }), 520);
}

TEST_F(FeedbackDialog, UpdatesWithinASecondChangeOnlyTheCaption) {
  fDialog->Setup(1000, true, false, fHandler.get());
  fDialog->DeltaUpdate(LStr255("Reading"), 10);
  const std::string count = Count();
  fDialog->DeltaUpdate(LStr255("Writing"), 10);
  EXPECT_EQ(Count(), count);
  EXPECT_EQ(Caption(), "Writing");
  EXPECT_EQ(fDialog->GetRemaining(), 980);  // the steps count all the same
}

// The custom converter reports through the window: its two jobs, sorting and then making the
// file, each set the title and the total, and the second ends with every step done.
TEST_F(FeedbackDialog, ACustomConversionRunsItsJobsThroughTheWindow) {
  std::string text = "#\tName\tTest\n#\tRecords\t3\n";
  for (int k = 1; k <= 3; ++k) text += std::to_string(k) + "\t1\t5\t0\t" + std::to_string(40 * k) + "\t10\tfree\n";
  TCustomConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())), fDialog);
  LFile output(fFolder.PathTo("test.cvdata"));
  ASSERT_TRUE(converter.DoConversion(&output));
  LStr255 title;
  fDialog->GetDescriptor(title);
  EXPECT_EQ(TextOf(title), "Making Corvantis Data File");
  EXPECT_TRUE(fDialog->IsVisible());
  EXPECT_GT(fDialog->GetTotal(), 0);
  EXPECT_EQ(fDialog->GetRemaining(), 0) << "of " << fDialog->GetTotal();
}

// Installed as the application installs it, the dialog is the converter's progress window: a
// catalogue converted from the converter runs its jobs through it, and the window is gone
// before the note that tells how it ended.
TEST_F(FeedbackDialog, TheConverterShowsAConversionInThisDialog) {
  const std::size_t windowsBefore = LWindow::GetWindowList().size();
  sSeen = SeenAtClose{};
  UConverter::SetOpenProgressWindowProc([]() -> std::unique_ptr<TConversionProgressWindow> {
    return std::make_unique<WatchedFeedbackWindow>();
  });
  std::string text = "#\tName\tTest\n1\t1\t5\t0\t10\t10\tfree\n2\t1\t6\t0\t20\t-10\n";
  LFile output(fFolder.PathTo("shown.cvdata"));
  UConverter::ConvertCustom(new LDataStream(text.data(), static_cast<SInt32>(text.size())), &output);
  UConverter::SetOpenProgressWindowProc(nullptr);
  EXPECT_TRUE(sSeen.isDialog);
  EXPECT_TRUE(sSeen.visible);
  EXPECT_EQ(sSeen.title, "Making Corvantis Data File");
  EXPECT_GT(sSeen.total, 0);
  EXPECT_EQ(sSeen.remaining, 0);
  EXPECT_EQ(sSeen.windows, windowsBefore + 1) << "the conversion's own window beside the fixture's";
  EXPECT_EQ(sSeen.alerts, 0u);
  EXPECT_EQ(LWindow::GetWindowList().size(), windowsBefore) << "closed when the conversion ended";
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_EQ(gAlerts[0].kind, 1);
  EXPECT_TRUE(output.FileOrFolderExists());
}
