#pragma once
// STAND-IN for the movie record of the sky's media player and its cache: one media file of
// the favourites, what it holds (a sound, a picture, a video) decided by its content, and
// its settings (volume, opacity, projection, altitude, azimuth and width on the sky).
// Sounds play through the platform's audio player; pictures show in the sky view of the
// scene they were played in; videos are recognised but not decoded, so they never count as
// loaded and show no buttons. The scene's media player with its movie decoder replaces it.
//
// Files are outside input: a picture is loaded only when the platform's importers read the
// whole of it and it is no larger than kLargestPictureSide on either side.

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"

class AudioPlayer;
class TScene;
class TUITexture;

class TSingleMovieCacheStandIn {
 public:
  enum MediaKind { kNotMedia = 0, kAudioOnly, kStillImage, kVideo };
  // Projection modes: on the dome at altitude, azimuth and width; filling the sky view
  // (cropped to keep the picture's shape); fitted whole in the middle of the sky view.
  enum ProjectionMode { kOnDome = 0, kFillSky = 1, kFitSky = 2 };
  static constexpr int kLargestPictureSide = 8192;

  // What the file holds, by its first bytes and, for pictures and sounds, by whether the
  // platform's readers take it. kNotMedia for anything else (and for folders).
  static MediaKind KindOfFile(const LFile& file);
  static bool IsMediaFile(const LFile& file) { return KindOfFile(file) != kNotMedia; }

  explicit TSingleMovieCacheStandIn(const LFile& file);
  ~TSingleMovieCacheStandIn();
  TSingleMovieCacheStandIn(const TSingleMovieCacheStandIn&) = delete;
  TSingleMovieCacheStandIn& operator=(const TSingleMovieCacheStandIn&) = delete;

  // Reads the kind and loads what this platform plays (a sound decoded, a picture checked and
  // read); ReadMovieData again after a failure tries again.
  void ReadMovieData();
  bool LoadedMediaToQuickTime() const { return fLoaded; }
  MediaKind GetKind() const { return fKind; }
  bool HasSound() const { return fKind == kAudioOnly || fKind == kVideo; }
  bool IsAudioOnly() const { return fKind == kAudioOnly; }
  bool IsStillImage() const { return fKind == kStillImage; }
  bool IsVideo() const { return fKind == kVideo; }
  // The file's own description: none is read from these formats.
  bool GetMovieDescriptionFromFile(std::string& description) const;
  // "m:ss" of a sound; empty for what has no length here.
  void GetMovieDurationStringFromFile(LStr255& text) const;

  double GetVolume() const { return fVolume; }
  void SetVolume(double volume);
  double GetOpacity() const { return fOpacity; }
  void SetOpacity(double opacity);
  double GetAzimuth() const { return fAzimuth; }  // degrees
  void SetAzimuth(double degrees) { fAzimuth = degrees; Redraw(); }
  double GetAltitude() const { return fAltitude; }
  void SetAltitude(double degrees) { fAltitude = degrees; Redraw(); }
  double GetWidth() const { return fWidth; }
  void SetWidth(double degrees) { fWidth = degrees; Redraw(); }
  SInt32 GetProjectionMode() const { return fProjectionMode; }
  void SetProjectionMode(SInt32 mode);

  // Plays in the scene (a picture shows there until killed); the flags of the scene's player
  // are kept for it.
  void PlayMovie(TScene* scene, bool inScene, bool flat);
  void PauseMovie(TScene* scene, bool inScene);
  // Stops and leaves the scene.
  void KillMovie(TScene* scene, bool inScene);
  void StopRewindMovie(TScene* scene, bool inScene);
  bool IsMoviePlaying() const;
  TScene* GetPlayingScene() const { return fScene; }

  const LFile& GetFile() const { return fFile; }
  void SetFile(const LFile& file) { fFile = file; }

  // The cache of records in use; a record leaves it before it is freed (the destructor takes
  // it out as well).
  static void AddMovie(TSingleMovieCacheStandIn* movie);
  static void RemoveMovie(TSingleMovieCacheStandIn* movie);
  static const std::vector<TSingleMovieCacheStandIn*>& GetMovies();
  // A scene that goes: nothing plays in it any longer.
  static void ForgetScene(TScene* scene);
  // Draws the pictures shown in the scene (the scene's media hook).
  static void DrawPlayingPictures(TScene* scene);
  // The rectangle (top, left, bottom, right in the scene's pixels) the picture covers in a
  // sky view of the size, by projection mode; the picture's part that shows there (0..1).
  static void PlacePicture(SInt32 mode, double pictureWidth, double pictureHeight, double viewWidth,
                           double viewHeight, double place[4], double part[4]);

 private:
  void Redraw() const;

  LFile fFile;
  MediaKind fKind = kNotMedia;
  bool fLoaded = false;
  bool fPictureShown = false;
  TScene* fScene = nullptr;  // not owned: where it plays
  std::unique_ptr<AudioPlayer> fSound;
  std::unique_ptr<TUITexture> fPicture;
  double fVolume = 1.0, fOpacity = 1.0;
  double fAzimuth = 180.0, fAltitude = 30.0, fWidth = 40.0;
  SInt32 fProjectionMode = kFitSky;
};
