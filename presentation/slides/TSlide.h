#pragma once
// TSlide: a picture laid over the sky view of a scene. A slide is pinned either to a point of
// the viewing sphere (alt-az based: it keeps its place on the screen or dome wherever the
// view turns) or to a J2000 right ascension and declination (RA/Dec based: it moves with the
// stars). It has a size, a rotation, a colour with opacity, a drawing depth and a lifetime,
// and it is drawn in one of four placements: on the sky, centred in the view, or filling the
// view flat or through a fisheye lens. Every change of centre, colour, size or rotation is
// an eased transition over its own time.
//
// Slides are made, changed and removed by slide commands: value lists whose keys are the
// items of string list 10214 (see kSlideKeys below). The slide player owns the slides.
//
// The viewing sphere: latitude pi/2 is the centre of the view, longitude 0 points to the
// bottom of the window and pi/2 to its left (before any mirroring of the view). Angles in
// commands are degrees, times seconds; angles held here are radians.
//
// Slides showing the same file share one GL texture through a reference-counted record.
// A subclass that supplies its own frames (a movie) overrides LoadTextureObject and sets the
// texture through SetSharedTextureName and SetImageExtent.
//
// Main thread only: drawing and texture loading need the scene's GL context.

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"
#include "render/TOpenGLColour.h"

class LFile;
class TCartesian;
class TScene;
class TValueList;

// Keys of slide commands: items of string list 10214.
namespace slide_keys {
constexpr SInt16 kList = 10214;
constexpr SInt16 kName = 1, kDrawState = 2, kAllTransitionsTime = 3, kAltitude = 4, kAzimuth = 5, kRotation = 6,
                 kSize = 7, kColour = 8, kKill = 9, kPlay = 10, kPause = 11, kStop = 12, kPlacement = 13,
                 kSlidesFolder = 14, kLifetime = 15, kRightAscension = 16, kDeclination = 17, kDepth = 18,
                 kOutline = 19, kCentreTime = 20, kColourTime = 21, kSizeTime = 22, kRotationTime = 23,
                 kAlignWithSky = 24, kRefreshMovies = 25, kVolume = 26, kPlacementSky = 27,
                 kPlacementCentred = 28, kPlacementFullFlat = 29, kLongWayAround = 30, kRotateLongWay = 31,
                 kPlacementFullFisheye = 32, kSpinRate = 33;
}  // namespace slide_keys

class TSlide {
 public:
  enum Placement : UInt8 { kOnTheSky = 0, kCentred = 1, kFullViewFlat = 2, kFullViewFisheye = 3 };

  // The GL texture of one file, shared by the slides that show it, with what its load found:
  // a slide made from another before that one's first frame takes the extent from here.
  struct SharedTexture {
    UInt32 fName = 0;  // GL texture name, 0 = none
    SInt32 fCount = 1;
    bool fLoadAttempted = false;
    OSErr fLoadStatus = 0;
    UInt8 fRectangleTexture = 0;
    FRect fImageRect;
    FRect fTextureRect;
  };

  // One eased transition: duration and elapsed time, seconds.
  struct Transition {
    double fDuration = 0.0;
    double fElapsed = 0.0;
    void Restart(double duration) {
      fDuration = duration;
      fElapsed = 0.0;
    }
    bool Finished() const { return fElapsed >= fDuration; }
    // Advances by dt seconds and answers the eased progress 0..1 (3t^2 - 2t^3).
    double Step(double dt);
  };

  // Where a slide is, or is going: centres (radius 1), rotation and size (radians), colour.
  struct State {
    TPolar fAltAz;  // viewing sphere
    TPolar fRaDec;  // J2000 equatorial
    double fRotation = 0.0;
    double fSize = 0.0;  // angular width
    TOpenGLColour fColour;
  };

  // With a source slide, the new slide shares its texture and image extent (the file is not
  // loaded again). The command is read once here; the slide player reads it a second time.
  TSlide(TSlide* source, TValueList* command, TScene* scene);
  virtual ~TSlide();
  TSlide(TSlide const&) = delete;
  TSlide& operator=(TSlide const&) = delete;

  // ---- Virtual operations
  // Applies a slide command: starts the transitions from where the slide is now. A command
  // without a name changes nothing; a null command does nothing.
  virtual void ReadFromValueList(TValueList* command, TScene* scene);
  // One frame: loads the texture on first use, advances transitions and lifetime (a step of
  // at most 0.1 s) and draws by placement.
  virtual void DrawSlide(TScene* scene);
  // After the frame is shown (a movie gives its decoder time here); nothing for a picture.
  virtual void CallMaintenanceTask() {}
  virtual bool IsSlideDone();
  // Reads the picture file into the shared texture, once.
  virtual void LoadTextureObject(TScene* scene);

