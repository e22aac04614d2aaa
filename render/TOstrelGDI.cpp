// The drawing layer's state, ports, colours, pen, text, lines, rectangles, pictures and
// icons. The shapes it draws through GL or the line clipper are in TOstrelGDIShapes.cpp.

#include "render/TOstrelGDI.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/UPicture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "platform/ColourIcons.h"
#include "platform/Handles.h"
#include "platform/Image.h"
#include "platform/LException.h"
#include "platform/LookupMisses.h"
#include "platform/Resources.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLFontMachine.h"
#include "render/TPolygon.h"
#include "render/TUITexture.h"

// Sends drawing either to the bound OpenGL drawer or to QuickDraw's current port, and most shape
// and text calls choose between them by testing fCurrentDrawer, so a drawer must be bound before
// the calls meant for it. Colour, pen size, text size and face live in the port even while a
// drawer is bound, and the OpenGL branches read them back just before they draw. The pen is held
// twice, in whole pixels by the port and in floats here, and CurrentPen decides which one counts.
// While a polygon is recording, MoveTo and LineTo hand it their points first. Whatever depends on
// windows, printing or the menu bar goes through the installed hooks.
TOstrelGDI gGDI;
GWorldPtr TOstrelGDI::sScratchGWorld = nullptr;

namespace {

constexpr SInt16 kScratchSide = 32;  // pixels
constexpr SInt16 kDefaultTextSize = 12;

TOstrelGDIHooks sDefaultHooks;
// Null means sDefaultHooks answers. The pointer is not owned, so an installed object has to stay
// alive until SetHooks replaces it.
TOstrelGDIHooks* sHooks = nullptr;

// A QuickDraw pen dimension of a float width: 1 strictly between 0 and 1, else truncated.
SInt16 PenDimension(double width) { return width > 0.0 && width < 1.0 ? 1 : SInt16(width); }

// Made on the first request and handed out again after that, so everything drawn to a null port
// lands in one shared set of pixels.
GWorldPtr ScratchGWorld() {
  if (TOstrelGDI::sScratchGWorld == nullptr) {
    const Rect bounds{0, 0, kScratchSide, kScratchSide};
    QTNewGWorld(&TOstrelGDI::sScratchGWorld, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0);
  }
  return TOstrelGDI::sScratchGWorld;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Hooks

TOstrelGDIHooks::~TOstrelGDIHooks() = default;

// With the default hooks the region that a scroll uncovers is dropped, since no window is known to
// redraw it.
void TOstrelGDIHooks::InvalidateWindowRegion(LPane*, RgnHandle) {}

bool TOstrelGDIHooks::IsPrinting() { return false; }

void TOstrelGDIHooks::SetPrintoutLineWidth(double) {}

// Answering false makes PlotIcon go on to its own drawing of the colour icon.
bool TOstrelGDIHooks::PlotIconSuite(SInt16, Rect const&, SInt16, SInt16) { return false; }

void TOstrelGDIHooks::HideMenuBar() { fMenuBarVisible = false; }

void TOstrelGDIHooks::ShowMenuBar() { fMenuBarVisible = true; }

bool TOstrelGDIHooks::IsMenuBarVisible() { return fMenuBarVisible; }

void TOstrelGDI::SetHooks(TOstrelGDIHooks* hooks) { sHooks = hooks; }

// Looked up at each call, so newly installed hooks take effect with the next one; a reference kept
// across SetHooks would still point at the old object.
TOstrelGDIHooks& TOstrelGDI::GetHooks() { return sHooks != nullptr ? *sHooks : sDefaultHooks; }

// ---------------------------------------------------------------------------------------
// State and binding

TOstrelGDI::TOstrelGDI() : fCurrentFontName(std::make_unique<LStr255>()) {}

// Defined here because the header only forward-declares LStr255, and the unique_ptr needs the
// complete type to delete it.
TOstrelGDI::~TOstrelGDI() = default;

void TOstrelGDI::SetOpenGLDrawer(TOpenGLDrawer* drawer) {
  // An unavailable drawer is stored as null, so the drawing calls need only a null test.
  // Availability is checked at binding time and not again, and the drawer is not owned: unbind it
  // before it is destroyed.
  fCurrentDrawer = drawer != nullptr && drawer->OpenGLAvailable() ? drawer : nullptr;
}

// ---------------------------------------------------------------------------------------
// Ports

void TOstrelGDI::GetPort(GrafPtr* port) {
  ::GetPort(&fCurrentPort);
  // A null argument is allowed: the text calls pass one just to refresh fCurrentPort before they
  // read its size and face.
  if (port != nullptr) *port = fCurrentPort;
}

void TOstrelGDI::SetPort(GrafPtr port) {
  // Replaced before it is recorded, so GetCurrentPort reports the scratch world here rather than
  // null.
  if (port == nullptr) port = ScratchGWorld();
  ::SetPort(port);
  fCurrentPort = port;
}

void TOstrelGDI::GetGWorld(CGrafPtr* port, GDHandle* device) { ::GetGWorld(port, device); }

void TOstrelGDI::SetGWorld(CGrafPtr port, GDHandle device) {
  ::SetGWorld(port, device);
  // Brings fCurrentPort into step with the port just set, and gives a null port the same scratch
  // world as SetPort does.
  SetPort(port);
}

void TOstrelGDI::QDFlushPortBuffer(CGrafPtr port, RgnHandle region) {
  if (fFlushSwitch) ::QDFlushPortBuffer(port, region);
}

void TOstrelGDI::ScrollRectUpdate(LPane* pane, Rect const& r, long dh, long dv) {
  GrafPtr port = nullptr;
  ::GetPort(&port);
  Rect bounds;
  GetPortBounds(port, &bounds);
  // Shifts r by the origin of the port's bounds: with bounds starting at left -10, top -20, a
  // rectangle at (0, 0) moves to left -10, top -20.
  Rect moved = r;
  OffsetRect(&moved, bounds.left, bounds.top);
  RgnHandle region = NewRgn();
  // Without a region to collect the uncovered part nothing is scrolled, so the pixels never move
  // without the window being told.
  if (region == nullptr) return;
  ::ScrollRect(&moved, SInt16(-dh), SInt16(-dv), region);
  GetHooks().InvalidateWindowRegion(pane, region);
  // The region belongs to this method, so a hook may use it during the call but must not keep the
  // handle.
  DisposeRgn(region);
}

void TOstrelGDI::CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect,
                          const Rect* destinationRect, SInt16 mode, RgnHandle mask) {
  ::CopyBits(source, destination, sourceRect, destinationRect, mode, mask);
}

OSErr TOstrelGDI::NewRotatedGWorld(GrafPtr source, GrafPtr& result, Boolean clockwise, VRect& bounds) {
  result = nullptr;
  PixMapHandle sourceMap = GetGWorldPixMap(source);
  Rect sourceBounds{};
  GetPixBounds(sourceMap, &sourceBounds);
  const SInt32 width = sourceBounds.right - sourceBounds.left;
  const SInt32 height = sourceBounds.bottom - sourceBounds.top;

  // The turned picture swaps width and height and keeps the source's left edge, lying directly
  // below the source when clockwise and directly above it otherwise. A source 40 wide and 30 high
  // at (0, 0) gives top 30, bottom 70 clockwise, or top -40, bottom 0 anticlockwise; both are 30
  // wide.
  bounds.left = sourceBounds.left;
  bounds.top = clockwise ? sourceBounds.bottom : sourceBounds.top - width;
  bounds.right = bounds.left + height;
  bounds.bottom = bounds.top + width;

  const Rect newBounds = bounds.ToRect();
  const OSErr status = QTNewGWorld(&result, GetPixMapFormat(sourceMap), &newBounds, nullptr, nullptr, 0);
  ThrowIfOSErr_(status);
  PixMapHandle resultMap = GetGWorldPixMap(result);
  if (resultMap == nullptr) Throw_(err_NilPointer);

  // Both pixel maps are locked before their base addresses are taken, because an address is only
  // dependable while the map is locked.
  LockPixels(sourceMap);
  LockPixels(resultMap);
  const SInt16 depth = GetPixDepth(sourceMap);
  // At these depths a pixel is 1, 2 or 4 whole bytes and can be moved as a block without regard to
  // its channels.
  if (depth == 8 || depth == 16 || depth == 32) {
    const long bytes = depth / 8;
    // Rows may be padded, so the offsets below step by row bytes and not by width times pixel
    // size.
    const long sourceRow = gOS.GetPixRowBytes(sourceMap);
    const long resultRow = gOS.GetPixRowBytes(resultMap);
    const auto* from = reinterpret_cast<const UInt8*>(GetPixBaseAddr(sourceMap));
    auto* to = reinterpret_cast<UInt8*>(GetPixBaseAddr(resultMap));
    for (SInt32 y = 0; y < height; ++y) {
      for (SInt32 x = 0; x < width; ++x) {
        // Anticlockwise: (x, y) -> (y, W-1-x); clockwise: (x, y) -> (H-1-y, x).
        const SInt32 column = clockwise ? height - 1 - y : y;
        // For a source 3 wide and 2 high, pixel (0, 0) goes to column 0, row 2 anticlockwise, the
        // bottom left corner, and to column 1, row 0 clockwise, the top right one.
        const SInt32 row = clockwise ? x : width - 1 - x;
        std::memcpy(to + row * resultRow + column * bytes, from + y * sourceRow + x * bytes, std::size_t(bytes));
      }
    }
  }
  UnlockPixels(resultMap);
  UnlockPixels(sourceMap);
  return 0;
}

// ---------------------------------------------------------------------------------------
// Colours and pen

void TOstrelGDI::RGBForeColor(RGBColor const* colour) {
  if (colour == nullptr) return;
  ::RGBForeColor(colour);
  // The port was given the colour first, and that copy is the one later OpenGL drawing reads back
  // through LoadForeGroundQDColour.
  if (fCurrentDrawer != nullptr) TOpenGLColour(colour).glRGBForeColor();
}

void TOstrelGDI::RGBBackColor(RGBColor const* colour) { ::RGBBackColor(colour); }

void TOstrelGDI::GetForeColor(RGBColor* colour) const { ::GetForeColor(colour); }

void TOstrelGDI::GetBackColor(RGBColor* colour) const { ::GetBackColor(colour); }

void TOstrelGDI::QuickDrawPenSize(float width, float height) { ::PenSize(PenDimension(width), PenDimension(height)); }

void TOstrelGDI::PenSize(FPoint size) {
  // The drawer has one line width where QuickDraw has two, so 1 by 3 becomes 2. The port's pen is
  // set as well because LineTo and FrameRect take their width from it, in whole pixels: a size of
  // 1.5 by 1.5 gives the drawer 1.5 here, but those calls use 1.
  if (fCurrentDrawer != nullptr) fCurrentDrawer->StateSetLineWidth((size.v + size.h) / 2.0f);
  QuickDrawPenSize(size.h, size.v);
}

void TOstrelGDI::SetPrintingPenSize(double width) {
  // Outside a printout the width is dropped, not remembered for the next one.
  if (GetHooks().IsPrinting()) GetHooks().SetPrintoutLineWidth(width);
}

void TOstrelGDI::PenNormal() { ::PenNormal(); }

void TOstrelGDI::PenPat(const Pattern* pattern) { ::PenPat(pattern); }

void TOstrelGDI::PenMode(SInt16 mode) { ::PenMode(mode); }

void TOstrelGDI::ShowPen() { ::ShowPen(); }

void TOstrelGDI::HidePen() { ::HidePen(); }

void TOstrelGDI::SetPenState(const PenState* state) { ::SetPenState(state); }

void TOstrelGDI::GetPenState(PenState* state) { ::GetPenState(state); }

void TOstrelGDI::PenColourAndWidth(TOpenGLColour& colour, float& width) {
  colour.LoadForeGroundQDColour();
  PenState pen;
  ::GetPenState(&pen);
  // Dividing by a float keeps the half: a pen of 1 by 2 gives 1.5.
  width = float(pen.pnSize.v + pen.pnSize.h) / 2.0f;
}

// ---------------------------------------------------------------------------------------
// Text

void TOstrelGDI::TextFont(long font) { ::TextFont(SInt16(font)); }

void TOstrelGDI::TextSize(long size) { ::TextSize(SInt16(size)); }

void TOstrelGDI::TextFace(Style face) { ::TextFace(face); }

void TOstrelGDI::TextMode(SInt16 mode) { ::TextMode(mode); }

void TOstrelGDI::GetFNum(ConstStr255Param name, SInt16* number) { ::GetFNum(name, number); }

void TOstrelGDI::GetFontInfo(FontInfo* info) { ::GetFontInfo(info); }

SInt16 TOstrelGDI::StringWidth(ConstStr255Param text) {
  if (text == nullptr) return 0;
  if (fCurrentDrawer == nullptr) return ::StringWidth(text);
  // Text drawn through OpenGL is drawn in the font named by TextName, from its hinted one-bit
  // glyphs: measured any other way (the port's font number, smoothed glyphs) a caret or a
  // centred title lands off the drawn characters by up to a character on a line.
  GetPort(nullptr);
  // A port whose text size is 0 is measured at kDefaultTextSize, the same rule DrawString applies.
  const SInt16 size = GetPortTextSize(fCurrentPort);
  float advance = 0.0f;
  // The text is a Pascal string: its first byte is the length and the characters start at the
  // second. The advance is summed in floats and rounded once at the end.
  if (TOpenGLFontMachine::MeasureString(*fCurrentFontName, size > 0 ? size : kDefaultTextSize,
                                        GetPortTextFace(fCurrentPort), reinterpret_cast<const char*>(text + 1),
                                        text[0], advance))
    return SInt16(std::lround(advance));
  // Reached when the font machine could not measure the text; the port's own measure stands in.
  return ::StringWidth(text);
}

// Changes only the font used through OpenGL; the port's font remains whatever TextFont set.
void TOstrelGDI::TextName(LStr255 const& name) { *fCurrentFontName = name; }

void TOstrelGDI::GetCurrentFontName(LStr255& name) const { name = *fCurrentFontName; }

void TOstrelGDI::DrawString(ConstStr255Param text) {
  if (text == nullptr) return;
  if (fCurrentDrawer == nullptr) {
    ::DrawString(text);
    return;
  }
  fCurrentDrawer->StateSet(TOpenGLDrawer::kTransparent);
  // GL applies the current texture to bitmap characters too, so texturing left on by an earlier
  // picture would spoil the text.
  TOpenGLDrawer::StateSetTexturingOff();
  // The colour comes first: GL takes the raster colour when the raster position is set.
  TOpenGLColour colour;
  colour.LoadForeGroundQDColour();
  colour.glRGBForeColor();
  double penV = 0.0, penH = 0.0;
  CurrentPen(penV, penH);
  // Whole pixels as the QuickDraw pen has them, but in 32 bits.
  const auto whole = [](double x) { return GLint(std::trunc(std::clamp(x, -1.0e9, 1.0e9))); };
  // Clamping before the cast matters because converting a double outside GLint's range is
  // undefined. Fractions are cut toward zero, so -3.7 becomes -3.
  const GLint penh = whole(penH), penv = whole(penV);
  // A raster position left of or above the view is invalid and drops the whole text: start
  // inside and move the position out by an empty bitmap (window y runs up).
  const GLint h = std::max<GLint>(penh, 0);
  const GLint v = std::max<GLint>(penv, 0);
  glRasterPos2i(h, v);
  // With the pen at h -5, v -3 the raster position is set at (0, 0) and then moved by -5 across
  // and +3 up. The position stays valid, so the part of the text inside the view still appears.
  if (h != penh || v != penv) glBitmap(0, 0, 0.0f, 0.0f, GLfloat(penh - h), GLfloat(v - penv), nullptr);
  GetPort(nullptr);
  const SInt16 size = GetPortTextSize(fCurrentPort);
  // Name, size rule and face match those StringWidth measures with; change both together or
  // justified text and carets drift from the glyphs.
  TOpenGLFontMachine::DrawOpenGLString(*fCurrentFontName, size > 0 ? size : kDefaultTextSize,
                                       GetPortTextFace(fCurrentPort), LStr255(text));
}

void TOstrelGDI::DrawJustifiedString(FPoint p, ConstStr255Param text, Justification j) {
  if (text == nullptr) return;
  const float width = StringWidth(text);
  FPoint start = p;
  // For p.h 100 and a width of 30, j 1 starts the text at 70 and j 2 at 85.
  if (j == 1) start.h = p.h - width;
  else if (j == 2) start.h = p.h - width / 2.0f;
  if (fRecordingPolygon != nullptr) fRecordingPolygon->AddPointNormal(start);
  // SetPen and not MoveTo, which would add the start to a recording polygon a second time.
  SetPen(start);
  DrawString(text);
}

void TOstrelGDI::SetPen(FPoint p) {
  // Both pens are set from the same point, which is what lets CurrentPen tell later whether the
  // port's pen has been moved by someone else.
  const Point q = p.ToPoint();
  ::MoveTo(q.h, q.v);
  fPenV = p.v;
  fPenH = p.h;
}

void TOstrelGDI::CurrentPen(double& v, double& h) const {
  Point pen;
  ::GetPen(&pen);
  // Converted exactly as SetPen does it, so a match means the port's pen still stands where this
  // layer put it and the finer float position can be used. On a mismatch, such as after a direct
  // QuickDraw move, the port's pen wins.
  const Point mine = FPoint(fPenV, fPenH).ToPoint();
  if (pen.h == mine.h && pen.v == mine.v) {
    v = fPenV;
    h = fPenH;
  } else {
    v = pen.v;
    h = pen.h;
  }
}

// ---------------------------------------------------------------------------------------
// Lines

void TOstrelGDI::MoveTo(FPoint p) {
  if (fRecordingPolygon != nullptr) fRecordingPolygon->AddPointNormal(p);
  SetPen(p);
}

// FPoint takes the vertical value first, hence the swapped arguments.
void TOstrelGDI::MoveTo(long h, long v) { MoveTo(FPoint(float(v), float(h))); }

void TOstrelGDI::LineTo(FPoint p) {
  // Recording returns before the pen is touched, so the pen stays where the last MoveTo left it.
  if (fRecordingPolygon != nullptr) {
    fRecordingPolygon->AddPointNormal(p);
    return;
  }
  const Point q = p.ToPoint();
  // The port moves its own pen here and the float pen is left behind; CurrentPen notices the
  // difference if a drawer is bound later.
  if (fCurrentDrawer == nullptr) {
    ::LineTo(q.h, q.v);
    return;
  }
  double penV = 0.0, penH = 0.0;
  CurrentPen(penV, penH);
  TOpenGLColour colour;
  float width;
  PenColourAndWidth(colour, width);
  fCurrentDrawer->LineTo(FPoint(float(penV), float(penH)), p, colour, width, 0);
  // The drawer was given both ends explicitly, so the pen has to be moved here for the next LineTo
  // to continue from p.
  SetPen(p);
}

void TOstrelGDI::LineTo(long h, long v) { LineTo(FPoint(float(v), float(h))); }

void TOstrelGDI::LineTo(FPoint const& a, FPoint const& b, TOpenGLColour const& colour, float width,
                        unsigned short stipple) {
  // The two ends are added as separate points; colour, width and stipple have no part in an
  // outline.
  if (fRecordingPolygon != nullptr) {
    fRecordingPolygon->AddPointNormal(a);
    fRecordingPolygon->AddPointNormal(b);
    return;
  }
  if (fCurrentDrawer != nullptr) {
    fCurrentDrawer->LineTo(a, b, colour, width, stipple);
    return;
  }
  // The port's pen size, colour and position are changed and not restored afterwards.
  QuickDrawPenSize(width, width);
  colour.RGBForeColor();
  MoveTo(a);
  LineTo(b);
}

// ---------------------------------------------------------------------------------------
// Rectangles, ovals, pictures and icons

void TOstrelGDI::FrameRect(FRect const& r) {
  if (fCurrentDrawer == nullptr) {
    const Rect q = r.ToRect();
    ::FrameRect(&q);
    return;
  }
  TOpenGLColour colour;
  float width;
  PenColourAndWidth(colour, width);
  const FPoint topLeft(r.top, r.left), topRight(r.top, r.right);
  const FPoint bottomRight(r.bottom, r.right), bottomLeft(r.bottom, r.left);
  // Each side is a separate line between explicit corners, so the pen does not move.
  fCurrentDrawer->LineTo(topLeft, topRight, colour, width, 0);
  fCurrentDrawer->LineTo(topRight, bottomRight, colour, width, 0);
  fCurrentDrawer->LineTo(bottomRight, bottomLeft, colour, width, 0);
  fCurrentDrawer->LineTo(bottomLeft, topLeft, colour, width, 0);
}

void TOstrelGDI::PaintRect(FRect const& r) {
  if (fCurrentDrawer == nullptr) {
    const Rect q = r.ToRect();
    ::PaintRect(&q);
    return;
  }
  TOpenGLColour colour;
  colour.LoadForeGroundQDColour();
  TOpenGLDrawer::StateSetTexturingOff();
  fCurrentDrawer->PaintRect(r, colour);
}

void TOstrelGDI::EraseRect(FRect const& r) {
  if (fCurrentDrawer == nullptr) {
    const Rect q = r.ToRect();
    ::EraseRect(&q);
    return;
  }
  TOpenGLDrawer::StateSetTexturingOff();
  // Through a drawer erasing always means opaque white, while the port's EraseRect uses the port's
  // background.
  fCurrentDrawer->PaintRect(r, TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f));
}

