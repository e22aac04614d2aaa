/*
 * Builds three lines of text for the row selected in the panel's browser and draws them one below
 * the other. DrawSelf asks GetLines anew at each draw, so no text is kept here and a new selection
 * shows only once the pane is redrawn. The pane reaches the browser only through the panel given
 * to SetPanel; until then the lines stay empty.
 */
#include "internet/solar_weather/TSolarWeatherStatusPane.h"

#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "render/TOstrelGDI.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"

namespace {

enum : SInt16 { kSourceItem = 1, kDateItem = 2, kRelativeTemplate = 3, kFullTemplate = 4, kGroupItem = 16 };
constexpr UInt16 kNameFont = 2, kLineFont = 1;

}  // namespace

TSolarWeatherStatusPane::TSolarWeatherStatusPane(LStream* stream) : LPane(stream) {}

void TSolarWeatherStatusPane::GetLines(LStr255& outName, LStr255& outSource, LStr255& outDate) const {
  // Cleared first, so that the early return without a selection leaves no old text in the caller's
  // strings.
  outName = outSource = outDate = LStr255();
  TSolarBrowser* browser = fPanel != nullptr ? fPanel->GetBrowser() : nullptr;
  auto* selected = browser != nullptr ? dynamic_cast<TSolarItem*>(browser->GetSelectedItem()) : nullptr;
  if (selected == nullptr) return;
  // A selected row that is not a TSolarObjectItem counts as a group: its name goes into a
  // template, and the other two lines keep only their labels.
  auto* image = dynamic_cast<TSolarObjectItem*>(selected);
  LStr255 name;
  selected->GetItemNameForDisplay(name);
  if (image == nullptr) {
    std::string text = ToStdString(LStr255(TSolarObjectItem::kPanelStrings, kGroupItem));
    if (const std::size_t at = text.find("@1"); at != std::string::npos) text.replace(at, 2, ToStdString(name));
    // The length must fit one byte: without the limit, a text of 260 characters would be cut to 4
    // by the cast.
    outName = LStr255(text.data(), UInt8(text.size() > 255 ? 255 : text.size()));
  } else {
    outName = name;
  }
  outSource = LStr255(TSolarObjectItem::kPanelStrings, kSourceItem);
  outSource.Append(" ");
  if (image != nullptr) outSource.Append(image->GetSourceLine());
  outDate = LStr255(TSolarObjectItem::kPanelStrings, kDateItem);
  if (image == nullptr) return;
  if (!image->HasPicture()) {
    outDate.Append(" -");
    return;
  }
  outDate.Append(" ");
  const OstrelDateTimeRec& date = image->GetModificationDate();
  LStr255 relative;
  UTimeFormatting::Julian2RelativeDate(UTimeUtilities::Civil2Julian(date), relative, 0, 0);
  LStr255 formatted;
  // An empty relative text means that the date has none, and the full template is used alone.
  if (relative.Length() > 0) {
    UTimeFormatting::Civil2FormattedString(date, LStr255(TSolarObjectItem::kPanelStrings, kRelativeTemplate), formatted,
                                           UTimeFormatting::kLocalTimeFormat);
    outDate.Append(relative);
    outDate.Append(", ");
  } else {
    UTimeFormatting::Civil2FormattedString(date, LStr255(TSolarObjectItem::kPanelStrings, kFullTemplate), formatted,
                                           UTimeFormatting::kLocalTimeFormat);
  }
  outDate.Append(formatted);
}

void TSolarWeatherStatusPane::DrawSelf() {
  LStr255 lines[3];
  GetLines(lines[0], lines[1], lines[2]);
  Rect frame{};
  CalcLocalFrameRect(frame);
  gGDI.SetThemeTextColor(1, 32, true);
  SInt16 top = frame.top;
  for (int i = 0; i < 3; ++i) {
    const UInt16 font = i == 0 ? kNameFont : kLineFont;
    // The width goes in as the horizontal part, and the measured height comes back in bounds.v.
    // With heights of 16 and 13 from a top of 0, the lines start at 0, 16 and 29.
    Point bounds{0, SInt16(frame.right - frame.left)};
    SInt16 baseline = 0;
    gGDI.GetThemeTextDimensions(lines[i], font, 0, true, bounds, baseline);
    const Rect box{top, frame.left, SInt16(top + bounds.v), frame.right};
    gGDI.DrawThemeTextBox(lines[i], &box, font, 0, 0, false, 0);
    top = SInt16(top + bounds.v);
  }
}
