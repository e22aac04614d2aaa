#pragma once
// QuickDraw pictures as this system keeps them: a relocatable block holding PICT version 2
// data (picture size, frame, then opcodes), the bytes that follow a picture file's 512-byte
// header. Pictures carry raster images: one direct-colour pixel map (opcode DirectBitsRect or
// DirectBitsRgn, 32 bits a pixel, unpacked or PackBits-packed by component).
//
// The rendering code turns its off-screen images into pictures with NewPictureFromImage.

#include "platform/MacTypes.h"

struct Picture;
struct RGBAImage;

class UPicture {
 public:
  // A new picture of the image (top row first), its frame (0, 0, height, width); null when
  // the image is empty or too large for a picture (more than 32767 pixels a side) or memory
  // runs out. Rows are packed by component (PackBits); alpha is kept when it is not opaque.
  static Picture** NewPictureFromImage(const RGBAImage& image);
  // The image of a picture; false for pictures this system cannot read (indexed colours,
  // compressed QuickTime data, several images, damaged data).
  static bool PictureToImage(Picture** picture, RGBAImage& outImage);
  // The picture's frame; all zero for none.
  static Rect GetPictureFrame(Picture** picture);
  // Whether the bytes begin like picture data (version 1 or 2 after the frame).
  static bool LooksLikePicture(const UInt8* bytes, long count);
  static void DisposePicture(Picture** picture);
};
