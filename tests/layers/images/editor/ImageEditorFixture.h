#pragma once
// The sky of the image editor's tests: the user's images (an empty list and picture folder in
// a scratch data folder), a sky view of a situation with their layer, the editor's classes and
// the hooks through which the image layer opens it. Sheets and alerts are recorded, not shown;
// the file panels answer from the test's queue.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "platform/Image.h"
#include "selection/TSelection.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"

class TCompletionObject;
class TImageEditor;
class TImageLH;
class TImageObject;

namespace imageeditortest {

// An object of the sky to put a picture around: a name (may be empty), a direction, and
// optionally a magnitude and an angular size.
class SkyObject : public TSelection {
 public:
  SkyObject(std::string name, TCartesian direction, double magnitude = -9999.0, double size = kNoAngularSize);
  TSelection* Clone() const override { return new SkyObject(*this); }
  OSType GetClassID() const override { return 'tSky'; }
  bool AreEqual(const TSelection* other) const override;
  void GetName(LStr255& out, const TSituation*) const override;
  bool GetCentreFloat(const TSituation*, TCartesian& out) const override;
  bool GetMagnitude(const TSituation*, double& magnitude) const override;
  using TSelection::GetMagnitude;
  double GetAngularSize(TSituation*) override { return fSize; }

 private:
  SkyObject(const SkyObject&) = default;
  std::string fName;
  TCartesian fDirection;
  double fMagnitude;
  double fSize;
};

// An edition with the image editor and the user's own images.
class EditorEdition : public scenetest::TestEdition {
 public:
  bool HasImageEditor() const override { return true; }
  bool HasCobaltFeatures() const override { return true; }
};

class ImageEditorSky : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The editor for a new image around the object, opened as the user's add-image command
  // opens it (the scene's host, then the user-images handler).
  TImageEditor* AddImageAround(TSelection& object);
  // The editor of the handler's image, opened through the image's contextual item.
  TImageEditor* EditImage(long number);
  // A message of the editor's controls, as the control sends it.
  static void Send(TImageEditor* editor, PaneIDT message);
  // Writes the picture as a PNG file in the scratch folder; its path.
  std::string WritePicture(const std::string& name, int width, int height);
  // The PNG picture of an image, by catalogue name, in the image folder.
  std::filesystem::path PictureOf(const std::string& catalogName) const;
  static double ArcMinutes(const TCartesian& a, const TCartesian& b);
  static TCartesian Direction(double raDegrees, double decDegrees);

  // What the editor asked in sheets and alerts.
 public:
  // A picture of the size, left half red and right half blue.
  static RGBAImage Picture(int width, int height);
  struct Asked {
    std::string message;
    TCompletionObject* completion;
  };
  static inline std::vector<Asked> sSheets;
  static inline std::vector<std::string> sAlerts;
  // Answers the pending sheet question as its button would.
  static void Answer(SInt32 answer);

 protected:
  std::unique_ptr<testsupport::ScratchFolder> fFolder;
  std::unique_ptr<ScriptedFilePanels> fPanels;
  LFile fOldData, fOldOptionsData;
  TImageLH* fHandler = nullptr;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
};

}  // namespace imageeditortest
