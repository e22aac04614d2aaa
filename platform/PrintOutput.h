#pragma once
// The printing system's two ends: pages drawn by the program (RGBA pixels at the printer's
// resolution) become a PDF document through Cairo, and a PDF document goes to a printer
// through CUPS. "Print to file" is the first end alone.

#include <cstdint>
#include <string>
#include <vector>

namespace printoutput {

// Text set on a page over its picture, in black: lines of UTF-8 text separated by '\n',
// the first line's top-left corner at (left, top) and the letters `size` high, in the
// picture's pixels. It stays text in the PDF, so that it can be searched and copied.
struct TextRun {
  std::string text;
  double left = 0.0;
  double top = 0.0;
  double size = 0.0;
};

// One page: its pixels, row by row from the top, 4 bytes a pixel (red, green, blue,
// alpha), the texts set over them, and the paper's size in PostScript points (1/72 inch).
// The picture fills the page.
struct Page {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::vector<TextRun> texts;
  double widthPoints = 0.0;
  double heightPoints = 0.0;
};

// Writes the pages as a PDF file. The file is made beside the destination and replaces it
// only when complete. Answers an empty string, or what went wrong.
std::string WritePdf(const std::string& path, const std::vector<Page>& pages, const std::string& title);

// The CUPS destination used when none is named; empty when there is no printer.
std::string DefaultPrinter();

// The CUPS destinations, the default one first; empty when there is no printer.
std::vector<std::string> PrinterNames();

// Sends a PDF file to the printer (the default one for an empty name) as one job of the
// copies given, titled. Answers the job's number (above 0), or 0 with error filled in.
int PrintPdf(const std::string& printer, const std::string& pdfPath, const std::string& title, int copies,
             std::string& error);

}  // namespace printoutput
