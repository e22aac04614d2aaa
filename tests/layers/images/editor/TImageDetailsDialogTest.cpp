// The details sheet of the image editor: what it shows, the magnitude and distance it reads,
// and renaming an image with its picture, refused for a name another image bears.

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/editor/TImageDetailsDialog.h"
#include "layers/images/editor/TImageEditor.h"
#include "render/LWindow.h"
#include "selection/TSelection.h"
#include "tests/layers/images/editor/ImageEditorFixture.h"
#include "tests/support/Text.h"

namespace imageeditortest {
namespace {

// Drives the details sheet with the messages its controls would send and checks the result on the
// image, its picture file, the recorded alerts and the window list. SetUp keeps two images,
// reopens the editor on the first and finds the sheet that the editor then puts up. A test fills a
// pane with Type, which also announces the change, and then calls OK or reads the image directly.
// Closing the sheet ends the use of fDetails, so later checks go through fHandler and fEditor.
class ImageDetailsTest : public ImageEditorSky {
 protected:
  // Two kept images, "M51" (with a picture) and "M101", and the editor open on the first with
  // its details sheet.
  void SetUp() override {
    ImageEditorSky::SetUp();
    // The order matters: M51 becomes image 1, which EditImage(1) and Image() rely on. M101 exists
    // only so that its name is taken.
    for (const char* name : {"M51", "M101"}) {
      SkyObject object(name, Direction(202.47, 47.195), 8.4, 10 * kArcminute);
      TImageEditor* editor = AddImageAround(object);
      ASSERT_NE(editor, nullptr);
      if (std::string(name) == "M51") {
        const RGBAImage picture = Picture(32, 32);
        ASSERT_TRUE(editor->MessagePaste(&picture));
      }
      // 900 is the OK message. It keeps the image and closes the editor, so the next turn can open
      // a new one.
      Send(editor, 900);
    }
    fEditor = EditImage(1);
    ASSERT_NE(fEditor, nullptr);
    Send(fEditor, TImageEditor::kDetails);
    // The editor does not hand out its sheet, so it is looked up by type among the open windows.
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* details = dynamic_cast<TImageDetailsDialog*>(window)) fDetails = details;
    ASSERT_NE(fDetails, nullptr);
  }

