/*
 * Turns pages of pixels into a PDF with Cairo and hands PDF files to a printer through CUPS.
 * WritePdf checks the pages, then for each one paints the picture from ImageOf and lets SetTexts
 * draw over it under the same scale. Cairo remembers its first error, so the drawing calls go
 * unchecked and the status is read once at the end. PrintPdf takes a finished file, so a caller
 * with pages must run WritePdf first. Nothing is kept between calls; the printers are asked for
 * afresh each time.
 */
#include "platform/PrintOutput.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace printoutput {

namespace {

// Cairo's image surfaces hold premultiplied native-endian ARGB words.
std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> ImageOf(const Page& page) {
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height), cairo_surface_destroy);
  // The failed surface is returned rather than null. Using it as a source puts the drawing context
  // into an error state, which WritePdf reports.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < page.height; ++y) {
    // Cairo sets the length of its rows, while the page's rows are packed at four bytes a pixel,
    // so each side is stepped by its own measure.
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
    const std::uint8_t* source = page.rgba.data() + std::size_t(y) * std::size_t(page.width) * 4;
    // The bytes 10 20 30 (hexadecimal) become the word FF102030. The page's alpha byte is not
    // read, so every pixel counts as opaque.
    for (int x = 0; x < page.width; ++x, source += 4)
      row[x] = 0xFF000000u | (std::uint32_t(source[0]) << 16) | (std::uint32_t(source[1]) << 8) | source[2];
  }
  // Cairo must be told that its pixels were written directly, or it may go on using what it knew
  // of them before.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// The texts in black over the picture, in the picture's pixels (the current scale).
void SetTexts(cairo_t* cr, const std::vector<TextRun>& texts) {
  if (texts.empty()) return;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const TextRun& run : texts) {
    // Written as a negated comparison so that a size that is not a number is skipped too.
    if (!(run.size > 0.0) || run.text.empty()) continue;
    cairo_set_font_size(cr, run.size);
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    // Cairo places text by its baseline, whereas a run gives its top edge. With top 100, ascent 18
    // and line height 24 the baselines are 118, 142 and so on.
    double baseline = run.top + font.ascent;
    std::size_t start = 0;
    // For the last line end is the text's size, so start then becomes one more than the size and
    // the loop stops. An empty line draws nothing but still moves the baseline.
    while (start <= run.text.size()) {
      std::size_t end = run.text.find('\n', start);
      if (end == std::string::npos) end = run.text.size();
      const std::string line = run.text.substr(start, end - start);
      if (!line.empty()) {
        cairo_move_to(cr, run.left, baseline);
        cairo_show_text(cr, line.c_str());
      }
      baseline += font.height;
      start = end + 1;
    }
  }
  cairo_restore(cr);
}

}  // namespace

// All pages are checked before any file is made, so a bad page leaves the disk untouched. The size
// test also keeps ImageOf from reading past the pixels.
std::string WritePdf(const std::string& path, const std::vector<Page>& pages, const std::string& title) {
  if (pages.empty()) return "there is nothing to print";
  for (const Page& page : pages)
    if (page.width <= 0 || page.height <= 0 || page.widthPoints <= 0.0 || page.heightPoints <= 0.0 ||
        page.rgba.size() != std::size_t(page.width) * std::size_t(page.height) * 4)
      return "a page has no size";
  namespace fs = std::filesystem;
  const fs::path destination(path);
  // "out.pdf" is written as ".out.pdf.partial" in the same directory, so the final rename stays
  // within one file system.
  const fs::path partial = destination.parent_path() / ("." + destination.filename().string() + ".partial");

  cairo_surface_t* pdf = cairo_pdf_surface_create(partial.c_str(), pages[0].widthPoints, pages[0].heightPoints);
  if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
    const std::string error = cairo_status_to_string(cairo_surface_status(pdf));
    cairo_surface_destroy(pdf);
    std::error_code ignored;
    fs::remove(partial, ignored);
    return error;
  }
  if (!title.empty()) cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(pdf);
  for (const Page& page : pages) {
    // Has to precede the drawing of its page; pages of different sizes can share one document.
    cairo_pdf_surface_set_size(pdf, page.widthPoints, page.heightPoints);
    auto image = ImageOf(page);
    cairo_save(cr);
    // Maps picture pixels to points: 2550 pixels across 612 points give 0.24. The texts use the
    // same scale, which is why they are measured in pixels.
    cairo_scale(cr, page.widthPoints / page.width, page.heightPoints / page.height);
    cairo_set_source_surface(cr, image.get(), 0.0, 0.0);
    // Printer pixels are not to be smoothed into each other.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    SetTexts(cr, page.texts);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  // Read before the context is destroyed. Finishing then writes the rest of the file, so the
  // surface's own status is asked for only after that.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  std::error_code error;
  if (status != CAIRO_STATUS_SUCCESS) {
    fs::remove(partial, error);
    return cairo_status_to_string(status);
  }
  fs::rename(partial, destination, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return error.message();
  }
  return {};
}

std::string DefaultPrinter() {
  cups_dest_t* destinations = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
  std::string name;
  // With no name given CUPS picks the default. The name is copied, since freeing the list frees
  // its strings.
  if (cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, destinations); chosen != nullptr)
    name = chosen->name;
  cupsFreeDests(count, destinations);
  return name;
}

std::vector<std::string> PrinterNames() {
  cups_dest_t* destinations = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& destination = destinations[i];
    // A printer's instances (its saved option sets) go to the same printer: listed once.
    if (destination.name == nullptr || destination.instance != nullptr) continue;
    const std::string name = destination.name;
    // The default goes to the front; the others keep the order CUPS gave.
    if (destination.is_default) names.insert(names.begin(), name);
    else names.push_back(name);
  }
  cupsFreeDests(count, destinations);
  return names;
}

int PrintPdf(const std::string& printer, const std::string& pdfPath, const std::string& title, int copies,
             std::string& error) {
  const std::string destination = printer.empty() ? DefaultPrinter() : printer;
  if (destination.empty()) {
    error = "no printer is set up";
    return 0;
  }
  // cupsAddOption may move the list and answers its new length, so both variables are passed on
  // from call to call, beginning with null and 0.
  cups_option_t* options = nullptr;
  int count = 0;
  // Anything below one copy is printed as one.
  const std::string copiesText = std::to_string(copies < 1 ? 1 : copies);
  count = cupsAddOption("copies", copiesText.c_str(), count, &options);
  count = cupsAddOption("document-format", "application/pdf", count, &options);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, destination.c_str(), pdfPath.c_str(), title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) {
    const char* text = cupsLastErrorString();
    error = text != nullptr ? text : "the printer did not take the job";
    return 0;
  }
  return job;
}

}  // namespace printoutput
