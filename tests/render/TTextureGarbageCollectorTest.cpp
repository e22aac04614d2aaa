// The texture garbage collector: its budget, the order in which it evicts, its totals and
// its list. The textures here are never uploaded: each is given a GPU size and a time of
// last use, which is all the collector reads.

#include "render/TTextureGarbageCollector.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

#include "render/TOpenGLTexture.h"

namespace {

constexpr double kMB = 1048576.0;

class GarbageCollector : public testing::Test {
 protected:
  void SetUp() override { collector.Reset(); }
  void TearDown() override {
    textures.clear();  // each leaves the list as it goes
    collector.Reset();
  }

  // A collectable (or permanent) texture of sizeMB, last used at time `used`.
  TOpenGLTexture* Make(double sizeMB, double used, bool collectable = true) {
    auto texture = std::make_unique<TOpenGLTexture>();
    texture->fGPUBytes = sizeMB * kMB;
    texture->fLastUsed = used;
    if (collectable) {
      texture->fFlags |= TTexture::kTextureCollectable;
    } else {
      texture->fFlags &= ~UInt32(TTexture::kTextureCollectable);
    }
    textures.push_back(std::move(texture));
    return textures.back().get();
  }

  std::vector<TOpenGLTexture*> Listed() const {
    std::vector<TOpenGLTexture*> listed;
    for (SInt32 i = 0; i < collector.GetCount(); ++i) listed.push_back(collector.GetTexture(i));
    return listed;
  }

  TTextureGarbageCollector& collector = TOpenGLTexture::sGarbageCollector;
  std::vector<std::unique_ptr<TOpenGLTexture>> textures;
};

TEST_F(GarbageCollector, TheBudgetIsHalfTheMemoryAbove128MBAndAtLeast42) {
  struct Case {
    UInt32 megabytes;
    double budget;
  };
  const Case cases[] = {{64, 42}, {128, 42}, {200, 42}, {256, 64}, {512, 192}, {2048, 960}, {4095, 1983.5}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(TTextureGarbageCollector::BudgetForPhysicalMemory(c.megabytes * 1048576u), c.budget)
        << c.megabytes;
  }
  EXPECT_DOUBLE_EQ(collector.GetBudgetMB(), 30.0);  // until start-up measures the memory
}

TEST_F(GarbageCollector, TheEleventhUploadEvictsTheLeastRecentlyUsed) {
  collector.SetBudgetMB(42.0);
  // Registered in upload order, but used in another order: texture 4 is the oldest.
  const double uses[10] = {50, 40, 90, 60, 10, 70, 20, 80, 30, 100};
  std::vector<TOpenGLTexture*> uploaded;
  for (double used : uses) {
    uploaded.push_back(Make(4.0, used));
    collector.StartGarbageCollecting(uploaded.back());
  }
  EXPECT_EQ(collector.GetCount(), 10);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 40.0);

  TOpenGLTexture* newest = Make(4.0, 5.0);  // its own age does not matter: it is never evicted
  collector.StartGarbageCollecting(newest);
  EXPECT_EQ(collector.GetCount(), 10);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 40.0);
  EXPECT_FALSE(collector.IsListed(uploaded[4]));  // used at 10, the oldest
  EXPECT_EQ(uploaded[4]->fFlags & TTexture::kTextureCollectable, 0u);
  EXPECT_TRUE(collector.IsListed(newest));
  // The kept ones are listed most recently used first, the new one behind them.
  const std::vector<TOpenGLTexture*> expected = {uploaded[9], uploaded[2], uploaded[7], uploaded[5], uploaded[3],
                                                 uploaded[0], uploaded[1], uploaded[8], uploaded[6], newest};
  EXPECT_EQ(Listed(), expected);
}

