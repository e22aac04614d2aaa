#pragma once
// LPrintSettings: how a document prints: the paper and its orientation, the resolution the
// pages are drawn at, the pages and copies of the job, and where the job goes (a printer
// through CUPS, or a PDF file). A document owns one; page set-up and the print sheet
// change it, and the program's page format keeps the paper between runs.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

class LPrintSettings {
 public:
  static constexpr SInt16 kPortrait = 1;
  static constexpr SInt16 kLandscape = 2;
  static constexpr SInt16 kScreenResolution = 72;   // dots per inch before SetToMaxResolution
  static constexpr SInt16 kMaxResolution = 300;     // what every page is drawn at for the printer

  // ---- the paper, in PostScript points (1/72 inch), as it stands in portrait
  void SetPaperSize(double widthPoints, double heightPoints);
  double GetPaperWidth() const { return fPaperWidth; }
  double GetPaperHeight() const { return fPaperHeight; }
  // 1 portrait, 2 landscape; other values are refused.
  void SetPageOrientation(SInt16 orientation);
  SInt16 GetPageOrientation() const { return fOrientation; }
  // The page as printed (orientation applied), in points and in dots at the resolution.
  double GetPageWidthPoints() const;
  double GetPageHeightPoints() const;
  void GetPageSizeInDots(SInt32& width, SInt32& height) const;

  // ---- resolution, dots per inch
  void SetToMaxResolution() { fResolution = kMaxResolution; }
  void GetCurrentResolution(SInt16& horizontal, SInt16& vertical) const { horizontal = vertical = fResolution; }

  // ---- the job
  void SetPrintJobParams(SInt32 firstPage, SInt32 lastPage, SInt32 copies);
  SInt32 GetFirstPage() const { return fFirstPage; }
  SInt32 GetLastPage() const { return fLastPage; }
  SInt32 GetCopies() const { return fCopies; }
  // The CUPS destination (empty: the default printer), or a PDF file ("Print to file")
  // when the path is set.
  void SetPrinter(const std::string& printer) { fPrinter = printer; fFilePath.clear(); }
  void SetPrintToFile(const std::string& path) { fFilePath = path; }
  const std::string& GetPrinter() const { return fPrinter; }
  const std::string& GetPrintToFile() const { return fFilePath; }
  bool PrintsToFile() const { return !fFilePath.empty(); }

  // ---- the session, open from BeginSession to EndSession
  void BeginSession() { fSessionOpen = true; }
  void EndSession() { fSessionOpen = false; }
  bool IsSessionOpen() const { return fSessionOpen; }

  // ---- the page format kept with the preferences: paper and orientation
  std::vector<UInt8> FlattenPageFormat() const;
  // Takes a page format; one that is short, or whose values make no paper, is refused
  // (false) and changes nothing.
  bool UnflattenPageFormat(const UInt8* bytes, std::size_t length);

 private:
  double fPaperWidth = 595.2756;  // A4
  double fPaperHeight = 841.8898;
  SInt16 fOrientation = kPortrait;
  SInt16 fResolution = kScreenResolution;
  SInt32 fFirstPage = 1;
  SInt32 fLastPage = 9999;
  SInt32 fCopies = 1;
  std::string fPrinter;
  std::string fFilePath;
  bool fSessionOpen = false;
};
