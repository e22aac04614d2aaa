/*
 * Runs the two modal sheets and moves the user's choices into an LPrintSettings. The public calls
 * go through Current(), which picks the installed Sheets or the standing ones on each call. A
 * standing sheet finds its controls, fills them from the settings, hands over to RunSheet and
 * reads them back after OK; Cancel returns false with the settings as they were. Menu items count
 * from 1, so item n stands for element n - 1 of the list behind the menu.
 */
#include "framework/UPrinting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/strings/LString.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LPrintSettings.h"
#include "framework/LStdRadioButton.h"
#include "framework/StDialogHandler.h"
#include "platform/LException.h"
#include "platform/PrintOutput.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"

namespace {

// Built on first use and returned by reference, so SetShownProc assigns through the same call that
// RunSheet reads it with.
UPrinting::ShownProc& ShownProcedure() {
  static UPrinting::ShownProc proc;
  return proc;
}

// The papers offered, points as they stand in portrait.
struct Paper {
  const char* name;
  double width, height;
};
constexpr Paper kPapers[] = {
    {"A4", 595.2756, 841.8898},      {"A3", 841.8898, 1190.5512},  {"A5", 419.5276, 595.2756},
    {"US Letter", 612.0, 792.0},     {"US Legal", 612.0, 1008.0},  {"Tabloid", 792.0, 1224.0},
};
// Slack for sizes that went through rounding: 612.4 x 791.8 still counts as US Letter, while A4,
// 17 points narrower, doesn't.
constexpr double kPaperTolerance = 1.0;  // points
constexpr const char* kPrintToFile = "Print to file";
constexpr long kMostCopies = 999;
constexpr long kLastPage = 9999;

// Finds a control the sheet can't do without. A missing pane throws 'nilP' and a pane of another
// class 'asrt', both before the dialog is shown, so callers use the result unchecked.
template <class Control>
Control* Require(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) Throw_('nilP');
  auto* control = dynamic_cast<Control*>(pane);
  if (control == nullptr) Throw_('asrt');
  return control;
}

void Append(LPopupButton* popup, const std::string& text) {
  Str255 item{};
  LString::CopyPStr(LStr255(text.c_str()), item, sizeof item);
  popup->AppendMenu(item);
}

// A whole number typed in a field, kept to [low, high]; text that is no number reads as low.
long FieldNumber(LEditText* field, long low, long high) {
  Str255 text{};
  field->GetDescriptor(text);
  // A Pascal string: the length is in byte 0 and no terminator can be counted on, so the text is
  // copied out by length before strtol reads it.
  const std::string typed(reinterpret_cast<const char*>(text + 1), text[0]);
  char* end = nullptr;
  const long value = std::strtol(typed.c_str(), &end, 10);
  // strtol stops at the first character that isn't part of a number: "12a" gives 12, and an empty
  // field moves nothing and gives low. With a range of 1 to 999, 0 becomes 1 and 1500 becomes 999.
  if (end == typed.c_str()) return low;
  return std::clamp(value, low, high);
}

// Shows the dialog, lets a test answer it, and runs it until OK (true) or Cancel.
bool RunSheet(StDialogHandler& handler) {
  // The handler belongs to the caller and outlives this call, which is what lets the sheets read
  // their controls after it returns.
  LWindow* dialog = handler.GetDialog();
  UDesktop::Deactivate();
  dialog->Show();
  dialog->Select();
  LCommander::SwitchTarget(dialog);
  // Runs after the dialog is up and targeted but before the first DoDialog, so whatever it sets in
  // the controls is there when the loop starts.
  if (ShownProcedure()) ShownProcedure()(dialog);
  MessageT hit = msg_Nothing;
  while (hit != msg_OK && hit != msg_Cancel) hit = handler.DoDialog();
  UDesktop::Activate();
  return hit == msg_OK;
}

