#include "framework/UPrinting.h"

#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "framework/LPrintSettings.h"
#include "platform/PrintOutput.h"

namespace {

class StandingSheets : public UPrinting::Sheets {
 public:
  bool AskPageSetup(LPrintSettings&) override { return true; }
  bool AskPrintJob(LPrintSettings& settings) override {
    const std::string printer = printoutput::DefaultPrinter();
    if (!printer.empty()) {
      settings.SetPrinter(printer);
      return true;
    }
    // No printer here: print to a PDF file.
    TFileDialog dialog;
    LFile file;
    LStr255 name;
    if (!dialog.GetFileToSave(file, name, LStr255("Chart.pdf"), nullptr)) return false;
    std::string path;
    if (!file.GetFileSystemPath(path)) return false;
    settings.SetPrintToFile(path);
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
bool UPrinting::AskPageSetup(LPrintSettings& settings) { return Current().AskPageSetup(settings); }
bool UPrinting::AskPrintJob(LPrintSettings& settings) { return Current().AskPrintJob(settings); }
