/*
 * Runs an off-screen world through a fixed sequence. Setup or AdoptOffscreen supplies the world
 * and its pixel map, StartDrawing locks the pixels and records base address, bounds and buffer
 * size, and StopDrawing unlocks them and drops the address. The pixel routines compute byte
 * offsets from those recorded values and do nothing while the base address is null. fPixelShift
 * links depth, offsets and byte loops: a pixel takes 1 << fPixelShift bytes. The main screen's
 * format lives in statics shared by all environments and is found by making a small throwaway
 * world.
 */
#include "render/TScreenEnvironment.h"

#include <cstdlib>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/Handles.h"
#include "platform/LException.h"
#include "platform/Movies.h"
#include "render/CRGBColor.h"
#include "render/GDeviceSaver.h"
#include "render/LView.h"
#include "render/TOstrelGDI.h"
#include "render/TFrameCompressor.h"
#include "render/UGWorldUtilities.h"

UInt32 TScreenEnvironment::sCurrentDevicePixelFormat = 0;
SInt32 TScreenEnvironment::sCurrentDevicePixelSize = 32;
bool TScreenEnvironment::sUseTemporaryMemory = false;
TPalette gPaletteManager;

namespace {

constexpr GWorldFlags kNativeEndian = kNativeEndianPixMap;
constexpr GWorldFlags kNativeEndianTemporary = kNativeEndianPixMap | useTempMem;
constexpr SInt16 kProbeSide = 20;  // pixels
constexpr SInt32 kMediaFailed = paramErr;

OSType FormatOf(PixMapHandle pixMap) { return GetPixMapFormat(pixMap); }

Rect ToRect(QDRect const& r) { return Rect{r.top, r.left, r.bottom, r.right}; }

}  // namespace

TScreenEnvironment::TScreenEnvironment() = default;

TScreenEnvironment::~TScreenEnvironment() {
  std::free(fQuickColourTable);
  fQuickColourTable = nullptr;
  if (fOffscreen != nullptr) DeallocateOffscreen();
}

// The shift is the base-2 logarithm of the bytes per pixel: 32 bits are 4 bytes, so 2. Other
// depths than 8, 16 and 32 leave the previous shift standing.
void TScreenEnvironment::SetPixelShiftFromSize(SInt16 pixelSize) {
  if (pixelSize == 16) fPixelShift = 1;
  else if (pixelSize == 32) fPixelShift = 2;
  else if (pixelSize == 8) fPixelShift = 0;
}

// ---------------------------------------------------------------------------------------
// Set-up

bool TScreenEnvironment::Setup(EnvironmentType kind, QDRect const& rect, QDPoint origin, PixMap** requested) {
  // The quick-colour table holds pixel values of one format, so a new world may make it stale; the
  // star plotter refills it when it finds this flag down.
  fQuickColoursReady = false;
  if (kind == kOffScreen) {
    try {
      AllocateOffscreen(rect, origin, requested);
      fKind = kOffScreen;
      SetPixelShiftFromSize(GetPixDepth(fPixMap));
      return true;
    } catch (...) {
      // A throw can come after the world was made, so a half-prepared one is released before
      // falling back to on-screen.
      if (fOffscreen != nullptr) DeallocateOffscreen();
      fKind = kOnScreen;
      return false;
    }
  }
  if (kind == kOnScreen) {
    if (fOffscreen != nullptr) DeallocateOffscreen();
    fKind = kOnScreen;
  }
  return true;
}

// Leaves fKind alone; Setup sets it once this has returned without throwing.
void TScreenEnvironment::AllocateOffscreen(QDRect const& rect, QDPoint origin, PixMap** requested) {
  GDeviceSaver saver;
  if (fOffscreen != nullptr) DeallocateOffscreen();
  BuildGWorld(rect, sUseTemporaryMemory, requested);
  fPixMap = GetGWorldPixMap(fOffscreen);
  fRowBytes = gOS.GetPixRowBytes(fPixMap);
  SetPixelShiftFromSize(GetPixDepth(fPixMap));
  // SetOrigin acts on the current port, so the new world must become the port first. With
  // rect.left 120 and origin.h 20, its leftmost column then has the local coordinate 100.
  gGDI.SetGWorld(fOffscreen, nullptr);
  SetOrigin(SInt16(rect.left - origin.h), SInt16(rect.top - origin.v));
}

