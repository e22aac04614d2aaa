#pragma once
// A software stand-in for the older two-dimensional graphics platform, as far as the
// program calls it whether or not OpenGL draws: graphics ports, off-screen worlds (GWorlds)
// over pixel maps of 8, 16 or 32 bits a pixel, copying between pixel maps, and drawing into
// an off-screen world with the pen, shapes, polygons and text.
//
// Windows draw through OpenGL only, so a port without pixels (the one current at start,
// and every port made with CreateNewPort) keeps its state (pen, colours, text settings,
// origin and clip) but drawing into it changes nothing.
//
// Coordinates are the port's local ones: vertical growing downward, horizontal to the
// right; a pixel (h, v) is the square to the lower right of that grid point. A pixel map's
// bounds give the local coordinates of its first pixel; SetOrigin moves them.
//
// Pixels in memory: 32 bits A, R, G, B bytes (big-endian words; drawing writes A = 255);
// 16 bits the big-endian word 1-5-5-5 (top bit unused; drawing sets it); 8 bits an index
// into the pixel map's colour table (or the system's 256-colour table).
//
// Text is Mac Roman (8-bit) and becomes UTF-8 for the font renderer (platform/Fonts.h).
// Main thread only.

#include <vector>

#include "platform/MacTypes.h"

struct GDevice;
using GDHandle = GDevice**;
struct Picture;
using PicHandle = Picture**;
struct RGBAImage;

// ---- Pixel formats of pixel maps
constexpr OSType k8IndexedPixelFormat = 8;
constexpr OSType k16BE555PixelFormat = 16;
constexpr OSType k32ARGBPixelFormat = 32;
constexpr OSType k16LE5551PixelFormat = 0x35353531;  // '5551'
constexpr OSType k16LE565PixelFormat = 0x4C353635;   // 'L565'

// ---- Colour tables: up to 256 entries (ctSize is the count minus one).
struct ColorSpec {
  SInt16 value = 0;
  RGBColor rgb;
};
struct ColorTable {
  SInt32 ctSeed = 0;
  SInt16 ctFlags = 0;
  SInt16 ctSize = -1;
  ColorSpec ctTable[256];
};
using CTabPtr = ColorTable*;
using CTabHandle = ColorTable**;

CTabHandle NewColorTable(SInt16 entries);  // entries 1..256, all black; a handle of platform/Handles.h
void DisposeCTable(CTabHandle table);
// The system's 256-colour table: white first, the 6 x 6 x 6 colour cube, ramps of red,
// green, blue and grey, black last. Owned by the platform.
CTabHandle GetSystemColorTable();

// ---- Bit maps and pixel maps
struct BitMap {
  Ptr baseAddr = nullptr;
  SInt16 rowBytes = 0;  // a pixel map sets the flag bit 0x8000; the low 14 bits are the bytes a row
  Rect bounds;
};

struct PixMap : BitMap {
  SInt16 pmVersion = 0;
  SInt16 pixelType = 16;  // 16 direct colour, 0 indexed
  SInt16 pixelSize = 32;  // bits a pixel: 8, 16 or 32
  SInt16 cmpCount = 3;
  SInt16 cmpSize = 8;
  OSType pixelFormat = k32ARGBPixelFormat;
  CTabHandle pmTable = nullptr;  // indexed pixel maps
};
using PixMapPtr = PixMap*;
using PixMapHandle = PixMap**;

constexpr SInt16 kPixMapFlag = SInt16(0x8000);
constexpr SInt32 kMaxRowBytes = 0x3FFE;

// ---- Ports
struct OpaqueGrafPtr;
using GrafPtr = OpaqueGrafPtr*;
using CGrafPtr = OpaqueGrafPtr*;
using GWorldPtr = OpaqueGrafPtr*;
using WindowPtr = OpaqueGrafPtr*;

