#pragma once
// UPrinting: the page set-up and the print sheet. Both change a print settings and
// answer whether the user accepted. The sheets in use can be replaced (a test answers them);
// the standing ones keep the paper as it is and send the job to the default printer, or,
// with no printer set up, ask for the PDF file to print to.

class LPrintSettings;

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
};