// Goes to the port even while a drawer is bound, as do InvertRect, FrameOval and FrameRoundRect.
void TOstrelGDI::FillRect(FRect const& r, const Pattern* pattern) {
  const Rect q = r.ToRect();
  ::FillRect(&q, pattern);
}

void TOstrelGDI::InvertRect(FRect const& r) {
  const Rect q = r.ToRect();
  ::InvertRect(&q);
}

void TOstrelGDI::FrameOval(FRect const& r) {
  const Rect q = r.ToRect();
  ::FrameOval(&q);
}

void TOstrelGDI::FrameRoundRect(FRect const& r, FPoint oval) {
  const Rect q = r.ToRect();
  ::FrameRoundRect(&q, SInt16(oval.h), SInt16(oval.v));
}

void TOstrelGDI::DrawPicture(PicHandle picture, FRect const& r) {
  if (picture == nullptr) return;
  RGBAImage image;
  // Decoded afresh on each call; a picture that cannot be decoded draws nothing.
  if (!UPicture::PictureToImage(picture, image)) return;
  const Rect q = r.ToRect();
  DrawRGBAImage(image, &q);
}

void TOstrelGDI::DrawPicture(SInt16 id, FRect const& r) {
  std::vector<UInt8> bytes;
  if (!GetResourceData(FourCC("PICT"), id, bytes) || bytes.empty()) return;
  // This handle is built here from the resource's bytes, so it is disposed of below; the overload
  // that takes a handle leaves it to its caller.
  auto picture = reinterpret_cast<PicHandle>(HandleFromBytes(bytes.data(), Size(bytes.size())));
  if (picture == nullptr) return;
  DrawPicture(picture, r);
  UPicture::DisposePicture(picture);
}

