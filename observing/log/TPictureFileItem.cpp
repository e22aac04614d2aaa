/*
 * Shows an attached picture file as a browser row with the picture above its name. The constructor
 * reads a reduced copy into memory once, and row height and drawing work from that copy and the
 * natural size kept beside it. The first draw that has room for the picture writes the copy to a
 * temporary PNG and loads it as a texture; the destructor removes both. Selection switches the
 * remove button, and a double click checks the file's address before handing the file to its
 * default application.
 */
#include "observing/log/TPictureFileItem.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/UAskUser.h"
#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "platform/GraphicsImporter.h"
#include "platform/TextUtils.h"
#include "framework/LControl.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include <unistd.h>
#include "internet/UWebAddresses.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr SInt16 kPictureNameBoxHeight = 20;
constexpr SInt16 kPictureMostRowHeight = 190;
constexpr SInt16 kPictureInset = 10;
constexpr SInt16 kPictureNameGap = 4;
constexpr SInt16 kPictureNoteAlert = 1;

// The view at the top of the pane's hierarchy.
LView* PictureTopView(LPane* pane) {
  LView* top = nullptr;
  // The walk starts at the parent, so the pane itself is never the answer: a null pane or one
  // without a parent gives null.
  for (LView* view = pane != nullptr ? pane->GetSuperView() : nullptr; view != nullptr; view = view->GetSuperView())
    top = view;
  return top;
}

}  // namespace

TPictureFileItem::TPictureFileItem(const LFile& file) : TFileItem(file) {
  fEditable = false;
  // The result can be ignored because a failed read leaves an empty image and zero sizes.
  ReadThumbnail(fFile, fPicture, fWidth, fHeight);
}

TPictureFileItem::~TPictureFileItem() {
  // The texture goes before the file it was loaded from. The error_code form of remove keeps a
  // missing file from throwing out of the destructor.
  fTexture.reset();
  if (!fTextureFile.empty()) {
    std::error_code ignored;
    std::filesystem::remove(fTextureFile, ignored);
  }
}

// Scales w by h to the largest size of the same shape inside bw by bh, enlarging small pictures
// too. The longer side is fitted first, then the other side if it overflows: 400x300 in 200x100
// gives 200x150, then 133x100. Divisions truncate, so a very thin picture can get a side of 0, as
// does any input that is not positive.
void TPictureFileItem::FitPicture(SInt32 w, SInt32 h, SInt32 bw, SInt32 bh, SInt32& outWidth, SInt32& outHeight) {
  outWidth = outHeight = 0;
  if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return;
  if (w > h) {
    outWidth = bw;
    outHeight = SInt32(SInt64(bw) * h / w);
    if (outHeight > bh) {
      outHeight = bh;
      outWidth = SInt32(SInt64(bh) * w / h);
    }
  } else {
    outHeight = bh;
    outWidth = SInt32(SInt64(bh) * w / h);
    if (outWidth > bw) {
      const SInt32 wide = outWidth;
      outWidth = bw;
      outHeight = SInt32(SInt64(bh) * bw / wide);
    }
  }
}