  // ---- Queries
  LStr255 const& GetName() const { return fName; }
  // The first comma-delimited field of the name: the file.
  LStr255 GetFileName() const;
  SInt32 GetDrawDepth() const { return fDrawDepth; }
  UInt8 GetPlacement() const { return fPlacement; }
  bool IsSkyBased() const { return fSkyBased != 0; }
  double GetTimeLeft() const { return fTimeLeft; }
  double GetSpinAngle() const { return fSpinAngle; }
  SInt32 GetDrawState() const { return fDrawState; }
  bool GetDrawOutline() const { return fDrawOutline != 0; }
  bool GetAlignWithSky() const { return fAlignWithSky != 0; }
  State const& GetStartState() const { return fStart; }
  State const& GetCurrentState() const { return fCurrent; }
  State const& GetTargetState() const { return fTarget; }
  Transition const& GetCentreTransition() const { return fCentreTransition; }
  Transition const& GetColourTransition() const { return fColourTransition; }
  Transition const& GetSizeTransition() const { return fSizeTransition; }
  Transition const& GetRotationTransition() const { return fRotationTransition; }
  FRect const& GetImageRect() const { return fImageRect; }
  UInt32 GetSharedTextureName() const { return fTexture->fName; }
  SharedTexture const* GetSharedTexture() const { return fTexture; }
  bool TextureLoadAttempted() const { return fTextureLoadAttempted != 0; }
  // 0 once the picture loaded; the failure's status after a failed load (-43 no such file,
  // kSlideNameRefused for a name that is not a safe relative path, else the reader's).
  OSErr GetLoadStatus() const { return fLoadStatus; }

  // Advances the transitions and spin by dt seconds (the frame step of DrawSlide).
  void CalculateNewSlideParameters(TScene* scene, double dt);
  // The viewing-sphere point equivalent to a J2000 direction: false when it is off the
  // visible side or outside the scene's extent.
  static bool GetEquivalentAltAz(TScene* scene, TPolar const& raDec, TCartesian& altAz);
  // The fisheye mesh of the full-view slides is built again at the next frame: its lens is
  // the fisheye preference's, which has just been applied.
  static void ForgetFisheyeMesh();

  // ---- Class data
  static SInt32 sDrawDepthCounter;  // default depths: 1000000, then one more per slide
  // Successful picture uploads since start (shared textures count once).
  static SInt32 sTextureUploads;
  // The clock of the frame steps, seconds (TTimer::Seconds); tests set their own.
  static double (*sClock)();

  static constexpr double kMaximumFrameStep = 0.1;  // seconds
  static constexpr OSErr kSlideNameRefused = -37;   // bdNamErr

 protected:
  // For subclasses that supply their own frames.
  void SetSharedTextureName(UInt32 name) { fTexture->fName = name; }
  void SetImageExtent(double width, double height, bool rectangleTexture);
  void SetTimeLeft(double seconds) { fTimeLeft = seconds; }
  void ReportLoadFailure(LStr255 const& file, OSErr status);
  // Takes what the shared texture's load found (another slide may have loaded it).
  void TakeSharedExtent();

  UInt8 fTextureLoadAttempted = 0;
  SharedTexture* fTexture = nullptr;
  UInt8 fRectangleTexture = 0;
  FRect fImageRect;
  FRect fTextureRect;
  UInt8 fDrawOutline = 0;
  LStr255 fName;
  UInt8 fPlacement = kOnTheSky;
  SInt32 fDrawState = 5;
  double fTimeLeft = 3600.0;
  SInt32 fDrawDepth = 0;
  UInt8 fSkyBased = 0;
  UInt8 fAlignWithSky = 1;
  UInt8 fLongWayAround = 0;
  UInt8 fRotateLongWay = 0;
  State fStart;
  State fCurrent;
  State fTarget;
  double fLastDrawTime = 0.0;
  Transition fCentreTransition;
  Transition fColourTransition;
  Transition fSizeTransition;
  Transition fRotationTransition;
  double fSpinRate = 0.0;   // degrees per minute; turns a picture filling the view
  double fSpinAngle = 0.0;  // radians, [0, 2 pi)
  OSErr fLoadStatus = 0;
  // Set once the constructor has read its command, and at the first frame computed: until then
  // the current group is not where the slide shows.
  bool fConstructed = false;
  bool fFramesDrawn = false;

 private:
  // Before the first frame, a transition that has run its course (one of no duration) stands
  // at its target: the current group takes that end, so that a later command starts from it.
  void CatchUpFinishedTransitions();
  // The drawing state of this frame: an opaque state blends while a fade is under way.
  SInt32 FrameDrawState() const;
  void ReadInPossibleAltAzBasedCentre(TValueList* command, TScene* scene);
  void ReadInPossibleRaDecBasedCentre(TValueList* command, TScene* scene);
  // Placement 0: the patch of the viewing sphere.
  void DrawOnTheSky(TScene* scene, FRect const& frame);
  // Placement 1: a flat rectangle centred in the view, or on the centre's point of a dome.
  void DrawCentred(TScene* scene, FRect const& frame);
  // Placements 2 and 3: the whole view.
  void DrawFullView(TScene* scene, FRect const& frame);
  void FullSceneFlat(TScene* scene, FRect& rect, FRect textureRect);
  void FullSceneFisheye(TScene* scene, FRect& rect, FRect textureRect);
};
