// The base of the layers: what it takes from its handler, its display switch, the copies
// of its option set to and from the handler's scrap set, its menu commands and its lines in
// the developer's debug floater.

#include <gtest/gtest.h>

#include "LayersTestFixture.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLayerDebugFloater.h"

namespace {

using LayerTest = LayersTest;

// A made-up situation pointer: the base only passes it on.
TSituation* const kSituation = reinterpret_cast<TSituation*>(0x1000);
// Differs from the situation the layers are built with, so a test can tell whether the argument or
// the layer's own situation was passed on.
TSituation* const kOtherSituation = reinterpret_cast<TSituation*>(0x2000);

TEST_F(LayerTest, TakesOrderAndIdentifierFromItsHandler) {
  // Identifier and order differ so that a layer which mixed them up would be noticed.
  TestHandler handler(6000, 6500);
  RecordingLayer layer(kSituation, &handler, nullptr);
  EXPECT_EQ(layer.GetDrawingOrder(), 6500);
  EXPECT_EQ(layer.GetLayerID(), 6000);
  // The search order is a constant default and does not come from the handler, unlike the two
  // values above.
  EXPECT_EQ(layer.GetSearchOrder(), kDefaultSearchOrder);
  EXPECT_EQ(layer.GetSituation(), kSituation);
  EXPECT_EQ(layer.GetHandler(), &handler);
  EXPECT_EQ(layer.GetScene(), nullptr);
  EXPECT_EQ(layer.GetOptions(), nullptr);
  EXPECT_EQ(layer.GetTime(), 0.0);
}

TEST_F(LayerTest, DisplaysWhileItsSetIsOnOrStillFading) {
  TestHandler handler(1, 1);
  RecordingLayer layer(kSituation, &handler, nullptr);
  // The bare pointer is kept only to change the set after the layer has received it; the layer
  // reads the set anew on each call.
  auto* options = new FakeOptions();
  layer.SetOptions(options);
  EXPECT_FALSE(layer.ShouldDisplay(0));
  // A set that is switched off must still be drawn until its level reaches zero, or a fade-out
  // would end abruptly. Either condition is enough on its own, as the next check shows with level
  // 0 and the switch on.
  options->fFadeLevel = 0.3;  // switched off, fading out
  EXPECT_TRUE(layer.ShouldDisplay(0));
  options->fFadeLevel = 0.0;
  options->fOn = true;
  EXPECT_TRUE(layer.ShouldDisplay(0));
}

TEST_F(LayerTest, SettingsGoToTheScrapWithoutFadesAndComeBackFadingInTheSituation) {
  TestHandler handler(1, 1);
  auto* scrap = new FakeOptions("scrap");
  handler.SetOptionSets(scrap, new FakeOptions("default"));
  RecordingLayer layer(kSituation, &handler, nullptr);
  auto* own = new FakeOptions("own");
  layer.SetOptions(own);

  own->fOn = true;
  own->fBrightness = 0.75;
  // The situation given here travels with the copy. The layer's own situation would be the wrong
  // one, which is why the test passes a different address.
  layer.Settings2Scrap(kOtherSituation);
  EXPECT_TRUE(scrap->fOn);
  EXPECT_EQ(scrap->fBrightness, 0.75);
  EXPECT_EQ(scrap->fCopiedWith, kOtherSituation);
  // Copying to the scrap set runs with the switch at 0, and the earlier value 1 is back
  // afterwards.
  EXPECT_EQ(scrap->fFadeSwitchDuringCopy, 0);
  EXPECT_EQ(scrap->fBroadcasts, 1);
  EXPECT_EQ(gXApplication->fFadeSwitch, 1);

  // Changed only in the scrap set, so the layer's set can become off only through the copy back.
  scrap->fOn = false;
  layer.Scrap2Settings(kOtherSituation, 0);
  EXPECT_FALSE(own->fOn);
  EXPECT_EQ(own->fCopiedWith, kOtherSituation);
  EXPECT_EQ(own->fFadeSwitchDuringCopy, 1) << "the layer's own change fades";
  // The layer's set broadcasts once, as the receiver of the second copy; being the source of the
  // first did not count.
  EXPECT_EQ(own->fBroadcasts, 1);
}

TEST_F(LayerTest, WithoutAScrapSetNothingIsCopiedOrBroadcast) {
  TestHandler handler(1, 1);
  RecordingLayer layer(kSituation, &handler, nullptr);
  auto* own = new FakeOptions("own");
  layer.SetOptions(own);
  // The handler was given no option sets, so neither direction has a partner: the calls return
  // without touching the layer's set or the fade switch.
  layer.Settings2Scrap(kSituation);
  layer.Scrap2Settings(kSituation, 0);
  EXPECT_EQ(own->fCopies, 0);
  EXPECT_EQ(own->fBroadcasts, 0);
  EXPECT_EQ(gXApplication->fFadeSwitch, 1);
}

TEST_F(LayerTest, CommandsGoToTheOptionSetWithTheLayersSituation) {
  TestHandler handler(1, 1);
  RecordingLayer layer(kSituation, &handler, nullptr);
  auto* options = new FakeOptions();
  options->fCommand = 5002;
  layer.SetOptions(options);
  Boolean enabled = false;
  Boolean usesMark = false;
  // Starts at a value other than the expected one, so the 0 below is known to have been written:
  // the set is off and its menu item gets no mark.
  UInt16 mark = 7;
  layer.FindCommandStatus(5002, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(usesMark);
  EXPECT_EQ(mark, 0);
  // The caller names no situation; the layer adds the one it was built with.
  EXPECT_EQ(options->fCommandSituation, kSituation);
  // Obeying the command switches the set on, and the result says whether the command was taken. A
  // command the set does not know gives false, so that it can be offered elsewhere.
  EXPECT_TRUE(layer.ObeyCommand(5002));
  EXPECT_TRUE(options->fOn);
  EXPECT_FALSE(layer.ObeyCommand(5003));
}

TEST_F(LayerTest, WithoutAnOptionSetCommandsLeaveTheOutputsAlone) {
  TestHandler handler(1, 1);
  RecordingLayer layer(kSituation, &handler, nullptr);
  // The outputs are filled beforehand because a layer without a set must leave them as they are;
  // another layer may already have answered. The name is a length-prefixed string whose first byte
  // is its length, 3.
  Boolean enabled = true;
  Boolean usesMark = true;
  UInt16 mark = 18;
  unsigned char name[256] = {3, 'a', 'b', 'c'};
  layer.FindCommandStatus(5002, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(usesMark);
  EXPECT_EQ(mark, 18);
  EXPECT_EQ(name[0], 3);
  EXPECT_FALSE(layer.ObeyCommand(5002));
  EXPECT_FALSE(layer.ShouldDisplay(0));
}

TEST_F(LayerTest, AnOptionSetWithoutLabelsGivesNoFont) {
  TestHandler handler(1, 1);
  RecordingLayer layer(kSituation, &handler, nullptr);
  layer.SetOptions(new FakeOptions());
  // The font comes from the set's labels, so a set without labels gives null, and selecting a font
  // then has to do nothing.
  EXPECT_EQ(layer.GetFont(), nullptr);
  layer.SetFont(2.0);  // selects nothing
}

TEST_F(LayerTest, AddsItsOptionSetToTheSituationsList) {
  TestHandler handler(1, 1);
  RecordingLayer layer(kSituation, &handler, nullptr);
  // Another made-up address: it is compared with what the set recorded and never read.
  auto* list = reinterpret_cast<TOptionsList*>(0x3000);
  layer.AddOptionsToList(list);  // no set: nothing
  auto* options = new FakeOptions();
  layer.SetOptions(options);
  layer.AddOptionsToList(list);
  EXPECT_EQ(options->fAddedTo, list);
}

// Stands in for the floater window by turning each drawing call into a line of text. Framed lines
// get a suffix, and the colour is left out of the record.
class RecordingFloater : public TLayerDebugFloater {
 public:
  void DrawTitle(const LStr255& title) override { fLines.push_back("title " + Text(title)); }
  void DrawSplitLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor&) override {
    fLines.push_back(Text(label) + "=" + Text(value) + (framed ? " framed" : ""));
  }
  std::vector<std::string> fLines;
};

TEST_F(LayerTest, DebugLinesShowTimeAndFadeLevelWhileTheFloaterIsOpen) {
  TestHandler handler(1, 1);
  handler.SetName("Stars");
  RecordingLayer layer(kSituation, &handler, nullptr);
  auto* options = new FakeOptions();
  options->fOn = true;
  // The level shown is the product of fade level and brightness, 0.5 x 0.5 = 0.25, printed with
  // five decimals. The time 12.6 set below is rounded to 13.
  options->fFadeLevel = 0.5;
  options->fBrightness = 0.5;
  layer.SetOptions(options);
  layer.SetTime(12.6);

  layer.DrawDebugInfo();  // no floater: nothing to draw into
  RecordingFloater floater;
  TLayerDebugFloater::sSingleInstance = &floater;
  layer.DrawDebugInfo();
  // Both values must go to rest, since a layer with a remaining fade level still displays and
  // would draw its lines again.
  options->fOn = false;
  options->fFadeLevel = 0.0;
  layer.DrawDebugInfo();  // switched off: nothing
  // The shared pointer refers to a local object, so it is cleared before that object goes away.
  TLayerDebugFloater::sSingleInstance = nullptr;

  // Of the three calls only the middle one, with an open floater and a displayed layer, leaves
  // lines.
  EXPECT_EQ(floater.fLines,
            (std::vector<std::string>{"title Stars", "Total time (ms)=13 framed", "Fade Level=0.25000"}));
}

}  // namespace