void TScreenEnvironment::BuildGWorld(QDRect const& rect, unsigned char temporaryMemory, PixMap** requested) {
  OSType requestedFormat = 0;
  CTabHandle table = nullptr;
  if (requested != nullptr && *requested != nullptr) {
    requestedFormat = FormatOf(requested);
    table = (*requested)->pmTable;
  }
  if (requestedFormat == 0 && sCurrentDevicePixelFormat == 0) ProbeMainScreen();
  // With a pixel map still present its depth is kept, for example 8 << 1 = 16 bits.
  // AllocateOffscreen has already released the old world, so by that path the depth is 32.
  const SInt16 depth = fPixMap != nullptr ? SInt16(8 << fPixelShift) : 32;
  const Rect bounds = ToRect(rect);
  OSErr status;
  if (temporaryMemory) {
    status = NewGWorld(&fOffscreen, depth, &bounds, table, nullptr, kNativeEndianTemporary);
    // A failure in temporary memory is not final: the same world is tried once more in ordinary
    // memory, and only that second failure throws.
    if (status != noErr) {
      if (sCurrentDevicePixelFormat == 0 && requestedFormat == 0) ProbeMainScreen();
      status = NewGWorld(&fOffscreen, depth, &bounds, table, nullptr, kNativeEndian);
      ThrowIfOSErr_(status);
    }
  } else {
    status = NewGWorld(&fOffscreen, depth, &bounds, table, nullptr, kNativeEndian);
    ThrowIfOSErr_(status);
  }
  if (fOffscreen == nullptr) Throw_(err_NilPointer);
}

void TScreenEnvironment::AdoptOffscreen(GWorldPtr world) {
  fQuickColoursReady = false;
  if (fOffscreen != nullptr) DeallocateOffscreen();
  if (world == nullptr) {
    fKind = kOnScreen;
    return;
  }
  fOffscreen = world;
  fPixMap = GetGWorldPixMap(fOffscreen);
  fRowBytes = SInt32(GetPixRowBytes(fPixMap));
  // The shift comes from the adopted world itself, which may hold 8 or 16 bits a pixel.
  SetPixelShiftFromSize(GetPixDepth(fPixMap));
  fKind = kOffScreen;
}

void TScreenEnvironment::DeallocateOffscreen() {
  if (fOffscreen == nullptr) return;
  // The drawing layer must let go of this port before it is disposed, or it would keep a pointer
  // to freed memory. fKind is left for the caller to set.
  if (gGDI.GetCurrentPort() == fOffscreen) gGDI.ClearCurrentPort();
  UnlockPixels(fPixMap);
  AllowPurgePixels(fPixMap);
  DisposeGWorld(fOffscreen);
  fOffscreen = nullptr;
  fPixMap = nullptr;
  fBaseAddress = nullptr;
}

// ---------------------------------------------------------------------------------------
// Drawing brackets

void TScreenEnvironment::StartDrawing() {
  if (fKind != kOffScreen || fPixMap == nullptr) return;
  // Lock before asking for the base address, since unlocked pixels may move in memory.
  LockPixels(fPixMap);
  fBaseAddress = reinterpret_cast<UInt8*>(GetPixBaseAddr(fPixMap));
  Rect bounds;
  GetPixBounds(fPixMap, &bounds);
  // The bounds carry the origin set in AllocateOffscreen, so subtracting left and top from local
  // coordinates gives a column and row counted from 0.
  fLeft = bounds.left;
  fTop = bounds.top;
  SetPixelShiftFromSize(GetPixDepth(fPixMap));
  // The upper bits of a pixel map's row bytes are flags, hence the mask. 100 rows of 400 bytes
  // give a buffer of 40000 bytes.
  fPixelBufferSize = SInt32(bounds.bottom - bounds.top) * (fRowBytes & 0x3FFF);
  fDrawing = 1;
  gGDI.SetGWorld(fOffscreen, nullptr);
  LView::OutOfFocus(nullptr);
}

