#pragma once
// The layer of the star catalogues, one per situation. Each frame it sets up the context
// that the catalogues' data interfaces read (the limiting and reference magnitudes, whether
// the observer is far enough from the Sun for stars to be placed in three dimensions,
// whether and from which proper motion stars are moved, the name-label list), lets every
// data interface walk its visible chunks with the star painter, and hands the labels to the
// scene. It also answers picking for the stars through the stellar data interfaces.
//
// The painter (TStarLayerPainter.cpp): RawDrawStar is the one low-level star painter of the
// program (other layers call it too); DrawStarAA draws one catalogue star with its
// proper-motion line, variable-star ring and double-star bar; PrintStar is its twin for
// printing.
//
// Units: magnitudes in hundredths (signed 16-bit); proper motions raw, in the catalogues'
// 0.4 milliarcseconds a year; directions J2000 equatorial unit vectors; window points FPoint
// (vertical, horizontal pixels).

#include "foundation/geometry/FRect.h"
#include "layers/TChunkedLayer.h"
#include "platform/MacTypes.h"
#include "selection/TSelectionNameSource.h"

class TCartesian;
class TNameList;
class TOpenGLColour;
class TProjector;
class TScenePrintInfo;
class TScreenEnvironment;
class TStarColours;
class TStarLH;
class TStarOptions;

// The kinds of star the painter distinguishes: not variable (1); variability kinds 1 to 3
// of a star with known parallax (2 to 4) and without one (5 to 7).
enum StarVariability : SInt32 {
  kNotVariable = 1,
  kVariable1WithParallax = 2,
  kVariable2WithParallax = 3,
  kVariable3WithParallax = 4,
  kVariable1NoParallax = 5,
  kVariable2NoParallax = 6,
  kVariable3NoParallax = 7,
};

class TStarLayer : public TChunkedLayer, public TSelectionNameSource {
 public:
  static constexpr SInt32 kStarLayerID = 9000;
  static constexpr SInt32 kStarSearchOrder = 10000;
  // Parsecs per astronomical unit.
  static constexpr double kParsecsPerAU = 4.848136811e-6;
  static constexpr double k3DDomainParsecs = 0.01;    // beyond it stars are placed in 3D
  static constexpr double kFarthestParsecs = 100000;  // from there on nothing is drawn
  static constexpr SInt16 kMotionLimit = 899;         // 8.99: the faintest drawn in motion
  static constexpr SInt32 kNoNameCutoff = 2147483647;

  TStarLayer(TSituation* situation, TStarLH* handler);
  ~TStarLayer() override;

  // ---- the frame
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  void SetContext(TScene* scene, unsigned char flag) override;
  SInt16 GetLimitingMagnitude() override { return fLimitingMagnitude; }
  void DrawChunks(TChunkerBase* chunker, TScene* scene) override;
  void DrawMoreChunks(TChunkerBase* chunker, TScene* scene) override;
  bool ShouldDisplay(unsigned char flag) override;
  bool SupportsSelections() override { return true; }
  double Magnitude2PixelDiameter(TScene* scene, SInt16 magnitude) override;

