// A star picked under the pointer in a document's sky view: the view locks on it and follows
// it as time flows (proper motion), and the document saved with the lock reopens locked on
// the same star, from the value-list form and from the older stream form. Over the built
// data folder's star file (skipped without it).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "OlderDocumentFile.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace fs = std::filesystem;

namespace {

TCartesian Direction(double raDegrees, double decDegrees) {
  const double c = std::cos(decDegrees * kRadiansPerDegree);
  return TCartesian(c * std::cos(raDegrees * kRadiansPerDegree), c * std::sin(raDegrees * kRadiansPerDegree),
                    std::sin(decDegrees * kRadiansPerDegree));
}

double Separation(const TCartesian& a, const TCartesian& b) {
  TCartesian c;
  c.AssignCrossProduct(a, b);
  return std::atan2(c.GetLength(), a.GetDotProduct(b));
}

std::string Name(const TSelection& selection, const TSituation* situation) {
  LStr255 name;
  selection.GetName(name, situation);
  return ToStdString(name);
}

class StarDocument : public ApplicationTest {
 protected:
  StarDocument() : ApplicationTest("star-documents") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fApp->Initialize();
    LCommander::SwitchTarget(fApp.get());
  }

  TCorvantisDoc* NewDocument() {
    fApp->MakeNewDocument();
    return TCorvantisDoc::GetDocuments().back();
  }
  TCorvantisDoc* Open(const fs::path& path) {
    fApp->OpenDocument(LFile(path.string()));
    return TCorvantisDoc::GetDocuments().back();
  }

  // Sirius (J2000 place of PyEphem's catalogue) picked where the view shows it.
  THTSelection* PickSirius(TScene* scene) {
    const TCartesian sirius = Direction(101.287155, -16.716116);
    scene->SetFieldOfView(20.0 * kRadiansPerDegree, 14.0 * kRadiansPerDegree);
    scene->GetProjector()->SetGazeVector(kJ2000Coordinates, sirius, false);
    scene->SpendTime(EventRecord{});
    FPoint where;
    if (!scene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, sirius, where)) {
      ADD_FAILURE() << "Sirius is not in view; locked: " << (scene->GetLockedSelection() != nullptr);
      return nullptr;
    }
    // A pixel and a half off the star: the nearest star within the margin is picked.
    where.h += 1.5f;
    double distance = 0.0;
    TSelection* found = scene->GetClosest(where, distance);
    if (found != nullptr && dynamic_cast<THTSelection*>(found) == nullptr) {
      ADD_FAILURE() << "picked another kind: " << std::hex << found->GetClassID();
      delete found;
      return nullptr;
    }
    return static_cast<THTSelection*>(found);
  }

  testsupport::ScratchFolder fFiles{"star-documents-files"};
};

TEST_F(StarDocument, APickedStarIsLockedFollowedThroughTimeAndReopensLockedFromBothForms) {
  TCorvantisDoc* document = NewDocument();
  TSituation* situation = document->GetSituation();
  TScene* scene = document->GetScene();
  situation->GetTime()->SetFlowState(kFlowStopped);
  // 2000 January 2, 0h UT at the new document's place (0, 0): night, Sirius near the meridian.
  situation->GetTime()->SetJulianDirect(2451545.5, true);

  std::unique_ptr<THTSelection> picked(PickSirius(scene));
  ASSERT_NE(picked, nullptr) << "a star is picked under the pointer";
  EXPECT_EQ(Name(*picked, situation), "Sirius");
  scene->SetLocked(picked->Clone(), kZoomStateKeep, false, false);

  // Time flows two thousand years: Sirius moves 0.76 degrees, and the locked view with it.
  // Again at midnight, with Sirius up: the opaque ground keeps the view above the horizon.
  situation->GetTime()->SetJulianDirect(2451545.5 + 2000.0 * 365.25, true);
  scene->SpendTime(EventRecord{});
  scene->SpendTime(EventRecord{});
  TCartesian moved, gaze;
  ASSERT_TRUE(scene->GetLockedSelection()->GetCentreFloat(situation, moved));
  EXPECT_GT(Separation(moved, Direction(101.287155, -16.716116)), 0.7 * kRadiansPerDegree);
  scene->GetProjector()->GetGazeVector(kJ2000Coordinates, gaze);
  EXPECT_LT(Separation(gaze, moved), 0.01 * kRadiansPerDegree) << "the view follows the star";

  struct Form {
    const char* name;
    bool valueList;
  };
  for (const Form form : {Form{"value list", true}, Form{"older stream", false}}) {
    SCOPED_TRACE(form.name);
    const fs::path path = fFiles.Path() / (std::string(form.name) + ".corvantis");
    if (form.valueList) {
      LFile file(path.string());
      ASSERT_TRUE(document->DoAESaveCopy(file, '****'));
    } else {
      WriteOlderDocumentFile(*document, path);
    }
    TCorvantisDoc* opened = Open(path);
    ASSERT_NE(opened, document);
    TScene* reopened = opened->GetScene();
    auto* star = dynamic_cast<THTSelection*>(reopened->GetLockedSelection());
    ASSERT_NE(star, nullptr) << "the reopened view is locked on a star";
    EXPECT_TRUE(star->AreEqual(picked.get()));
    EXPECT_EQ(Name(*star, opened->GetSituation()), "Sirius");
    // It still follows the star.
    reopened->SpendTime(EventRecord{});
    reopened->SpendTime(EventRecord{});
    TCartesian there;
    ASSERT_TRUE(star->GetCentreFloat(opened->GetSituation(), there));
    reopened->GetProjector()->GetGazeVector(kJ2000Coordinates, gaze);
    EXPECT_LT(Separation(gaze, there), 0.01 * kRadiansPerDegree);
    delete opened;
  }
}

}  // namespace