// The world remains the layer's port, so a caller that goes on to draw in a window must select
// that window's port itself.
void TScreenEnvironment::StopDrawing() {
  fDrawing = 0;
  if (fKind != kOffScreen) return;
  UnlockPixels(fPixMap);
  fBaseAddress = nullptr;
}

// ---------------------------------------------------------------------------------------
// Pixels

long TScreenEnvironment::GetPixelDepth() const { return fPixMap != nullptr ? 8L << fPixelShift : 32; }

namespace {

// The byte offset of a pixel: x - left, y - top and the column's byte offset in 16 bits
// (rows hold at most 16383 bytes).
SInt32 PixelOffset(short x, short y, SInt32 left, SInt32 top, SInt32 shift, SInt32 rowBytes) {
  const SInt16 column = SInt16(x - left);
  const SInt16 row = SInt16(y - top);
  const SInt16 columnBytes = SInt16(column << shift);
  // For example, x 105 with left 100 at shift 2 gives 20 bytes; in row 2 with 400 bytes a row the
  // offset is 820.
  return SInt32(columnBytes) + SInt32(row) * rowBytes;
}

}  // namespace

void TScreenEnvironment::PBSetPixel(short x, short y, unsigned long value) {
  if (fKind != kOffScreen || fBaseAddress == nullptr) return;
  const SInt32 bytes = 1 << fPixelShift;
  const SInt32 offset = PixelOffset(x, y, fLeft, fTop, fPixelShift, fRowBytes);
  // The whole pixel must fit: in a 40000-byte buffer at 4 bytes a pixel, 39996 is the last valid
  // offset. This checks the buffer, not the row, so callers keep x within the map's columns.
  if (offset < 0 || offset > fPixelBufferSize - bytes) return;
  UInt8* p = fBaseAddress + offset;
  // Big-endian words, as the world's pixels are.
  for (SInt32 i = 0; i < bytes; ++i) p[i] = UInt8(value >> (8 * (bytes - 1 - i)));
}

unsigned long TScreenEnvironment::PBGetPixel(short x, short y, unsigned char*& address) {
  if (fKind != kOffScreen || fBaseAddress == nullptr) return 0;
  const SInt32 bytes = 1 << fPixelShift;
  SInt32 offset = PixelOffset(x, y, fLeft, fTop, fPixelShift, fRowBytes);
  // A blend outside the buffer reads the first pixel here, but PBSetPixel then rejects the same
  // coordinates, so nothing changes.
  if (offset < 0 || offset > fPixelBufferSize - bytes) offset = 0;
  address = fBaseAddress + offset;
  unsigned long value = 0;
  for (SInt32 i = 0; i < bytes; ++i) value = (value << 8) | address[i];
  return value;
}

unsigned long TScreenEnvironment::GetColourValue(CRGBColor const& colour) const {
  return ColourValueInFormat(colour, fPixMap != nullptr ? FormatOf(fPixMap) : k32ARGBPixelFormat);
}

