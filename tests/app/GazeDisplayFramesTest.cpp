// The toolbar's gaze display of the program's first sky window, its frame chosen from its own
// menu by a click as the window hands it on: the ecliptic and galactic longitudes it shows
// for a known J2000 direction are those of the published frames, counted eastward, not
// mirrored as an azimuth is.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LMenu.h"
#include "framework/LScriptedTracking.h"
#include "framework/PopUpMenus.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TGazePopupHelper.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/Text.h"

namespace {

class GazeDisplayFrames : public ApplicationTest {
 protected:
  GazeDisplayFrames() : ApplicationTest("gaze-display-frames") {}
  void TearDown() override {
    UPopUpMenus::SetScriptedAnswer(nullptr);
    ApplicationTest::TearDown();
  }

  // Chooses the frame's item from the display's menu, opened by a click on the display.
  static void ChooseFrame(LWindow* window, TGazeDirectionDisplay* display, SInt32 command) {
    SDimension16 size;
    display->GetFrameSize(size);
    const SPoint32 at = display->GetPortLocation();
    const Point port{SInt16(at.v + size.height / 2), SInt16(at.h + size.width / 2)};
    int shown = 0;
    UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
      ++shown;
      const SInt16 index = menu->IndexFromCommand(command);
      return index > 0 ? UPopUpMenus::MakeAnswer(menu->GetMenuID(), index) : SInt32(0);
    });
    EventRecord press{};
    press.what = mouseDown;
    press.where = port;
    LScriptedTracking held({{port, 1}});
    window->HandleClick(press, port, 1, 1);
    UPopUpMenus::SetScriptedAnswer(nullptr);
    EXPECT_EQ(shown, 1) << "the display's menu came up";
  }

  // The first whole number after the label ("Lon", "Lat") in the display's text; -1 when
  // the label is missing.
  static int NumberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return -1;
    size_t i = at + label.size();
    while (i < text.size() && (text[i] < '0' || text[i] > '9') && text[i] != '-') ++i;
    return std::atoi(text.c_str() + i);
  }
};

// J2000 directions that stay above the horizon of the test's place, and their longitudes from
// the published frames: the ecliptic of J2000 (obliquity 23.4392911 degrees, IAU 1976; the
// ecliptic of the date has moved under half a degree since) and the galactic frame (IAU 1958
// in J2000 coordinates: pole at 192.85948, +27.12825, the celestial pole at longitude
// 122.93192), where 21 h 12 m 01.1 s, +48 19 47 is the textbook point of longitude 90.
struct FrameCase {
  const char* frame;
  SInt32 command;
  double ra, dec;   // J2000, degrees
  int longitude;    // degrees
};
constexpr FrameCase kFrames[] = {
    {"ecliptic", TGazePopupHelper::kFirstMode + 3, 60.0, 60.0, 71},
    {"ecliptic", TGazePopupHelper::kFirstMode + 3, 200.0, 55.0, 165},
    {"galactic", TGazePopupHelper::kFirstMode + 4, 318.0046, 48.3297, 90},
    {"galactic", TGazePopupHelper::kFirstMode + 4, 30.0, 50.0, 134},
};

TEST_F(GazeDisplayFrames, EclipticAndGalacticLongitudesAreCountedEastward) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  LWindow* window = scene->GetWindow();
  auto* display = dynamic_cast<TGazeDirectionDisplay*>(window->FindPaneByID(TGazeDirectionDisplay::kPaneID));
  ASSERT_NE(display, nullptr);
  for (const FrameCase& c : kFrames) {
    SCOPED_TRACE(std::string(c.frame) + " at RA " + std::to_string(c.ra));
    scene->GetProjector()->SetGazePolar(kJ2000Coordinates,
                                        TPolar(c.ra * kRadiansPerDegree, c.dec * kRadiansPerDegree, 1.0), false);
    // The display reads the direction as the view last drew it.
    for (int i = 0; i < 3; ++i) {
      RunEventLoopOnce(0.01);
      scene->SpendTime(EventRecord{});
    }
    ChooseFrame(window, display, c.command);
    const std::string text = Utf8Text(display->GetText());
    const int shown = NumberAfter(text, "Lon");
    EXPECT_LE(std::abs(shown - c.longitude), 1) << text;
  }
}

}  // namespace
