// The location dialog's lists at the Earth's size (the build's data folder's city list): the
// places' browser filled and sorted by name and by latitude, filtered by name, and a postal-code
// lookup by halving in a file of the United States' size. Built, not run by CTest:
// build/tests/test_location_dialog_benchmark (with CORVANTIS_BENCHMARKS on).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LCarbonApp.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "location_dialog/TLocationListView.h"
#include "location_dialog/TPostalCodeView.h"
#include "location_dialog/URegistrarLocationDialog.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/controls/URegistrarUI.h"

namespace {

// The Earth with its places read from the data folder, and the list view of layout 2040.
struct EarthList {
  EarthList() : earth(kEarthID, kSunID) {
    earth.SetEnglishName(LStr255("Earth"));
    earth.SetRadius(6378.14 * kAUPerKilometre);
    LFile file(testsupport::BuiltDataFolder() + "/Locations/Earth.txt");
    earth.GetCityList()->LoadCityListFrom(file);
    // Has to be set before the window below is made, so that no window of the system is opened for
    // it.
    LWindow::sMakeSystemWindows = false;
    app = std::make_unique<LCarbonApp>();
    // The pane classes must be registered before CreateView, which builds the layout's panes from
    // them.
    RegisterAllPPClasses();
    RegisterUIClasses();
    URegistrarLocationDialog::RegisterLocationDialogClasses();
    window = new LWindow(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(640, 480, false);
    content = new TOpenGLView;
    content->PutInside(window);
    content->ResizeFrameTo(640, 480, false);
    // Stays null when the layout does not give this view, so each benchmark checks it first. The
    // view sits inside content and content inside the window, which is why the destructor deletes
    // only the window.
    list = dynamic_cast<TLocationListView*>(UReanimator::CreateView(TLocationListView::kLayoutID, content, window));
  }
  // The window goes while the application object still exists, and earth, as a member, outlives
  // both.
  ~EarthList() {
    delete window;
    app.reset();
  }
  std::size_t Places() { return earth.GetCityList()->GetCities().size(); }
  TStaticPlanet earth;
  std::unique_ptr<LCarbonApp> app;
  LWindow* window = nullptr;
  TOpenGLView* content = nullptr;
  TLocationListView* list = nullptr;
};

void FillAndSortByName(benchmark::State& state) {
  EarthList setup;
  if (setup.list == nullptr || setup.Places() == 0) {
    // SkipWithError only marks the run and does not leave the function, so the return is needed
    // before the null list is used.
    state.SkipWithError("no list view or no places (build corvantis_data)");
    return;
  }
  // The setup above is outside the timed loop. Each pass loads the whole list again into the same
  // view.
  for (auto _ : state) setup.list->LoadCityRecords(&setup.earth, false, false);
  state.counters["places"] = double(setup.Places());
}
BENCHMARK(FillAndSortByName)->Unit(benchmark::kMillisecond);

void SortByLatitudeThenName(benchmark::State& state) {
  EarthList setup;
  if (setup.list == nullptr || setup.Places() == 0) {
    state.SkipWithError("no list view or no places (build corvantis_data)");
    return;
  }
  setup.list->LoadCityRecords(&setup.earth, false, false);
  TDataBrowser* browser = setup.list->GetBrowser();
  // One pass is two sorts, so the reported time is for the pair. Changing the column each time
  // keeps a sort from starting on a list already in its own order.
  for (auto _ : state) {
    browser->SetSortColumn('Lati');
    browser->ReSort(&browser->GetItems());
    browser->SetSortColumn('City');
    browser->ReSort(&browser->GetItems());
  }
}
BENCHMARK(SortByLatitudeThenName)->Unit(benchmark::kMillisecond);

void FilterByName(benchmark::State& state) {
  EarthList setup;
  if (setup.list == nullptr || setup.Places() == 0) {
    state.SkipWithError("no list view or no places (build corvantis_data)");
    return;
  }
  auto* text = dynamic_cast<LEditText*>(setup.list->FindPaneByID(TLocationListView::kCriterion));
  if (text == nullptr) {
    state.SkipWithError("no filter text");
    return;
  }
  text->SetDescriptor(LStr255("San"));
  std::size_t kept = 0;
  for (auto _ : state) {
    // Starts again at each pass, so the counter reports the matches of one pass and not their sum.
    kept = 0;
    for (const TCityItem* city : setup.earth.GetCityList()->GetCities())
      if (setup.list->ShouldAddItem(city, true)) ++kept;
    // Keeps the compiler from dropping a count that the loop itself does not use.
    benchmark::DoNotOptimize(kept);
  }
  state.counters["kept"] = double(kept);
}
BENCHMARK(FilterByName)->Unit(benchmark::kMicrosecond);

void PostalCodeLookUp(benchmark::State& state) {
  testsupport::ScratchFolder folder("postal-bench");
  std::string records;
  char line[32];
  // Writes the odd codes from 00501 to 99949, which makes 49725 records. They must ascend, because
  // the search halves the file.
  for (int code = 501; code < 99950; code += 2) {
    std::snprintf(line, sizeof line, "U%05d 40.0000 75.0000", code);
    std::string r = line;
    // The text is 22 characters long and is padded to 25, so with its line end each record takes
    // 26 bytes and the place of a record follows from its number.
    r.resize(25, ' ');
    records += r + "\n";
  }
  // The file has to be in the folder before FillCountriesPopup is given that folder.
  folder.Write("United States.txt", records);
  TPostalCodeView view(nullptr);
  view.FillCountriesPopup(LFile(folder.String()));
  int code = 501;
  TPolar where;
  for (auto _ : state) {
    std::snprintf(line, sizeof line, "%05d", code);
    benchmark::DoNotOptimize(view.SearchPostalCode(LStr255(line), where));
    // The step is odd, so the codes alternate between present and absent: 501 is in the file, 1498
    // is not, 2495 is. After 99204 the walk starts again at 501, which makes 100 different codes,
    // half of them found in the file.
    code = code >= 99000 ? 501 : code + 997;
  }
  state.counters["records"] = double(view.CountRecords());
}
BENCHMARK(PostalCodeLookUp);

}  // namespace
