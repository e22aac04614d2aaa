/*
 * Drives a picture laid over a scene, from the value list that describes it to the GL calls that
 * show it. Commands set a target state and restart transition clocks; each drawn frame then blends
 * the start state towards the target, derives whichever centre (viewing sphere or J2000) was not
 * commanded, and hands the result to one drawing routine per placement. Copies made from a source
 * slide point to one reference-counted texture record, which carries the load result and image
 * extent between them. A frame needs its order kept: texture first, then the new parameters, then
 * the GL state that depends on them. The fisheye mesh is file-wide state, reused between frames
 * until its vertex count or source image rectangle changes.
 */
#include "presentation/slides/TSlide.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TSphereWindowMapper.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/TextUtils.h"
#include "presentation/TThreadSafeLogger.h"
#include "presentation/slides/TSlideFiles.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

using namespace slide_keys;

namespace {

constexpr double kInitialSize = 0.6981317007977318;           // 40 degrees
constexpr double kInitialTargetLatitude = 1.0471975511965976;  // pi/3
constexpr double kSmallestSize = 0.01;                         // radians
constexpr double kLongestTransition = 36000.0;                 // seconds
// The shortest lifetime equals the longest frame step of DrawSlide, so a commanded lifetime cannot
// run out before the slide has been drawn once.
constexpr double kLongestLifetime = 36000.0, kShortestLifetime = 0.1;
constexpr double kFastestSpin = 3600.0;  // degrees per minute
constexpr double kNorthStep = 0.1;       // radians of declination towards the pole
// The fisheye lens at no fish-scale effect (59.2 degrees) and the range up to pi.
constexpr double kNarrowestLens = 1.0332349171806432, kLensRange = 2.10835773640915;

double DefaultClock() { return TTimer::Seconds(); }

// A value of a command within its range; not a number becomes the middle of the range.
double Within(double value, double low, double high) { return ConstrainDouble_tToRange(value, low, high); }

// One bad component spoils the whole colour, so ReadFromValueList tests a copy with this before
// replacing its target.
bool IsFinite(TOpenGLColour const& c) {
  return std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue) && std::isfinite(c.alpha);
}

TProjector* ProjectorOf(TScene* scene) { return scene != nullptr ? scene->GetProjector() : nullptr; }

// A single angle (a longitude, a rotation, a size) moved along the equator.
double InterpolateAngle(double s, double from, double to, bool longWay) {
  // Both angles become points on the unit circle, so the wrap at 360 degrees needs no special
  // case: from 350 to 10 degrees the short way is 20 degrees through 0, not 340 back.
  TCartesian result;
  result.AssignAccurateInterpolation(s, TCartesian(std::cos(from), std::sin(from), 0.0),
                                     TCartesian(std::cos(to), std::sin(to), 0.0), longWay);
  return TPolar(result).phi;
}

// A latitude moved along the meridian of longitude 0.
double InterpolateLatitude(double s, double from, double to) {
  TCartesian result;
  result.AssignAccurateInterpolation(s, TCartesian(std::cos(from), 0.0, std::sin(from)),
                                     TCartesian(std::cos(to), 0.0, std::sin(to)), false);
  // Taking the arc tangent against the horizontal length, which is never negative, keeps the
  // answer within -pi/2 to pi/2.
  return std::atan2(result.z, std::hypot(result.x, result.y));
}

// The J2000 direction under a point of the viewing sphere.
TPolar RaDecUnder(TProjector* projector, TPolar const& altAz) {
  // The projector is asked twice, with the window point as the link: viewing sphere to window,
  // then window to J2000. The answer therefore holds only for the view as it is now turned.
  FPoint where;
  projector->GazeSphere2Window(TCartesian(altAz), where);
  TCartesian direction;
  projector->Window2CoordSphereGuaranteed(kJ2000Coordinates, where, direction);
  return TPolar(direction);
}

// Half-open on both axes: a point exactly on the right or bottom edge counts as outside.
bool Inside(FRect const& r, FPoint const& p) { return r.left <= p.h && p.h < r.right && r.top <= p.v && p.v < r.bottom; }

// The keystoned patch is laid on the viewing sphere, not on the local horizon.
class GazeSphereMapper : public TSphereWindowMapper {
 public:
  // Keeps a reference, so the projector must outlive the mapper; DrawOnTheSky makes one on the
  // stack for a single call.
  explicit GazeSphereMapper(TProjector& projector) : fProjector(projector) {}
  // The coordinate system argument is ignored because the directions passed in are already on the
  // viewing sphere.
  bool MapCoordSphere2Window(CoordinateSystemEnum, TCartesian const& direction, FPoint& out) override {
    return fProjector.GazeSphere2Window(direction, out);
  }

