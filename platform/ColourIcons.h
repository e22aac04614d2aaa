#pragma once
// Colour icons of the older two-dimensional graphics platform: an image with its mask,
// plotted into the current port of platform/QuickDraw.h.

#include <vector>

#include "platform/MacTypes.h"

// An image with its mask, resource type 'cicn' in the resources folder.
// Our form of the resource: height and width (big-endian 16-bit words), then the pixels
// row by row from the top, four bytes R, G, B, A each; a pixel with A = 0 is outside the
// mask.
struct CIcon {
  Rect bounds;                // 0, 0, height, width
  std::vector<UInt8> pixels;  // height * width * 4 bytes: R, G, B, A
};
using CIconPtr = CIcon*;
using CIconHandle = CIcon**;
// The icon of resource 'cicn' id; null when there is none or it is malformed.
CIconHandle GetCIcon(SInt16 id);
void DisposeCIcon(CIconHandle icon);
// Plots the icon, unscaled, with its top-left pixel at the rectangle's top-left corner of
// the current port: only the pixels inside the mask, the rectangle and the clip.
void PlotCIcon(const Rect* rect, CIconHandle icon);
