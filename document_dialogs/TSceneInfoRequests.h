#pragma once
// The scene-information requests a dome controller has sent its render machine, and whether
// an answer still speaks for this machine's time. The render machine answers in the order it
// was asked, after applying whatever was sent before the request; an answer to a request
// sent before the time was last changed here carries the time from before that change, and
// taking it would undo the change.
//
// Each request carries its number (1, 2, …) as its value and the render machine sends it back
// with its answer, which is then matched by that number. An answer without one (a render
// machine that does not send it back) is matched by counting: the answers are taken to come
// one for each request, and requests beyond the in-flight bound are taken as lost. Counting
// goes wrong when more requests than the bound were only delayed (a render machine still
// starting on a loaded machine): the number does not.

#include <cstdint>

class TSceneInfoRequests {
 public:
  // Requests beyond this many unanswered are taken as lost (sent while nobody listened).
  static constexpr std::uint64_t kMostInFlight = 8;

  // Answers the number the request carries.
  std::uint64_t NoteRequestSent() {
    ++fSent;
    if (fSent - fAnswered > kMostInFlight) fAnswered = fSent - kMostInFlight;
    return fSent;
  }
  void NoteTimeChanged() { fSentAtTimeChange = fSent; }
  // The number of the last request sent (0: none yet).
  std::uint64_t LastRequestNumber() const { return fSent; }
  // One answer has come, naming the request it answers (0: it names none): true when it
  // answers a request sent after the last time change. A number never sent here is stale.
  bool TakeAnswer(std::uint64_t request = 0) {
    if (request != 0) {
      if (request > fSent) return false;
      if (request > fAnswered) fAnswered = request;
      return request > fSentAtTimeChange;
    }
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