 private:
  TProjector& fProjector;
};

// Texture and window corners are paired in the same order around the quad. Colour, texture and
// matrix are those current at the call, so the caller sets them first.
void DrawTexturedQuad(FRect const& rect, FRect const& texture) {
  glBegin(GL_QUADS);
  glTexCoord2f(texture.left, texture.top);
  glVertex2f(rect.left, rect.top);
  glTexCoord2f(texture.left, texture.bottom);
  glVertex2f(rect.left, rect.bottom);
  glTexCoord2f(texture.right, texture.bottom);
  glVertex2f(rect.right, rect.bottom);
  glTexCoord2f(texture.right, texture.top);
  glVertex2f(rect.right, rect.top);
  glEnd();
}

// Without a product the screen counts as flat, which selects the window-based layouts of
// DrawCentred and DrawFullView.
bool HasSphericalScreen() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->HasSphericalScreen();
}

// The fisheye mesh, shared by every fisheye slide.
std::vector<float> sFisheyeData;
// Doubles as the validity mark of the mesh: 0 means that it must be built.
SInt32 sFisheyeVertexCount = 0;
FRect sSourceFisheyeRect;

}  // namespace

SInt32 TSlide::sDrawDepthCounter = 1000000;
SInt32 TSlide::sTextureUploads = 0;
double (*TSlide::sClock)() = &DefaultClock;

// The finished case is tested before the division, so a transition of zero duration answers 1 at
// once and never divides by zero. Clamping the elapsed time keeps Finished true afterwards. For a
// duration of 4 s with 1 s elapsed, t is 0.25 and the eased progress is 0.0625 * 2.5 = 0.15625.
double TSlide::Transition::Step(double dt) {
  fElapsed += dt;
  if (fElapsed >= fDuration) {
    fElapsed = fDuration;
    return 1.0;
  }
  const double t = fElapsed / fDuration;
  return t * t * (3.0 - 2.0 * t);
}

// A copy joins the source's texture record and raises its count; a slide without a source starts a
// record whose count is already 1. The virtual call to ReadFromValueList runs this class's version
// even for a subclass, as the subclass part does not exist yet.
TSlide::TSlide(TSlide* source, TValueList* command, TScene* scene) {
  if (source != nullptr) {
    fTexture = source->fTexture;
    ++fTexture->fCount;
    fTextureLoadAttempted = source->fTextureLoadAttempted;
    fRectangleTexture = source->fRectangleTexture;
    fImageRect = source->fImageRect;
    fTextureRect = source->fTextureRect;
    fLoadStatus = source->fLoadStatus;
  } else {
    fTexture = new SharedTexture;
  }
  fDrawDepth = sDrawDepthCounter++;
  fTarget.fAltAz = TPolar(0.0, kInitialTargetLatitude, 1.0);
  fTarget.fRaDec = fTarget.fAltAz;
  fTarget.fSize = kInitialSize;
  // The current centre starts at altitude 0, apart from the target's 60 degrees. When the command
  // is read again before the first frame, a centre transition with a duration starts from here,
  // while one of zero duration is first moved to its target by CatchUpFinishedTransitions.
  fCurrent.fAltAz = TPolar(0.0, 0.0, 1.0);
  fCurrent.fRaDec = TPolar(0.0, 0.0, 1.0);
  fCurrent.fSize = kInitialSize;
  ReadFromValueList(command, scene);
  // Replaces the start that ReadFromValueList took from the current state: after this single
  // reading the slide stands at its target instead of travelling to it.
  fStart = fTarget;
  fLastDrawTime = sClock();
  // Set last, so that the reading above skips the catch-up and later readings may do it.
  fConstructed = true;
}

// The last slide to let go deletes both the GL texture and the record. With a texture present this
// needs the GL context; a name of 0 means nothing was loaded and GL is not called.
TSlide::~TSlide() {
  if (--fTexture->fCount <= 0) {
    if (fTexture->fName != 0) {
      const GLuint name = fTexture->fName;
      glDeleteTextures(1, &name);
    }
    delete fTexture;
  }
}

LStr255 TSlide::GetFileName() const {
  long position = 1;
  LStr255 field;
  UStrings::ExtractCommaDelimitedField(fName, position, field, false);
  return field;
}

bool TSlide::IsSlideDone() { return fTimeLeft <= 0.0; }

