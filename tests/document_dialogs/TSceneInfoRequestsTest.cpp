// Which of a render machine's scene-information answers may set the controller's time: the
// answers come in the order of the requests, and an answer to a request sent before the time
// was last changed here is stale.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document_dialogs/TSceneInfoRequests.h"

namespace {

// A script of events: 'r' a request sent, 't' the time changed here, 'l' the connection
// lost, 'a' an answer that must be stale, 'A' an answer that must be current.
struct Case {
  const char* name;
  const char* events;
};
constexpr Case kCases[] = {
    {"answers with no change are current", "rArA"},
    {"a change between request and answer makes it stale", "rtarA"},
    {"two requests in flight over a change: both answers are stale", "rrtaarA"},
    {"a request on each side of a change: only the later answer is current", "rtraA"},
    {"a change after all answers leaves the next answer current", "rAtrA"},
    {"a change before the request leaves its answer current", "trA"},
    {"an answer nobody asked for after a change is stale", "rAta"},
    {"a lost connection drops the unanswered requests", "rrtlrA"},
    // Requests sent while nobody listened are not waited for past the in-flight bound: ten
    // unanswered, a change, one more request: of the eight then taken as in flight, the seven
    // sent before the change are stale and the last is current.
    {"requests beyond the in-flight bound are taken as lost", "rrrrrrrrrrtraaaaaaaA"},
};

TEST(SceneInfoRequests, AnAnswerIsCurrentOnlyWhenItsRequestFollowedTheLastTimeChange) {
  for (const Case& c : kCases) {
    TSceneInfoRequests requests;
    const std::string events = c.events;
    for (size_t i = 0; i < events.size(); ++i) {
      switch (events[i]) {
        case 'r': requests.NoteRequestSent(); break;
        case 't': requests.NoteTimeChanged(); break;
        case 'l': requests.ForgetUnanswered(); break;
        default:
          EXPECT_EQ(requests.TakeAnswer(), events[i] == 'A') << c.name << ", event " << i;
      }
    }
  }
}

// Answers that name their request are matched by its number, however many requests were
// in flight: a render machine still starting on a loaded machine answers ten requests late,
// after the time was changed here and one more request went out. Counting takes the answer
// to the tenth request for the answer to the eleventh; the number does not.
TEST(SceneInfoRequests, AnAnswerNamingItsRequestIsMatchedByItsNumber) {
  struct Answer {
    std::uint64_t request;
    bool current;
  };
  struct NumberedCase {
    const char* name;
    int before, after;  // requests sent before and after the time change
    std::vector<Answer> answers;
  };
  const NumberedCase cases[] = {
      {"ten delayed requests over a change: all ten answers stale, the next current",
       10, 1, {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {8, false},
               {9, false}, {10, false}, {11, true}}},
      {"an answer to a request after the change is current", 2, 2, {{3, true}, {4, true}}},
      {"a late answer after a current one is still stale", 2, 1, {{3, true}, {2, false}}},
      {"a number never sent here is stale", 1, 1, {{3, false}}},
      // The numbered answers moved the count on: an answer without a number that comes next
      // is matched after them.
      {"an answer without a number is counted after the numbered ones", 2, 2, {{2, false}, {0, true}}},
  };
  for (const NumberedCase& c : cases) {
    TSceneInfoRequests requests;
    for (int i = 0; i < c.before; ++i) requests.NoteRequestSent();
    requests.NoteTimeChanged();
    for (int i = 0; i < c.after; ++i) requests.NoteRequestSent();
    for (std::size_t i = 0; i < c.answers.size(); ++i)
      EXPECT_EQ(requests.TakeAnswer(c.answers[i].request), c.answers[i].current) << c.name << ", answer " << i;
  }
}

TEST(SceneInfoRequests, EachRequestCarriesTheNextNumber) {
  TSceneInfoRequests requests;
  EXPECT_EQ(requests.NoteRequestSent(), 1u);
  EXPECT_EQ(requests.NoteRequestSent(), 2u);
  requests.ForgetUnanswered();
  EXPECT_EQ(requests.NoteRequestSent(), 3u) << "numbers go on after a lost connection";
}

}  // namespace
