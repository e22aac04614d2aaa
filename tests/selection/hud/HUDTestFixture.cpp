/*
 * Holds the scenery behind the heads-up tests: OpenPane makes a drawing pane, points the global
 * hosts and preference getters at the fixture's own members and fills both preference sets, and
 * TearDown clears those globals before the pane goes. In between, drawing code that asks the hosts
 * gets whatever a test has put in the members. The colour predicates sort the pixels read back,
 * relying on the title and text colours set in OpenPane.
 */
#include "HUDTestFixture.h"

#include <filesystem>

#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TFontFace.h"
#include "render/TTexture.h"
#include "selection/TChooserAtom.h"
#include "selection/TDescriptionAtom.h"
#include "selection/TStaticAtom.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace hudtest {

// Types outside the table, kNoRow among them, add nothing, so a chooser row can be on and still
// yield no atom.
void TestObject::MakeInfoAtom(AtomTypeT type, TSituation*, TArray<TInfoAtom*>* atoms) {
  switch (type) {
    case kNameRow: atoms->AddItem(new TStaticAtom(type, 1, LStr255("Name"), LStr255("Vega"))); break;
    case kUntitledRow: atoms->AddItem(new TStaticAtom(type, 1, LStr255(), LStr255("HHHH"))); break;
    case kMagnitudeRow: atoms->AddItem(new TStaticAtom(type, 27, LStr255("Magnitude"), LStr255("0.03"))); break;
    case kDescriptionRow: atoms->AddItem(new TDescriptionAtom(type, 1, this, LStr255("Description"))); break;
    default: break;
  }
}

void TestObject::GetTextDescriptionASCII(TSituation*, unsigned char*& text, UInt32& length) {
  // Static, so the pointer handed out outlives the call; the length, 9, leaves out the terminating
  // zero.
  static unsigned char description[] = "HHHH HHHH";
  text = description;
  length = sizeof(description) - 1;
}

// Inverse of SecondGazeSphere2Window: at 500 pixels per radian, a point 500 right of the centre
// gives (1, -1, 0) before normalizing.
void SkyServices::SecondWindow2GazeSphereGuaranteed(TScene*, FPoint const& where, TCartesian& out) {
  out = TCartesian(1.0, -(where.h - centre.h) / pixelsPerRadian, -(where.v - centre.v) / pixelsPerRadian);
  out.Normalize();
}

bool SkyServices::SecondGazeSphere2Window(TScene*, TCartesian const& d, FPoint& out) {
  // Directions on or behind the plane x = 0 have no image; out is then left untouched.
  if (d.x <= 0.0) return false;
  out = FPoint(float(centre.v - pixelsPerRadian * d.z / d.x), float(centre.h - pixelsPerRadian * d.y / d.x));
  return true;
}

// Members are destroyed in reverse order, so the environment setting goes before the folder it
// names.
struct HUDFixture::Data {
  testsupport::ScratchFolder folder{"hud"};
  std::unique_ptr<testsupport::ScopedEnv> data;
};

void HUDFixture::OpenPane(int width, int height) {
  fWidth = width;
  fHeight = height;
  fPane = rendertest::OpenDrawingPane(width, height);
  ASSERT_NE(fPane, nullptr);
  fPane->drawer->StateSet(TOpenGLDrawer::kOpaque);
  fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  gGDI.SetPort(GetScreenPort());
  gGDI.PenNormal();
  fSceneHost.extent = FRect(0, 0, float(height), float(width));
  // These are copies: a test that later changes one extent must change the others itself.
  fHUDHost.infoRect = fSceneHost.extent;
  fSky.centre = FPoint(float(height) / 2.0f, float(width) / 2.0f);
  TSelectionSceneHost::Set(&fSceneHost);
  TSelectionHUDHost::Set(&fHUDHost);
  TSkyDrawingServices::Set(&fSky);
  fSceneServices.extent = fSceneHost.extent;
  TSceneServices::Set(&fSceneServices);
  sFlat = &fFlat;
  sDome = &fDome;
  // The lambdas capture nothing, so they reach the current fixture's sets through the static
  // pointers.
  TTrackingPrefs::sFlatBoxSet = [] { return sFlat; };
  TTrackingPrefs::sDomeBoxSet = [] { return sDome; };
  for (TTrackingPrefs* set : {&fFlat, &fDome}) {
    set->MakeFontAndRows();
    set->font->SetFontName(LStr255("Verdana"));
    set->font->SetFontSize(12);
    set->titleColour = RGBColor{0, 65535, 0};
    set->textColour = RGBColor{0, 0, 65535};
    // Every row starts switched on; kDescriptionRow is left out and can be added with AddRow.
    for (UInt32 type : {kNameRow, kUntitledRow, kMagnitudeRow, kNoRow})
      set->chooserAtoms->AddItem(new TChooserAtom(type, 0, LStr255(), 1, 0, 0, nullptr));
  }
}

void AddRow(TTrackingPrefs& set, UInt32 type, bool on) {
  set.chooserAtoms->AddItem(new TChooserAtom(type, 0, LStr255(), on ? 1 : 0, 0, 0, nullptr));
}

void HUDFixture::TearDown() {
  TTrackingPrefs::sFlatBoxSet = nullptr;
  TTrackingPrefs::sDomeBoxSet = nullptr;
  sFlat = sDome = nullptr;
  TSceneServices::Set(nullptr);
  TSkyDrawingServices::Set(nullptr);
  TSelectionHUDHost::Set(nullptr);
  TSelectionSceneHost::Set(nullptr);
  fPane.reset();
}

void HUDFixture::InstallCursorImage() {
  fData = std::make_shared<Data>();
  std::filesystem::create_directories(fData->folder / "Interface");
  TTexture texture;
  texture.fWidth = 32;
  texture.fHeight = 32;
  texture.fImageBufferSize = 32 * 32 * 4;
  texture.fImageBuffer.reset(new UInt8[texture.fImageBufferSize]);
  // All bytes 255 give opaque white whatever the channel order.
  std::fill_n(texture.fImageBuffer.get(), texture.fImageBufferSize, UInt8(255));
  texture.fFlags |= TTexture::kTextureImageRead;
  LFile file(fData->folder.PathTo("Interface/HUDCursor.png"));
  ASSERT_TRUE(texture.Save(file));
  // Reached only once the image is saved, since a failed ASSERT_TRUE returns first.
  fData->data = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", fData->folder.String());
}

// Components from 80 to 100 fall between the limits, so a blended edge pixel such as (90, 90, 90)
// is neither lit nor dark.
bool IsGreenish(const rendertest::RGBA& p) { return p.g > 100 && p.r < 80 && p.b < 80; }
bool IsBluish(const rendertest::RGBA& p) { return p.b > 100 && p.r < 80 && p.g < 80; }
bool IsLit(const rendertest::RGBA& p) { return p.r > 100 || p.g > 100 || p.b > 100; }
bool IsDark(const rendertest::RGBA& p) { return p.r < 80 && p.g < 80 && p.b < 80; }
bool IsReddish(const rendertest::RGBA& p) { return p.r > 150 && p.g < 80 && p.b < 80; }

}  // namespace hudtest
