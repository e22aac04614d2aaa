#pragma once
// TOstrelGDI: the program's two-dimensional drawing layer, one global instance gGDI
// through which every pane and window draws, and the flat overlays that layers draw over
// the sky. Its calls have the shape of the older 2-D platform's (ports, pen, colours, text,
// lines, rectangles, ovals, pictures, icons). When an OpenGL drawer is bound (the focused
// view's drawer, while it draws) a call draws GL primitives through it, in the view's
// pixels (horizontal to the right, vertical downward); otherwise it falls through to the
// call of the same name on the current port (platform/QuickDraw.h).
//
// While a TPolygon is being recorded, pen movements (MoveTo, LineTo, DrawJustifiedString
// and the outlines of the shapes drawn through the line clipper) add points to it instead
// of drawing, which is how traced outlines become filled shapes.
//
// Main thread only.

#include <memory>

#include "foundation/geometry/VRect.h"
#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLDrawer.h"

class LPane;
class LStr255;
class TOpenGLColour;
class TPolygon;
class TUITexture;
struct FPoint;
struct FRect;

enum ThemeCursor : SInt32;

using SPoint32 = VPoint;  // two signed 32-bit values, vertical then horizontal
using Justification = SInt16;

// What the layer needs of the interface around it (the class library's panes, windows and
// printouts, and the menu bar). The interface installs its own; the defaults know no
// windows or printouts and keep the menu bar's visibility as a flag.
class TOstrelGDIHooks {
 public:
  virtual ~TOstrelGDIHooks();
  // Invalidates the region (in the port's coordinates) in the pane's window.
  virtual void InvalidateWindowRegion(LPane* pane, RgnHandle region);
  // Whether a printout is running (LPrintout::sCurrentPrintout), and its line width.
  virtual bool IsPrinting();
  virtual void SetPrintoutLineWidth(double width);
  // Plots the colour icon of the resource id into the rectangle; false when there is none.
  virtual bool PlotIconSuite(SInt16 id, Rect const& rect, SInt16 align, SInt16 transform);
  virtual void HideMenuBar();
  virtual void ShowMenuBar();
  virtual bool IsMenuBarVisible();

 private:
  bool fMenuBarVisible = true;
};

class TOstrelGDI {
 public:
  TOstrelGDI();
  virtual ~TOstrelGDI();

  TOstrelGDI(const TOstrelGDI&) = delete;
  TOstrelGDI& operator=(const TOstrelGDI&) = delete;

  static void SetHooks(TOstrelGDIHooks* hooks);  // not owned; null restores the defaults
  static TOstrelGDIHooks& GetHooks();

  // ---- Binding
  // Binds the drawer when it is not null and its OpenGL is available; otherwise unbinds.
  void SetOpenGLDrawer(TOpenGLDrawer* drawer);
  // The bound drawer, null when drawing goes to the current port.
  TOpenGLDrawer* GetOpenGLDrawer() const { return fCurrentDrawer; }
  void SetToPane(LPane*) {}