TEST_F(GarbageCollector, EvictionFreesTheExcessAndTheReserve) {
  collector.SetBudgetMB(20.0);
  std::vector<TOpenGLTexture*> uploaded;
  for (int i = 0; i < 4; ++i) {
    uploaded.push_back(Make(5.0, 100.0 + i));  // 20 MB, within the budget
    collector.StartGarbageCollecting(uploaded.back());
  }
  TOpenGLTexture* large = Make(9.0, 200.0);
  collector.StartGarbageCollecting(large);  // 29 MB: 11 MB over with the reserve, three evictions
  EXPECT_EQ(Listed(), (std::vector<TOpenGLTexture*>{uploaded[3], large}));
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 14.0);
}

TEST_F(GarbageCollector, PermanentTexturesAreCountedButNeverEvicted) {
  collector.SetBudgetMB(42.0);
  TOpenGLTexture* permanent = Make(50.0, 1.0, false);
  collector.StartGarbageCollecting(permanent);
  EXPECT_EQ(collector.GetCount(), 0);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 50.0);
  EXPECT_DOUBLE_EQ(collector.GetPermanentMB(), 50.0);

  TOpenGLTexture* small = Make(4.0, 2.0);
  collector.StartGarbageCollecting(small);
  EXPECT_EQ(Listed(), std::vector<TOpenGLTexture*>{small});
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 54.0);
  EXPECT_DOUBLE_EQ(collector.GetPermanentMB(), 50.0);

  // Freed, the permanent texture leaves both totals; a listed one is not taken for one.
  collector.PermanentTextureFreed(permanent);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 4.0);
  EXPECT_DOUBLE_EQ(collector.GetPermanentMB(), 0.0);
  collector.PermanentTextureFreed(small);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 4.0);
  EXPECT_EQ(Listed(), std::vector<TOpenGLTexture*>{small});
}

TEST_F(GarbageCollector, AFullListIgnoresFurtherTextures) {
  collector.SetBudgetMB(1e9);
  for (SInt32 i = 0; i < TTextureGarbageCollector::kMaxTextures; ++i) {
    collector.StartGarbageCollecting(Make(0.001, i));
  }
  ASSERT_EQ(collector.GetCount(), TTextureGarbageCollector::kMaxTextures);
  const double total = collector.GetTotalMB();
  TOpenGLTexture* extra = Make(5.0, 1e6);
  collector.StartGarbageCollecting(extra);
  EXPECT_EQ(collector.GetCount(), TTextureGarbageCollector::kMaxTextures);
  EXPECT_FALSE(collector.IsListed(extra));
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), total);
  collector.StartGarbageCollecting(nullptr);
  EXPECT_EQ(collector.GetCount(), TTextureGarbageCollector::kMaxTextures);
}

TEST_F(GarbageCollector, RemovalKeepsTheOrderAndTheTotals) {
  std::vector<TOpenGLTexture*> uploaded;
  for (int i = 0; i < 5; ++i) {
    uploaded.push_back(Make(1.0, i));
    collector.StartGarbageCollecting(uploaded.back());
  }
  collector.StopGarbageCollecting(uploaded[2]);
  EXPECT_EQ(Listed(), (std::vector<TOpenGLTexture*>{uploaded[0], uploaded[1], uploaded[3], uploaded[4]}));
  EXPECT_EQ(collector.GetTexture(4), nullptr);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 5.0);
  collector.StopGarbageCollecting(uploaded[2]);  // not listed: nothing happens
  EXPECT_EQ(collector.GetCount(), 4);

  // Unloading and detaching take a texture out; so does its destruction.
  uploaded[0]->UnLoad();
  uploaded[4]->Detach();
  EXPECT_EQ(Listed(), (std::vector<TOpenGLTexture*>{uploaded[1], uploaded[3]}));
  textures[1].reset();
  EXPECT_EQ(Listed(), std::vector<TOpenGLTexture*>{uploaded[3]});
}

