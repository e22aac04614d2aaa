/*
 * Holds a scene's slides in a depth-sorted vector and runs slide commands against it. A command
 * first does its removals, then looks for a slide by whole name to update, then for one with the
 * same file to copy from, and otherwise makes a new one. Changes of depth go through Reposition,
 * because drawing relies on the vector's order. Each draw first drops the finished slides, then
 * draws the rest in order, on a spherical screen inside a stencil disc kept in a display list that
 * is compiled lazily.
 */
#include "presentation/slides/TSlidePlayer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlideComparator.h"
#include "presentation/slides/TSlideFiles.h"
#include "presentation/slides/TSlideMessage.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"

using namespace slide_keys;

namespace {

bool SameBytes(LStr255 const& a, LStr255 const& b) { return a.CompareTo(b) == 0; }

LStr255 FirstField(LStr255 const& name) {
  long position = 1;
  LStr255 field;
  UStrings::ExtractCommaDelimitedField(name, position, field, false);
  return field;
}

TSceneSlideShow* MakePlayer(TScene* scene) { return new TSlidePlayer(scene); }

constexpr int kDiscVertices = 73;  // every 5 degrees, the first again at the end

}  // namespace

TSlidePlayer::TSlidePlayer(TScene* scene) : fScene(scene) {}

// The slides go without messages to listeners. Deleting the display list needs its GL context to
// be current.
TSlidePlayer::~TSlidePlayer() {
  KillAllButThis(nullptr);
  if (fDomeStencilList != 0) glDeleteLists(fDomeStencilList, 1);
}

void TSlidePlayer::Install() { TSceneSlideShow::SetMaker(&MakePlayer); }

TSlide* TSlidePlayer::FindSlide(LStr255 const& name) const {
  for (TSlide* slide : fSlides)
    if (SameBytes(slide->GetName(), name)) return slide;
  return nullptr;
}

TSlide* TSlidePlayer::FindLoadedSlide(LStr255 const& name) const {
  const LStr255 file = FirstField(name);
  for (TSlide* slide : fSlides)
    if (SameBytes(slide->GetFileName(), file)) return slide;
  return nullptr;
}

void TSlidePlayer::Insert(TSlide* slide) {
  // After the slides of equal depth: of two equally deep slides the newer is drawn on top.
  auto place = std::find_if(fSlides.begin(), fSlides.end(),
                            [slide](TSlide* other) { return TSlideComparator::Compare(slide, other) < 0; });
  // With depths 9, 5, 5, 2 held, a new 5 goes in just before the 2; when no held slide is
  // shallower, it goes to the end.
  fSlides.insert(place, slide);
}

// Takes the slide out first, since Insert does not look for duplicates. Even with an unchanged
// depth the slide moves behind its equals, so the one last commanded is drawn on top of them.
void TSlidePlayer::Reposition(TSlide* slide) {
  auto at = std::find(fSlides.begin(), fSlides.end(), slide);
  if (at == fSlides.end()) return;
  fSlides.erase(at);
  Insert(slide);
}

void TSlidePlayer::Remove(TSlide* slide) {
  auto at = std::find(fSlides.begin(), fSlides.end(), slide);
  if (at == fSlides.end()) return;
  // Sent while the slide is still in the list, so a listener can still find it by name.
  BroadcastMessage(TSlideMessage(msg_SlideAboutToBeRemoved, slide));
  // A listener may have changed the list: look again.
  at = std::find(fSlides.begin(), fSlides.end(), slide);
  if (at != fSlides.end()) fSlides.erase(at);
  delete slide;
}

void TSlidePlayer::KillAllButThis(TSlide const* keep) {
  // Counting down keeps the indices of the slides not yet visited valid after an erase.
  for (std::size_t i = fSlides.size(); i-- > 0;) {
    TSlide* slide = fSlides[i];
    if (slide == keep) continue;
    fSlides.erase(fSlides.begin() + std::ptrdiff_t(i));
    delete slide;
  }
}

