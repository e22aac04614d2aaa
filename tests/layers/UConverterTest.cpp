// The conversion commands: which are offered, what the declined ones do, the hooks of the
// later subsystems and of the toolkit, and a custom catalogue converted with its progress
// window and the alert that tells how it ended.

#include "layers/UConverter.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "layers/TConversionProgress.h"
#include "layers/TConversionProgressWindow.h"
#include "platform/LException.h"
#include "tests/layers/ConversionWindowFixture.h"

using namespace conversion_test;

namespace {

class ConversionCommands : public ConversionWindowFixture {
 protected:
  void TearDown() override {
    UConverter::SetOpenProgressWindowProc(nullptr);
    UConverter::SetIsMenuItemParameterProc(nullptr);
    ConversionWindowFixture::TearDown();
  }
};

// What a conversion told its progress window, and whether the window closed before any
// alert was shown.
struct Watched {
  bool opened = false;
  bool closedBeforeAlert = false;
  std::string title;
  long total = 0;  // of the last job
  long done = 0;   // steps of the last job
};
Watched sWatched;

class WatchedProgress : public TConversionProgress {
 public:
  void Setup(long total) override {
    sWatched.total = total;
    sWatched.done = 0;
  }
  void SetTitle(LStr255 const& title) override { sWatched.title = TextOf(title); }
  void SetCaption(LStr255 const&) override {}
  void Advance(long steps) override { sWatched.done += steps; }
  void Hide() override {}
  void Show() override {}
  bool Cancelled() override { return false; }
};

class WatchedWindow : public TConversionProgressWindow {
 public:
  WatchedWindow() { sWatched.opened = true; }
  ~WatchedWindow() override { sWatched.closedBeforeAlert = gAlerts.empty(); }
  TConversionProgress* GetProgress() override { return &fProgress; }

 private:
  WatchedProgress fProgress;
};

// A stream over its own copy of the text (the converter owns the stream, not the text).
LStream* TextStream(std::string& text) { return new LDataStream(text.data(), static_cast<SInt32>(text.size())); }

std::string Item(short index) { return TextOf(LStr255(10053, index)); }

}  // namespace

TEST_F(ConversionCommands, TheConversionCommandsAreOfferedAndNoOthers) {
  UConverter converter;
  EXPECT_EQ(converter.GetSuperCommander(), nullptr);
  struct Case {
    CommandT command;
    bool enabled;
  };
  const Case cases[] = {{4508, true},  {9008, true},  {9009, true},  {9010, true},  {9011, true}, {9013, true},
                        {9014, true},  {9018, true},  {9012, false}, {9015, false}, {4507, false}};
  for (Case const& c : cases) {
    Boolean enabled = !c.enabled, usesMark = true;
    UInt16 mark = 0;
    Str255 name = {0};
    converter.FindCommandStatus(c.command, enabled, usesMark, mark, name);
    EXPECT_EQ(bool(enabled), c.enabled) << c.command;
    EXPECT_FALSE(usesMark) << c.command;
  }
  // Offered, but nothing takes them: declined, and nothing starts.
  for (CommandT command : {9008, 9009, 9010, 9011, 9013, 9014}) EXPECT_FALSE(converter.ObeyCommand(command, nullptr));
  EXPECT_TRUE(gAlerts.empty());
}

TEST_F(ConversionCommands, TheUSNOCommandGoesToItsBuilderWithTheFolderName) {
  static std::string sFolder;
  UConverter converter;
  EXPECT_TRUE(converter.ObeyCommand(9018, nullptr));  // no builder: nothing happens
  UConverter::SetMakeUSNODataFilesProc([](LStr255 const& folder) { sFolder = TextOf(folder); });
  EXPECT_TRUE(converter.ObeyCommand(9018, nullptr));
  EXPECT_EQ(sFolder, "unsoa");
  const LStr255 named("usnob");
  EXPECT_TRUE(converter.ObeyCommand(9018, const_cast<StringPtr>(static_cast<ConstStringPtr>(named))));
  EXPECT_EQ(sFolder, "usnob");
  // A menu choice's parameter is its item's index, not a name: the raw folder is read.
  static const SInt32 sChosenItem = 4;
  UConverter::SetIsMenuItemParameterProc([](const void* ioParam) { return ioParam == &sChosenItem; });
  EXPECT_TRUE(converter.ObeyCommand(9018, const_cast<SInt32*>(&sChosenItem)));
  EXPECT_EQ(sFolder, "unsoa");
  UConverter::SetMakeUSNODataFilesProc(nullptr);
}