// Outputs are cleared first, so every false return leaves them empty. On success the image is the
// reduced copy, while width and height are the picture's natural size.
bool TPictureFileItem::ReadThumbnail(const LFile& file, RGBAImage& image, SInt32& width, SInt32& height) {
  image = RGBAImage();
  width = height = 0;
  const std::string* path = file.GetPathPtr();
  if (path == nullptr || path->empty()) return false;
  const std::string reference = NewDataReferenceForFile(*path);
  if (reference.empty()) return false;
  ComponentInstance importer = nullptr;
  if (GetGraphicsImporterForDataRef(reference, &importer) != noErr || importer == nullptr) return false;
  // Closes the importer on every return below.
  std::unique_ptr<GraphicsImporterRecord, void (*)(ComponentInstance)> closer(importer, &CloseComponent);
  SInt32 w = 0, h = 0;
  if (GraphicsImportGetNaturalBounds(importer, &w, &h) != noErr || w <= 0 || h <= 0) return false;
  // Checked before the pixel buffer is allocated; the product is taken in 64 bits so that it
  // cannot overflow.
  if (w > kMostPictureSide || h > kMostPictureSide || SInt64(w) * h > kMostPicturePixels) return false;
  SInt32 tw = w, th = h;
  if (w > kMostThumbnailSide || h > kMostThumbnailSide) FitPicture(w, h, kMostThumbnailSide, kMostThumbnailSide, tw, th);
  // FitPicture may truncate the short side of a thin picture to 0, which would leave no pixels to
  // draw.
  tw = std::max<SInt32>(tw, 1);
  th = std::max<SInt32>(th, 1);
  std::vector<UInt8> argb(std::size_t(tw) * std::size_t(th) * 4);
  if (GraphicsImportDrawARGB(importer, argb.data(), tw, th, tw * 4, argb.size()) != noErr) return false;
  image.width = tw;
  image.height = th;
  image.pixels.resize(argb.size());
  // The importer delivers alpha first; the image wants it last.
  for (std::size_t i = 0; i < argb.size(); i += 4) {
    image.pixels[i] = argb[i + 1];
    image.pixels[i + 1] = argb[i + 2];
    image.pixels[i + 2] = argb[i + 3];
    image.pixels[i + 3] = argb[i];
  }
  width = w;
  height = h;
  return true;
}

SInt16 TPictureFileItem::NameHeight(float width) const {
  LStr255 name;
  fFile.GetFileName(name);
  if (width < 1.0f) return kPictureNameBoxHeight;
  SInt16 baseline = 0;
  // The width is capped so that it fits the 16-bit Point field.
  Point bounds{kPictureNameBoxHeight, SInt16(std::min(width, 32000.0f))};
  gGDI.GetThemeTextDimensions(name, TOstrelGDI::kThemeSmallSystemFont, TOstrelGDI::kThemeStateActive, true, bounds,
                              baseline);
  return std::max<SInt16>(bounds.v, 1);
}

SInt16 TPictureFileItem::GetLineHeight(const FRect& frame) {
  const SInt16 h = fDataBrowser != nullptr ? fDataBrowser->fCellMarginH : 7;
  const SInt16 v = fDataBrowser != nullptr ? fDataBrowser->fCellMarginV : 2;
  const float width = frame.right - frame.left;
  const SInt16 text = SInt16(NameHeight(width - 2.0f * h) + 10 + 2 * v);
  if (!HasPicture()) return text;
  SInt32 fw = 0, fh = 0;
  // The name's share comes off the height limit first. With margins 7 and 2 and a name 14 high,
  // text is 28, leaving the picture at most 162.
  FitPicture(fWidth, fHeight, SInt32(width) - 2 * h - 10, kPictureMostRowHeight - text, fw, fh);
  return SInt16(text + kPictureNameGap + fh);
}

void TPictureFileItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kEntireRow) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  DrawPictFileItem(rect);
}