void TSlidePlayer::HandleSlideCommands(TValueList* command, TScene* scene) {
  if (command == nullptr) return;
  unsigned char refresh = 0;
  if (command->GetBoolean(kList, kRefreshMovies, refresh) && refresh != 0) {
    if (sMoviesCacheRefresher != nullptr) sMoviesCacheRefresher();
    return;
  }

  // Removal by numbered keys: "<item 9>_1", "<item 9>_2" ... up to the first missing one.
  const LStr255 removalKey(kList, kKill);
  bool removedSome = false;
  for (long number = 1;; ++number) {
    LStr255 key(removalKey);
    key.Append('_');
    key.Append(LStr255(number));
    LStr255 named;
    if (!command->Get(key, named)) break;
    // A name that matches no slide neither ends the count nor sets removedSome, so the command may
    // still go on to create a slide.
    if (TSlide* slide = FindSlide(named)) {
      Remove(slide);
      removedSome = true;
    }
  }

  LStr255 name;
  const bool hasName = command->Get(kList, kName, name);
  LStr255 removal;
  if (command->Get(kList, kKill, removal)) {
    if (SameBytes(removal, LStr255(kKillAllSlidesString))) {
      KillAllButThis(nullptr);
      return;
    }
    if (SameBytes(removal, LStr255(kKillAllOtherSlidesString))) {
      // An unknown name gives null here, which deletes every slide; the command then goes on to
      // create the named one unless numbered keys removed something.
      if (hasName) KillAllButThis(FindSlide(name));
    } else if (hasName) {
      // The removal value itself is not looked at. When no slide has the name, control falls
      // through and the command may create it.
      if (TSlide* slide = FindSlide(name)) {
        Remove(slide);
        return;
      }
    }
  }
  // After a numbered removal the named slide is not updated either.
  if (removedSome || !hasName) return;

  if (TSlide* slide = FindSlide(name)) {
    slide->ReadFromValueList(command, scene);
    Reposition(slide);
    return;
  }
  TSlide* slide = nullptr;
  if (TSlide* source = FindLoadedSlide(name)) {
    slide = new TSlide(source, command, scene);
  } else {
    const LStr255 file = FirstField(name);
    // An unsafe name never reaches the movie maker. A null from the maker falls back to a plain
    // slide.
    if (sMovieSlideMaker != nullptr && TSlideFiles::IsSafeRelativeName(file)) slide = sMovieSlideMaker(file);
    if (slide == nullptr) slide = new TSlide(nullptr, command, scene);
  }
  // In the list before the broadcast, so listeners can find it there.
  Insert(slide);
  BroadcastMessage(TSlideMessage(msg_SlideAdded, slide));
  // The listeners may have removed it.
  if (std::find(fSlides.begin(), fSlides.end(), slide) == fSlides.end()) return;
  // A movie slide was made from its file alone, so the command's values reach it here; they may
  // change the depth it was inserted with.
  slide->ReadFromValueList(command, scene);
  Reposition(slide);
}

void TSlidePlayer::DrawSlides(TScene* scene) {
  // Finished slides are collected first, because Remove erases from the vector being walked.
  std::vector<TSlide*> done;
  for (TSlide* slide : fSlides)
    if (slide->IsSlideDone()) done.push_back(slide);
  for (TSlide* slide : done) Remove(slide);
  if (fSlides.empty()) return;
  const TProduct* product = TProduct::GetProduct(true);
  if (product != nullptr && product->HasSphericalScreen()) DrawDomeStencil();
  for (std::size_t i = 0; i < fSlides.size(); ++i) fSlides[i]->DrawSlide(scene);
  glDisable(GL_STENCIL_TEST);
}

void TSlidePlayer::CallMoviesTask() {
  for (std::size_t i = 0; i < fSlides.size(); ++i) fSlides[i]->CallMaintenanceTask();
}

// Makes no GL call, so no context has to be current here.
void TSlidePlayer::BuildDomeStencilDisplayList(TScene*) { fDomeStencilStale = true; }

void TSlidePlayer::CompileDomeStencil() {
  // Each early return leaves the stale flag set, so the next draw tries again.
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr) return;
  if (fDomeStencilList != 0) glDeleteLists(fDomeStencilList, 1);
  fDomeStencilList = glGenLists(1);
  if (fDomeStencilList == 0) return;
  FPoint centre;
  projector->GetGeometryCentre(centre);
  // A centre at (960, 540) gives a radius of 540.
  const double radius = std::min(centre.h, centre.v);
  glNewList(fDomeStencilList, GL_COMPILE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBegin(GL_POLYGON);
  for (int k = 0; k < kDiscVertices; ++k) {
    const double angle = 5.0 * k * kRadiansPerDegree;
    glVertex2d(centre.h + radius * std::cos(angle), centre.v + radius * std::sin(angle));
  }
  glEnd();
  glEndList();
  fDomeStencilStale = false;
}

void TSlidePlayer::DrawDomeStencil() {
  if (gGDI.GetOpenGLDrawer() == nullptr) return;
  if (fDomeStencilStale || fDomeStencilList == 0) CompileDomeStencil();
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // glClear obeys the stencil mask, so the mask must be opened before the clear.
  glStencilMask(~0u);
  glClearStencil(0);
  glEnable(GL_STENCIL_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
  // Writes 1 wherever the disc is drawn and passes the depth test, while the closed colour mask
  // keeps the disc itself off the screen.
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  TOpenGLDrawer::StateSetTexturingOff();
  if (fDomeStencilList != 0) glCallList(fDomeStencilList);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  // Pixels outside the disc still hold 0 and fail this test. The test stays enabled on return;
  // DrawSlides switches it off after the last slide.
  glStencilFunc(GL_EQUAL, 1, 1);
}