// Keeps the top bits of each 16-bit component. Red 0xFFFF, green 0x8000, blue 0 becomes 0xFFFF8000
// at 32 bits and 0xFE00 at 1-5-5-5. The top byte or bit is set, so black differs from 0, which
// PlotAntiAliased takes as no colour and plots white.
unsigned long TScreenEnvironment::ColourValueInFormat(CRGBColor const& colour, OSType format) {
  switch (format) {
    case k32ARGBPixelFormat:
      return 0xFF000000ul | (unsigned long)(colour.red >> 8) << 16 | (unsigned long)(colour.green >> 8) << 8 |
             (unsigned long)(colour.blue >> 8);
    case k16BE555PixelFormat:
      return 0x8000ul | (unsigned long)(colour.red >> 11) << 10 | (unsigned long)(colour.green >> 11) << 5 |
             (unsigned long)(colour.blue >> 11);
    case k8IndexedPixelFormat: return (unsigned long)Color2Index(colour);
    default: return 0;
  }
}

// Also works outside the drawing bracket by locking the pixels on demand; they then stay locked
// until StopDrawing or DeallocateOffscreen.
unsigned char* TScreenEnvironment::GetBaseAddress() {
  if (fBaseAddress == nullptr && fPixMap != nullptr) {
    LockPixels(fPixMap);
    fBaseAddress = reinterpret_cast<UInt8*>(GetPixBaseAddr(fPixMap));
  }
  return fBaseAddress;
}

// The size comes from the world but the paint goes to the layer's current port, so call it between
// StartDrawing and StopDrawing. The foreground colour stays black afterwards.
void TScreenEnvironment::FillAllAsBlack() {
  gGDI.RGBForeColor(gRGBBlack);
  QDRect bounds;
  UGWorldUtilities::GetGWorldRect(fOffscreen, bounds);
  if (bounds.Empty()) return;
  gGDI.PaintRect(FRect(bounds));
}

// ---------------------------------------------------------------------------------------
// Copies of the world

void TScreenEnvironment::CopyOnscreen(Point const* offset) {
  if (fKind != kOffScreen || fOffscreen == nullptr) return;
  GrafPtr port = nullptr;
  // The destination is whatever port is current, so the window's port must be selected before the
  // call.
  gGDI.GetPort(&port);
  RGBColor fore, back;
  gGDI.GetForeColor(&fore);
  gGDI.GetBackColor(&back);
  Rect source;
  GetPixBounds(fPixMap, &source);
  Rect destination = source;
  // A source left edge of 100 with an offset of 100 lands at 0 in the destination.
  if (offset != nullptr) OffsetRect(&destination, SInt16(-offset->h), SInt16(-offset->v));
  // CopyBits tints the image with the port's colours; black on white copies the pixels unchanged.
  // The port's own colours are put back afterwards.
  gGDI.RGBForeColor(gRGBBlack);
  gGDI.RGBBackColor(gRGBWhite);
  gGDI.CopyBits(GetPortBitMapForCopyBits(fOffscreen), GetPortBitMapForCopyBits(port), &source, &destination, srcCopy,
                nullptr);
  gGDI.RGBForeColor(&fore);
  gGDI.RGBBackColor(&back);
}

PicHandle TScreenEnvironment::GetPicture() {
  if (fOffscreen == nullptr) return nullptr;
  // Inside a caller's bracket the pixels are already locked; opening another here would make its
  // StopDrawing end the caller's drawing early.
  if (fDrawing) return UGWorldUtilities::PictureFromGWorld(fOffscreen);
  if (fKind == kOffScreen) {
    StartDrawing();
    PicHandle picture = UGWorldUtilities::PictureFromGWorld(fOffscreen);
    StopDrawing();
    return picture;
  }
  PicHandle picture = UGWorldUtilities::PictureFromGWorld(fOffscreen);
  fDrawing = 0;
  return picture;
}

