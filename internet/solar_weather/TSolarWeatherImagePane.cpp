/*
 * Draws the selected row's image over a well, or a title and message when there is none to draw.
 * Each draw asks the panel afresh: GetTexts looks at the browser's selection, and only when it
 * leaves both texts empty does DrawSelf go on to fit the picture and draw it through a cached
 * texture. Clicks act on the same selected image, handing it to the viewer window or the popup
 * helper. The panel pointer may be null, so drawing and clicks check it first.
 */
#include "internet/solar_weather/TSolarWeatherImagePane.h"

#include <string>

#include "foundation/files/UPicture.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/UThemeDrawing.h"
#include "internet/solar_weather/TImagePopupHelper.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "platform/Image.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

namespace {

enum : SInt16 {
  kNoImageTitle = 6,
  kNoImageMessage = 7,
  kNothingChosenTitle = 8,
  kNothingChosenMessage = 9,
  kGroupTitle = 16,
  kGroupMessage = 17,
};
constexpr UInt16 kTextFont = 2;

// Only the first "@1" gives way to the name. The result is cut at 255 bytes because the length is
// passed as a single byte: 260 would wrap to 4.
LStr255 WithName(SInt16 item, const LStr255& name) {
  std::string text = ToStdString(LStr255(TSolarObjectItem::kPanelStrings, item));
  if (const std::size_t at = text.find("@1"); at != std::string::npos) text.replace(at, 2, ToStdString(name));
  return LStr255(text.data(), UInt8(text.size() > 255 ? 255 : text.size()));
}

}  // namespace

TSolarWeatherImagePane::TSolarWeatherImagePane(LStream* stream) : LPane(stream) {}

// Defined here, where TUITexture is complete: the header only declares it, and the unique_ptr
// needs the full type to delete the texture.
TSolarWeatherImagePane::~TSolarWeatherImagePane() = default;

FRect TSolarWeatherImagePane::FitPicture(const FRect& box, double width, double height) {
  const double boxWidth = box.right - box.left, boxHeight = box.bottom - box.top;
  // A picture without area gets the whole box, which also keeps the divisions below from dividing
  // by zero.
  if (width <= 0.0 || height <= 0.0) return box;
  // In a box 300 wide and 280 high, a 600 x 400 picture is drawn 300 * 400 / 600 = 200 high,
  // starting 40 below the top. A 200 x 400 one is drawn 280 * 200 / 400 = 140 wide, starting 80
  // from the left. A square picture takes the second way.
  if (width > height) {
    const double drawn = boxWidth * height / width;
    const double top = box.top + (boxHeight - drawn) / 2.0;
    return FRect(float(top), box.left, float(top + drawn), box.right);
  }
  const double drawn = boxHeight * width / height;
  const double left = box.left + (boxWidth - drawn) / 2.0;
  return FRect(box.top, float(left), box.bottom, float(left + drawn));
}

FRect TSolarWeatherImagePane::PictureBox() const {
  Rect frame{};
  CalcLocalFrameRect(frame);
  return FRect(frame.top + kInset, frame.left + kInset, frame.bottom - kInset, frame.right - kInset);
}

void TSolarWeatherImagePane::GetTexts(LStr255& outTitle, LStr255& outMessage) const {
  outTitle = LStr255();
  outMessage = LStr255();
  TSolarBrowser* browser = fPanel != nullptr ? fPanel->GetBrowser() : nullptr;
  auto* selected = browser != nullptr ? dynamic_cast<TSolarItem*>(browser->GetSelectedItem()) : nullptr;
  if (selected == nullptr) {
    outTitle = LStr255(TSolarObjectItem::kPanelStrings, kNothingChosenTitle);
    outMessage = LStr255(TSolarObjectItem::kPanelStrings, kNothingChosenMessage);
    return;
  }
  auto* image = dynamic_cast<TSolarObjectItem*>(selected);
  // A row that is no TSolarObjectItem counts as a group, and its display name goes into the title.
  if (image == nullptr) {
    LStr255 name;
    selected->GetItemNameForDisplay(name);
    outTitle = WithName(kGroupTitle, name);
    outMessage = LStr255(TSolarObjectItem::kPanelStrings, kGroupMessage);
    return;
  }
  if (!image->HasPicture()) {
    outTitle = LStr255(TSolarObjectItem::kPanelStrings, kNoImageTitle);
    outMessage = LStr255(TSolarObjectItem::kPanelStrings, kNoImageMessage);
  }
}

