#include <algorithm>
#include <memory>

#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph_view/TGraphView.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TExportText.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/TextUtils.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"

namespace {

constexpr SInt16 kGraphModeKey = 14, kCountKey = 16, kTimeRangeKey = 17, kHeightKey = 18;
// The charted objects are stored under 10000 + n for the first down to 10001 for the last.
constexpr long kFirstObjectNumber = 10000;
constexpr double kDefaultTimeRange = 7.0;
constexpr SInt16 kModeNames = 10273, kExportPrompt = 1;
// The export's lines: the current time and fifty either side, a hundredth of the range apart.
constexpr int kExportHalfLines = 50;

}  // namespace

void TGraphView::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  fPrefs.WriteToValueList(*list);
  SDimension16 size;
  GetFrameSize(size);
  list->SetInt32(kConjunctionPrefsKeys, kHeightKey, size.height, 0);
  list->SetDouble(kConjunctionPrefsKeys, kTimeRangeKey, fEngine->GetTimeRange(), 1, 18, 0);
  const long n = fEngine->GetNumberOfSelections();
  list->SetInt32(kConjunctionPrefsKeys, kCountKey, SInt32(n), 0);
  for (long i = 1; i <= n; ++i) {
    TSelection* object = nullptr;
    fEngine->GetSelectionForIndex(i, object);
    if (object != nullptr) object->WriteToValueList(list, kFirstObjectNumber + n - i + 1);
  }
}

bool TGraphView::HoldsGraph(const TValueList& list) {
  SInt32 number = 0;
  double range = 0.0;
  return list.GetInt32(kConjunctionPrefsKeys, kCountKey, number) ||
         list.GetDouble(kConjunctionPrefsKeys, kTimeRangeKey, range) ||
         list.GetInt32(kConjunctionPrefsKeys, kGraphModeKey, number);
}

void TGraphView::ReadFromValueList(TValueList* list) {
  // The scene hands every list it executes to its associations (a change of time, of place):
  // only a list that holds a graph changes it, so that a time change neither resets the
  // range nor drops the records.
  if (list == nullptr || !HoldsGraph(*list)) return;
  fPrefs.ReadFromValueList(*list);
  double range = kDefaultTimeRange;
  list->GetDouble(kConjunctionPrefsKeys, kTimeRangeKey, range);
  if (range != fEngine->GetTimeRange()) SetTimeRange(range);
  SInt32 count = 0;
  if (list->GetInt32(kConjunctionPrefsKeys, kCountKey, count)) {
    fEngine->StopChartingAll();
    // The stored number is outside input: objects are read only while the list holds them,
    // and those that cannot be made are skipped.
    const long held = list->GetNumberOfEntries();
    for (long k = std::min<long>(count, held); k >= 1; --k) {
      std::unique_ptr<TSelection> object(TSelection::CreateSelection(list, kFirstObjectNumber + k));
      if (object != nullptr) fEngine->StartChartingSelection(object.get());
    }
  }
  fEngine->PrefsChanged();
  Refresh();
}

void TGraphView::ExportDataToText(TExportText& text) {
  fEngine->AddHeaderLineToTextStream(text);
  const double now = GetSceneJulianDate();
  const double range = fEngine->GetTimeRange();
  for (int i = -kExportHalfLines; i <= kExportHalfLines; ++i)
    fEngine->AddLineToTextStream(now + double(i) * range / (2.0 * kExportHalfLines), text);
}

bool TGraphView::ExportDataToTextFile(const LFile* file) {
  LFile chosen;
  if (file == nullptr) {
    TFilePanelServices::PanelRequest request;
    request.kind = TFilePanelServices::kSaveFilePanel;
    LStr255 prompt(kModeNames, kExportPrompt);
    request.message = MacRomanToUTF8(prompt.ConstTextPtr(), std::size_t(prompt.Length()));
    const TFilePanelServices::PanelAnswer answer = TFilePanelServices::Get().RunModalPanel(request);
    if (!answer.confirmed || answer.chosen.empty()) return false;
    chosen = LFile(answer.chosen.front());
    file = &chosen;
  }
  try {
    TExportText text;
    ExportDataToText(text);
    return text.WriteToFile(*file);
  } catch (...) {
    // An export that fails ends quietly; an old file stays whole.
    return false;
  }
}