  // ---- Ports and bit maps
  void GetPort(GrafPtr* port);
  // A null port is replaced by the 32 x 32 scratch world (made the first time).
  void SetPort(GrafPtr port);
  void GetGWorld(CGrafPtr* port, GDHandle* device);
  void SetGWorld(CGrafPtr port, GDHandle device);
  GrafPtr GetCurrentPort() const { return fCurrentPort; }
  // Forgets the port (one that is about to be disposed of).
  void ClearCurrentPort() { fCurrentPort = nullptr; }
  // Flushes only while the flush switch is set (it is cleared during a window's update).
  void QDFlushPortBuffer(CGrafPtr port, RgnHandle region);
  void SetFlushSwitch(bool on) { fFlushSwitch = on; }
  bool GetFlushSwitch() const { return fFlushSwitch; }
  // Scrolls r (local to the current port) by (-dh, -dv) and invalidates the uncovered part in
  // the pane's window.
  void ScrollRectUpdate(LPane* pane, Rect const& r, long dh, long dv);
  void CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect,
                const Rect* destinationRect, SInt16 mode, RgnHandle mask);
  // A new world holding the source turned a quarter: anticlockwise on screen when clockwise
  // is clear. bounds receives its bounds; the caller owns it. Returns 0; throws the status of
  // the world's creation, or 'nilP' when the new world has no pixel map.
  OSErr NewRotatedGWorld(GrafPtr source, GrafPtr& result, Boolean clockwise, VRect& bounds);

  // ---- Colours and pen
  // Null does nothing; with a drawer bound, also OpenGL's current colour (alpha 1).
  void RGBForeColor(RGBColor const* colour);
  void RGBBackColor(RGBColor const* colour);
  void GetForeColor(RGBColor* colour) const;
  void GetBackColor(RGBColor* colour) const;
  // The opacity given to the foreground colour when it becomes an OpenGL colour.
  double GetAlpha() const { return fAlpha; }
  // size: (vertical, horizontal) pixels. With a drawer, its line width becomes their mean.
  void PenSize(FPoint size);
  void SetPrintingPenSize(double width);
  void PenNormal();
  void PenPat(const Pattern* pattern);
  void PenMode(SInt16 mode);
  void ShowPen();
  void HidePen();
  void SetPenState(const PenState* state);
  void GetPenState(PenState* state);

  // ---- Text (Mac Roman)
  void TextFont(long font);
  void TextSize(long size);
  void TextFace(Style face);
  void TextMode(SInt16 mode);
  void GetFNum(ConstStr255Param name, SInt16* number);
  void GetFontInfo(FontInfo* info);
  SInt16 StringWidth(ConstStr255Param text);
  // The font OpenGL text is drawn in (by name).
  void TextName(LStr255 const& name);
  void GetCurrentFontName(LStr255& name) const;
  // At the pen; with a drawer through the font display lists. The pen does not move then.
  void DrawString(ConstStr255Param text);
  // j 1 ends the text at p, 2 centres it on p, anything else starts it there.
  void DrawJustifiedString(FPoint p, ConstStr255Param text, Justification j);

  // ---- Lines
  void MoveTo(FPoint p);
  void MoveTo(long h, long v);
  // From the pen to p in the pen's colour and width; the pen moves to p.
  void LineTo(FPoint p);
  void LineTo(long h, long v);
  // stipple: a 16-bit GL line pattern, 0 solid (no equivalent without a drawer).
  void LineTo(FPoint const& a, FPoint const& b, TOpenGLColour const& colour, float width, unsigned short stipple);

  // ---- Rectangles, ovals, pictures and icons
  void FrameRect(FRect const& r);
  void PaintRect(FRect const& r);
  void EraseRect(FRect const& r);
  void FillRect(FRect const& r, const Pattern* pattern);
  void InvertRect(FRect const& r);
  void FrameOval(FRect const& r);
  void PaintOval(FRect const& r);
  void FrameRoundRect(FRect const& r, FPoint oval);
  void PaintRoundRect(FRect const& r, FPoint oval);
  void DrawPicture(PicHandle picture, FRect const& r);
  // The picture resource id ('PICT'); nothing when it does not exist.
  void DrawPicture(SInt16 id, FRect const& r);
  void PlotIcon(SInt16 id, FRect const& r, SInt16 align, SInt16 transform);

  // ---- Shapes through GL or the line clipper (centres and corners in window pixels)
  // region: trace a closed outline (for filling) instead of drawing segments.
  void DrawCircle(FPoint centre, double radius, TOpenGLColour const& colour, float width, Boolean region,
                  Boolean dashed);
  // Angles in degrees, 0 to the right of the centre, growing downward on screen.
  void DrawArc(FPoint centre, double startDegrees, double endDegrees, double radius, Boolean region);
  void DrawDonut(FPoint centre, float inner, float outer, TOpenGLColour const& colour);
  void DrawQuad(FPoint a, FPoint b, FPoint c, FPoint d, TOpenGLDrawer::OpenGLState state,
                TOpenGLColour const& colour);
  void DrawTriangle(FPoint a, FPoint b, FPoint c, TOpenGLDrawer::OpenGLState state, TOpenGLColour const& colour,
                    Boolean frame, float width);

  // ---- Menu bar
  void HideMenuBar();
  void ShowMenuBar();
  bool IsMenuBarVisible();

  // ---- The polygon that collects pen points while it is being built (null: none)
  TPolygon* GetRecordingPolygon() const { return fRecordingPolygon; }
  void SetRecordingPolygon(TPolygon* polygon) { fRecordingPolygon = polygon; }

  // ---- The system's look (the appearance calls). Theme fonts are the interface font at the
  // system size (font 0) or the small system size (font 1); theme text is drawn in the
  // foreground colour (SetThemeTextColor or RGBForeColor), with its state dimming nothing.
  enum : UInt16 { kThemeSystemFont = 0, kThemeSmallSystemFont = 1, kThemeSmallEmphasizedSystemFont = 2 };
  // Theme text colours SetThemeTextColor knows; any other is the active dialog text's.
  enum : SInt16 {
    kThemeTextColorDialogActive = 1,
    kThemeTextColorDialogInactive = 2,
    kThemeTextColorPushButtonActive = 10,
    kThemeTextColorPushButtonInactive = 11,
    kThemeTextColorPushButtonPressed = 12,
  };
  enum : SInt16 { kTruncateEnd = 0, kTruncateMiddle = 0x4000 };
  static constexpr SInt32 kThemeMetricDisclosureButtonWidth = 22;
  static constexpr OSStatus kThemeListBoxFrameUnsupported = -30580;

  // Pixels: the size of the theme font.
  static SInt16 ThemeFontSize(UInt16 themeFont);
  OSStatus UseThemeFont(UInt16 themeFont, SInt16 script);
  // Pixels; metric 22 (the disclosure button's width) always answers 10.
  OSStatus GetThemeMetric(SInt32 metric, SInt32* value);
  OSStatus SetThemeTextColor(SInt16 colour, SInt16 depth, Boolean colourDevice);
  OSStatus GetThemeTextColor(SInt16 colour, SInt16 depth, Boolean colourDevice, RGBColor* result);
  // bounds (v height, h width) in pixels; with wrap, bounds.h on entry is the width to wrap
  // to. baseline: the baseline's offset from the bottom of the first line (negative).
  OSStatus GetThemeTextDimensions(ConstStr255Param text, UInt16 themeFont, UInt32 state, Boolean wrap,
                                  Point& bounds, SInt16& baseline);
  // (v height, h width) of the text on one line.
  Point GetThemeTextDimensions(ConstStr255Param text, SInt16& baseline, UInt16 themeFont, UInt32 state);
  // Nothing and 0 when the box has no width. With truncate the text is shortened on one line
  // to the box's width at truncateWhere (kTruncateEnd or kTruncateMiddle); without it wraps
  // at spaces to the box's width. justification 0 left, 1 centred, -1 right.
  OSStatus DrawThemeTextBox(ConstStr255Param text, Rect const* box, UInt16 themeFont, UInt32 state,
                            SInt16 justification, Boolean truncate, SInt16 truncateWhere);
  // The list box frame of the system is not drawn.
  OSStatus DrawThemeListBoxFrame(Rect const* box, UInt32 state);
  // Cursor 299 becomes the theme's up-down resize cursor (21). Answers 0.
  OSStatus SetThemeCursor(ThemeCursor cursor);
  // Shortens text with an ellipsis (Mac Roman 0xC9) at its end or in its middle until
  // measure finds it no wider than width pixels.
  using TextMeasure = SInt16 (*)(ConstStr255Param text);
  static void TruncateText(LStr255& text, SInt32 width, SInt16 truncateWhere, TextMeasure measure);

  // ---- Textured controls: interface pictures cut into cells (static; no state of gGDI).
  // Each loads a picture that is not loaded yet by its file name (TUITexture::Load) first;
  // a picture that cannot be loaded draws nothing. Rectangles in port pixels.
  // Theme draw states and button values as the appearance calls have them.
  enum : UInt32 {
    kThemeStateInactive = 0,
    kThemeStateActive = 1,
    kThemeStatePressed = 2,
    kThemeStateRollover = 6,
    kThemeStateUnavailable = 7,
    kThemeStateUnavailableInactive = 8,
  };
  static constexpr UInt16 kThemeButtonOn = 1;
  // The cell of a six-cell button strip, or the group of a seven-group strip (rollover has
  // group 6 only there), for a draw state and a button value.
  static SInt16 TexturedButtonCell(UInt32 state, UInt16 value, bool groups);
  // Cell index (cells of cellWidth side by side) into destination, at the strip's height; at
  // the cell's width when fixedWidth is set, else stretched to the destination's width.
  static void DrawIndexedTexture(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                                 short index, short cellWidth, Boolean fixedWidth);
  // Start cap, middle, end cap (cells of capWidth); the middle only where the caps leave room.
  static void DrawTexture3(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                           short capWidth, Boolean horizontal);
  static void DrawTexturedButton(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                                 UInt32 state, UInt16 value, short cellWidth);
  // Seven groups of five cells of cellSize (start A, end A, start B, middle, end B), side by
  // side (horizontal) or stacked.
  static void DrawTexturedButton3(TUITexture* strip, const LStr255& fileName, const Rect* destination, short,
                                  UInt32 state, UInt16 value, Boolean horizontal, Boolean startVariantA,
                                  Boolean endVariantB, short cellSize);
  // Three pictures: start and end at their own size at the ends, the middle stretched between.
  static void Draw3Textures(TUITexture* start, const LStr255& startFile, TUITexture* middle,
                            const LStr255& middleFile, TUITexture* end, const LStr255& endFile,
                            const Rect* destination, Boolean horizontal, short);

  // The world a null port stands for: 32 x 32, 32 bits a pixel; never disposed.
  static GWorldPtr sScratchGWorld;

 private:
  // The pen's colour with the layer's alpha, and its mean width.
  void PenColourAndWidth(TOpenGLColour& colour, float& width);
  void QuickDrawPenSize(float width, float height);
  // Moves the QuickDraw pen and this layer's own.
  void SetPen(FPoint p);
  // Where drawing through OpenGL starts (pixels, v then h): this layer's pen while the
  // QuickDraw pen stands where it left it, else the QuickDraw pen.
  void CurrentPen(double& v, double& h) const;

  Boolean fFlushSwitch = true;
  double fAlpha = 1.0;
  TOpenGLDrawer* fCurrentDrawer = nullptr;
  TPolygon* fRecordingPolygon = nullptr;
  GrafPtr fCurrentPort = nullptr;
  std::unique_ptr<LStr255> fCurrentFontName;
  // The pen in floats: the QuickDraw pen holds 16 bits, and a row far down a tall list (an
  // image tens of thousands of pixels high) lies beyond them.
  float fPenV = 0.0f, fPenH = 0.0f;
};

extern TOstrelGDI gGDI;

// Top and left edges inside, bottom and right outside.
bool OurPtInRect(Point p, Rect const* r);
bool OurPtInRect(SPoint32 p, VRect const* r);
// left += dh, right -= dh, top += dv, bottom -= dv.
void InsetRect(Rect* r, SInt16 dh, SInt16 dv);
// Adds dh to left and right, dv to top and bottom.
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv);
