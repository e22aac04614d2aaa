// The names of the objects that the situation collects near the 3D guide's centre during a
// frame: one name list a frame, in the 3D selection colour, each label placed at its
// object by the label rules of every selection and ranked by the object's brightness.

#include <memory>

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/guides/TGuideServices.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "render/TFontFace.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "selection/TSelectionSceneHost.h"

namespace {

// Ahead of the objects' own labels of the same brightness: two magnitudes, in hundredths.
constexpr long kAutoLabelLead = 200;

}  // namespace

void TGuidesLayerBase::AddAutoSelectionLabels(TScene* scene, const TSelectionList& automatic) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  const long count = long(automatic.GetCount());
  if (count < 1 || fGuideOptions == nullptr || !host.NeedNewNameLists(scene)) return;

  TLabelFont font;
  if (TFontFace* face = automatic[1]->GetFont(scene)) {
    face->GetFontName(font.fFontName);
    font.fFontNumber = face->GetFontNumber();
    font.fFontSize = face->GetFontSize();
    font.fFontStyle = face->GetFontStyle();
  }
  auto list = std::make_unique<TNameList>(count + 1, &font, TGuideServices::Get().Get3DSelectionColour(), true,
                                          GetDrawingOrder(), 0);
  for (ArrayIndexT k = 1; k <= ArrayIndexT(count); ++k) {
    TSelection* object = automatic[k];
    LStr255 text;
    FPoint where;
    unsigned char symbol = 0;
    float offset = 0.0f;
    short magnitudeHundredths = 0;
    if (!object->GetLabelInfo(scene, text, where, symbol, offset, magnitudeHundredths)) continue;
    list->Add(where, &text[0], long(magnitudeHundredths) - kAutoLabelLead, symbol != 0, offset,
              object->GetKey(fSituation), 0, true, -1.0, 1.0);
  }
  const TGuideOptionsBase& o = *fGuideOptions;
  const double alpha = o.GetLabelsOnSetting().GetFadeLevel() * o.GetBrightness() * o.GetLayerOnFadeLevel();
  // The scene keeps the list only while it collects its lists.
  if (host.AddNameList(scene, list.get(), alpha)) list.release();
}