void TSlide::ReadFromValueList(TValueList* command, TScene* scene) {
  if (command == nullptr) return;
  if (fConstructed && !fFramesDrawn) CatchUpFinishedTransitions();
  // Transitions start from what is shown now, so a command arriving halfway through a move does
  // not send the slide back to its old start. The catch-up above must come first, as it may change
  // the current state.
  fStart = fCurrent;
  LStr255 name;
  if (!command->Get(kList, kName, name)) return;
  fName = name;

  SInt32 state = 0;
  if (command->GetInt32(kList, kDrawState, state)) fDrawState = SInt32(std::clamp<SInt32>(state, 0, 16));
  double value = 0.0;
  // The common time is read before the separate ones so that those can override it: a common time
  // of 10 with a size time of 2 gives 2 s for the size and 10 s for the other three.
  if (command->GetDouble(kList, kAllTransitionsTime, value)) {
    value = Within(value, 0.0, kLongestTransition);
    for (Transition* transition : {&fCentreTransition, &fColourTransition, &fSizeTransition, &fRotationTransition})
      transition->Restart(value);
  }
  const std::pair<SInt16, Transition*> timed[] = {{kCentreTime, &fCentreTransition},
                                                  {kColourTime, &fColourTransition},
                                                  {kSizeTime, &fSizeTransition},
                                                  {kRotationTime, &fRotationTransition}};
  for (auto [item, transition] : timed)
    if (command->GetDouble(kList, item, value)) transition->Restart(Within(value, 0.0, kLongestTransition));

  // Read before the RA/Dec centre further down: when a command holds both pairs, the later one
  // sets fSkyBased to 1 and the slide follows the sky.
  ReadInPossibleAltAzBasedCentre(command, scene);
  if (command->GetDouble(kList, kRotation, value)) {
    fTarget.fRotation = Within(value, 0.0, 360.0) * kRadiansPerDegree;
    fRotationTransition.fElapsed = 0.0;
  }
  // A new target rewinds its transition but keeps its duration, so a command without times reuses
  // those of an earlier command. The limits apply after conversion: 40 degrees becomes about 0.698
  // radians, and 0 becomes 0.01.
  if (command->GetDouble(kList, kSize, value)) {
    fTarget.fSize = Within(value * kRadiansPerDegree, kSmallestSize, kPi);
    fSizeTransition.fElapsed = 0.0;
  }
  LStr255 text;
  if (command->Get(kList, kColour, text)) {
    // Parsed into a copy that starts as the present target, so a colour with a component that is
    // not finite leaves the target as it was.
    TOpenGLColour colour = fTarget.fColour;
    colour.ReadFromValueList(command, kList, kColour);
    if (IsFinite(colour)) fTarget.fColour = colour;
    fColourTransition.fElapsed = 0.0;
  }
  if (command->GetDouble(kList, kLifetime, value)) fTimeLeft = Within(value, kShortestLifetime, kLongestLifetime);
  SInt32 depth = 0;
  if (command->GetInt32(kList, kDepth, depth)) fDrawDepth = depth;
  unsigned char flag = 0;
  if (command->GetBoolean(kList, kOutline, flag)) fDrawOutline = flag != 0;
  if (command->GetBoolean(kList, kAlignWithSky, flag)) fAlignWithSky = flag != 0;
  if (command->GetBoolean(kList, kLongWayAround, flag)) fLongWayAround = flag != 0;
  if (command->GetBoolean(kList, kRotateLongWay, flag)) fRotateLongWay = flag != 0;
  if (command->Get(kList, kPlacement, text)) {
    // Compared with the list's own strings, ignoring case; a text that matches none of them keeps
    // the placement the slide had.
    const std::pair<SInt16, Placement> placements[] = {{kPlacementSky, kOnTheSky},
                                                       {kPlacementCentred, kCentred},
                                                       {kPlacementFullFlat, kFullViewFlat},
                                                       {kPlacementFullFisheye, kFullViewFisheye}};
    for (auto [item, placement] : placements) {
      const LStr255 known(kList, item);
      if (LString::CompareIgnoringCase(text.ConstTextPtr(), known.ConstTextPtr(), text.Length(), known.Length()) == 0)
        fPlacement = placement;
    }
  }

  ReadInPossibleRaDecBasedCentre(command, scene);
  if (command->GetDouble(kList, kSpinRate, value)) fSpinRate = Within(value, -kFastestSpin, kFastestSpin);
}

// Each quantity is judged by its own transition, so a slide can take its target size at once and
// still travel to its centre.
void TSlide::CatchUpFinishedTransitions() {
  if (fCentreTransition.Finished()) {
    fCurrent.fAltAz = fTarget.fAltAz;
    fCurrent.fRaDec = fTarget.fRaDec;
  }
  if (fRotationTransition.Finished()) fCurrent.fRotation = fTarget.fRotation;
  if (fSizeTransition.Finished()) fCurrent.fSize = fTarget.fSize;
  if (fColourTransition.Finished()) fCurrent.fColour = fTarget.fColour;
}