TEST_F(GarbageCollector, ATextureUploadedAgainIsListedAndCountedOnce) {
  collector.SetBudgetMB(10.0);
  TOpenGLTexture* older = Make(4.0, 1.0);
  TOpenGLTexture* again = Make(4.0, 0.5);  // the oldest of the two
  collector.StartGarbageCollecting(again);
  collector.StartGarbageCollecting(older);
  collector.StartGarbageCollecting(again);  // refilled at the same size: still 8 MB
  EXPECT_EQ(Listed(), (std::vector<TOpenGLTexture*>{older, again}));
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 8.0);

  // Refilled larger: its new size replaces the old, and it is not evicted by itself.
  again->fGPUBytes = 7.0 * kMB;
  collector.StartGarbageCollecting(again);  // 11 MB: over the budget
  EXPECT_EQ(Listed(), std::vector<TOpenGLTexture*>{again});
  EXPECT_FALSE(collector.IsListed(older));
  EXPECT_NE(again->fFlags & TTexture::kTextureCollectable, 0u);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 7.0);
  collector.StartGarbageCollecting(again);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 7.0);
}

TEST_F(GarbageCollector, ATextureUnloadedAndLoadedAgainIsCountedOnce) {
  collector.SetBudgetMB(100.0);
  TOpenGLTexture* other = Make(3.0, 1.0);
  TOpenGLTexture* texture = Make(4.0, 2.0);
  collector.StartGarbageCollecting(other);
  collector.StartGarbageCollecting(texture);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 7.0);

  // Unloading frees its memory: it leaves the list and the total at once.
  texture->UnLoad();
  EXPECT_EQ(Listed(), std::vector<TOpenGLTexture*>{other});
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 3.0);
  // Loaded again by its owner (no longer collectable, so as a permanent texture).
  collector.StartGarbageCollecting(texture);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 7.0);
  EXPECT_DOUBLE_EQ(collector.GetPermanentMB(), 4.0);

  // Taken out of the list without being unloaded (a star image), its memory stays counted;
  // destroyed later, nothing more leaves the total.
  collector.StopGarbageCollecting(other);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 7.0);
  textures.front().reset();
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 7.0);
}

TEST_F(GarbageCollector, AFullListStillTakesATextureUploadedAgain) {
  collector.SetBudgetMB(1e9);
  std::vector<TOpenGLTexture*> uploaded;
  for (SInt32 i = 0; i < TTextureGarbageCollector::kMaxTextures; ++i) {
    uploaded.push_back(Make(1.0, i));
    collector.StartGarbageCollecting(uploaded.back());
  }
  const double total = collector.GetTotalMB();
  collector.StartGarbageCollecting(uploaded[10]);
  EXPECT_EQ(collector.GetCount(), TTextureGarbageCollector::kMaxTextures);
  EXPECT_EQ(collector.GetTexture(TTextureGarbageCollector::kMaxTextures - 1), uploaded[10]);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), total);
}

// The index by texture agrees with the list through any mix of registrations, removals
// and collections.
TEST_F(GarbageCollector, TheIndexAgreesWithTheList) {
  collector.SetBudgetMB(300.0);
  std::mt19937 random(11);
  std::vector<TOpenGLTexture*> all;
  for (int i = 0; i < 3000; ++i) all.push_back(Make(0.25, double(random() % 1000)));
  for (int step = 0; step < 20000; ++step) {
    TOpenGLTexture* texture = all[random() % all.size()];
    if (random() % 3 == 0) {
      collector.StopGarbageCollecting(texture);
    } else {
      texture->fFlags |= TTexture::kTextureCollectable;  // evicted ones may come back
      collector.StartGarbageCollecting(texture);
    }
  }
  const std::vector<TOpenGLTexture*> listed = Listed();
  const std::set<TOpenGLTexture*> inList(listed.begin(), listed.end());
  EXPECT_EQ(inList.size(), listed.size()) << "no texture listed twice";
  for (TOpenGLTexture* texture : all) EXPECT_EQ(collector.IsListed(texture), inList.count(texture) == 1);

  // Registered again and again without leaving the list, each is counted once.
  collector.Reset();
  collector.SetBudgetMB(1e9);
  for (TOpenGLTexture* texture : all) texture->fFlags |= TTexture::kTextureCollectable;
  for (int step = 0; step < 20000; ++step) collector.StartGarbageCollecting(all[random() % 100]);
  EXPECT_EQ(collector.GetCount(), 100);
  EXPECT_DOUBLE_EQ(collector.GetTotalMB(), 25.0);
}

}  // namespace
