// An image placed in the editor outlives the run: the user's image list and a document that
// shows it selected are saved, read again, and the image is where it was left.

#include <gtest/gtest.h>

#include <memory>

#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageSelection.h"
#include "layers/images/editor/TImageEditor.h"
#include "tests/layers/images/editor/ImageEditorFixture.h"

namespace imageeditortest {
namespace {

class SkyDocument : public TCorvantisDoc {
 public:
  explicit SkyDocument(TSituation* situation) : TCorvantisDoc(situation) {}
};

TEST_F(ImageEditorSky, AnEditedImageIsStillInPlaceAfterItsListAndTheDocumentAreSavedAndReopened) {
  // Select M51, add an image from a PNG file, turn it, make it see-through, OK.
  SkyObject m51("M51", Direction(202.47, 47.195), 8.4, 10 * kArcminute);
  TImageEditor* editor = AddImageAround(m51);
  ASSERT_NE(editor, nullptr);
  fPanels->QueueChoice(WritePicture("m51.png", 160, 120));
  Send(editor, TImageEditor::kFromFile);
  for (int k = 0; k < 5; ++k) Send(editor, 'RTLe');
  Send(editor, 'PosU');
  editor->GetImage()->SetTransparency(90);
  Send(editor, 900);
  const TImageObject* edited = fHandler->GetImageObject(1);
  ASSERT_NE(edited, nullptr);
  const TCartesian centre = edited->GetCentre(), corner1 = edited->GetCorner(1), corner4 = edited->GetCorner(4);
  const double angle = edited->GetAngle();
  ASSERT_GT(ArcMinutes(centre, Direction(202.47, 47.195)), 0.01);  // it did move

  // The document with the image selected.
  TImageSelection selected(1, fHandler->GetHandlerID());
  fSituation->SetSelected(&selected);
  LFile documentFile(fFolder->PathTo("sky.cvdoc"));
  documentFile.CreateFile();
  SkyDocument document(fSituation);
  ASSERT_TRUE(document.DoAESaveCopy(documentFile, 'xDOC'));
  ASSERT_TRUE(fHandler->Save());

  // The list as the next start reads it.
  LFile listFile(fHandler->GetListFile());
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(listFile, false));
  ASSERT_NE(list, nullptr);
  TImageLH reread(list.get(), listFile);
  ASSERT_EQ(reread.CountImageObjects(), 1);
  const TImageObject* kept = reread.GetImageObject(1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept->GetCatalogName().ConstTextPtr()),
                        kept->GetCatalogName().Length()),
            "M51");
  EXPECT_LT(ArcMinutes(kept->GetCentre(), centre), 0.01);
  EXPECT_LT(ArcMinutes(kept->GetCorner(1), corner1), 0.01);
  EXPECT_LT(ArcMinutes(kept->GetCorner(4), corner4), 0.01);
  EXPECT_NEAR(kept->GetAngle(), angle, 1e-4);
  EXPECT_EQ(kept->GetTransparency(), 90);
  EXPECT_TRUE(std::filesystem::exists(PictureOf("M51")));

  // The document opened again shows the same image selected, where it was left.
  TSituation* reopened = NewSituation();
  SkyDocument again(reopened);
  ASSERT_TRUE(again.ReadFromFile(&documentFile, true, false, false));
  auto* image = dynamic_cast<TImageSelection*>(reopened->GetSelected());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetImageNumber(), 1);
  TCartesian shown;
  ASSERT_TRUE(image->GetCentreFloat(reopened, shown));
  EXPECT_LT(ArcMinutes(shown, centre), 0.01);
}

}  // namespace
}  // namespace imageeditortest