void TSlide::ReadInPossibleAltAzBasedCentre(TValueList* command, TScene* scene) {
  double azimuth = 0.0, altitude = 0.0;
  // Both coordinates are needed: half a pair, or a value that is not finite, leaves the centre,
  // its basis and its transition alone.
  if (!command->GetDouble(kList, kAzimuth, azimuth) || !command->GetDouble(kList, kAltitude, altitude)) return;
  if (!std::isfinite(azimuth) || !std::isfinite(altitude)) return;
  fTarget.fAltAz = TPolar(azimuth * kRadiansPerDegree, altitude * kRadiansPerDegree, 1.0);
  fSkyBased = 0;
  // Keeps the J2000 target in step with the present view; without a projector it stays as it was.
  if (TProjector* projector = ProjectorOf(scene)) fTarget.fRaDec = RaDecUnder(projector, fTarget.fAltAz);
  fCentreTransition.fElapsed = 0.0;
}

void TSlide::ReadInPossibleRaDecBasedCentre(TValueList* command, TScene* scene) {
  double ra = 0.0, dec = 0.0;
  if (!command->GetDouble(kList, kRightAscension, ra) || !command->GetDouble(kList, kDeclination, dec)) return;
  if (!std::isfinite(ra) || !std::isfinite(dec)) return;
  fTarget.fRaDec = TPolar(ra * kRadiansPerDegree, dec * kRadiansPerDegree, 1.0);
  fSkyBased = 1;
  TCartesian altAz;
  // A target outside the view has no equivalent on the viewing sphere, so the previous alt-az
  // target stays. The slide remains sky based, and its place is worked out again each frame.
  if (scene != nullptr && GetEquivalentAltAz(scene, fTarget.fRaDec, altAz)) {
    fTarget.fAltAz = TPolar(altAz);
    fTarget.fAltAz.Normalize();
  }
  fCentreTransition.fElapsed = 0.0;
}

// Goes through the window: J2000 to a window point, a test against the scene's extent, then back
// to the viewing sphere. altAz is written only on success, so callers may pass a value they want
// to keep on failure.
bool TSlide::GetEquivalentAltAz(TScene* scene, TPolar const& raDec, TCartesian& altAz) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return false;
  FPoint where;
  if (!projector->CoordSphere2Window(kJ2000Coordinates, TCartesian(raDec), where)) return false;
  FRect extent;
  scene->GetFExtent(extent);
  if (!Inside(extent, where)) return false;
  projector->Window2GazeSphereGuaranteed(where, altAz);
  return true;
}

void TSlide::CalculateNewSlideParameters(TScene* scene, double dt) {
  // Each frame is computed from the fixed start and target with the eased progress, not from the
  // previous frame, so rounding does not build up and uneven frame times do not bend the motion.
  const double s = fCentreTransition.Step(dt);
  if (fSkyBased == 0) {
    fCurrent.fAltAz.theta = InterpolateLatitude(s, fStart.fAltAz.theta, fTarget.fAltAz.theta);
    fCurrent.fAltAz.phi = InterpolateAngle(s, fStart.fAltAz.phi, fTarget.fAltAz.phi, fLongWayAround != 0);
    // The derived centre is renewed each frame because the view may have turned, even when the
    // slide itself stands still.
    if (TProjector* projector = ProjectorOf(scene)) fCurrent.fRaDec = RaDecUnder(projector, fCurrent.fAltAz);
  } else {
    fCurrent.fRaDec.theta = InterpolateLatitude(s, fStart.fRaDec.theta, fTarget.fRaDec.theta);
    fCurrent.fRaDec.phi = InterpolateAngle(s, fStart.fRaDec.phi, fTarget.fRaDec.phi, fLongWayAround != 0);
    TCartesian altAz;
    // While the centre is out of view the last viewing-sphere position is kept; the drawing
    // routines make their own visibility test.
    if (scene != nullptr && GetEquivalentAltAz(scene, fCurrent.fRaDec, altAz)) fCurrent.fAltAz = TPolar(altAz);
  }
  fCurrent.fRotation = InterpolateAngle(fRotationTransition.Step(dt), fStart.fRotation, fTarget.fRotation,
                                        fRotateLongWay != 0);
  // Sizes lie between 0.01 and pi, within one half circle, so the short way between two of them
  // stays inside that range.
  fCurrent.fSize = InterpolateAngle(fSizeTransition.Step(dt), fStart.fSize, fTarget.fSize, false);
  fCurrent.fColour = fStart.fColour;
  fCurrent.fColour.MixIn(fTarget.fColour, float(fColourTransition.Step(dt)));
  // Spin waits for the commanded rotation to end, then accumulates apart from it. At 6 degrees per
  // minute a step of 0.1 s adds 0.01 degrees, and the sum is wrapped to one turn.
  if (fSpinRate != 0.0 && fRotationTransition.Finished())
    fSpinAngle = modpi2(fSpinAngle + fSpinRate * kRadiansPerDegree * dt / 60.0);
  fFramesDrawn = true;
}