struct Pattern {
  UInt8 pat[8];
};
struct PenState {
  Point pnLoc;
  Point pnSize{1, 1};
  SInt16 pnMode = 8;
  Pattern pnPat{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
};
struct FontInfo {
  SInt16 ascent = 0;
  SInt16 descent = 0;
  SInt16 widMax = 0;
  SInt16 leading = 0;
};

// Transfer modes.
constexpr SInt16 srcCopy = 0;
constexpr SInt16 srcOr = 1;
constexpr SInt16 srcXor = 2;
constexpr SInt16 srcBic = 3;
constexpr SInt16 patCopy = 8;
constexpr SInt16 patOr = 9;
constexpr SInt16 patXor = 10;
constexpr SInt16 patBic = 11;
constexpr SInt16 ditherCopy = 64;

// Text styles (the bits of platform/Fonts.h).
using Style = UInt8;
constexpr Style normal = 0;
constexpr Style bold = 1;
constexpr Style italic = 2;

// Flags of the off-screen world calls.
using GWorldFlags = UInt32;
constexpr GWorldFlags pixPurge = 1;
constexpr GWorldFlags useTempMem = 4;
constexpr GWorldFlags kNativeEndianPixMap = 0x100;

// Status codes of the off-screen world calls.
constexpr OSErr cDepthErr = -157;          // a depth or pixel format not offered
constexpr OSErr rowBytesTooBigErr = -148;  // rows of more than kMaxRowBytes

// The port with no pixels that is current at start.
GrafPtr GetScreenPort();
// A new port without pixels (a window's), or none when memory runs out.
GrafPtr CreateNewPort();
void DisposePort(GrafPtr port);

void GetPort(GrafPtr* port);
// Null makes the screen port current.
void SetPort(GrafPtr port);
void GetGWorld(CGrafPtr* port, GDHandle* device);
void SetGWorld(CGrafPtr port, GDHandle device);
GDHandle GetGDevice();
void SetGDevice(GDHandle device);

// A world of the depth (0: the deepest screen, 8, 16 or 32) and bounds; its pixels are
// the platform's and are cleared to white. noErr, or cDepthErr, rowBytesTooBigErr, paramErr
// for an empty rectangle, memFullErr; the world is then null.
OSErr NewGWorld(GWorldPtr* world, SInt16 depth, const Rect* bounds, CTabHandle table, GDHandle device,
                GWorldFlags flags);
// The same by pixel format (32, 16, '5551', 'L565', 8; 0 as the deepest screen).
OSErr QTNewGWorld(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle table, GDHandle device,
                  GWorldFlags flags);
// A world over pixels the caller owns and keeps alive (rows of rowBytes bytes).
OSErr QTNewGWorldFromPtr(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle table,
                         GDHandle device, GWorldFlags flags, void* baseAddr, long rowBytes);
// When the world is the current port, the screen port becomes current.
void DisposeGWorld(GWorldPtr world);
bool IsGWorld(CGrafPtr port);

PixMapHandle GetGWorldPixMap(GWorldPtr world);
// Null for a port without pixels.
PixMapHandle GetPortPixMap(CGrafPtr port);
// The port's pixel map for copying; for a port without pixels a bit map without pixels.
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
Rect* GetPortBounds(CGrafPtr port, Rect* bounds);
Rect* GetPixBounds(PixMapHandle pixMap, Rect* bounds);
bool LockPixels(PixMapHandle pixMap);  // false without pixels
void UnlockPixels(PixMapHandle pixMap);
void AllowPurgePixels(PixMapHandle pixMap);
void NoPurgePixels(PixMapHandle pixMap);
Ptr GetPixBaseAddr(PixMapHandle pixMap);
long GetPixRowBytes(PixMapHandle pixMap);  // the low 14 bits of rowBytes
SInt16 GetPixDepth(PixMapHandle pixMap);
// The pixel-format code, or the pixel size when that is 0.
OSType GetPixMapFormat(PixMapHandle pixMap);

// ---- Coordinates and clipping of the current port
// Makes (v, h) the local coordinates of the port's top-left pixel.
void SetOrigin(SInt16 h, SInt16 v);
void ClipRect(const Rect* rect);
void GetClipRect(Rect* rect);
void LocalToGlobal(Point* point);
void GlobalToLocal(Point* point);

// ---- Pen and colours of the current port
void GetPen(Point* point);
void MoveTo(SInt16 h, SInt16 v);
void Move(SInt16 dh, SInt16 dv);
void LineTo(SInt16 h, SInt16 v);
void PenSize(SInt16 width, SInt16 height);
void PenMode(SInt16 mode);
void PenPat(const Pattern* pattern);
void PenNormal();
void ShowPen();
void HidePen();
void GetPenState(PenState* state);
void SetPenState(const PenState* state);
void RGBForeColor(const RGBColor* colour);
void RGBBackColor(const RGBColor* colour);
void GetForeColor(RGBColor* colour);
void GetBackColor(RGBColor* colour);
// Index of the nearest colour of the current device's table (the current port's own table
// when it is an indexed world, else the system's).
long Color2Index(const RGBColor* colour);
void Index2Color(long index, RGBColor* colour);

// ---- Shapes in the current port (rectangles in local coordinates)
void FrameRect(const Rect* rect);
void PaintRect(const Rect* rect);
void EraseRect(const Rect* rect);
void InvertRect(const Rect* rect);
// Dark pixels of the pattern in the foreground colour, light ones in the background colour.
void FillRect(const Rect* rect, const Pattern* pattern);
void FrameOval(const Rect* rect);
void PaintOval(const Rect* rect);
void FrameRoundRect(const Rect* rect, SInt16 ovalWidth, SInt16 ovalHeight);
void PaintRoundRect(const Rect* rect, SInt16 ovalWidth, SInt16 ovalHeight);

// ---- Polygons: OpenPoly records the pen's lines of the current port until ClosePoly.
struct MacPolygon {
  Rect polyBBox;
  std::vector<Point> polyPoints;
};
using PolyHandle = MacPolygon**;
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle polygon);
// Fills by the even-odd rule (pixel centres inside).
void PaintPoly(PolyHandle polygon);
void FramePoly(PolyHandle polygon);