void TOstrelGDI::PlotIcon(SInt16 id, FRect const& r, SInt16 align, SInt16 transform) {
  const Rect q = r.ToRect();
  // The installed hook has first say, and only it receives align and transform.
  if (GetHooks().PlotIconSuite(id, q, align, transform)) return;
  // This platform has no icon families: the program's colour icon of the same number stands
  // in, at its own size, centred in the rectangle.
  auto centred = [&q](SInt32 width, SInt32 height) {
    // In a rectangle 40 high an icon of 32 starts 4 below the top; one of 48 starts 4 above it and
    // overhangs equally on both sides.
    const SInt16 top = SInt16(q.top + ((q.bottom - q.top) - height) / 2);
    const SInt16 left = SInt16(q.left + ((q.right - q.left) - width) / 2);
    return Rect{top, left, SInt16(top + height), SInt16(left + width)};
  };
  if (fCurrentDrawer != nullptr) {
    // A window drawn by OpenGL: the icon goes up as a texture, made once a run (null when
    // there is no such icon). Never deleted, the map with them: OpenGL may be gone when
    // statics are destroyed, and a map destroyed at exit would leave its textures unowned.
    static auto& sIconTextures = *new std::map<SInt16, TUITexture*>;
    auto found = sIconTextures.find(id);
    if (found == sIconTextures.end()) {
      TUITexture* texture = nullptr;
      if (HasResourceData(FourCC("cicn"), id)) {
        if (CIconHandle icon = GetCIcon(id)) {
          texture = new TUITexture;
          texture->LoadPixels((*icon)->pixels.data(), (*icon)->pixels.size(), (*icon)->bounds.right - (*icon)->bounds.left,
                              (*icon)->bounds.bottom - (*icon)->bounds.top);
          DisposeCIcon(icon);
        }
      }
      // A miss is stored too, so each id is looked up in the resources once, and an icon added
      // later in the run is not noticed.
      found = sIconTextures.emplace(id, texture).first;
    }
    if (TUITexture* texture = found->second; texture != nullptr && texture->IsLoaded()) {
      const Rect at = centred(texture->GetWidth(), texture->GetHeight());
      texture->Draw(FRect(at.top, at.left, at.bottom, at.right), 1.0);
      return;
    }
  } else if (HasResourceData(FourCC("cicn"), id)) {
    if (CIconHandle icon = GetCIcon(id)) {
      const Rect at = centred((*icon)->bounds.right - (*icon)->bounds.left, (*icon)->bounds.bottom - (*icon)->bounds.top);
      PlotCIcon(&at, icon);
      DisposeCIcon(icon);
      return;
    }
  }
  // Both branches arrive here when they drew nothing, including when a texture exists but did not
  // load.
  lookupmisses::Note(lookupmisses::Kind::kPicture, "icon " + std::to_string(id) + " (no icon drawn)");
}

