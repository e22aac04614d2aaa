#pragma once
// TRotatedRect: a rectangle of the window turned about its centre, the shape a label
// claims on the screen. Window coordinates: v grows downward, h to the right, in pixels;
// a positive angle (radians) turns the rectangle clockwise as seen on the screen.

#include "foundation/geometry/FRect.h"

class TRotatedRect {
 public:
  // An empty upright rectangle at the origin; its box is not valid.
  TRotatedRect() = default;
  // The box and corners are computed on first need.
  TRotatedRect(float angle, float width, float height, FPoint const& centre);

  // Makes this the upright rectangle of the box, with the box and the corners valid.
  void SetUprightBox(FRect const& box);

  // Computes the corners and the window-aligned box around them.
  void CalculateBoundingBox();
  // The start of the text baseline for a font of the given ascent (pixels): ascent below
  // the top-left corner along the rectangle's left edge.
  void GetTextPoint(float ascent, FPoint& point);
  // Whether the two rectangles share any point (touching counts).
  bool DoesIntersect(TRotatedRect* other);

  FRect const& GetBoundingBox() {
    if (!fBoundingBoxValid) CalculateBoundingBox();
    return fBoundingBox;
  }
  void InvalidateBoundingBox() { fBoundingBoxValid = false; }

  enum { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };

  float fAngle = 0.0f;   // radians, about the centre
  float fWidth = 0.0f;   // pixels, before rotation
  float fHeight = 0.0f;  // pixels, before rotation
  FPoint fCentre;
  FRect fBoundingBox;
  bool fBoundingBoxValid = false;
  FPoint fCorners[4];  // top-left, top-right, bottom-left, bottom-right after rotation
};
