#pragma once
// TSlidePlayer: the slides of one scene. It keeps them in drawing order (deepest first),
// turns slide commands into new, changed or removed slides, draws them after the scene's
// frame (masked to the dome's disc on a spherical screen) and gives movie slides their time
// after the frame is shown. Listeners hear 4039 after a slide was added and 4038 just before
// one is removed (TSlideMessage).
//
// A slide command without a name (item 1 of string list 10214) only removes slides. Its
// removal keys: item 9 itself, whose value "All" removes every slide, "KillAllButThis" every
// slide but the named one, and any other value the named slide; and item 9's text followed
// by "_1", "_2" ... naming slides to remove, up to the first missing number. A command that
// removed slides by number creates none. Slides whose names share their first comma field
// (the file) share one texture.
//
// Main thread only.

#include <vector>

#include "foundation/system/LBroadcaster.h"
#include "platform/MacTypes.h"
#include "scene/TSceneSlideShow.h"

class LStr255;
class TScene;
class TSlide;
class TValueList;

class TSlidePlayer : public TSceneSlideShow, public LBroadcaster {
 public:
  // Makes the movie slide of a file the movie cache knows (the name's first comma field, a
  // safe relative path), or null for a plain picture slide.
  using MovieSlideMaker = TSlide* (*)(LStr255 const& name);
  using MoviesCacheRefresher = void (*)();

  explicit TSlidePlayer(TScene* scene);
  ~TSlidePlayer() override;
  TSlidePlayer(TSlidePlayer const&) = delete;
  TSlidePlayer& operator=(TSlidePlayer const&) = delete;

  // Installs the player as the maker of every scene's slides.
  static void Install();
  static void SetMovieSlideMaker(MovieSlideMaker maker) { sMovieSlideMaker = maker; }
  // Item 25 of a command (refresh the movie cache) calls it; nothing else happens then.
  static void SetMoviesCacheRefresher(MoviesCacheRefresher refresher) { sMoviesCacheRefresher = refresher; }

  // ---- TSceneSlideShow
  void HandleSlideCommands(TValueList* command, TScene* scene) override;
  void DrawSlides(TScene* scene) override;
  void CallMoviesTask() override;
  // Marks the dome's disc for rebuilding at the next draw (the view changed size).
  void BuildDomeStencilDisplayList(TScene* scene) override;

  // The first slide whose whole name is `name`, byte for byte; null when none.
  TSlide* FindSlide(LStr255 const& name) const;
  // The first slide showing the same file (first comma field) as `name`; null when none.
  TSlide* FindLoadedSlide(LStr255 const& name) const;
  // Broadcasts 4038, takes the slide out and deletes it; a slide not held changes nothing.
  void Remove(TSlide* slide);
  // Deletes every slide but `keep` (all of them for null), without messages.
  void KillAllButThis(TSlide const* keep);
  // Fills the stencil buffer with the dome's disc; afterwards only pixels inside it are drawn.
  void DrawDomeStencil();

  // In drawing order.
  std::vector<TSlide*> const& GetSlides() const { return fSlides; }

 private:
  void Insert(TSlide* slide);
  // Back to its place after a command that may have changed its depth.
  void Reposition(TSlide* slide);
  void CompileDomeStencil();

  std::vector<TSlide*> fSlides;  // owned
  UInt32 fDomeStencilList = 0;   // GL display list, 0 when none
  bool fDomeStencilStale = true;
  TScene* fScene;  // not owned: the scene owns the player

  static inline MovieSlideMaker sMovieSlideMaker = nullptr;
  static inline MoviesCacheRefresher sMoviesCacheRefresher = nullptr;
};
