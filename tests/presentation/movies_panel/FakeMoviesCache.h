/*
 * Answers the movies panel from memory and records what it asks. A test fills a FakeCache through
 * Add and hands it to TMoviesPanelSource::Set; the panel then works on the FakeEntry pointers from
 * GetEntries, and the test reads the public counters and values afterwards. Set takes a plain
 * pointer, so clear it before the cache is destroyed.
 */
#pragma once
// A movie cache for the movies panel's tests and benchmarks: entries that count what the
// panel asks of them (opens, posters, placements sent, commands) without any file behind.

#include <memory>
#include <string>
#include <vector>

#include "presentation/movies_panel/TMoviesPanelEntry.h"

namespace moviestest {

// A cache entry that counts what the panel asks of it.
class FakeEntry : public TMoviesPanelEntry {
 public:
  // Durations are kept in 1/600 s to match GetTimeScale: the default 90 becomes 54000, and 54000 /
  // 600 is 90 s again.
  FakeEntry(const char* name, Kind kind, SInt32 seconds = 90) : fName(name), fKind(kind), fDuration(seconds * 600) {}
  bool ReadMovieData() override { return ++fOpened, true; }
  LStr255 GetName() const override { return LStr255(fName.c_str()); }
  Kind GetKind() const override { return fKind; }
  SInt32 GetDuration() const override { return fDuration; }
  SInt32 GetTimeScale() const override { return 600; }
  // Repeat calls count too, and the first turns HasPosterBeenMade true. The poster is a member, so
  // the pointer lasts as long as the entry.
  const Poster* GetPoster() override { return ++fPosters, &fPoster; }
  bool HasPosterBeenMade() const override { return fPosters > 0; }
  double GetAltitude() const override { return fAltitude; }
  double GetAzimuth() const override { return fAzimuth; }
  double GetWidth() const override { return 30.0; }
  double GetBrightness() const override { return 1.0; }
  double GetOpacity() const override { return fOpacity; }
  double GetVolume() const override { return 0.5; }
  SInt32 GetProjectionMode() const override { return fMode; }
  // Values are stored unclamped, so 400 degrees reads back as 400; width, brightness and volume
  // are counted in fSent but dropped, and their getters keep returning constants.
  void SetAltitude(double degrees) override { fAltitude = degrees, ++fSent; }
  void SetAzimuth(double degrees) override { fAzimuth = degrees, ++fSent; }
  void SetWidth(double) override { ++fSent; }
  void SetBrightness(double) override { ++fSent; }
  void SetOpacity(double opacity) override { fOpacity = opacity, ++fSent; }
  void SetVolume(double) override { ++fSent; }
  void SetProjectionMode(SInt32 mode) override { fMode = mode, ++fSent; }
  void PlayMovie(TScene*) override { fCommands.push_back("play"); }
  void PauseMovie(TScene*) override { fCommands.push_back("pause"); }
  void StopRewindMovie(TScene*) override { fCommands.push_back("rewind"); }
  void KillMovie(TScene*) override { fCommands.push_back("kill"); }

  std::string fName;
  Kind fKind;
  SInt32 fDuration;
  Poster fPoster{160, 90, {}};
  double fAltitude = 35.0, fAzimuth = 0.0, fOpacity = 0.5;
  SInt32 fMode = 0;
  int fOpened = 0, fPosters = 0, fSent = 0;
  std::vector<std::string> fCommands;
};

class FakeCache : public TMoviesPanelSource {
 public:
  std::vector<TMoviesPanelEntry*> GetEntries() override {
    std::vector<TMoviesPanelEntry*> entries;
    for (auto& entry : fEntries) entries.push_back(entry.get());
    return entries;
  }
  FakeEntry* Add(const char* name, TMoviesPanelEntry::Kind kind, SInt32 seconds = 90) {
    fEntries.push_back(std::make_unique<FakeEntry>(name, kind, seconds));
    // Growing the vector moves the unique_ptrs, not the entries, so this pointer holds until
    // fEntries lets the entry go.
    return fEntries.back().get();
  }
  std::vector<std::unique_ptr<FakeEntry>> fEntries;
};

}  // namespace moviestest
