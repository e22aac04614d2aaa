#pragma once
// Off-screen worlds as files and pictures see them: their bounds, turning their rows upside
// down (OpenGL reads rows bottom first), and recording them as pictures.

#include "platform/MacTypes.h"

struct OpaqueGrafPtr;
struct Picture;
struct QDRect;

class UGWorldUtilities {
 public:
  // The bounds of the world's pixel map; all zero for no world.
  static void GetGWorldRect(OpaqueGrafPtr* world, QDRect& bounds);
  // Reverses the order of the pixel rows in place.
  static void FlipGWorldVertically(OpaqueGrafPtr* world);
  // A new picture of the world's whole contents (the caller owns it); none for no world.
  static Picture** PictureFromGWorld(OpaqueGrafPtr* world);
};