// The window the toolkit opens hears every job of the conversion and closes before the alert
// that tells how it ended; a window that cannot be made leaves the conversion to run without.
TEST_F(ConversionCommands, AConversionReportsToTheOpenedWindowAndClosesItBeforeTheNote) {
  const std::string catalogue = "#\tName\tTest\n1\t1\t5\t0\t10\t10\tfree\n2\t1\t6\t0\t20\t-10\n";
  std::string text = catalogue;
  sWatched = Watched{};
  UConverter::SetOpenProgressWindowProc([]() -> std::unique_ptr<TConversionProgressWindow> {
    return std::make_unique<WatchedWindow>();
  });
  LFile output(fFolder.PathTo("watched.cvdata"));
  UConverter::ConvertCustom(TextStream(text), &output);
  EXPECT_TRUE(sWatched.opened);
  EXPECT_TRUE(sWatched.closedBeforeAlert);
  EXPECT_EQ(sWatched.title, "Making Corvantis Data File");
  EXPECT_GT(sWatched.total, 0);
  EXPECT_EQ(sWatched.done, sWatched.total);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_EQ(gAlerts[0].message, Item(25));

  gAlerts.clear();
  UConverter::SetOpenProgressWindowProc([]() -> std::unique_ptr<TConversionProgressWindow> { Throw_(-108); });
  std::string again = catalogue;
  LFile second(fFolder.PathTo("unwatched.cvdata"));
  UConverter::ConvertCustom(TextStream(again), &second);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_EQ(gAlerts[0].message, Item(25)) << "converted without a window";
  EXPECT_TRUE(second.FileOrFolderExists());
}

TEST_F(ConversionCommands, AConvertedCatalogueIsAnnouncedWithANote) {
  std::string text = "#\tName\tTest\n1\t1\t5\t0\t10\t10\tfree\n2\t1\t6\t0\t20\t-10\n";
  LFile output(fFolder.PathTo("test.cvdata"));
  UConverter::ConvertCustom(TextStream(text), &output);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_EQ(gAlerts[0].kind, 1);
  EXPECT_EQ(gAlerts[0].message, Item(25));
  EXPECT_EQ(gAlerts[0].explanation, Item(24));
  EXPECT_TRUE(output.FileOrFolderExists());
}

TEST_F(ConversionCommands, AFailedConversionNamesTheErrorAndTheLineItReached) {
  struct Case {
    const char* what;
    std::string text;
    std::string explanation;
  };
  const Case cases[] = {
      // Found while the text is sorted, before the converter exists.
      {"a declination of 95 degrees", "#\tName\tTest\n1\t1\t5\t0\t10\t10\n2\t1\t5\t0\t10\t95\n",
       "The declination on line 3 of the catalogue is outside -90 to 90 degrees."},
      {"an unknown keyword", "#\tName\tTest\n#\tColor\t1\n", Item(1)},
  };
  for (Case const& c : cases) {
    gAlerts.clear();
    std::string text = c.text;
    LFile output(fFolder.PathTo("bad.cvdata"));
    UConverter::ConvertCustom(TextStream(text), &output);
    ASSERT_EQ(gAlerts.size(), 1u) << c.what;
    EXPECT_EQ(gAlerts[0].kind, 0) << c.what;
    EXPECT_EQ(gAlerts[0].message, Item(32)) << c.what;
    std::string expected = c.explanation;
    if (auto star = expected.find('*'); star != std::string::npos) expected.replace(star, 1, "2");
    EXPECT_EQ(gAlerts[0].explanation, expected) << c.what;
  }
}
