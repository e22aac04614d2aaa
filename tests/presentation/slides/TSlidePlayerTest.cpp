// The slide player's commands without a view: which slides a command makes, updates and
// removes, in which order they are kept, and what its listeners hear.

#include "presentation/slides/TSlidePlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/system/LListener.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/slides/TSlide.h"
#include "presentation/slides/TSlideMessage.h"

namespace {

using namespace slide_keys;
using Keys = std::vector<std::pair<std::string, std::string>>;

// Looks up the key's text in the string list and returns it as a std::string, so that a test can
// append a number to it, as in the "_1" of the removal cases.
std::string Key(SInt16 item) {
  const LStr255 key(kList, item);
  return std::string(reinterpret_cast<const char*>(key.ConstTextPtr()), key.Length());
}

// Writes each message down as its number and the slide's name, such as "4039 a.png". The name is
// copied while the message is being delivered, so the record doesn't depend on a slide that is
// removed afterwards. The cast is unchecked: each message sent here must be a TSlideMessage.
class Heard : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    auto* slide = static_cast<const TSlideMessage*>(message)->GetSlide();
    fHeard.push_back(std::to_string(message->GetMessage()) + " " +
                     std::string(reinterpret_cast<const char*>(slide->GetName().ConstTextPtr()), slide->GetName().Length()));
  }
  std::vector<std::string> fHeard;
};

class SlidePlayer : public ::testing::Test {
 protected:
  void SetUp() override { fPlayer.AddListener(&fHeard); }
  // Builds a value list from the pairs and hands it straight to the player, with null for the
  // second argument.
  void Command(Keys const& keys) {
    TValueList list("");
    for (auto const& [key, value] : keys) list.Set(LStr255(key.c_str()), LStr255(value.c_str()), 0);
    fPlayer.HandleSlideCommands(&list, nullptr);
  }
  // An empty depth leaves the key out of the command altogether, which is not the same as sending
  // an empty value.
  void Show(std::string const& name, std::string const& depth = "") {
    Keys keys = {{Key(kName), name}};
    if (!depth.empty()) keys.push_back({Key(kDepth), depth});
    Command(keys);
  }
  // Names in the player's own order, front of the list first, which is the order of drawing.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (TSlide* slide : fPlayer.GetSlides())
      names.emplace_back(reinterpret_cast<const char*>(slide->GetName().ConstTextPtr()), slide->GetName().Length());
    return names;
  }
  using Names_t = std::vector<std::string>;

  TSlidePlayer fPlayer{nullptr};
  Heard fHeard;
};

TEST_F(SlidePlayer, TheDeeperSlideIsDrawnFirst) {
  Show("near.png", "5");
  Show("far.png", "10");
  Show("middle.png", "7");
  EXPECT_EQ(Names(), (Names_t{"far.png", "middle.png", "near.png"}));
  // A new depth moves a slide to its place.
  Command({{Key(kName), "near.png"}, {Key(kDepth), "20"}});
  EXPECT_EQ(Names(), (Names_t{"near.png", "far.png", "middle.png"}));
}

// Slides with equal depth are put in ahead of the older ones, so the newest is drawn first and the
// older ones cover it.
TEST_F(SlidePlayer, WithoutDepthsTheNewerSlideLiesBehind) {
  Show("first.png");
  Show("second.png");
  EXPECT_EQ(Names(), (Names_t{"second.png", "first.png"}));
}

TEST_F(SlidePlayer, ACommandForAKnownNameUpdatesThatSlide) {
  Show("a.png");
  TSlide* slide = fPlayer.GetSlides().front();
  Command({{Key(kName), "a.png"}, {Key(kSize), "10"}});
  ASSERT_EQ(fPlayer.GetSlides().size(), 1u);
  // The same pointer shows that the slide was changed in place, not replaced.
  EXPECT_EQ(fPlayer.GetSlides().front(), slide);
  // The command gives degrees and the state holds radians: 10 becomes about 0.1745. The target
  // state is read because it holds the commanded value whatever a transition is doing.
  EXPECT_NEAR(slide->GetTargetState().fSize, 10 * 0.017453292519943295, 1e-12);
  // One message for two commands: 4039 is sent when a slide is created, not when it is updated.
  EXPECT_EQ(fHeard.fHeard, (Names_t{"4039 a.png"}));
}

TEST_F(SlidePlayer, SlidesOfOneFileShareOneTextureRecord) {
  Show("pic.png,left");
  Show("pic.png,right");
  Show("other.png");
  ASSERT_EQ(fPlayer.GetSlides().size(), 3u);
  TSlide* left = fPlayer.FindSlide(LStr255("pic.png,left"));
  TSlide* right = fPlayer.FindSlide(LStr255("pic.png,right"));
  TSlide* other = fPlayer.FindSlide(LStr255("other.png"));
  EXPECT_EQ(left->GetSharedTexture(), right->GetSharedTexture());
  EXPECT_NE(left->GetSharedTexture(), other->GetSharedTexture());
  // This search compares only the part before the comma and takes the first match. The list runs
  // other, right, left, so the newer of the two pic.png slides is found.
  EXPECT_EQ(fPlayer.FindLoadedSlide(LStr255("pic.png,anything")), fPlayer.FindSlide(LStr255("pic.png,right")));
  EXPECT_EQ(fPlayer.FindSlide(LStr255("pic.png")), nullptr) << "the whole name, byte for byte";
  fPlayer.Remove(left);
  // The record counts the slides that use it: two before the removal, one after.
  EXPECT_EQ(right->GetSharedTexture()->fCount, 1);
}

