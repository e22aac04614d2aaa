#pragma once
// UPrinting: the page set-up and the print sheet. Both change a print settings and answer
// whether the user accepted. The standing sheets are the class library's own dialogs: page
// set-up chooses the paper and its orientation; the print sheet chooses where the job goes
// (a CUPS printer, the default one first, or "Print to file", which then asks for the PDF
// file in the save panel), the number of copies and the pages. The sheets in use can be
// replaced (a test answers them).

#include <functional>

class LPrintSettings;
class LWindow;

class UPrinting {
 public:
  class Sheets {
   public:
    virtual ~Sheets() = default;
    virtual bool AskPageSetup(LPrintSettings& settings) = 0;
    virtual bool AskPrintJob(LPrintSettings& settings) = 0;
  };
  // Not owned; null puts the standing sheets back.
  static void InstallSheets(Sheets* sheets);

  static bool AskPageSetup(LPrintSettings& settings);
  static bool AskPrintJob(LPrintSettings& settings);

  // Layouts of the standing sheets: page set-up ('Papr' paper, 'Port' and 'Land'
  // orientation) and the print sheet ('Prnt' destination, 'Copy' copies, 'All ' or 'Rang'
  // with 'From' and 'To  ' pages); both end with OK or Print (900) and Cancel (901).
  static constexpr short kPageSetupLayout = 3096;
  static constexpr short kPrintSheetLayout = 3097;

  // Called with each standing sheet once it is up (empty: none); tests answer through it.
  using ShownProc = std::function<void(LWindow*)>;
  static void SetShownProc(ShownProc proc);
};
