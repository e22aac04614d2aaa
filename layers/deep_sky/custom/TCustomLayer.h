#pragma once
// The sky layer of one custom catalogue (the deep-sky catalogue among them), one a situation:
// a chunked layer in the J2000 equatorial frame over the handler's data interface. Each frame
// it works out the magnitudes to show, walks the chunks in view brightest first, draws every
// object that passes its type switch and the magnitude window, and queues the objects' names
// as labels. It picks the object nearest a window point and collects the objects near one.
//
// The magnitude window: objects fainter than the options' dimmest magnitude (never fainter
// than the sky allows) are neither drawn nor picked; with the magnitude cut on, objects
// brighter than its bright limit are not drawn (they can still be picked). A record without
// magnitude stands for the catalogue's default magnitude. Records are stored brightest first,
// so every walk stops at the first record fainter than the window.

#include <array>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TChunkedLayer.h"
#include "layers/deep_sky/custom/TCustomObject.h"

class TCustomDI;
class TCustomLH;
class TCustomOptions;
class TNameList;
class TOpenGLTexture;
class TSearchQuery;
class TSelectionList;

class TCustomLayer : public TChunkedLayer {
 public:
  // The object's direction as the layer draws and labels it (J2000).
  static TCartesian DirectionOf(TCustomObject const& object);
  // Search orders of the two catalogues named by string list 10010 items 18 and 17.
  static constexpr SInt16 kSearchOrderStrings = 10010;
  static constexpr SInt32 kFirstSearchOrder = 11000;
  static constexpr SInt32 kSecondSearchOrder = 15000;
  static constexpr double kLargestMargin = 0.026179938779914945;  // radians: 1.5 degrees
  static constexpr double kLargeMarginSize = 0.05235987755982989;  // radians: 3 degrees
  static constexpr long kLargestMarginPixels = 3000;
  static constexpr SInt16 kNoBrightLimit = -32768;
  static constexpr SInt32 kNoLabelThreshold = 2147483647;

  TCustomLayer(TSituation* situation, TCustomLH* handler, TCustomDI* data);
  ~TCustomLayer() override;

  void SetContext(TScene* scene, unsigned char flag) override;
  bool ShouldDisplay(unsigned char flag) override;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  void DrawChunks(TChunkerBase* chunker, TScene* scene) override;
  void DrawMoreChunks(TChunkerBase* chunker, TScene* scene) override;
  double Magnitude2PixelDiameter(TScene* scene, SInt16 magnitude) override;
  bool SupportsSelections() override { return true; }
  // The chunked layer's debug lines and the counts of the last frame ("# Drawn", "# Not Drawn").
  void DrawDebugInfo() override;

  TSelection* GetClosestInChunks(TChunkerBase* chunker, FPoint point, double radius) override;
  void GetClosestObjectsInChunks(TSelectionList* list, TChunkerBase* chunker, FPoint point, double radius) override;

  // The chunk walks: (records of 36 bytes, their byte count, layer).
  void DrawChunk(void* records, long length, TChunkedLayer* layer);
  void ClosestChunk(void* records, long length, TChunkedLayer* layer);