struct RemovalCase {
  const char* what;
  Keys command;
  std::vector<std::string> left;
  std::vector<std::string> heard;  // after the three 4039 of the set-up
};

// Each case starts from c.png, b.png, a.png, newest first. Removals in bulk, by All or
// KillAllButThis, are silent, while removing a single named or numbered slide sends 4038. Numbered
// keys are read from _1 upwards until one is missing, so _1 and _3 together remove only the first.
TEST_F(SlidePlayer, RemovalCommands) {
  const std::string kill = Key(kKill);
  const RemovalCase cases[] = {
      {"All with a name removes everything and creates nothing", {{kill, "All"}, {Key(kName), "new.png"}}, {}, {}},
      {"All needs no name", {{kill, "All"}}, {}, {}},
      {"KillAllButThis keeps and updates the named slide",
       {{kill, "KillAllButThis"}, {Key(kName), "b.png"}, {Key(kSize), "10"}},
       {"b.png"},
       {}},
      {"KillAllButThis with an unknown name removes all and creates it",
       {{kill, "KillAllButThis"}, {Key(kName), "new.png"}},
       {"new.png"},
       {"4039 new.png"}},
      {"all in lower case is not kill-all: it removes the named slide",
       {{kill, "all"}, {Key(kName), "b.png"}},
       {"c.png", "a.png"},
       {"4038 b.png"}},
      {"kill-all in other capitals does not keep", {{kill, "killallbutthis"}, {Key(kName), "b.png"}}, {"c.png", "a.png"},
       {"4038 b.png"}},
      {"a removal of an unknown name creates it", {{kill, "x"}, {Key(kName), "new.png"}},
       {"new.png", "c.png", "b.png", "a.png"}, {"4039 new.png"}},
      {"numbered removals create nothing, even for another name",
       {{kill + "_1", "a.png"}, {kill + "_2", "c.png"}, {Key(kName), "new.png"}},
       {"b.png"},
       {"4038 a.png", "4038 c.png"}},
      {"a gap ends the numbered removals", {{kill + "_1", "a.png"}, {kill + "_3", "c.png"}}, {"c.png", "b.png"},
       {"4038 a.png"}},
      {"a numbered removal naming no slide is skipped, and creates nothing",
       {{kill + "_1", "nothing.png"}, {kill + "_2", "b.png"}, {Key(kName), "new.png"}},
       {"c.png", "a.png"},
       {"4038 b.png"}},
      {"a command without a name creates nothing", {{Key(kSize), "10"}}, {"c.png", "b.png", "a.png"}, {}},
  };
  for (RemovalCase const& c : cases) {
    SCOPED_TRACE(c.what);
    // Null names no slide to keep, so this empties the player between cases.
    fPlayer.KillAllButThis(nullptr);
    Show("a.png");
    Show("b.png");
    Show("c.png");
    // Drops what the set-up sent, so that only the messages of the case's own command are
    // compared.
    fHeard.fHeard.clear();
    Command(c.command);
    EXPECT_EQ(Names(), c.left);
    EXPECT_EQ(fHeard.fHeard, c.heard);
  }
}

TEST_F(SlidePlayer, TheMovieCacheRefreshDoesNothingElse) {
  // Static, so the lambda can reach it without a capture; it is set to zero again in case the test
  // is repeated in one process.
  static int refreshed = 0;
  refreshed = 0;
  TSlidePlayer::SetMoviesCacheRefresher([] { ++refreshed; });
  // The name would normally create a slide. That none appears shows that the refresh key ends the
  // handling of the command.
  Command({{Key(kRefreshMovies), "Yes"}, {Key(kName), "a.png"}});
  TSlidePlayer::SetMoviesCacheRefresher(nullptr);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(fPlayer.GetSlides().empty());
}

// The maker is asked with the file part only, "clip.mp4" for "clip.mp4,dome". A null answer leaves
// the player to make an ordinary slide, and so does a name it never asks about, which is why three
// slides exist at the end.
TEST_F(SlidePlayer, ANameTheMovieMakerKnowsBecomesItsSlide) {
  static std::vector<std::string> asked;
  asked.clear();
  TSlidePlayer::SetMovieSlideMaker([](LStr255 const& file) -> TSlide* {
    asked.emplace_back(reinterpret_cast<const char*>(file.ConstTextPtr()), file.Length());
    return asked.back() == "clip.mp4" ? new TSlide(nullptr, nullptr, nullptr) : nullptr;
  });
  Show("clip.mp4,dome");
  Show("still.png");
  Show("../outside.mp4");
  // The hook belongs to the class and would outlive this test. It is cleared ahead of the checks
  // because a failing ASSERT leaves the function at once.
  TSlidePlayer::SetMovieSlideMaker(nullptr);
  EXPECT_EQ(asked, (Names_t{"clip.mp4", "still.png"})) << "an unsafe name is never looked up";
  // The maker returns a slide without a name, so finding it by its full name proves that the
  // command was applied to it afterwards.
  ASSERT_NE(fPlayer.FindSlide(LStr255("clip.mp4,dome")), nullptr) << "the movie slide read the command";
  EXPECT_EQ(fPlayer.GetSlides().size(), 3u);
}

}  // namespace
