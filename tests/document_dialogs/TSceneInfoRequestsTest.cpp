// Which of a render machine's scene-information answers may set the controller's time: the
// answers come in the order of the requests, and an answer to a request sent before the time
// was last changed here is stale.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
