#pragma once
// The slides of a scene as the scene owns them: the scene makes its slide player on the
// first slide command (or kill-all), hands it every slide command, lets it draw after the
// frame and before the buffer swap, gives the movies their time after the swap, and has it
// rebuild the dome's mask when the view changes size. The player itself lives above the
// scene; the application installs the maker at start-up. Without a maker the scene has no
// slides and slide commands are dropped.

class TScene;
class TValueList;

class TSceneSlideShow {
 public:
  using Maker = TSceneSlideShow* (*)(TScene* scene);

  virtual ~TSceneSlideShow() = default;

  // A slide command (a value list of string list 10214's keys).
  virtual void HandleSlideCommands(TValueList* command, TScene* scene) = 0;
  // After the scene's frame, before the cross-fade and the swap.
  virtual void DrawSlides(TScene* scene) = 0;
  // After the swap.
  virtual void CallMoviesTask() = 0;
  // The mask of the dome's disc, for the view's new size.
  virtual void BuildDomeStencilDisplayList(TScene* scene) = 0;

  // The commands item that marks a slide command (string list 10193), and the removal key
  // (string list 10214 item 9) with its two values, compared byte for byte.
  static constexpr short kCommandKeys = 10193, kSlideCommandItem = 13;
  static constexpr short kSlideKeys = 10214, kRemovalItem = 9;
  static constexpr const char* kKillAllSlidesString = "All";
  static constexpr const char* kKillAllOtherSlidesString = "KillAllButThis";

  static void SetMaker(Maker maker) { sMaker = maker; }
  static Maker GetMaker() { return sMaker; }

 private:
  static inline Maker sMaker = nullptr;
};