  // The find panel's searches, handed to the catalogue when the query asks every database
  // or this catalogue's; the name and designation searches also skip queries for solar-system
  // kinds.
  void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  void SearchForCatalogue(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  void AddAllItems(const TSearchQuery& query, std::vector<TSelection*>* found) override;

  // The selection of a record, owned by the caller.
  TSelection* CreateSelection(void const* record);

  TCustomDI* GetDataInterface() const { return fData; }
  TCustomOptions* GetCustomOptions() const;
  // This frame's magnitude window and view (hundredths; window pixels).
  SInt16 GetFaintestMagnitude() const { return fFaintest; }
  SInt16 GetBrightestMagnitude() const { return fBrightest; }
  SInt16 GetReferenceMagnitude() const { return fReference; }
  FRect const& GetGrownViewRect() const { return fGrownView; }
  long GetDrawnCount() const { return fDrawn; }
  long GetNotDrawnCount() const { return fNotDrawn; }

  // The margin (window pixels) by which a frame's view grows so that objects centred outside
  // it but reaching into it are drawn: half the largest size, at most 1.5 degrees and 3000
  // pixels.
  static long MarginPixels(double largestSize, double pixelsPerRadian);
  // The variability kind of a record: 1 without a marker, 2 to 4 by the amplitude of a
  // variable star (type index 43).
  static int VariabilityKind(TCustomObject const& object);
  // The plug-ins' one-line description of a record: display name, right ascension and
  // declination in degrees, magnitude, catalogue index and number, type index and the three
  // stored sizes.
  void GetMoreInfo(TCustomObject const& object, LStr255& text) const;

 protected:
  void DisposeCandidate(TSelection* candidate) override;
  void DescribeCandidate(TSelection* candidate, TScene* scene, double& distance, double& magnitude) override;

 private:
  // The magnitude of a record as drawn and picked: its own, or the catalogue's default.
  SInt16 MagnitudeOf(TCustomObject const& object) const;
  bool TypeShown(TCustomObject const& object, double& fade) const;
  bool SearchesKind(const TSearchQuery& query) const;
  static bool IsSolarSystemQuery(const TSearchQuery& query);
  void SetQuickColours();

  // ---- the symbols (TCustomLayerSymbols.cpp)
  // Chooses the object's symbol: star-like types as star dots; objects at least six pixels
  // across (when the catalogue has such) as the ellipse of their extent; the others as their
  // type's picture, else a standard icon (types 0 to 7) or a star dot.
  void DrawObject(FPoint point, TCustomObject const& object, SInt16 magnitude, double typeFade);
  // A picture mapped onto the object's extent (radians, turned by the angle): its own from
  // the catalogue's images, else the shared default picture while it is under 15 pixels,
  // else its type's picture; false when it has none or is under 8 or over 12000 pixels.
  bool DrawAsMappedImage(TCustomObject const& object, double first, double second, double angle, double fade);
  // The type's picture, read on first use; null when there is none or no GL drawer.
  TOpenGLTexture* GetLoadedTypeTexture(UInt8 type) const;
  // The object's outline from the catalogue's outline file; false when it has none.
  bool DrawAsObjectOutline(TCustomObject const& object, double fade);
  // The type's picture at its own pixel size; false when there is none.
  bool DrawAsUnscaledImage(FPoint point, UInt8 type, double fade);
  // Icon (type & 7) in the marker colour, drawn shape by shape.
  void DrawAsStandardIcon(FPoint point, UInt8 type, double fade);
  // The outline of the ellipse of the object's extent (radians) turned by its angle.
  void DrawAsEllipse(TCustomObject const& object, double first, double second, double angle, double fade);
  // A star with the marker of its variability (kind 1, none, to 4).
  void DrawAsVariableStar(FPoint point, TCustomObject const& object, SInt16 magnitude, double brightness);
  // A star with its companion, or with the close-pair marker when they are under 2 pixels apart.
  void DrawAsDoubleStar(FPoint point, TCustomObject const& object, SInt16 magnitude, double brightness);
  // A star dot sized by the magnitude, when the point lies in the view.
  void DrawStarDot(FPoint point, SInt16 magnitude, double brightness);
  bool InView(FPoint point) const;
  // Hands a drawn record to the plug-ins' draw-time functions, when this frame has any.
  void OfferToPlugins(TCustomObject const& object, TCartesian const& direction, FPoint point, SInt16 magnitude);

  TCustomDI* fData;  // not owned
  SInt16 fReference = 0;
  SInt16 fFaintest = 0;
  SInt16 fBrightest = kNoBrightLimit;
  FRect fGrownView;
  FRect fView;
  double fPixelsPerRadian = 0.0;
  double fSixPixelAngle = 0.0;  // radians
  bool fLargeObjects = true;    // some object can be wider than six pixels
  std::array<RGBColor, 50> fQuickColours{};
  TNameList* fNameList = nullptr;  // owned until the scene takes it
  bool fLabelsThisFrame = false;
  SInt32 fLabelThreshold = kNoLabelThreshold;
  // Picking.
  TCustomObject fPickBest;
  double fPickDistance = 1.0;  // radians; 1.0: none found
  TSelectionList* fPickList = nullptr;
  double fPickLimit = 0.0;
  TCartesian fPickDirection;
  long fDrawn = 0;
  long fNotDrawn = 0;
};