  // The descriptor is a Pascal string: text[0] holds the length and the characters start at text +
  // 1.
  std::string Field(PaneIDT pane) {
    Str255 text{};
    fDetails->FindPaneByID(pane)->GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  // A failed ASSERT here leaves only this helper; the calling test runs on.
  void Type(PaneIDT pane, const std::string& text) {
    auto* field = dynamic_cast<LEditText*>(fDetails->FindPaneByID(pane));
    ASSERT_NE(field, nullptr);
    field->SetDescriptor(LStr255(text.c_str()));
    // The change is announced by hand, with the pane's ID as the message, because the dialog reads
    // the field when it hears of it.
    const TMessage typed(pane, 0);
    fDetails->ListenToMessage(&typed);
  }
  // Compares addresses without following fDetails, so it may be asked after the sheet has closed.
  bool SheetOpen() {
    for (LWindow* window : LWindow::GetWindowList())
      if (window == fDetails) return true;
    return false;
  }
  void OK() {
    const TMessage ok(900, 0);
    fDetails->ListenToMessage(&ok);
  }
  TImageObject* Image() { return fHandler->GetImageObject(1); }

  TImageEditor* fEditor = nullptr;
  TImageDetailsDialog* fDetails = nullptr;
};

TEST_F(ImageDetailsTest, TheSheetShowsTheImagesNamesMagnitudeAndDistance) {
  EXPECT_EQ(Field(TImageDetailsDialog::kCatalogName), "M51");
  EXPECT_EQ(Field(TImageDetailsDialog::kMagnitude), "8.40");
  // No distance yet: the no-distance text.
  EXPECT_EQ(Field(TImageDetailsDialog::kDistance), Text(LStr255(TImageDetailsDialog::kStrings, 3)));
  // A new image is of the generic kind, the popup's last item, which is never chosen: the
  // popup shows its first item.
  auto* kind = dynamic_cast<LPopupButton*>(fDetails->FindPaneByID(TImageDetailsDialog::kKind));
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetValue(), 1);
}

TEST_F(ImageDetailsTest, MagnitudeAndDistanceTextsAreReadIntoTheirRanges) {
  const std::string none = Text(LStr255(TImageDetailsDialog::kStrings, 8));
  struct Case {
    std::string text;
    SInt16 magnitude;
  };
  // The image holds hundredths of a magnitude, between -2000 and 5000: 10 gives 1000, 60 is held
  // at 5000 and -25 at -2000. Empty text counts as 0, while a word that is no number gives 1500.
  for (const Case& c : {Case{"10", 1000}, Case{"60", 5000}, Case{"-25", -2000}, Case{"", 0}, Case{"2.345", 234},
                        Case{"bright", 1500}, Case{none, TImageObject::kNoMagnitude}}) {
    // Typing alone changes the image's magnitude; no OK is needed.
    Type(TImageDetailsDialog::kMagnitude, c.text);
    EXPECT_EQ(Image()->GetMagnitude(), c.magnitude) << "'" << c.text << "'";
  }
  // 10 is stored as 1000, which shows as the no-magnitude text from then on.
  Type(TImageDetailsDialog::kMagnitude, "10");
  // Refills the fields from the image, replacing the typed "10".
  fDetails->AssignValues();
  EXPECT_EQ(Field(TImageDetailsDialog::kMagnitude), none);

  struct Distance {
    std::string text;
    float lightYears;
  };
  // A negative distance becomes 0, the no-distance text is held as -1, and unreadable text gives
  // 1.5e10.
  for (const Distance& d : {Distance{"2200000", 2.2e6f}, Distance{"-5", 0.0f},
                            Distance{Text(LStr255(TImageDetailsDialog::kStrings, 3)), -1.0f},
                            Distance{"far", 1.5e10f}}) {
    Type(TImageDetailsDialog::kDistance, d.text);
    ASSERT_TRUE(fDetails->ReadTextFields());
    EXPECT_FLOAT_EQ(Image()->GetDistance(), d.lightYears) << d.text;
  }
  // The loop left 1.5e10 in the image, so a plain distance is set again before the sheet is
  // refilled from it. 2200000 fits a float exactly, so the same digits must come back.
  Type(TImageDetailsDialog::kDistance, "2200000");
  ASSERT_TRUE(fDetails->ReadTextFields());
  fDetails->InitWithObject(fEditor, Image(), fHandler);
  EXPECT_EQ(Field(TImageDetailsDialog::kDistance), "2200000");
}

TEST_F(ImageDetailsTest, ATakenCatalogueNameIsRefusedWhateverItsCaseAndTheSheetStaysOpen) {
  // Differs from the other image's name only in its case, which still counts as taken.
  Type(TImageDetailsDialog::kCatalogName, "m101");
  Type(TImageDetailsDialog::kCommonName, "Whirlpool");
  OK();
  EXPECT_TRUE(SheetOpen());
  ASSERT_EQ(sAlerts.size(), 1u);
  EXPECT_EQ(sAlerts[0], Text(LStr255(TImageDetailsDialog::kStrings, 1)));
  EXPECT_EQ(Text(Image()->GetCatalogName()), "M51");
  // The other fields of that OK are kept all the same.
  EXPECT_EQ(Text(Image()->GetCommonName()), "Whirlpool");
  // The picture must stay under the old name, since the image kept that name too.
  EXPECT_TRUE(std::filesystem::exists(PictureOf("M51")));
  // Names that would reach out of the image folder are refused the same way.
  for (const char* unsafe : {"../M51", "..", "a/b"}) {
    // A refusal leaves the sheet open, so the same dialog can take the next name.
    Type(TImageDetailsDialog::kCatalogName, unsafe);
    OK();
    EXPECT_TRUE(SheetOpen()) << unsafe;
    EXPECT_EQ(Text(Image()->GetCatalogName()), "M51");
  }
}

TEST_F(ImageDetailsTest, ANewCatalogueNameRenamesThePictureAndTheEditorsTitle) {
  Type(TImageDetailsDialog::kCatalogName, "Whirlpool Galaxy");
  OK();
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(Text(Image()->GetCatalogName()), "Whirlpool Galaxy");
  // Both sides are checked, so a copy that left the old file behind would fail.
  EXPECT_FALSE(std::filesystem::exists(PictureOf("M51")));
  EXPECT_TRUE(std::filesystem::exists(PictureOf("Whirlpool Galaxy")));
  Str255 title{};
  fEditor->GetDescriptor(title);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(title + 1), title[0]).find("Whirlpool Galaxy"), std::string::npos);
}

TEST_F(ImageDetailsTest, ChangingOnlyTheLetterCaseKeepsTheImagesNameButTitlesTheEditorSo) {
  // The image's own name in another case is no clash, so OK closes the sheet without an alert.
  Type(TImageDetailsDialog::kCatalogName, "m51");
  OK();
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(Text(Image()->GetCatalogName()), "M51");
  Str255 title{};
  fEditor->GetDescriptor(title);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(title + 1), title[0]).find("m51"), std::string::npos);
}

TEST_F(ImageDetailsTest, TheKindReachesTheImageAtOnceAndCancelKeepsIt) {
  auto* kind = dynamic_cast<LPopupButton*>(fDetails->FindPaneByID(TImageDetailsDialog::kKind));
  ASSERT_NE(kind, nullptr);
  // Setting the popup's value is followed by its message, sent by hand, as in Type.
  kind->SetValue(2);
  const TMessage chosen(TImageDetailsDialog::kKind, 2);
  fDetails->ListenToMessage(&chosen);
  Str255 text{};
  kind->GetMenuItemText(2, text);
  // The expected type is worked out from the menu item's own text, so the test does not depend on
  // the order of the kinds.
  EXPECT_EQ(Image()->GetObjectType(), TSelection::String2ObjectType(LStr255(static_cast<ConstStringPtr>(text))));
  const ObjectType kept = Image()->GetObjectType();
  // 901 is the Cancel message. It closes the sheet but does not take back the kind, which was
  // already set.
  const TMessage cancel(901, 0);
  fDetails->ListenToMessage(&cancel);
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(Image()->GetObjectType(), kept);
}

}  // namespace
}  // namespace imageeditortest