void TSlide::SetImageExtent(double width, double height, bool rectangleTexture) {
  // FRect takes top, left, bottom, right, so the height comes before the width here, the reverse
  // of this method's parameters.
  fImageRect = FRect(0.0f, 0.0f, float(height), float(width));
  fRectangleTexture = rectangleTexture;
  // Rectangle textures are addressed in pixels, other textures from 0 to 1. The shared record gets
  // the same values so that other slides on this texture can take them over.
  fTextureRect = rectangleTexture ? fImageRect : FRect(0.0f, 0.0f, 1.0f, 1.0f);
  fTexture->fImageRect = fImageRect;
  fTexture->fTextureRect = fTextureRect;
  fTexture->fRectangleTexture = fRectangleTexture;
}

void TSlide::TakeSharedExtent() {
  // Without a recorded load there is nothing to take; a texture name set directly by a subclass
  // does not count as one.
  if (!fTexture->fLoadAttempted) return;
  fTextureLoadAttempted = 1;
  fLoadStatus = fTexture->fLoadStatus;
  fImageRect = fTexture->fImageRect;
  fTextureRect = fTexture->fTextureRect;
  fRectangleTexture = fTexture->fRectangleTexture;
}

// The name is converted from Mac Roman to UTF-8 first, because both outputs are given plain C
// strings.
void TSlide::ReportLoadFailure(LStr255 const& file, OSErr status) {
  const std::string name = MacRomanToUTF8(file.ConstTextPtr(), file.Length());
  const char* why = status == kSlideNameRefused ? "the name is not a file of the data or movies folders"
                    : status == fnfErr          ? "no such file"
                                                : "the picture could not be read";
  std::fprintf(stderr, "Slide \"%s\" not shown: %s (%d)\n", name.c_str(), why, int(status));
  logWarning("TSlide::LoadTextureObject: slide \"%s\" not shown: %s (%d)", name.c_str(), why, int(status));
}

void TSlide::LoadTextureObject(TScene*) {
  // One attempt per slide and, through the shared record, one per texture. A failure is remembered
  // as well, so a missing file is not searched for again at each frame.
  if (fTextureLoadAttempted != 0) return;
  if (fTexture->fLoadAttempted) {
    TakeSharedExtent();
    return;
  }
  const LStr255 fileName = GetFileName();
  LFile file;
  OSErr status = TSlideFiles::FindSlideFile(fileName, file);
  fTextureLoadAttempted = 1;
  if (status == noErr) {
    TOpenGLTexture texture;
    const bool rectangle = texture.SetRectangleTexture(true);
    texture.SetImageFile(file);
    VPoint size;  // (height, width) from the file's header
    // A limit below 1 is treated as not known, and the size test is then skipped.
    const SInt32 limit = TOpenGLTexture::sMaxOpenGLTextureDimension;
    if (!texture.GetDimensions(size) || size.h < 1 || size.v < 1) {
      status = -1;
    } else if (limit >= 1 && (size.h > limit || size.v > limit)) {
      // Larger than any texture can hold: refused before its pixels are decoded.
      status = -1;
      std::fprintf(stderr, "Slide picture of %d x %d pixels is larger than the texture limit of %d\n", int(size.h),
                   int(size.v), int(limit));
    } else if (!texture.Load(file, false) || texture.GetTextureID() == 0) {
      status = -1;
    } else {
      // The record takes over the GL name from the local texture object; from here on the
      // destructor of the last slide is what deletes it.
      fTexture->fName = texture.Detach();
      if (rectangle) {
        FRect loaded;
        texture.GetRect(loaded);
        SetImageExtent(loaded.right - loaded.left, loaded.bottom - loaded.top, true);
      } else {
        // A texture of powers of two keeps the picture's own proportions here.
        SetImageExtent(size.h, size.v, false);
      }
      ++sTextureUploads;
    }
  }
  fLoadStatus = status;
  // Recorded for success and failure alike, so slides sharing the record take the status without
  // loading, and without reporting the failure a second time.
  fTexture->fLoadAttempted = true;
  fTexture->fLoadStatus = status;
  if (status != noErr) {
    fTexture->fName = 0;
    ReportLoadFailure(fileName, status);
  }
}