// ---------------------------------------------------------------------------------------
// Menu bar

void TOstrelGDI::HideMenuBar() { GetHooks().HideMenuBar(); }

void TOstrelGDI::ShowMenuBar() { GetHooks().ShowMenuBar(); }

bool TOstrelGDI::IsMenuBarVisible() { return GetHooks().IsMenuBarVisible(); }

// ---------------------------------------------------------------------------------------
// Small helpers

bool OurPtInRect(Point p, Rect const* r) {
  // Half-open edges let adjoining rectangles share a border without both claiming a point: with
  // left 10 and right 20, h 10 is inside and h 20 is not. An empty rectangle holds no point.
  return r != nullptr && p.v >= r->top && p.v < r->bottom && p.h >= r->left && p.h < r->right;
}

bool OurPtInRect(SPoint32 p, VRect const* r) {
  return r != nullptr && p.v >= r->top && p.v < r->bottom && p.h >= r->left && p.h < r->right;
}

void InsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (r == nullptr) return;
  // Negative deltas enlarge the rectangle. Nothing stops the edges from crossing: left 0, right 10
  // inset by 6 becomes left 6, right 4.
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right - dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom - dv);
}

void OffsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (r == nullptr) return;
  // The sums are narrowed back to 16 bits, so callers must keep the moved edges between -32768 and
  // 32767.
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right + dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom + dv);
}