SInt32 TScreenEnvironment::AddImageToMedia(MediaType** media, QDRect const& rect, long duration) {
  if (fKind != kOffScreen) return 0;
  Handle data = nullptr;
  // Starting from failure means that a frame which cannot be compressed, or compresses to 0 bytes,
  // reports an error without a separate branch.
  SInt32 status = kMediaFailed;
  try {
    TFrameCompressor& compression = TFrameCompressor::GetCompression();
    long size = 0;
    short flags = 0;
    if (compression.CompressFrame(fPixMap, ToRect(rect), data, size, flags) && size > 0) {
      status = AddMediaSample(media, data, 0, static_cast<unsigned long>(size), TimeValue(duration),
                              compression.GetImageDescription(), 1, flags, nullptr);
    }
  } catch (...) {
    status = kMediaFailed;
  }
  // The compressed data belongs to this method and is released whether the append succeeded,
  // failed or threw.
  if (data != nullptr) DisposeHandle(data);
  return status;
}

// ---------------------------------------------------------------------------------------
// The main screen

void TScreenEnvironment::ProbeMainScreen() {
  GWorldPtr probe = nullptr;
  const Rect bounds{0, 0, kProbeSide, kProbeSide};
  sCurrentDevicePixelFormat = 0;
  sCurrentDevicePixelSize = 32;
  // Depth 0 lets the platform choose the depth of the screen under the rectangle, here the main
  // screen's top-left corner. If this fails the format stays 0, and the next format query probes
  // again.
  if (NewGWorld(&probe, 0, &bounds, nullptr, nullptr, 0) == noErr && probe != nullptr) {
    PixMapHandle pixMap = GetGWorldPixMap(probe);
    if (pixMap != nullptr) {
      sCurrentDevicePixelFormat = FormatOf(pixMap);
      sCurrentDevicePixelSize = GetPixDepth(pixMap);
    }
    DisposeGWorld(probe);
  }
}

// Zero marks the format as unknown, so the probe is put off until someone asks for it.
void TScreenEnvironment::PixelFormatChanged() { sCurrentDevicePixelFormat = 0; }

long TScreenEnvironment::GetCurrentPixelFormat(long* format) {
  if (sCurrentDevicePixelFormat == 0) ProbeMainScreen();
  if (format != nullptr) *format = long(sCurrentDevicePixelFormat);
  return long(sCurrentDevicePixelFormat);
}

long TScreenEnvironment::GetCurrentPixelDepth(long* depth) {
  if (sCurrentDevicePixelSize == 0) ProbeMainScreen();
  if (depth != nullptr) *depth = sCurrentDevicePixelSize;
  return sCurrentDevicePixelSize;
}

OSErr TScreenEnvironment::OstrelNewGWorld(OpaqueGrafPtr** world, long depth, Rect const* bounds, ColorTable** table,
                                          GDHandle device, unsigned long flags, TScreenEnvironment* environment) {
  if (depth == 0 && sCurrentDevicePixelFormat == 0) ProbeMainScreen();
  // An environment with shift 1 yields 16 bits even if 32 were asked for; the depth argument only
  // decides whether to probe.
  const SInt16 environmentDepth =
      environment != nullptr && environment->fPixMap != nullptr ? SInt16(8 << environment->fPixelShift) : 32;
  return NewGWorld(world, environmentDepth, bounds, table, device, GWorldFlags(flags) | kNativeEndianPixMap);
}

// ---------------------------------------------------------------------------------------
// Palette

TPalette::~TPalette() {
  if (fColorTable != nullptr) DisposeCTable(fColorTable);
}

void TPalette::SetUpPalette(long id) {
  if (fColorTable != nullptr) DisposeCTable(fColorTable);
  // Cleared before loading, so a missing palette resource leaves no pointer to the disposed table.
  fColorTable = nullptr;
  PaletteHandle palette = GetNewPalette(SInt16(id));
  if (palette == nullptr) return;
  // Every window's default; it stays for the rest of the run.
  NSetPalette(reinterpret_cast<WindowPtr>(-1), palette, SInt16(0xE000));
  // Eight bytes are just a colour table's header, without entries; Palette2CTab enlarges the
  // handle to fit the palette's colours.
  fColorTable = reinterpret_cast<CTabHandle>(NewHandleClear(8));
  if (fColorTable != nullptr) Palette2CTab(palette, fColorTable);
}