void TSlide::DrawSlide(TScene* scene) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr || scene == nullptr) return;
  // Until there is a texture the method returns before touching the clock, so neither the lifetime
  // nor the transitions advance. Calls after a failed load end at the guard in LoadTextureObject.
  if (fTexture->fName == 0) LoadTextureObject(scene);
  if (fTexture->fName == 0) return;
  // Another slide has loaded the shared texture since this one was made, so its extent has yet to
  // be copied here.
  if (fTextureLoadAttempted == 0) TakeSharedExtent();
  FRect frame;
  scene->GetFExtent(frame);
  const double now = sClock();
  // A pause of 5 s between frames counts as 0.1 s, so a stall does not make transitions jump or
  // use up the lifetime; a clock that steps back counts as 0.
  const double dt = std::clamp(now - fLastDrawTime, 0.0, kMaximumFrameStep);
  fTimeLeft -= dt;
  CalculateNewSlideParameters(scene, dt);
  // Comes after the parameters are computed, since FrameDrawState looks at this frame's opacity
  // and at whether the colour transition has ended.
  drawer->StateSet(TOpenGLDrawer::OpenGLState(FrameDrawState()));
  TOpenGLDrawer::StateSetTexturingOn(fTexture->fName, fRectangleTexture);
  fCurrent.fColour.glRGBForeColor();
  switch (fPlacement) {
    case kOnTheSky: DrawOnTheSky(scene, frame); break;
    case kCentred: DrawCentred(scene, frame); break;
    default: DrawFullView(scene, frame); break;
  }
  fLastDrawTime = now;
}

SInt32 TSlide::FrameDrawState() const {
  // A fade towards full opacity is sent with the opaque state, which would show the picture
  // whole from the fade's first frame: it blends until the fade has ended.
  if (fDrawState == TOpenGLDrawer::kOpaque && !fColourTransition.Finished() && fCurrent.fColour.alpha < 1.0f)
    return TOpenGLDrawer::kTransparent;
  return fDrawState;
}

void TSlide::DrawOnTheSky(TScene* scene, FRect const& frame) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return;
  TCartesian centre(fCurrent.fAltAz);
  // The test is made here again because the stored alt-az centre may date from when the slide was
  // last in view; a sky-based slide whose centre is not visible is not drawn.
  if (fSkyBased != 0 && !GetEquivalentAltAz(scene, fCurrent.fRaDec, centre)) return;
  const double imageWidth = fImageRect.right - fImageRect.left;
  const double imageHeight = fImageRect.bottom - fImageRect.top;
  // Written as a negation so that a width that is not a number is refused too; the width is the
  // divisor below.
  if (!(imageWidth > 0.0)) return;
  // At the centre of the view the patch's "north" is undefined: a point a hair below it, at
  // longitude 0, keeps the picture's top towards the top of the view.
  if (std::fabs(centre.z) > 1.0 - 1e-12) centre = TCartesian(TPolar(0.0, std::copysign(kHalfPi - 1e-7, centre.z), 1.0));
  const double width = fCurrent.fSize;
  // The size is the angular width and the height follows the picture's proportions: 40 degrees for
  // a picture of 800 x 600 gives 30 degrees.
  const double height = width * imageHeight / imageWidth;
  double rotation = fCurrent.fRotation;
  // Turns the picture by the direction of celestial north in the window, found by projecting a
  // second point of slightly greater declination. If that point is not visible, the commanded
  // rotation is used as it is.
  if (fSkyBased != 0 && fAlignWithSky != 0) {
    FPoint p;
    projector->GazeSphere2Window(centre, p);
    const double a1 = FullArcTan(p.v - (frame.top + frame.bottom) / 2.0, p.h - (frame.left + frame.right) / 2.0);
    TCartesian north;
    if (GetEquivalentAltAz(scene, TPolar(fCurrent.fRaDec.phi, fCurrent.fRaDec.theta + kNorthStep, 1.0), north)) {
      FPoint q;
      projector->GazeSphere2Window(north, q);
      const double dv = double(p.v) - q.v, dh = double(p.h) - q.h;
      const double a2 = dh == 0.0 ? kHalfPi : kHalfPi - std::atan2(dv, dh);
      rotation = fCurrent.fRotation + a2 + a1 - kHalfPi;
      // Stored for readers of the current state. It does not add up from frame to frame, as
      // CalculateNewSlideParameters sets the rotation afresh before each drawing.
      fCurrent.fRotation = rotation;
    }
  }
  GazeSphereMapper mapper(*projector);
  const RGBColor outline = TBackgroundColourSource::Get().GetLastDrawnColour(scene);
  TOpenGLTexture::KeystoneThrough(mapper, projector->GetPixelsPerRadian(), outline, centre, width, height,
                                  rotation, fTextureRect, fRectangleTexture != 0, fDrawOutline != 0);
}

