// The text export of a year of the observing log: 5,000 entries of one object, each with its
// entry file, exported for the object and for every object between two dates (each entry's
// object found again by name and key).

#include <benchmark/benchmark.h>

#include <memory>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TExportText.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogView.h"
#include "tests/observing/log/LogBenchmarkSetting.h"
#include "tests/observing/enclosures/EnclosureFixture.h"
#include "tests/support/ScopedFolders.h"

namespace {

// Both benchmarks read one YearOfLog, which Log() makes before the timed loop and keeps until
// another setting takes its place, so writing the entries is not part of the figures. The setting
// also points the log's object finder at FindKeyed, so the objects an export looks up come from
// the fixture. Each pass builds its text in a fresh TExportText.
constexpr double kFirstDate = 2460676.5;  // 2025 January 1
constexpr int kEntries = 5000;

// Joins name and key with a #, so Jupiter and 42 give Jupiter#42, the same string the jupiter
// member is made from. The situation is ignored.
TSelection* FindKeyed(TSituation*, const LStr255& name, UInt32 key) {
  return new enclosuretest::KeyedSelection(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()),
                                                       name.Length()) +
                                           "#" + std::to_string(key));
}

struct YearOfLog : logbench::Setting {
  YearOfLog() : folders("log-export-benchmark") {
    TProduct::SetProduct(nullptr);
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
    enclosuretest::KeyedSelection::RegisterKeyed();
    plugin = std::make_unique<TDudiPlugin>(nullptr);
    for (int i = 0; i < kEntries; ++i) {
      // Entries lie 365 / 5000 = 0.073 day apart, so the last falls 364.927 days after the first,
      // inside the dates the second benchmark asks for.
      TLogEnclosure entry(LStr255("Jupiter"), 42, 0, kFirstDate + i * (365.0 / kEntries));
      plugin->AddEnclosureToDatabase(&entry);
      std::unique_ptr<TValueList> list(TLogView::CreateNewLogValueList(&entry, nullptr, &jupiter));
      LFile file;
      entry.GetFile(file, 1);
      TLogView::WriteEntryFile(*list, file);
    }
    TLogView::sObjectFinder = &FindKeyed;
  }
  ~YearOfLog() override {
    // The finder is a static pointer and would outlast this setting.
    TLogView::sObjectFinder = nullptr;
    plugin.reset();
    UOptions::ForgetFolders();
  }
  // Declared first, so it exists before the constructor's body caches the folders and is destroyed
  // after the other members.
  testsupport::ScopedFolders folders;
  enclosuretest::KeyedSelection jupiter{"Jupiter#42"};
  std::unique_ptr<TDudiPlugin> plugin;
};

YearOfLog& Log() { return logbench::Current<YearOfLog>(); }

void ExportOneObject(benchmark::State& state) {
  YearOfLog& log = Log();
  for (auto _ : state) {
    TExportText text;
    TLogView::BuildLogExportText(0, 0, &log.jupiter, text);
    benchmark::DoNotOptimize(text.GetUTF8().size());
  }
}
BENCHMARK(ExportOneObject)->Unit(benchmark::kMillisecond);

void ExportAYearOfAllObjects(benchmark::State& state) {
  // Called for its effect alone, since this benchmark can be run without the other.
  Log();
  for (auto _ : state) {
    TExportText text;
    TLogView::BuildLogExportText(kFirstDate - 1.0, kFirstDate + 366.0, nullptr, text);
    benchmark::DoNotOptimize(text.GetUTF8().size());
  }
}
BENCHMARK(ExportAYearOfAllObjects)->Unit(benchmark::kMillisecond);

}  // namespace

