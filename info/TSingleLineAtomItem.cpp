#include "info/TSingleLineAtomItem.h"

#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "selection/TInfoAtom.h"
#include "info/TInfoBrowser.h"
#include "ui/browser/TColumnInfo.h"

namespace {
// Theme fonts: the small system font and its emphasized form.
constexpr SInt16 kSmallSystemFont = 1;
constexpr SInt16 kSmallEmphasizedSystemFont = 2;
constexpr SInt16 kTruncateMiddle = 0x4000;
// Pixels the title stops short of its cell's right edge.
constexpr float kTitleGap = 5.0f;
// What each further line of a title adds to its row, and the room below a wrapped title
// (pixels).
constexpr SInt16 kFurtherLineHeight = 13;
constexpr SInt16 kWrappedTitleGap = 2;
// The text box keeps 2 pixels free at each edge.
constexpr SInt32 kTextBoxEdges = 4;
}  // namespace

TSingleLineAtomItem::TSingleLineAtomItem(TInfoAtom* atom) : TDataBrowserItem(true), fAtom(atom) { fEditable = false; }

TInfoBrowser* TSingleLineAtomItem::InfoBrowser() const { return dynamic_cast<TInfoBrowser*>(fDataBrowser); }

void TSingleLineAtomItem::RefreshCache() {
  if (fAtom == nullptr) return;
  TInfoBrowser* browser = InfoBrowser();
  fCache = LStr255();
  fAtom->GetDescriptorString(fCache, browser != nullptr ? browser->GetScene() : nullptr, true);
  fCacheGeneration = browser != nullptr ? browser->GetValueGeneration() : 0;
}

bool TSingleLineAtomItem::IsCacheCurrent() const {
  if (fCacheGeneration < 0) return false;
  // A static value never goes out of date; a dynamic one does at every refresh of the
  // column, also for rows that were not on screen then.
  if (fAtom == nullptr || !fAtom->GetHasDynamicDescriptor()) return true;
  TInfoBrowser* browser = InfoBrowser();
  return browser == nullptr || fCacheGeneration == browser->GetValueGeneration();
}

OSStatus TSingleLineAtomItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                                SInt16& truncation, FRect& textRect, SInt16&) {
  if (fAtom == nullptr) return kNotSupported;
  TInfoBrowser* browser = InfoBrowser();
  const float margin = browser != nullptr ? float(browser->GetTextMargin()) : 0.0f;
  // A row taller than one line keeps its value (and the first title line) on the first.
  const float extra = float(GetLineHeight(FRect()) - GetOneLineHeight());
  if (column == TInfoBrowser::kTitleColumn) {
    text = GetTitleText();
    textRect.bottom -= extra;
    font = kSmallEmphasizedSystemFont;
    truncation = kTruncateMiddle;
    // From the text margin to 5 pixels short of the cell.
    if (browser != nullptr) {
      if (TColumnInfo* info = browser->FindColumn(TInfoBrowser::kTitleColumn)) {
        SInt32 left = 0;
        browser->GetColumnLeft(info, left);
        textRect.right = float(left + info->GetCurrentWidth()) - kTitleGap;
      }
    }
    return kSupplied;
  }
  if (column == TInfoBrowser::kValueColumn) {
    // The cell shows what was computed for the present state of the column: a drawing
    // recomputes nothing until the column is refreshed.
    if (!IsCacheCurrent()) RefreshCache();
    text = fCache;
    font = kSmallSystemFont;
    textRect.right -= margin;
    textRect.bottom -= extra;
    return kSupplied;
  }
  return kNotSupported;
}

bool TSingleLineAtomItem::HasChangedSinceLastDraw(DataBrowserPropertyID column) const {
  if (column != TInfoBrowser::kValueColumn || fAtom == nullptr || !fAtom->GetHasDynamicDescriptor()) return false;
  const LStr255 before = fCache;
  const_cast<TSingleLineAtomItem*>(this)->RefreshCache();
  const_cast<TSingleLineAtomItem*>(this)->PostGetDescriptor(column);
  return before != fCache;
}

LStr255 TSingleLineAtomItem::GetTitleText() const {
  LStr255 text;
  if (fAtom == nullptr) return text;
  fAtom->GetTitleString(text);
  if (text.Length() > 0) text += ":";
  return text;
}

SInt32 TSingleLineAtomItem::GetTitleWidth() const {
  TInfoBrowser* browser = InfoBrowser();
  if (browser == nullptr) return 0;
  TColumnInfo* info = browser->FindColumn(TInfoBrowser::kTitleColumn);
  if (info == nullptr) return 0;
  SInt32 left = 0;
  browser->GetColumnLeft(info, left);
  const float right = float(left + info->GetCurrentWidth());
  FRect cell(0.0f, float(left), float(GetOneLineHeight()), right);
  browser->ColumnRect2TextRect(const_cast<TSingleLineAtomItem*>(this), info, GetNestingLevel(), cell);
  // As GetItemDescriptor places the title.
  cell.right = right - kTitleGap;
  return SInt32(cell.right - cell.left) - kTextBoxEdges;
}

const std::vector<LStr255>& TSingleLineAtomItem::GetTitleLines() {
  const SInt32 width = GetTitleWidth();
  if (width != fTitleLinesWidth) {
    fTitleLinesWidth = width;
    const LStr255 title = GetTitleText();
    // Without a column to fit (no browser yet), the title is one line.
    fTitleLines = width > 0 ? WrapText(title, width, &UControlAppearance::TextWidth) : std::vector<LStr255>{title};
  }
  return fTitleLines;
}

std::vector<LStr255> TSingleLineAtomItem::WrapText(const LStr255& text, SInt32 width, TextMeasure measure) {
  std::vector<LStr255> lines;
  const unsigned char* bytes = text.ConstTextPtr();
  const int length = text.Length();
  LStr255 line;
  int i = 0;
  while (i < length) {
    while (i < length && bytes[i] == ' ') ++i;
    const int start = i;
    while (i < length && bytes[i] != ' ') ++i;
    if (i == start) break;
    LStr255 candidate(line);
    if (candidate.Length() > 0) candidate += " ";
    candidate.Append(bytes + start, UInt8(i - start));
    if (line.Length() == 0 || measure(candidate) <= width) {
      line = candidate;
    } else {
      lines.push_back(line);
      line.Assign(bytes + start, UInt8(i - start));
    }
  }
  if (line.Length() > 0 || lines.empty()) lines.push_back(line);
  return lines;
}

SInt16 TSingleLineAtomItem::GetLineHeight(const FRect&) {
  const auto further = SInt16(GetTitleLines().size() - 1);
  if (further == 0) return GetOneLineHeight();
  return SInt16(GetOneLineHeight() + further * kFurtherLineHeight + kWrappedTitleGap);
}

void TSingleLineAtomItem::DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font,
                                         SInt16 state, SInt16 justification, SInt16 truncation,
                                         DataBrowserPropertyID column) {
  const std::vector<LStr255>& lines = GetTitleLines();
  if (column != TInfoBrowser::kTitleColumn || lines.size() < 2) {
    TDataBrowserItem::DrawThemedItem(selected, text, rect, font, state, justification, truncation, column);
    return;
  }
  // The first line where a one-line title sits, each further one a line below.
  FRect band = rect;
  for (const LStr255& line : lines) {
    TDataBrowserItem::DrawThemedItem(selected, line, band, font, state, justification, truncation, column);
    band.top += kFurtherLineHeight;
    band.bottom += kFurtherLineHeight;
  }
}