// ---- Regions: rectangles only here.
struct MacRegion {
  UInt16 rgnSize = 10;
  Rect rgnBBox;
};
using RgnHandle = MacRegion**;
RgnHandle NewRgn();
void DisposeRgn(RgnHandle region);
void RectRgn(RgnHandle region, const Rect* rect);
bool EmptyRgn(RgnHandle region);

// ---- Text of the current port (Mac Roman)
void TextFont(SInt16 font);
void TextSize(SInt16 size);  // 0: 12 pixels
void TextFace(Style face);
void TextMode(SInt16 mode);
SInt16 GetPortTextFont(CGrafPtr port);
SInt16 GetPortTextSize(CGrafPtr port);
Style GetPortTextFace(CGrafPtr port);
// The number of a font name (a length-prefixed string); 0, the system font, when unknown.
void GetFNum(ConstStr255Param name, SInt16* number);
// The name of a font number (a length-prefixed string); empty when unknown.
void GetFontName(SInt16 number, StringPtr name);
void GetFontInfo(FontInfo* info);
SInt16 StringWidth(ConstStr255Param text);
SInt16 TextWidth(const void* text, SInt16 first, SInt16 count);
// Draws at the pen, the baseline through the pen, and moves the pen past the text. The
// coverage of the glyphs blends the foreground colour over the pixels.
void DrawString(ConstStr255Param text);
void DrawText(const void* text, SInt16 first, SInt16 count);

// ---- Copying pixels
// Copies the source rectangle of one pixel map onto the destination rectangle of another
// (each in its own map's local coordinates), scaling by nearest pixel and converting the
// depth; parts outside either map are left out. srcCopy and ditherCopy copy; srcOr, srcXor
// and srcBic combine the colours bit by bit. The mask region clips the destination.
void CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect, const Rect* destinationRect,
              SInt16 mode, RgnHandle mask);
// Moves the pixels inside the rectangle of the current port by (dh, dv); the part left
// uncovered goes into the update region (the whole rectangle for a port without pixels).
void ScrollRect(const Rect* rect, SInt16 dh, SInt16 dv, RgnHandle updateRegion);

// Puts what was drawn into the port's buffer on screen. Windows show their panes through
// OpenGL here, so this only counts the flushes of each port.
void QDFlushPortBuffer(CGrafPtr port, RgnHandle region);
UInt32 GetPortFlushCount(CGrafPtr port);

// ---- Pixels as RGBA images (top row first)
// The whole pixel map; false without pixels.
bool PixMapToRGBAImage(PixMapHandle pixMap, RGBAImage& image);
// Draws the image scaled into the rectangle of the current port (alpha is ignored).
void DrawRGBAImage(const RGBAImage& image, const Rect* destination);

// ---- Colours in hue, saturation and lightness (each 0..65535; hue 0 is red, a whole
// turn of the colour wheel spanning the range). Conversions round to the nearest value.
struct HSLColor {
  UInt16 hue = 0;
  UInt16 saturation = 0;
  UInt16 lightness = 0;
};
void RGB2HSL(const RGBColor* rgb, HSLColor* hsl);
void HSL2RGB(const HSLColor* hsl, RGBColor* rgb);

// ---- Colour palettes: 'pltt' resources (platform/Resources.h) of big-endian words:
// the entry count, 14 bytes of header, then 16 bytes an entry (red, green, blue, usage,
// tolerance, 6 bytes of flags).
struct PaletteRecord {
  std::vector<RGBColor> entries;
};
using PaletteHandle = PaletteRecord**;
// None when the resource does not exist or is damaged.
PaletteHandle GetNewPalette(SInt16 id);
void DisposePalette(PaletteHandle palette);
// Window -1 (as a WindowPtr) makes the palette the default of every window.
void NSetPalette(WindowPtr window, PaletteHandle palette, SInt16 updateMode);
PaletteHandle GetDefaultPalette();
// Fills the colour table (resizing its handle) with the palette's colours.
void Palette2CTab(PaletteHandle palette, CTabHandle table);
