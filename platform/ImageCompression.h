#pragma once
// Decompression sequences as far as the program draws through them: uncompressed ('raw ')
// 32-bit frames drawn into a port through a transformation matrix (a turned label, for
// one), pixel by pixel from the nearest source pixel.
//
// Matrices act on row vectors (x, y, 1) of port coordinates, x to the right and y
// downward; the translation is in the bottom row.

#include "platform/MacTypes.h"
#include "platform/Movies.h"
#include "platform/QuickDraw.h"

struct MatrixRecord {
  double matrix[3][3];
};

void SetIdentityMatrix(MatrixRecord* m);
void TranslateMatrix(MatrixRecord* m, double dx, double dy);
// Turns by the angle in degrees about the point; positive angles turn the x axis toward the
// y axis (clockwise on screen).
void RotateMatrix(MatrixRecord* m, double degrees, double aboutX, double aboutY);
// Where the matrix takes a point.
void TransformPoint(MatrixRecord const* m, double& x, double& y);

// The description of a 32-bit pixel map's pixels as raw frames.
OSErr MakeImageDescriptionForPixMap(PixMapHandle pixMap, ImageDescriptionHandle* description);
void DisposeImageDescription(ImageDescriptionHandle description);

struct ImageSequenceRecord;
using ImageSequence = ImageSequenceRecord*;

// A sequence drawing frames of the description into the port (its pixel map, when it has
// one): the source rectangle of each frame, its points measured from the rectangle's
// top-left corner, through the matrix (null: identity).
OSErr DecompressSequenceBegin(ImageSequence* sequence, ImageDescriptionHandle description, CGrafPtr port,
                              GDHandle device, const Rect* sourceRect, MatrixRecord const* matrix, SInt16 mode);
OSErr SetDSequenceSrcRect(ImageSequence sequence, const Rect* sourceRect);
OSErr SetDSequenceMatrix(ImageSequence sequence, MatrixRecord const* matrix);
// Draws one frame whose pixels are data (rows of the description's row bytes).
OSErr DecompressSequenceFrameS(ImageSequence sequence, const void* data, long dataSize);
OSErr CDSequenceEnd(ImageSequence sequence);