class StandingSheets : public UPrinting::Sheets {
 public:
  bool AskPageSetup(LPrintSettings& settings) override {
    StDialogHandler handler(UPrinting::kPageSetupLayout, LCommander::GetTarget());
    LWindow* dialog = handler.GetDialog();
    auto* paper = Require<LPopupButton>(dialog, 'Papr');
    auto* portrait = Require<LStdRadioButton>(dialog, 'Port');
    auto* landscape = Require<LStdRadioButton>(dialog, 'Land');

    // The papers; a size none of them has (from another program's page format) is offered
    // first, as it is.
    std::vector<Paper> offered;
    // Both sides must match the same paper, each within the tolerance.
    bool known = false;
    for (const Paper& p : kPapers)
      known = known || (std::fabs(p.width - settings.GetPaperWidth()) < kPaperTolerance &&
                        std::fabs(p.height - settings.GetPaperHeight()) < kPaperTolerance);
    std::vector<std::string> names;
    if (!known) {
      // This entry has no name of its own; its label goes into names, which must stay in step with
      // offered, index for index.
      offered.push_back({nullptr, settings.GetPaperWidth(), settings.GetPaperHeight()});
      // Points to whole millimetres, 72 points or 25.4 mm to the inch: 500 x 700 points reads "176
      // x 247 mm".
      names.push_back(std::to_string(std::lround(settings.GetPaperWidth() / 72.0 * 25.4)) + " x " +
                      std::to_string(std::lround(settings.GetPaperHeight() / 72.0 * 25.4)) + " mm");
    }
    for (const Paper& p : kPapers) {
      offered.push_back(p);
      names.emplace_back(p.name);
    }
    paper->DeleteAllMenuItems();
    for (std::size_t i = 0; i < offered.size(); ++i) {
      Append(paper, names[i]);
      // One entry always matches: either a known paper or the current size itself, put first
      // above.
      if (std::fabs(offered[i].width - settings.GetPaperWidth()) < kPaperTolerance &&
          std::fabs(offered[i].height - settings.GetPaperHeight()) < kPaperTolerance)
        paper->SetCurrentMenuItem(SInt32(i + 1));
    }
    // Any orientation other than kLandscape shows as portrait.
    const bool isLandscape = settings.GetPageOrientation() == LPrintSettings::kLandscape;
    (isLandscape ? portrait : landscape)->SetValue(0);
    (isLandscape ? landscape : portrait)->SetValue(1);

    if (!RunSheet(handler)) return false;
    const SInt32 item = paper->GetCurrentMenuItem();
    // An item outside the list leaves the paper size unchanged.
    if (item >= 1 && std::size_t(item) <= offered.size())
      settings.SetPaperSize(offered[std::size_t(item - 1)].width, offered[std::size_t(item - 1)].height);
    settings.SetPageOrientation(landscape->GetValue() != 0 ? LPrintSettings::kLandscape : LPrintSettings::kPortrait);
    return true;
  }

  bool AskPrintJob(LPrintSettings& settings) override {
    StDialogHandler handler(UPrinting::kPrintSheetLayout, LCommander::GetTarget());
    LWindow* dialog = handler.GetDialog();
    auto* destination = Require<LPopupButton>(dialog, 'Prnt');
    auto* copies = Require<LEditText>(dialog, 'Copy');
    auto* all = Require<LStdRadioButton>(dialog, 'All ');
    auto* range = Require<LStdRadioButton>(dialog, 'Rang');
    auto* from = Require<LEditText>(dialog, 'From');
    auto* to = Require<LEditText>(dialog, 'To  ');

    const std::vector<std::string> printers = printoutput::PrinterNames();
    destination->DeleteAllMenuItems();
    for (const std::string& printer : printers) Append(destination, printer);
    Append(destination, kPrintToFile);
    // The file entry follows the printers: with three printers it is item 4, with none item 1.
    const SInt32 fileItem = SInt32(printers.size() + 1);
    if (settings.PrintsToFile()) {
      destination->SetCurrentMenuItem(fileItem);
    } else {
      // A printer that is no longer listed falls back to item 1, the first printer, or "Print to
      // file" when there are no printers.
      const auto named = std::find(printers.begin(), printers.end(), settings.GetPrinter());
      destination->SetCurrentMenuItem(named != printers.end() ? SInt32(named - printers.begin() + 1) : 1);
    }
    copies->SetDescriptor(LStr255(long(settings.GetCopies())));
    all->SetValue(1);
    range->SetValue(0);

    if (!RunSheet(handler)) return false;
    const long copyCount = FieldNumber(copies, 1, kMostCopies);
    // All pages is stored as the range 1 to 9999.
    long first = 1, last = kLastPage;
    if (range->GetValue() != 0) {
      first = FieldNumber(from, 1, kLastPage);
      // The last page never lies before the first: from 5 to 3 prints page 5 alone.
      last = std::max(first, FieldNumber(to, 1, kLastPage));
    }
    settings.SetPrintJobParams(SInt32(first), SInt32(last), SInt32(copyCount));

    const SInt32 item = destination->GetCurrentMenuItem();
    // Items up to the printer count name a printer; the rest go on to the save panel.
    if (item >= 1 && std::size_t(item) <= printers.size()) {
      settings.SetPrinter(printers[std::size_t(item - 1)]);
      return true;
    }
    // Print to file: the PDF's place, from the save panel.
    TFileDialog panel;
    LFile file;
    LStr255 name;
    // Cancelling the save panel, or a file without a path, refuses the whole job.
    if (!panel.GetFileToSave(file, name, LStr255("Chart.pdf"), nullptr)) return false;
    std::string path;
    if (!file.GetFileSystemPath(path)) return false;
    settings.SetPrintToFile(path);
    return true;
  }
};

UPrinting::Sheets* sSheets = nullptr;

// The standing sheets are made once, on the first call; an installed object takes precedence until
// InstallSheets is given null.
UPrinting::Sheets& Current() {
  static StandingSheets standing;
  return sSheets != nullptr ? *sSheets : standing;
}

}  // namespace

void UPrinting::InstallSheets(Sheets* sheets) { sSheets = sheets; }
bool UPrinting::AskPageSetup(LPrintSettings& settings) { return Current().AskPageSetup(settings); }
bool UPrinting::AskPrintJob(LPrintSettings& settings) { return Current().AskPrintJob(settings); }
void UPrinting::SetShownProc(ShownProc proc) { ShownProcedure() = std::move(proc); }
