// Font descriptions: defaults, names and numbers, and making a font current.

#include "foundation/strings/LStringBytes.h"
#include "render/TFontFace.h"

#include <gtest/gtest.h>

#include "platform/QuickDraw.h"
#include "render/TOstrelGDI.h"
#include "tests/support/Text.h"

namespace {


// Checks font descriptions: their defaults, the tie between a name and its number, copying, and
// making a font current. The fixture sets up the font names and gives each test a new current
// port, so text settings made by one test do not reach the next. UseFont and UseSymbolFont are
// judged by what they leave on that port and by the current font name that gGDI reports.
class FontFaces : public testing::Test {
 protected:
  void SetUp() override {
    TFontFace::SetUpFontNames();
    GetPort(&fSaved);
    fPort = CreateNewPort();
    gGDI.SetPort(fPort);
  }
  void TearDown() override {
    // The saved port becomes current again before the other is disposed of, so the current port is
    // never one that is gone.
    gGDI.SetPort(fSaved);
    DisposePort(fPort);
  }
  GrafPtr fSaved = nullptr;
  GrafPtr fPort = nullptr;
};

}  // namespace

TEST_F(FontFaces, StartAsTheApplicationFontAtNinePixels) {
  EXPECT_EQ(Text(TFontFace::sApplicationFontName), "Geneva");
  EXPECT_EQ(Text(TFontFace::sSystemFontName), "Lucida Grande");
  TFontFace face;
  LStr255 name;
  face.GetFontName(name);
  EXPECT_EQ(Text(name), "Geneva");
  EXPECT_EQ(face.GetFontSize(), 9);
  EXPECT_EQ(face.GetFontNumber(), 1);
  EXPECT_EQ(face.GetFontStyle(), 0);
  face.SetToSystemFont();
  EXPECT_EQ(face.GetFontNumber(), 0);
  face.SetFontSize(14);
  // Size and font are both away from their defaults here, at 14 and number 0, so the reset of each
  // one shows.
  face.UseDefaults();
  EXPECT_EQ(face.GetFontSize(), 9);
  EXPECT_EQ(face.GetFontNumber(), 1);
}

TEST_F(FontFaces, ANameBringsItsNumberAndAnEmptyNameKeepsTheOldOne) {
  TFontFace face;
  face.SetFontName(LStr255("Monaco"));
  EXPECT_EQ(face.GetFontNumber(), 4);
  face.SetFontName(LStr255(""));
  EXPECT_EQ(face.GetFontNumber(), 4);
  face.SetFontName(LStr255("No Such Font"));
  EXPECT_EQ(face.GetFontNumber(), 0) << "an unknown font is the system font";
}

TEST_F(FontFaces, CopySettingsTakesEverythingAndIgnoresNull) {
  TFontFace from, to;
  from.SetFontName(LStr255("Times"));
  from.SetFontSize(17);
  from.SetFontStyle(2);
  to.CopySettings(&from);
  // The null copy comes after the real one, so it would show below if it reset any setting.
  to.CopySettings(nullptr);
  LStr255 name;
  to.GetFontName(name);
  EXPECT_EQ(Text(name), "Times");
  EXPECT_EQ(to.GetFontNumber(), 20);
  EXPECT_EQ(to.GetFontSize(), 17);
  EXPECT_EQ(to.GetFontStyle(), 2);
}

TEST_F(FontFaces, UseFontScalesTheSizeAndNamesTheLayersFont) {
  TFontFace face;
  face.SetFontName(LStr255("Monaco"));
  face.SetFontStyle(bold);
  face.UseFont(1.5);
  EXPECT_EQ(GetPortTextSize(fPort), 13) << "9 x 1.5, truncated";
  EXPECT_EQ(GetPortTextFont(fPort), 4);
  EXPECT_EQ(GetPortTextFace(fPort), bold);
  LStr255 current;
  gGDI.GetCurrentFontName(current);
  EXPECT_EQ(Text(current), "Monaco");
}

TEST_F(FontFaces, TheSymbolFontIsLookedUpOncePerRun) {
  // A value of -1 means not looked up yet. The number is static, so it is reset here in case an
  // earlier test has filled it.
  TFontFace::sSymbolFontNumber = -1;
  TFontFace face;
  // The face is italic while the port is set to normal, so applying the face's style would show in
  // the port's text face.
  face.SetFontStyle(italic);
  TextFace(normal);
  face.UseSymbolFont(2.0);
  EXPECT_EQ(TFontFace::sSymbolFontNumber, 23);
  EXPECT_EQ(GetPortTextFont(fPort), 23);
  EXPECT_EQ(GetPortTextSize(fPort), 18);
  EXPECT_EQ(GetPortTextFace(fPort), normal) << "the style is left alone";
  LStr255 current;
  gGDI.GetCurrentFontName(current);
  EXPECT_EQ(Text(current), "Symbol");
  // A number already known is not looked up again.
  TFontFace::sSymbolFontNumber = 77;
  face.UseSymbolFont(1.0);
  EXPECT_EQ(GetPortTextFont(fPort), 77);
  // Left at 77, the made-up number would be used by later tests in the same process.
  TFontFace::sSymbolFontNumber = -1;
}
