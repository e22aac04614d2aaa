#pragma once
// TQTImageView: one picture file shown as an OpenGL texture in a pane with its own drawer,
// with a zoom factor (1 to 20) and a centre point in texture coordinates. Texture coordinates
// run from 0 to 1 across the picture (vertical first, from the top); window points are the
// pane's local coordinates. With zoom z and centre c the pane shows the window
// [c - 0.5/z, c + 0.5/z] of texture space in each axis, spread over the whole frame, and the
// picture is drawn that way, so that what the conversions say is what the user sees.
// Subclasses draw their overlays in DrawExtras, placed with TexCoordToWindow.
//
// It broadcasts message 10010 (value 0, no pane) after every zoom change and every (re)load.

#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/LBroadcaster.h"
#include "render/TOpenGLView.h"

class TOpenGLTexture;
class TUITexture;

class TQTImageView : public TOpenGLView, public LBroadcaster {
 public:
  static constexpr UInt32 class_ID = 'QPic';
  static constexpr SInt32 kPictureChangedMessage = 10010;
  static constexpr double kMinZoom = 1.0;
  static constexpr double kMaxZoom = 20.0;

  TQTImageView();
  // From a layout: an SPaneInfo and an SViewInfo.
  explicit TQTImageView(LStream* stream);
  ~TQTImageView() override;

  // The file to show; an empty path shows a white frame. Draws nothing: the caller
  // refreshes. With reload, the next draw reads the picture again even when it is the one
  // shown.
  void SetPictureFile(const LFile& file, bool reload);
  void GetPictureFile(LFile& out) const;

  // Multiplies the zoom by factor (clamped to 1..20, NaN to the middle) and centres the view
  // on texPoint, kept so that the zoomed window stays inside the picture; draws at once.
  void Zoom(double factor, FPoint texPoint);
  // The same about the middle of the pane.
  void Zoom(double factor);
  double GetZoom() const { return fZoom; }
  FPoint GetCentre() const { return fCentre; }

  // Scroll positions 0..1 as scroll bars give them (clamped, NaN to the middle): 0 and 1 put
  // the visible window's edge on the picture's edge. Draws at once; no broadcast.
  void SetVerticalScroll(double s);
  void SetHorizontalScroll(double s);
  // (0.5, 0.5) at zoom 1.
  void GetScrollerPosition(FPoint& out) const;

  void WindowToTexCoord(FPoint window, FPoint& tex) const;
  void TexCoordToWindow(FPoint tex, FPoint& window) const;

  // Whether the picture is loaded into a texture (after a draw).
  bool IsPictureLoaded() const;

  void DrawSelf() override;
  // Overlays of subclasses, drawn over the picture; nothing here.
  virtual void DrawExtras();
  // Draws at once (the map redraws at every step of a drag).
  void DrawNow();
  // The frame in the coordinates the conversions and DrawExtras use.
  FRect LocalFrame() const;

 protected:
  // The picture's texture (not loaded before the first draw, nor without a picture).
  TOpenGLTexture* GetPictureTexture() const { return fTexture.get(); }

 private:

  double fZoom = 1.0;
  FPoint fCentre{0.5f, 0.5f};
  std::unique_ptr<TOpenGLTexture> fTexture;
  // The picture decoded from its file, for one the texture loader refuses (a JPEG whose sides
  // are not powers of two); null otherwise.
  std::unique_ptr<TUITexture> fDecoded;
  std::unique_ptr<LFile> fPictureFile;
  bool fReload = true;
  // The path the last load was asked for: a picture is read once per request, also when its
  // name was completed on reading or it could not be read at all.
  std::string fLoadedPath;
};
