#pragma once
// TScreenEnvironment: the pixel-level drawing environment of a view for the drawing that
// does not go through OpenGL. On screen every pixel operation does nothing and drawing goes
// through the two-dimensional layer; off screen it owns an off-screen world whose pixels are
// written directly (dots, star spots, rotated labels, horizon pixels, comet tails), and
// which can be copied onto the window, turned into a picture or recorded as a movie frame.
// It also keeps the main screen's pixel format for the whole program.
//
// Pixel values are numbers in the world's format: 32 bits 0xAARRGGBB, 16 bits 1-5-5-5,
// 8 bits a colour index; in memory they are big-endian words (A, R, G, B bytes).
//
// TPalette holds the program's colour palette, loaded at start and made the default
// palette of every window.
//
// Main thread only.

#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"

class CRGBColor;
class TOpenGLColour;
struct MediaType;
struct QDPoint;
struct QDRect;
struct VPoint;

class TScreenEnvironment {
 public:
  enum EnvironmentType : UInt8 { kOnScreen = 0, kOffScreen = 2 };

  TScreenEnvironment();
  virtual ~TScreenEnvironment();
  TScreenEnvironment(const TScreenEnvironment&) = delete;
  TScreenEnvironment& operator=(const TScreenEnvironment&) = delete;

  // Off screen: a new world of the view rectangle whose top-left pixel has the local
  // coordinates rect.topLeft - origin; false (and on screen, without a world) when it cannot
  // be made. On screen: the world is released. Always forgets the quick colours.
  bool Setup(EnvironmentType kind, QDRect const& rect, QDPoint origin, PixMap** requested);
  // Replaces the world; throws the platform's status, or 'nilP'.
  void AllocateOffscreen(QDRect const& rect, QDPoint origin, PixMap** requested);
  void BuildGWorld(QDRect const& rect, unsigned char temporaryMemory, PixMap** requested);
  void DeallocateOffscreen();

  // Between these, off screen, the pixels are locked and the world is the layer's port.
  void StartDrawing();
  void StopDrawing();

  long GetPixelDepth() const;
  bool IsOffscreen() const { return fKind == kOffScreen; }
  // x horizontal, y vertical (local coordinates). Pixels outside the buffer are skipped.
  void PBSetPixel(short x, short y, unsigned long value);
  // The pixel's value, with address set to it; outside the buffer the first pixel. On screen
  // 0, address untouched.
  unsigned long PBGetPixel(short x, short y, unsigned char*& address);
  unsigned long GetColourValue(CRGBColor const& colour) const;
  // The pixel value of a colour in a pixel format (8 bits: its index in the current
  // device's colour table; formats other than 32, 16 and 8: 0).
  static unsigned long ColourValueInFormat(CRGBColor const& colour, OSType format);
  unsigned char* GetBaseAddress();
  void FillAllAsBlack();

  // Copies the world onto the layer's current port, moved by minus the offset.
  void CopyOnscreen(Point const* offset);
  // A new picture of the world (the caller owns it); none without a world.
  PicHandle GetPicture();
  // Appends the part of the world inside rect as one frame lasting duration: the status of
  // the append, 0 when there is nothing to add (on screen), -50 when it cannot be made.
  SInt32 AddImageToMedia(MediaType** media, QDRect const& rect, long duration);

  // ---- The main screen
  static void PixelFormatChanged();
  static long GetCurrentPixelFormat(long* format);
  static long GetCurrentPixelDepth(long* depth);
  // A world of the environment's depth (32 without one) whatever the depth asked, for
  // worlds that are blasted into the environment.
  static OSErr OstrelNewGWorld(OpaqueGrafPtr** world, long depth, Rect const* bounds, ColorTable** table,
                               GDHandle device, unsigned long flags, TScreenEnvironment* environment);

  static UInt32 sCurrentDevicePixelFormat;  // 0: not yet probed
  static SInt32 sCurrentDevicePixelSize;
  // The application environment's choice of temporary memory for new worlds.
  static bool sUseTemporaryMemory;

  GWorldPtr GetGWorld() const { return fOffscreen; }
  PixMapHandle GetPixMap() const { return fPixMap; }
  SInt32 GetRowBytes() const { return fRowBytes; }
  SInt32 GetPixelShift() const { return fPixelShift; }
  bool IsDrawing() const { return fDrawing != 0; }

  // ---- Stars plotted into the off-screen pixels (TScreenEnvironmentStars.cpp), the star
  // painter's path when no OpenGL drawer draws. Only off screen, between StartDrawing and
  // StopDrawing, and only inside the pixel buffer; light adds to what a pixel shows.

  // Loads the star icons (colour icons 407 to 411) once a run; a missing one stays missing.
  static void InitStars();
  // Plots the star icon of the size class (0 to 7: 407, 8: 408, 9: 409, 10: 410, larger or
  // negative: 411) in the current port, centred on the point (local coordinates).
  void DrawStarIcon(QDPoint const& centre, long size);
  // Fills the quick-colour table for the present pixel format and marks it ready.
  void SetQuickColours();
  // Adds the light of area (0 to 65536: 65536ths of the pixel covered), white or of a
  // colour (a pixel value of this environment), to the pixel (x, y).
  void SetPixelByArea(short x, short y, long area);
  void SetColourPixelByArea(short x, short y, long area, unsigned long colour);
  // An anti-aliased spot of the diameter (1/256 pixel) at the centre (1/256 pixel, v then
  // h, local coordinates); white without a colour.
  void PlotAntiAliased(long size, VPoint const& centre, TOpenGLColour const* colour);

  // ---- Quick colours of the star plotter: ready once the table matches the set-up.
  bool fQuickColoursReady = false;
  UInt32* fQuickColourTable = nullptr;  // owned, allocated with malloc

 protected:
  // Takes a world made elsewhere as this environment's off-screen world, in place of the
  // 32-bit one Setup builds, and owns it from then on. The pixel code also serves 8-bit and
  // 16-bit (1-5-5-5 and 5-6-5) worlds; this is how such a world gets drawn into.
  void AdoptOffscreen(GWorldPtr world);

 private:
  static void ProbeMainScreen();
  void SetPixelShiftFromSize(SInt16 pixelSize);

  GWorldPtr fOffscreen = nullptr;
  PixMapHandle fPixMap = nullptr;
  SInt32 fRowBytes = 0;
  SInt32 fLeft = 0;
  SInt32 fTop = 0;
  SInt32 fPixelBufferSize = 0;
  UInt8* fBaseAddress = nullptr;
  SInt32 fPixelShift = 2;
  EnvironmentType fKind = kOnScreen;
  UInt8 fDrawing = 0;
};

class TPalette {
 public:
  TPalette() = default;
  virtual ~TPalette();
  TPalette(const TPalette&) = delete;
  TPalette& operator=(const TPalette&) = delete;

  // Loads palette resource id, makes it every window's default palette and derives the
  // colour table; without the resource there is no colour table.
  void SetUpPalette(long id);
  CTabHandle GetColorTable() const { return fColorTable; }

 private:
  CTabHandle fColorTable = nullptr;
};

extern TPalette gPaletteManager;