void TPictureFileItem::DrawPictFileItem(const FRect& rect) {
  const float h = fDataBrowser != nullptr ? fDataBrowser->fCellMarginH : 7.0f;
  const float v = fDataBrowser != nullptr ? fDataBrowser->fCellMarginV : 2.0f;
  LStr255 name;
  fFile.GetFileName(name);
  TThemeManager::SetFontAttributes(true);
  const float left = rect.left + h, right = rect.right - h;
  const float nameHeight = NameHeight(right - left);
  const float nameBottom = rect.bottom - v;
  const Rect nameBox{SInt16(nameBottom - nameHeight), SInt16(left), SInt16(nameBottom), SInt16(right)};
  const RGBColor black{0, 0, 0};
  UThemeDrawing::DrawTextBox(name, FRect(nameBox.top, nameBox.left, nameBox.bottom, nameBox.right), 1,
                             UThemeDrawing::kTruncateMiddle, black);
  // The name is drawn before this, so a file without a readable picture still shows as a row.
  if (!HasPicture()) return;
  // The picture's box, inset on every side.
  const float top = rect.top + v + 10.0f, bottom = float(nameBox.top) - kPictureNameGap;
  // The space between top and bottom equals the picture height GetLineHeight reserved. The inset
  // takes 20 off it, so 162 reserved leaves 142 for the picture, and the well drawn 10 outside the
  // picture stays within the space.
  const float boxLeft = left + kPictureInset, boxRight = right - kPictureInset;
  const float boxTop = top + kPictureInset, boxBottom = bottom - kPictureInset;
  SInt32 fw = 0, fh = 0;
  FitPicture(fWidth, fHeight, SInt32(boxRight - boxLeft), SInt32(boxBottom - boxTop), fw, fh);
  if (fw <= 0 || fh <= 0) return;
  const float pl = boxLeft + float(SInt32(boxRight - boxLeft - fw) / 2);
  const float pt = boxTop + float(SInt32(boxBottom - boxTop - fh) / 2);
  const FRect picture(pt, pl, pt + fh, pl + fw);
  const bool active = fDataBrowser == nullptr || fDataBrowser->IsActive();
  UThemeDrawing::DrawGenericWell(FRect(picture.top - 10.0f, picture.left - 10.0f, picture.bottom + 10.0f,
                                       picture.right + 10.0f),
                                 active);
  // Once fTexture is set, a failed write or load is not tried again on later draws; only the name
  // and the empty well appear then.
  if (fTexture == nullptr) {
    // The drawer takes pictures from files: the small copy gets one of its own.
    static std::atomic<unsigned> sCount{0};
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return;
    // The process number and the counter keep file names apart between running copies of the
    // program and between rows.
    fTextureFile = (folder / ("corvantis-log-picture-" + std::to_string(::getpid()) + "-" +
                              std::to_string(sCount++) + ".png"))
                       .string();
    fTexture = std::make_unique<TUITexture>();
    if (!WritePNG(fTextureFile, fPicture) || !fTexture->LoadFile(fTextureFile)) return;
  }
  if (fTexture->IsLoaded()) fTexture->Draw(picture, 1.0);
}

bool TPictureFileItem::OpenAttachment() {
  const std::string* path = fFile.GetPathPtr();
  if (path == nullptr || path->empty()) return false;
  // Opening a program, a script or a launcher would run it: the user is told instead.
  std::string address = "file://";
  // Percent-encodes each byte outside the plain set, so a space becomes %20. The unsigned type
  // keeps bytes above 127 from giving a negative index into kHex.
  for (unsigned char c : *path) {
    static const char kHex[] = "0123456789ABCDEF";
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address.push_back(char(c));
    } else {
      address.push_back('%');
      address.push_back(kHex[c >> 4]);
      address.push_back(kHex[c & 15]);
    }
  }
  // The encoded address serves only this decision; the file itself is opened through the item.
  if (UWebAddresses::Decide(address) == UWebAddresses::Decision::kRefuse) {
    LStr255 message(kRefusalStrings, kRefusalItem), name;
    fFile.GetFileName(name);
    message.ReplaceArg(1, name);
    UAskUser::AskUser(kPictureNoteAlert, kRefusalStrings, message, LStr255(), UAskUser::kStandardButton, UAskUser::kNoButton,
                      UAskUser::kNoButton, nullptr);
    return false;
  }
  return OpenWithDefaultApplication();
}

void TPictureFileItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected:
    case kNotifyDeselected:
      // The search starts from the top view because the button need not lie inside the browser. A
      // missing button, or a pane that is not a control, is passed over.
      if (LView* top = PictureTopView(fDataBrowser)) {
        if (auto* button = dynamic_cast<LControl*>(top->FindPaneByID(kRemoveButton))) {
          if (notification == kNotifySelected)
            button->Enable();
          else
            button->Disable();
        }
      }
      break;
    case kNotifyDoubleClicked:
      OpenAttachment();
      // The base would open the file again, unchecked.
      TDataBrowserItem::HandleNotification(notification);
      // Returns here to bypass TFileItem's handler; the other notifications still reach it below.
      return;
    default:
      break;
  }
  TFileItem::HandleNotification(notification);
}
