#pragma once
// The screen areas claimed by labels. Every placed label claims a patch (a rectangle,
// possibly turned about its centre); the scene keeps one registry per set of names, a new
// patch is accepted only when it meets no patch already there, and the registry then owns
// it. Patches of grid and path labels also carry what it takes to draw them again on later
// frames without placing them again.

#include <cstddef>
#include <vector>

#include "platform/QuickDraw.h"
#include "projection/TLabelServices.h"
#include "projection/TRotatedRect.h"

class TScene;
class TAngledStringDrawer;

class TRealEstatePatch : public TRotatedRect {
 public:
  TRealEstatePatch(float angle, float width, float height, FPoint const& centre);
  // An upright patch over the box (box and corners valid).
  explicit TRealEstatePatch(FRect const& box);
  virtual ~TRealEstatePatch();

  // Draws the label again; the base only marks the patch drawn.
  virtual void DrawPatch(TScene* scene);

  bool fDrawn = false;  // drawn in the current frame
};

class TStringPatch : public TRealEstatePatch {
 public:
  TStringPatch(FRect const& box, LStr255 const& text, FPoint const& textPoint, TLabelColour const& colour,
               TLabelFont const* font);

  // Draws the text at the scene's label scale; leaves the drawn flag as it is.
  void DrawPatch(TScene* scene) override;

  LStr255 fText;
  FPoint fTextPoint;  // where the text starts
  TLabelColour fColour;
  TLabelFont fFont;
};

class TAngledStringPatch : public TRealEstatePatch {
 public:
  TAngledStringPatch(FRect const& box, LStr255 const& text, TAngledStringDrawer* drawer, FPoint const& textPoint,
                     double angle, long justification, FontInfo const& info, double scale);

  void DrawPatch(TScene* scene) override;

  TAngledStringDrawer* fDrawer;  // not owned
  LStr255 fText;
  FPoint fTextPoint;
  double fTextAngle;  // radians
  SInt32 fJustification;
  FontInfo fFontInfo;
  double fTextScale;
};

class TRealEstateRegistry {
 public:
  TRealEstateRegistry();
  virtual ~TRealEstateRegistry();
  TRealEstateRegistry(const TRealEstateRegistry&) = delete;
  TRealEstateRegistry& operator=(const TRealEstateRegistry&) = delete;

  // Takes the patch when it meets none registered: the registry then owns it and the
  // pointer becomes null. Otherwise answers false, leaves the patch with the caller and
  // copies the first registered patch that it meets (in registration order) into blocker.
  bool AddPatch(TRealEstatePatch*& patch, TRotatedRect& blocker);
  // Deletes every patch; the registry is then as new.
  void Clear();
  // The names drawn this frame beneath the placed labels without claiming room (a
  // constellation's name): a label that would lie over one moves clear of it when it can.
  void AddBeneath(FRect const& box);
  std::vector<TRotatedRect>& Beneath() { return fBeneath; }
  void ClearBeneath() { fBeneath.clear(); }
  // Clears the drawn flag of every patch (each frame, before drawing).
  void MarkAsUndrawn();
  // Draws every patch not drawn yet this frame, in registration order.
  void DrawUndrawnPatches(TScene* scene);

  long GetCount() const { return long(fPatches.size()); }
  TRealEstatePatch* GetPatch(long index) const { return fPatches[std::size_t(index)]; }

 private:
  std::vector<TRealEstatePatch*> fPatches;  // owned, in registration order
  std::vector<TRotatedRect> fBeneath;
};