void TSlide::DrawCentred(TScene* scene, FRect const& frame) {
  const float imageWidth = fImageRect.right - fImageRect.left;
  const float imageHeight = fImageRect.bottom - fImageRect.top;
  if (!(imageWidth > 0.0f)) return;
  FRect rect;
  if (!HasSphericalScreen()) {
    const float v = (frame.top + frame.bottom) / 2.0f, h = (frame.left + frame.right) / 2.0f;
    // On a flat screen the picture keeps its own pixel size, one unit per pixel, in the middle of
    // the frame; the slide's centre and size play no part.
    rect = FRect(v - imageHeight / 2.0f, h - imageWidth / 2.0f, v + imageHeight / 2.0f, h + imageWidth / 2.0f);
  } else {
    TProjector* projector = ProjectorOf(scene);
    if (projector == nullptr) return;
    TCartesian centre(fCurrent.fAltAz);
    if (fSkyBased != 0 && !GetEquivalentAltAz(scene, fCurrent.fRaDec, centre)) return;
    FPoint c;
    if (!projector->GazeSphere2Window(centre, c)) return;
    // Half the width, scaled so that a size of pi spans the shorter side of the frame. With a side
    // of 1000 and a size of pi/2, r is 250 and the picture is 500 wide.
    const double r = std::min(frame.right - frame.left, frame.bottom - frame.top) * 0.5 * fCurrent.fSize / kPi;
    const double halfHeight = r * imageHeight / imageWidth;
    rect = FRect(float(c.v - halfHeight), float(c.h - r), float(c.v + halfHeight), float(c.h + r));
  }
  const float width = rect.right - rect.left, height = rect.bottom - rect.top;
  const float frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
  if (width > frameWidth || height > frameHeight) {
    // Shrunk to fit, about its own centre so that it stays where it was placed.
    const float scale = std::min(frameWidth / width, frameHeight / height);
    const float v = (rect.top + rect.bottom) / 2.0f, h = (rect.left + rect.right) / 2.0f;
    rect = FRect(v - height * scale / 2.0f, h - width * scale / 2.0f, v + height * scale / 2.0f,
                 h + width * scale / 2.0f);
  }
  DrawTexturedQuad(rect, fTextureRect);
}

void TSlide::DrawFullView(TScene* scene, FRect const& frame) {
  FRect rect;
  FRect texture;
  if (!HasSphericalScreen()) {
    rect = fImageRect;
    rect.ScaleToFit(frame, 1, 1);
    texture = fTextureRect;
  } else {
    // On a spherical screen the target is the largest centred square of the frame, and the
    // matching middle square is cut from the picture: from 800 x 600 the columns 100 to 700 are
    // used.
    const float side = std::min(frame.right - frame.left, frame.bottom - frame.top);
    const float v = (frame.top + frame.bottom) / 2.0f, h = (frame.left + frame.right) / 2.0f;
    rect = FRect(v - side / 2.0f, h - side / 2.0f, v + side / 2.0f, h + side / 2.0f);
    const float width = fImageRect.right - fImageRect.left, height = fImageRect.bottom - fImageRect.top;
    texture = fImageRect;
    if (width > height) {
      texture.left += (width - height) / 2.0f;
      texture.right -= (width - height) / 2.0f;
    } else {
      texture.top += (height - width) / 2.0f;
      texture.bottom -= (height - width) / 2.0f;
    }
    // The crop was made in pixels, which suits rectangle textures; others need fractions, so 100
    // to 700 of 800 becomes 0.125 to 0.875.
    if (fRectangleTexture == 0 && width > 0.0f && height > 0.0f) {
      texture.left /= width;
      texture.right /= width;
      texture.top /= height;
      texture.bottom /= height;
    }
  }
  if (fPlacement == kFullViewFlat) {
    FullSceneFlat(scene, rect, texture);
  } else {
    FullSceneFisheye(scene, rect, texture);
  }
}

