#pragma once
// A picture file in a data browser (the log window's attachments): the picture scaled to fit
// in a well, the file's name centred under it. The picture is read once, when the row is made,
// and kept as a small copy of at most kMostThumbnailSide pixels a side. Attachments are the
// user's own files and may be anything: the file is taken for a picture by its content (PNG or
// JPEG), a file that is no picture, damaged or cut short, or that claims more than
// kMostPictureSide pixels a side or kMostPicturePixels in all, shows the name alone.
//
// Selecting the row enables the window's remove-picture button ('RemI'), deselecting it
// disables it; a double click opens the file with the desktop's default application, but
// never a program, a script or a launcher (the user is told instead).

#include <memory>
#include <string>

#include "observing/favourites/TFileItem.h"
#include "platform/Image.h"

class TUITexture;

class TPictureFileItem : public TFileItem {
 public:
  static constexpr PaneIDT kRemoveButton = 'RemI';
  static constexpr long kMostPictureSide = 16384, kMostPicturePixels = 64L * 1024 * 1024;
  static constexpr int kMostThumbnailSide = 512;
  // The refusal (string list 10032, item 48).
  static constexpr SInt16 kRefusalStrings = 10032, kRefusalItem = 48;

  explicit TPictureFileItem(const LFile& file);
  ~TPictureFileItem() override;

  void DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) override;
  void HandleNotification(SInt32 notification) override;
  SInt16 GetLineHeight(const FRect& frame) override;
  void DrawPictFileItem(const FRect& rect);

  bool HasPicture() const { return !fPicture.IsEmpty(); }
  // The picture's natural size (0 by 0 without one).
  SInt32 GetPictureWidth() const { return fWidth; }
  SInt32 GetPictureHeight() const { return fHeight; }
  const RGBAImage& GetThumbnail() const { return fPicture; }

  // Fits a picture of w by h into a box of bw by bh, keeping its proportions (results cut
  // toward zero).
  static void FitPicture(SInt32 w, SInt32 h, SInt32 bw, SInt32 bh, SInt32& outWidth, SInt32& outHeight);
  // Reads the file as a picture, no larger than the thumbnail side; false (and the image
  // empty) for a file that is no picture this program reads or one over the limits.
  static bool ReadThumbnail(const LFile& file, RGBAImage& image, SInt32& width, SInt32& height);
  // Opens the file with its default application unless opening it would run something; false
  // when it was refused or could not be handed over.
  bool OpenAttachment();

 private:
  // The height of the name measured in a box of the width.
  SInt16 NameHeight(float width) const;

  RGBAImage fPicture;
  SInt32 fWidth = 0, fHeight = 0;
  // The small copy as drawn: a texture made from a file of its own, removed with the row.
  std::unique_ptr<TUITexture> fTexture;
  std::string fTextureFile;
};
