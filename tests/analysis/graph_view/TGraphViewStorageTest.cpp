// The graph's part of a document and its text export: a graph written into a value list and
// read back charts the same objects in the same order with the same preferences and range;
// objects that cannot be made are skipped and a stored count is never trusted beyond the
// list; a list without a graph (a change of time) changes nothing. The export: a header and
// 101 lines, UTF-8 with LF, points as decimal separators whatever the locale, values only for
// the first twelve objects.

#include <clocale>
#include <fstream>
#include <sstream>
#include <string>

#include "GraphViewFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TExportText.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"
#include "tests/support/ScratchFolder.h"

namespace graphviewtest {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::stringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

class GraphStorage : public GraphView {
 protected:
  // A second graph of the same sky, as a document opened again makes one.
  TGraphView* SecondView() {
    auto* view = new TGraphView;
    view->PutInside(fWindow.get());
    view->ResizeFrameTo(kWidth, kHeight, false);
    view->SetScene(fScene);
    return view;
  }
  static long PlanetAt(TGraphingEngine* engine, long number) {
    TSelection* object = nullptr;
    engine->GetSelectionForIndex(number, object);
    auto* planet = dynamic_cast<TPlanetSelection*>(object);
    return planet != nullptr ? planet->GetPlanetID() : -1;
  }
};

TEST_F(GraphStorage, AGraphReadBackChartsTheSameObjectsInTheSameOrderWithTheSamePreferences) {
  fEngine->StartChartingSelection(TPlanetSelection(9));
  fView->GetPrefs().fGraphMode = kGraphSeparation;
  fView->GetPrefs().fShowDaylight = false;
  fView->SetTimeRange(5.0);
  TValueList list(1, 2);
  fView->WriteToValueList(&list);
  // The first object last: the Sun under 10003, the Moon under 10002, Jupiter under 10001.
  for (const auto& stored : {std::pair{10003L, long(kSunID)}, std::pair{10002L, long(kMoonID)}, std::pair{10001L, 9L}}) {
    std::unique_ptr<TSelection> object(TSelection::CreateSelection(&list, stored.first));
    auto* planet = dynamic_cast<TPlanetSelection*>(object.get());
    ASSERT_NE(planet, nullptr) << stored.first;
    EXPECT_EQ(planet->GetPlanetID(), stored.second) << stored.first;
  }

  TGraphView* other = SecondView();
  other->GetEngine()->StopChartingAll();
  other->GetEngine()->StartChartingSelection(TPlanetSelection(6));
  other->ReadFromValueList(&list);
  TGraphingEngine* engine = other->GetEngine();
  ASSERT_EQ(engine->GetNumberOfSelections(), 3);
  EXPECT_EQ(PlanetAt(engine, 1), kSunID);
  EXPECT_EQ(PlanetAt(engine, 2), kMoonID);
  EXPECT_EQ(PlanetAt(engine, 3), 9);
  EXPECT_EQ(other->GetPrefs().fGraphMode, kGraphSeparation);
  EXPECT_FALSE(other->GetPrefs().fShowDaylight);
  EXPECT_EQ(engine->GetTimeRange(), 5.0);
  fView->SetScene(fScene);  // the test's view answers for the scene again
}

TEST_F(GraphStorage, ObjectsThatCannotBeMadeAreSkippedAndTheCountIsNotTrusted) {
  TValueList list(1, 2);
  fView->WriteToValueList(&list);  // the Sun under 10002, the Moon under 10001
  // The Sun's entry of an unknown kind, and a count far beyond what the list holds.
  LStr255 classKey;
  TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, classKey, 10002);
  ASSERT_TRUE(list.SetInt32(classKey, SInt32('none'), 0));
  list.SetInt32(kConjunctionPrefsKeys, 16, 1000000000, 0);
  fView->ReadFromValueList(&list);
  ASSERT_EQ(fEngine->GetNumberOfSelections(), 1);
  EXPECT_EQ(PlanetAt(fEngine, 1), kMoonID);
}

TEST_F(GraphStorage, AListWithoutAGraphChangesNothing) {
  fView->SetTimeRange(5.0);
  if (!Draw()) GTEST_SKIP() << "no OpenGL";
  TValueList time(1, 2);
  time.SetDouble(LStr255("Julian Date"), kDecember20 + 1.0, 1, 6, 0);
  fView->ReadFromValueList(&time);
  EXPECT_EQ(fEngine->GetTimeRange(), 5.0);
  EXPECT_FALSE(fEngine->NeedsUpdate());
  EXPECT_EQ(fEngine->GetNumberOfSelections(), 2);
}

class GraphExport : public GraphView {
 protected:
  std::vector<std::string> Export() {
    TExportText text;
    fView->ExportDataToText(text);
    const std::string& utf8 = text.GetUTF8();
    EXPECT_EQ(utf8.find('\r'), std::string::npos) << "LF line ends";
    EXPECT_EQ(utf8.back(), '\n');
    return Split(utf8, '\n');
  }
};

TEST_F(GraphExport, AHeaderAndOneHundredAndOneLinesCentredOnTheCurrentTime) {
  fView->SetTimeRange(4.0);
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, locale) == nullptr) {
      std::setlocale(LC_ALL, saved.c_str());
      continue;  // the locale is not installed here
    }
    const std::vector<std::string> lines = Export();
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[0], "Julian Date\tDate\tTime\tAltitude: Sun\tAltitude: Moon\t");
    const std::vector<std::string> first = Split(lines[1], '\t'), middle = Split(lines[51], '\t');
    ASSERT_EQ(middle.size(), 5u);
    EXPECT_EQ(middle[0], "2461029.500000") << "the current time, a point as the separator";
    EXPECT_EQ(first[0], "2461027.500000") << "half the range before";
    // The Sun's altitude at midnight at Greenwich in December: about 62 degrees below.
    EXPECT_NE(middle[3].find('.'), std::string::npos);
    EXPECT_EQ(middle[3].find(','), std::string::npos);
    EXPECT_NEAR(std::stod(middle[3]), -1.08, 0.03);
  }
}

TEST_F(GraphExport, ObjectsBeyondTheTwelfthAreNamedButGetNoValues) {
  for (long id : {2L, 3L, 4L, 6L, 7L, 8L, 9L, 10L, 11L, 12L, 13L}) fEngine->StartChartingSelection(TPlanetSelection(id));
  ASSERT_EQ(fEngine->GetNumberOfSelections(), 13);
  const std::vector<std::string> lines = Export();
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(Split(lines[0], '\t').size(), 3u + 13u);
  EXPECT_EQ(Split(lines[1], '\t').size(), 3u + 12u);
}

TEST_F(GraphExport, TheExportIsWrittenToTheGivenFile) {
  testsupport::ScratchFolder folder("graph-export");
  const LFile file(folder.PathTo("values.txt"));
  ASSERT_TRUE(fView->ExportDataToTextFile(&file));
  std::ifstream in(folder.PathTo("values.txt"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Split(text, '\n').size(), 102u);
  EXPECT_EQ(text.rfind("Julian Date\t", 0), 0u);
}

}  // namespace
}  // namespace graphviewtest