void TSlide::FullSceneFlat(TScene*, FRect& rect, FRect textureRect) {
  const float v = (rect.top + rect.bottom) / 2.0f, h = (rect.left + rect.right) / 2.0f;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // The quad is built around the origin and then moved into place, so the rotation turns it about
  // its own centre and not about the window's corner.
  glTranslatef(h, v, 0.0f);
  glRotatef(float((fCurrent.fRotation + fSpinAngle) * kDegreesPerRadian), 0.0f, 0.0f, 1.0f);
  DrawTexturedQuad(FRect(rect.top - v, rect.left - h, rect.bottom - v, rect.right - h), textureRect);
  glPopMatrix();
}

// A real mesh has at least 4 vertices, so a count of 0 cannot match and the next fisheye frame
// rebuilds it.
void TSlide::ForgetFisheyeMesh() { sFisheyeVertexCount = 0; }

void TSlide::FullSceneFisheye(TScene*, FRect& rect, FRect textureRect) {
  const float centreV = (rect.top + rect.bottom) / 2.0f, centreH = (rect.left + rect.right) / 2.0f;
  const FRect r(rect.top - centreV, rect.left - centreH, rect.bottom - centreV, rect.right - centreH);
  const double w = r.right - r.left;
  const double radius = w / 2.0;
  // About one grid cell per 20 units of the shorter side; a side below 20 gives no cell and
  // nothing is drawn.
  const long n = long(std::floor(std::min(rect.right - rect.left, rect.bottom - rect.top) / 20.0));
  if (n < 1 || !(radius > 0.0)) return;
  // Each row adds 2n + 1 vertices to the single starting one. A side of 600 gives n = 30 and 61 *
  // 30 + 1 = 1831 vertices, which must agree with the emit calls below, as the buffer is sized
  // from it.
  const SInt32 count = SInt32((2 * n + 1) * n + 1);
  if (count != sFisheyeVertexCount || !(fImageRect == sSourceFisheyeRect)) {
    sFisheyeVertexCount = count;
    sSourceFisheyeRect = fImageRect;
    sFisheyeData.assign(std::size_t(count) * 5, 0.0f);
    const double lens =
        std::clamp(kNarrowestLens + gProjectionPreferences.fFishScaleEffect * kLensRange, kNarrowestLens, kPi);
    const double halfLens = lens / 2.0;
    const double tw = textureRect.right - textureRect.left;
    float* out = sFisheyeData.data();
    auto emit = [&](long column, long row) {
      const double x = r.left + w * double(column) / double(n);
      const double y = r.top + w * double(row) / double(n);
      const double nx = x / radius, ny = y / radius;
      const double phi = std::atan2(ny, nx);
      // Grid corners lie outside the unit circle; holding them at 1 repeats the picture's rim
      // there and keeps the arc sine within its domain.
      const double rho = std::min(std::hypot(nx, ny), 1.0);
      // Maps distance from the centre to distance in the picture: the rim, rho = 1, gives q = 1
      // for any lens. With a lens of pi, rho = 0.5 gives (pi/6) / (pi/2) = 1/3, so the middle of
      // the picture is magnified.
      const double q = std::asin(rho * std::sin(halfLens)) / halfLens;
      *out++ = float(tw * (std::cos(phi) * q * 0.5 + 0.5) + textureRect.left);
      *out++ = float(tw * (std::sin(phi) * q * 0.5 + 0.5) + textureRect.top);
      *out++ = float(x);
      *out++ = float(y);
      *out++ = 0.0f;
    };
    emit(0, 0);
    for (long row = 0; row < n; ++row) {
      // Rows run alternately right and left, so the last vertex of one row is the first corner of
      // the next and the whole grid stays one unbroken triangle strip.
      if (row % 2 == 0) {
        for (long column = 0; column <= n; ++column) {
          emit(column, row + 1);
          if (column < n) emit(column + 1, row);
        }
      } else {
        for (long column = n; column >= 0; --column) {
          emit(column, row + 1);
          if (column > 0) emit(column - 1, row);
        }
      }
    }
  }
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(centreH, centreV, 0.0f);
  glRotatef(float((fCurrent.fRotation + fSpinAngle) * kDegreesPerRadian), 0.0f, 0.0f, 1.0f);
  // The format reads two texture coordinates and three position values per vertex, the order in
  // which emit writes them. GL reads straight from the vector, so it must not change before the
  // draw call.
  glInterleavedArrays(GL_T2F_V3F, 0, sFisheyeData.data());
  glColor4f(fCurrent.fColour.red, fCurrent.fColour.green, fCurrent.fColour.blue, fCurrent.fColour.alpha);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, sFisheyeVertexCount);
  // glInterleavedArrays switched these arrays on; left on, later array drawing could read this
  // mesh's memory.
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glPopMatrix();
}