  // ---- picking: the stars, and the extrasolar planets while their markers are on
  TSelection* GetClosest(TScene* scene, FPoint point, double radius, unsigned char force) override;
  void GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) override;
  TSelection* GetClosestInChunks(TChunkerBase* chunker, FPoint point, double radius) override;
  void GetClosestObjectsInChunks(TSelectionList* list, TChunkerBase* chunker, FPoint point, double radius) override;

  // ---- finding (TStarLayerSearch.cpp): for queries aimed at every database or the stars,
  // each stellar data interface's search in turn while the results have room.
  void SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  void SearchForCatalogue(const TSearchQuery& query, std::vector<TSelection*>* found) override;
  // The first star whose proper name is the name, else whose catalogue designation ("HIP n",
  // a Tycho number, a Bayer or Flamsteed name) it is (TStarLayerNames.cpp).
  TSelection* FindSelectionByName(const LStr255& name, ObjectType type) override;

  void DrawDebugTitle() override;
  void DrawDebugInfo() override;

  // ---- what the data interfaces call back
  // The observer is more than 0.01 parsec from the Sun (computed now).
  bool In3DStarDomain() const;
  // The window point of a J2000 direction, when it lies inside the drawing rectangle (left
  // and top inclusive); otherwise counts one star outside.
  bool CalcStarPosition(TCartesian const& direction, FPoint& out);
  // Whether a star of that magnitude should ask for a label; `atOrBeyondReference` tells
  // whether the magnitude is at or fainter than the reference magnitude.
  bool NeedName(SInt32 magnitude, bool& atOrBeyondReference) const;
  // name: length byte first, as the name list takes it.
  void AddNameToList(TCartesian direction, unsigned char const* name, SInt32 magnitude, UInt32 key, bool flag);

  // ---- the painter (TStarLayerPainter.cpp)
  static void RawDrawStar(FPoint point, float diameter, TOpenGLColour const* colour, TScreenEnvironment* environment,
                          bool overWhiteSky, bool drawNow, double scale, bool flag2, UInt32 drawerOptions);
  void DrawStarAA(FPoint point, SInt32 magnitude, TOpenGLColour const* colour, SInt32 pmRA, SInt32 pmDec,
                  StarVariability variability, SInt32 multiple, TCartesian const& direction);
  bool PrintStar(TCartesian direction, SInt16 magnitude, FPoint& point, bool& printed, SInt32 pmRA, SInt32 pmDec,
                 StarVariability variability, SInt32 multiple);
  static void DrawBinaryMarker(FPoint point, float extra, float diameter, RGBColor const& colour, bool invert,
                               double fade);
  static void DrawVariableStarMarker(FPoint point, float diameter, TOpenGLColour const* colour,
                                     StarVariability variability, TScreenEnvironment* environment, bool overWhiteSky,
                                     double fade);
  void DrawProperMotionArrow(FPoint point, TCartesian const& direction, SInt32 pmRA, SInt32 pmDec, float diameter,
                             RGBColor const& colour, bool invert, double fade);

  // The painter's decisions, apart from the drawing (also what its tests check).
  // The off-screen plot: the star icon of this size (over 20 pixels and no white sky), else
  // 0 (plotted anti-aliased; under 2 pixels without its colour).
  static long OffscreenStarIconSize(float diameter, bool overWhiteSky);
  // The dots of a variable-star ring: their number and dot diameter (0 dots: no ring).
  static int VariableMarkerDots(float diameter, StarVariability variability);
  static float VariableMarkerDotDiameter(float diameter, bool paintingOvals);
  // The length of a proper-motion line before it is projected (pixels); 0 when none is drawn.
  double ProperMotionLineLength(SInt32 pmRA, SInt32 pmDec) const;
  // The magnitude a star is sized at under a sky whose limit is skyLimit (hundredths).
  static SInt32 SkyAdjustedMagnitude(SInt32 magnitude, SInt32 skyLimit);

  TStarOptions* GetStarOptions() const { return fStarOptions; }
  TStarLH* GetStarHandler() const;

  // The reference magnitude (hundredths) of the star layer's last frame, which the stars that
  // plug-ins plot are sized from, so that they look like the catalogue stars beside them;
  // 5.00 until a star layer has drawn.
  static SInt16 sDimmestReference;

  // ---- per-frame context, read by the data interfaces
  SInt16 fDimmestReference = 0;
  SInt16 fLimitingMagnitude = 0;
  SInt32 fNameCutoff = kNoNameCutoff;
  FRect fDrawRect;
  bool fIn3DStarDomain = false;
  bool fApplyProperMotion = false;
  SInt32 fProperMotionThreshold = 0;
  TNameList* fNameList = nullptr;  // owned until handed to the scene
  bool fNameListMade = false;
  SInt32 fStarsDrawn = 0;
  SInt32 fStarsOutside = 0;
  bool fQuick = false;

 protected:
  void DisposeCandidate(TSelection* candidate) override;
  void DescribeCandidate(TSelection* candidate, TScene* scene, double& distance, double& magnitude) override;

 private:
  ChunkAction ChooseAction(TChunkedDI* dataInterface, TScene* scene);
  void LimitInMotion(TScene* scene);
  TSelection* PickInChunks(TSelectionList* list, TChunkerBase* chunker, FPoint point, double radius, bool single);

  TStarOptions* fStarOptions;  // the layer's option set (owned as fOptions)
  // The scene's projector while a frame draws (null outside DrawLayer): every star of the
  // frame is placed through it, so it is looked up once rather than once a star.
  TProjector* fFrameProjector = nullptr;

  // What DrawStarAA asks the scene's services and options for every star: asked at the first
  // star of a frame's walk and kept until DrawLayer ends (none of it changes while the layer
  // draws); outside DrawLayer asked for each star.
  struct FramePainting {
    bool valid = false;
    bool overWhite = false;
    bool night = false;
    TScreenEnvironment* environment = nullptr;
    TScenePrintInfo const* printInfo = nullptr;
    TStarColours* colours = nullptr;
    SInt32 skyLimit = 0;  // hundredths
    double brightness = 1.0;
    double layerFade = 1.0;
  };
  bool fWalking = false;  // inside DrawLayer
  FramePainting fFramePainting;
  FramePainting CurrentPainting() const;
  FramePainting const& Painting();
};
