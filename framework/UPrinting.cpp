#include "framework/UPrinting.h"

#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "framework/LPrintSpec.h"
#include "platform/PrintOutput.h"

namespace {

class StandingSheets : public UPrinting::Sheets {
 public:
  bool AskPageSetup(LPrintSpec&) override { return true; }
  bool AskPrintJob(LPrintSpec& spec) override {
    const std::string printer = printoutput::DefaultPrinter();
    if (!printer.empty()) {
      spec.SetPrinter(printer);
      return true;
    }
    // No printer here: print to a PDF file.
    TFileDialog dialog;
    LFile file;
    LStr255 name;
    if (!dialog.GetFileToSave(file, name, LStr255("Chart.pdf"), nullptr)) return false;
    std::string path;
    if (!file.GetFileSystemPath(path)) return false;
    spec.SetPrintToFile(path);
    return true;
  }
};

UPrinting::Sheets* sSheets = nullptr;

UPrinting::Sheets& Current() {
  static StandingSheets standing;
  return sSheets != nullptr ? *sSheets : standing;
}

}  // namespace

void UPrinting::InstallSheets(Sheets* sheets) { sSheets = sheets; }
bool UPrinting::AskPageSetup(LPrintSpec& spec) { return Current().AskPageSetup(spec); }
bool UPrinting::AskPrintJob(LPrintSpec& spec) { return Current().AskPrintJob(spec); }