void TSolarWeatherImagePane::DrawTextToPane(const LStr255& title, const LStr255& message, bool frame) {
  Rect local{};
  CalcLocalFrameRect(local);
  const FRect pane(local);
  const FRect box = PictureBox();
  if (frame) {
    UThemeDrawing::DrawGenericWell(pane, IsActive() && IsEnabled());
    RGBColor pen{0x8000, 0x8000, 0x8000};
    gGDI.RGBForeColor(&pen);
    gGDI.FrameRect(box);
  }
  gGDI.SetThemeTextColor(1, 32, true);
  SInt16 baseline = 0;
  // Title and message meet at the middle of the box, the title taking two line heights above it.
  // With a box from 10 to 210 and lines of 16, the title runs from 78 to 110 and the message from
  // 110 to 206.
  const SInt16 lineHeight = gGDI.GetThemeTextDimensions(title, baseline, kTextFont, 0).v;
  const SInt16 middle = SInt16((box.top + box.bottom) / 2.0f);
  const Rect titleBox{SInt16(middle - 2 * lineHeight), SInt16(box.left + 4), middle, SInt16(box.right - 4)};
  const Rect messageBox{middle, SInt16(box.left + 4), SInt16(box.bottom - 4), SInt16(box.right - 4)};
  gGDI.DrawThemeTextBox(title, &titleBox, kTextFont, 0, 1, false, 0);
  gGDI.DrawThemeTextBox(message, &messageBox, kTextFont, 0, 1, false, 0);
}

void TSolarWeatherImagePane::DrawSelf() {
  LStr255 title, message;
  GetTexts(title, message);
  if (title.Length() > 0 || message.Length() > 0) {
    DrawTextToPane(title, message, true);
    return;
  }
  TSolarObjectItem* image = fPanel != nullptr ? fPanel->GetSelectedImage() : nullptr;
  if (image == nullptr || image->GetPicture() == nullptr) return;
  Rect local{};
  CalcLocalFrameRect(local);
  UThemeDrawing::DrawGenericWell(FRect(local), IsActive() && IsEnabled());
  const Rect frame = UPicture::GetPictureFrame(image->GetPicture());
  const FRect drawn = FitPicture(PictureBox(), frame.right - frame.left, frame.bottom - frame.top);
  // The panes draw through the OpenGL drawer: the picture already read goes there as a
  // texture. Not the file: a JPEG file becomes a texture only at power-of-two sides, and the
  // servers' pictures come in any size.
  if (fTexture == nullptr || fTextureOf != image->GetPicture()) {
    // The picture is noted before it is converted, and a failed conversion or load drops the
    // texture. Then just the well is drawn, and the next draw tries again.
    fTexture = std::make_unique<TUITexture>();
    fTextureOf = image->GetPicture();
    RGBAImage pixels;
    if (!UPicture::PictureToImage(image->GetPicture(), pixels) ||
        !fTexture->LoadPixels(pixels.pixels.data(), pixels.pixels.size(), pixels.width, pixels.height))
      fTexture.reset();
  }
  if (fTexture != nullptr) fTexture->Draw(drawn, 1.0);
}

void TSolarWeatherImagePane::ClickSelf(const SMouseDownEvent&) {
  if (sClickCount < 2 || fPanel == nullptr) return;
  if (TSolarObjectItem* image = fPanel->GetSelectedImage()) TImageViewerWindow::ShowImageWindow(image);
}

void TSolarWeatherImagePane::RightClickSelf(const SMouseDownEvent& mouseDown) {
  TSolarObjectItem* image = fPanel != nullptr ? fPanel->GetSelectedImage() : nullptr;
  if (image == nullptr) return;
  TImagePopupHelper::PopUpFor(image, this, mouseDown.whereLocal);
}
