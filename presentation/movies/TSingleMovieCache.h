#pragma once
// One media file of the movie cache (a movie, a sound or a still picture) and how it is to be
// shown in the sky: the altitude and azimuth of its centre, its width, brightness, opacity,
// projection mode and loudness. The file is opened lazily, by the first ReadMovieData; its
// poster, at most kPosterWidth pixels wide, by the first GetPoster. The placement lives in
// memory only.
//
// The commands (play, pause, stop, kill, placement) become slide commands for the scene's
// slide player and, when live, the render machines; or play in the scene's media window; or
// open the file in its own application, by the movie-player preference.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class MoviePlayer;
class TScene;
class TValueList;

// A poster frame: RGBA rows, top row first.
struct TMoviePoster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class TSingleMovieCache {
 public:
  enum ProjectionMode : UInt8 { kOnTheSky = 0, kCentred = 1, kFullViewFlat = 2 };
  static constexpr int kPosterWidth = 268;
  // Annotation types: the full name and the description.
  static constexpr UInt32 kFullNameAnnotation = 0xA96E616D;
  static constexpr UInt32 kDescriptionAnnotation = 0xA9646573;

  TSingleMovieCache(const LFile& file, unsigned char readNow);
  ~TSingleMovieCache();
  TSingleMovieCache(const TSingleMovieCache&) = delete;
  TSingleMovieCache& operator=(const TSingleMovieCache&) = delete;

  // Opens the file once; true while a movie is open. A file that does not exist is tried
  // again by the next call; one that cannot be opened stays closed.
  bool ReadMovieData();
  bool LoadedMediaToQuickTime() { return ReadMovieData(); }
  MoviePlayer* GetMovie();
  bool IsMoviePlaying() const;
  const TMoviePoster* GetPoster();
  bool GetMovieAnnotation(UInt32 type, std::string& text);
  bool GetMovieDescriptionFromFile(std::string& text) { return GetMovieAnnotation(kDescriptionAnnotation, text); }
  // The duration as text; false (with the "too short" text) below 2 seconds.
  bool GetMovieDurationStringFromFile(LStr255& text) const;
  static bool GetIsCompatibleAudioType(const std::string& fileName);
  // The name used in slide commands: the path after the data folder's.
  void GetFileNameWithRelativePath(LStr255& name) const;

  const LFile& GetFile() const { return fFile; }
  // The file moved (a media favourite dragged to another folder); what was read stays.
  void SetFile(const LFile& file) { fFile = file; }
  const std::string& GetName() const { return fName; }
  SInt32 GetDuration() const { return fDuration; }
  SInt32 GetTimeScale() const { return fTimeScale; }
  bool HasSound() const { return fHasSound; }
  bool IsSoundOnly() const { return fIsSoundOnly; }
  bool IsStill() const { return fIsStill; }
  bool IsMovie() const { return fIsMovie; }
  bool MovieDataRead() const { return fMovieDataRead; }

  double GetOpacity() const { return fOpacity; }
  double GetAltitude() const { return fAltitude; }
  double GetAzimuth() const { return fAzimuth; }
  double GetWidth() const { return fWidth; }
  double GetVolume() const { return fVolume; }
  double GetRotation() const { return fRotation; }
  double GetTransitionTime() const { return fTransitionTime; }
  double GetBrightness() const { return fBrightness; }
  SInt32 GetDrawState() const { return fDrawState; }
  ProjectionMode GetProjectionMode() const { return fProjectionMode; }

  void SetAzimuth(double degrees);   // 0..360
  void SetAltitude(double degrees);  // 0..90
  void SetWidth(double degrees);     // 0..90
  void SetVolume(double volume);     // 0..1
  void SetOpacity(double opacity);   // stored as given
  void SetProjectionMode(ProjectionMode mode);
  // The brightness has no setter of its own: the movies panel writes it and sends as the
  // setters do (SendPlacementChange).
  void SetBrightnessField(double brightness) { fBrightness = brightness; }
  void SendPlacementChange();

  // The placement command (also the body of every play command).
  void WriteToValueList(TValueList* list);
  bool PlayMovie(TScene* scene, unsigned char sendToNetwork, unsigned char stopOthers);
  bool PauseMovie(TScene* scene, unsigned char sendToNetwork);
  bool StopRewindMovie(TScene* scene, unsigned char sendToNetwork);
  bool KillMovie(TScene* scene, unsigned char sendToNetwork);
  void SendMoviePrefsViaTCP(TScene* scene, unsigned char sendToNetwork, unsigned char pauseFirst);
  // Hands a command to the render machines (dome editions, live) and to the scene's slide
  // player (when the scene draws with OpenGL).
  static bool SendValueListViaTCP(TScene* scene, TValueList* list, unsigned char sendToNetwork);

 private:
  bool IsPlayingNow() const;
  void SendAfterPlacementChange(bool playing);

  std::unique_ptr<TMoviePoster> fPoster;
  LFile fFile;
  std::unique_ptr<MoviePlayer> fMovie;
  bool fMovieDataRead = false;
  bool fPosterTried = false;
  SInt32 fDuration = 0;
  SInt32 fTimeScale = 0;
  std::string fName;
  SInt32 fDrawState = 5;
  double fTransitionTime = 2.0;
  double fBrightness = 1.0;
  double fAltitude = 35.0;
  double fAzimuth = 0.0;
  double fRotation = 0.0;
  double fWidth = 50.0;
  double fVolume = 1.0;
  double fOpacity = 1.0;
  ProjectionMode fProjectionMode = kOnTheSky;
  bool fHasSound = false;
  bool fIsSoundOnly = false;
  bool fIsStill = false;
  bool fIsMovie = false;
};
