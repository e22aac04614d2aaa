#pragma once
// Recording the sky view into a movie: a rectangle of the scene, from the start to the stop,
// every drawn frame compressed with the user's settings and added to one video track; a
// controller strip under the rectangle with pause, stop and record buttons and the frames and
// seconds recorded. The movie file is written when the recording stops (beside the
// destination, put in its place only when complete); a recording without frames leaves no
// file of its own.

#include <string>
#include <vector>

#include "foundation/geometry/QDRect.h"
#include "platform/MacTypes.h"
#include "platform/Movies.h"

class LStr255;
class LWindow;
class TRadioButton;
class TScene;
class UCompression;

// Asks with the save panel for a movie file to write (defaultName offered, instructions
// shown when not empty). True with its path (UTF-8); false when the user cancelled, or when
// the panel failed, which is told under failureTitle (a busy file by its own alert).
bool AskForMovieFile(const LStr255& defaultName, const LStr255& instructions, const char* failureTitle,
                     LWindow* window, std::string& path);
// Opens a movie file just written with the application the desktop gives it, when the user's
// preference asks for it and the program has a way to open files (none on render machines).
void OpenWrittenMovie(const std::string& path);
// What opens a written file: installed by the application; null opens nothing.
using WrittenMovieOpener = bool (*)(const std::string& path);
void SetWrittenMovieOpener(WrittenMovieOpener opener);
// What a file status means to the user, as a sentence.
std::string MovieFileStatusText(OSStatus status);

class TSceneMovieRecorder {
 public:
  explicit TSceneMovieRecorder(TScene* scene);
  ~TSceneMovieRecorder();
  TSceneMovieRecorder(const TSceneMovieRecorder&) = delete;
  TSceneMovieRecorder& operator=(const TSceneMovieRecorder&) = delete;

  // Starts recording the rectangle (the scene's local coordinates) into the file at path
  // (UTF-8); an empty path asks for one with the save panel. Nothing while recording. A start
  // that fails undoes what it had done and tells the user why; false then, and when the user
  // cancelled the panel. A caller that tells the user itself passes failure: the reason is
  // put there instead of in an alert.
  bool Start(const QDRect& rect, const std::string& path, bool showSettings, std::string* failure = nullptr);
  // Ends the recording and writes the movie; nothing when not recording.
  void Stop(bool openAfterwards);

  bool IsRecording() const { return fRecording; }
  bool IsPaused() const { return fPaused; }
  void SetPaused(bool paused);

  // Adds the frame just drawn (the movie rectangle) to the movie; false when it failed.
  bool AddFrame();
  // The frame round the movie rectangle and the controller strip, over the drawn frame.
  void DrawController();

  const QDRect& GetMovieRect() const { return fMovieRect; }
  const std::string& GetPath() const { return fPath; }
  Media GetMedia() const;
  // The strip under the movie: (movie bottom, movie left - 1, movie bottom + 19, movie right + 1).
  static QDRect ControllerRect(const QDRect& movie);
  // The controller's text: frames and whole seconds (truncated) of the media.
  static void ControllerText(long frames, TimeValue duration, TimeScale scale, LStr255& out);

  // The window's smallest size while not recording (pixels).
  static constexpr SInt16 kNormalMinimumHeight = 125;
  static constexpr SInt16 kNormalMinimumWidth = 205;

 private:
  void Undo();
  void BuildController();
  void RemoveController();
  void DiscardController();
  void SetWindowMinimum(SInt16 height, SInt16 width);

  TScene* fScene;
  bool fRecording = false;
  bool fPaused = false;
  QDRect fMovieRect;
  std::string fPath;
  bool fCreatedFile = false;  // the file did not exist before the recording
  Movie fMovie = nullptr;
  Track fTrack = nullptr;
  UCompression* fCompression = nullptr;
  TRadioButton* fButtons[3] = {};
  std::vector<TRadioButton*> fDiscarded;  // removed from the scene, not yet deleted
};
