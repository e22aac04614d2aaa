/*
 * Keeps the page geometry and job numbers of a print run, refusing or correcting bad values as
 * they arrive. Paper is stored as it stands in portrait; landscape only swaps the two sides in the
 * page getters, so turning the page leaves the stored paper alone. The flattened form carries
 * paper and orientation, not the resolution or the job.
 */
#include "framework/LPrintSettings.h"

#include <cmath>
#include <cstring>

namespace {

// Paper from a postcard to A0, points.
constexpr double kSmallestPaper = 72.0;
constexpr double kLargestPaper = 3370.0;
constexpr UInt32 kPageFormatVersion = 1;

// Both limits are themselves allowed; infinities and NaN, which damaged saved bytes could yield,
// are not.
bool IsPaperSize(double points) { return std::isfinite(points) && points >= kSmallestPaper && points <= kLargestPaper; }

}  // namespace

void LPrintSettings::SetPaperSize(double widthPoints, double heightPoints) {
  if (!IsPaperSize(widthPoints) || !IsPaperSize(heightPoints)) return;
  fPaperWidth = widthPoints;
  fPaperHeight = heightPoints;
}

void LPrintSettings::SetPageOrientation(SInt16 orientation) {
  if (orientation == kPortrait || orientation == kLandscape) fOrientation = orientation;
}

double LPrintSettings::GetPageWidthPoints() const { return fOrientation == kLandscape ? fPaperHeight : fPaperWidth; }
double LPrintSettings::GetPageHeightPoints() const { return fOrientation == kLandscape ? fPaperWidth : fPaperHeight; }

void LPrintSettings::GetPageSizeInDots(SInt32& width, SInt32& height) const {
  // The default paper at 300 dots per inch gives 2480 by 3508 dots, rounded from 2480.3 and
  // 3507.9.
  width = SInt32(std::lround(GetPageWidthPoints() * fResolution / 72.0));
  height = SInt32(std::lround(GetPageHeightPoints() * fResolution / 72.0));
}

void LPrintSettings::SetPrintJobParams(SInt32 firstPage, SInt32 lastPage, SInt32 copies) {
  fFirstPage = firstPage < 1 ? 1 : firstPage;
  // Compared with the corrected first page, so the range holds at least one page: 5 to 2 becomes 5
  // to 5.
  fLastPage = lastPage < fFirstPage ? fFirstPage : lastPage;
  fCopies = copies < 1 ? 1 : copies;
}

std::vector<UInt8> LPrintSettings::FlattenPageFormat() const {
  // Version at offset 0, width at 4, height at 12, orientation at 20, in the machine's own byte
  // order. UnflattenPageFormat relies on the same offsets.
  std::vector<UInt8> bytes(4 + 8 + 8 + 2);
  UInt8* p = bytes.data();
  std::memcpy(p, &kPageFormatVersion, 4);
  std::memcpy(p + 4, &fPaperWidth, 8);
  std::memcpy(p + 12, &fPaperHeight, 8);
  std::memcpy(p + 20, &fOrientation, 2);
  return bytes;
}

bool LPrintSettings::UnflattenPageFormat(const UInt8* bytes, std::size_t length) {
  if (bytes == nullptr || length < 22) return false;
  UInt32 version = 0;
  double width = 0.0, height = 0.0;
  SInt16 orientation = 0;
  // Read into locals and checked before any member changes. memcpy is needed because the doubles
  // may not be aligned in the buffer.
  std::memcpy(&version, bytes, 4);
  std::memcpy(&width, bytes + 4, 8);
  std::memcpy(&height, bytes + 12, 8);
  std::memcpy(&orientation, bytes + 20, 2);
  if (version != kPageFormatVersion || !IsPaperSize(width) || !IsPaperSize(height) ||
      (orientation != kPortrait && orientation != kLandscape))
    return false;
  fPaperWidth = width;
  fPaperHeight = height;
  fOrientation = orientation;
  return true;
}
