#pragma once
// The scene-information requests a dome controller has sent its render machine, and whether
// an answer still speaks for this machine's time. The render machine answers in the order it
// was asked, after applying whatever was sent before the request; an answer to a request
// sent before the time was last changed here carries the time from before that change, and
// taking it would undo the change.

#include <cstdint>

class TSceneInfoRequests {
 public:
  // Requests beyond this many unanswered are taken as lost (sent while nobody listened).
  static constexpr std::uint64_t kMostInFlight = 8;

  void NoteRequestSent() {
    ++fSent;
    if (fSent - fAnswered > kMostInFlight) fAnswered = fSent - kMostInFlight;
  }
  void NoteTimeChanged() { fSentAtTimeChange = fSent; }
  // One answer has come: true when it answers a request sent after the last time change.
  bool TakeAnswer() {
    if (fAnswered < fSent) ++fAnswered;
    return fAnswered > fSentAtTimeChange;
  }
  // The connection was lost: the requests still unanswered never will be.
  void ForgetUnanswered() { fAnswered = fSent; }

 private:
  std::uint64_t fSent = 0;
  std::uint64_t fAnswered = 0;
  std::uint64_t fSentAtTimeChange = 0;
};
