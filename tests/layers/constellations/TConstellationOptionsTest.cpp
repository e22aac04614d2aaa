// The constellation option set: its value-list and stream forms, copies, and the switch
// commands that go through the situation's undo history.

#include "layers/constellations/TConstellationOptions.h"

#include <gtest/gtest.h>

#include "tests/support/situation/OptionsInASituation.h"

#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "render/TFontFace.h"
#include "layers/TLayerHandler.h"
#include "render/LCommander.h"

namespace {

// Every setting away from its factory value.
void SetEverySetting(TConstellationOptions& o) {
  // The colour components run from 1 to 12 without repeating, so swapping two colours or two
  // components shows up in a comparison.
  o.fIllustrationBrightness = 1234;
  o.fNumberSetting = 7;
  o.fStickColour = RGBColor{1, 2, 3};
  o.fBoundaryColour = RGBColor{4, 5, 6};
  o.fSecondStickColour = RGBColor{7, 8, 9};
  o.fSecondBoundaryColour = RGBColor{10, 11, 12};
  o.fLabelStyle = TConstellationOptions::kBothLabel;
  o.fStickFigures.SetBooleanImmediate(true);
  o.fBoundaries.SetBooleanImmediate(true);
  o.fIllustrations.SetBooleanImmediate(true);
  o.fFigureLineWidth = 2.5;
  o.fIllustrationSet = 2;
  o.fAutoIdentify.SetBooleanImmediate(true);
  // Automatic labels and illustrations are on in the factory set, so moving them away from it
  // means turning them off.
  o.fAutoLabels.SetBooleanImmediate(false);
  o.fAutoBoundaries.SetBooleanImmediate(true);
  o.fAutoStickFigures.SetBooleanImmediate(true);
  o.fAutoIllustrations.SetBooleanImmediate(false);
}

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Compares stored values only. Fade levels, the layer switch and the label switch, font and colour
// are left out, so tests that care about those check them separately. The expectations do not stop
// at the first difference, so one run reports every field that went wrong.
void ExpectSameSettings(const TConstellationOptions& a, const TConstellationOptions& b) {
  EXPECT_EQ(a.fIllustrationBrightness, b.fIllustrationBrightness);
  EXPECT_EQ(a.fNumberSetting, b.fNumberSetting);
  EXPECT_TRUE(Same(a.fStickColour, b.fStickColour));
  EXPECT_TRUE(Same(a.fBoundaryColour, b.fBoundaryColour));
  EXPECT_TRUE(Same(a.fSecondStickColour, b.fSecondStickColour));
  EXPECT_TRUE(Same(a.fSecondBoundaryColour, b.fSecondBoundaryColour));
  EXPECT_EQ(a.fLabelStyle, b.fLabelStyle);
  EXPECT_EQ(a.fFigureLineWidth, b.fFigureLineWidth);
  EXPECT_EQ(a.fIllustrationSet, b.fIllustrationSet);
  // Pointers to const members let one loop read the switches from both const sets. A new switch
  // has to be added here as well as to SetEverySetting, or its loss in a round trip goes
  // unnoticed.
  const TFadingBoolean TConstellationOptions::*switches[] = {
      &TConstellationOptions::fStickFigures,   &TConstellationOptions::fBoundaries,
      &TConstellationOptions::fIllustrations,  &TConstellationOptions::fAutoIdentify,
      &TConstellationOptions::fAutoLabels,     &TConstellationOptions::fAutoBoundaries,
      &TConstellationOptions::fAutoStickFigures, &TConstellationOptions::fAutoIllustrations};
  for (auto s : switches) EXPECT_EQ((a.*s).GetBoolean(), (b.*s).GetBoolean());
}

TEST(TConstellationOptions, FactoryValues) {
  TConstellationOptions o;
  o.UseFactoryDefaults();
  EXPECT_TRUE(o.GetLayerOn());
  EXPECT_FALSE(o.fStickFigures.GetBoolean());
  EXPECT_FALSE(o.fBoundaries.GetBoolean());
  EXPECT_FALSE(o.GetLabelsAppearOnToUser());
  EXPECT_TRUE(o.fAutoLabels.GetBoolean());
  EXPECT_TRUE(o.fAutoIllustrations.GetBoolean());
  EXPECT_EQ(o.fLabelStyle, TConstellationOptions::kNameLabel);
  EXPECT_EQ(o.fIllustrationBrightness, 32768);
  // The layer switch is on, yet nothing is to be drawn: with the figures, boundaries and labels
  // off, the switch alone is not enough.
  EXPECT_FALSE(o.GetShouldDrawLayer());
  EXPECT_EQ(o.GetOptionsID(), kConstellationOptionsID);
  EXPECT_EQ(o.GetLabelCommand(), 6010);
  EXPECT_EQ(o.GetLayerCommand(), 0);
}

TEST(TConstellationOptions, ANewSetStartsWithTheFactoryColoursAndFont) {
  // A layer's set is made and drawn with before any reset: the names must not come out in
  // the zero colour (black on the night sky).
  TConstellationOptions o;
  // UseFactoryDefaults has not been called, so these values come from the constructor alone.
  EXPECT_EQ(o.GetLabelColour().blue, 0x6276);
  EXPECT_EQ(o.fStickColour.blue, 0xFFFF);
  ASSERT_NE(o.GetLabelFont(), nullptr);
  EXPECT_EQ(o.GetLabelFont()->GetFontSize(), 24);
}

// Both forms are read into a set that starts from the factory values. SetEverySetting differs from
// those throughout, so a field that is not written or not read keeps its factory value and fails
// the comparison.
TEST(TConstellationOptions, ValueListAndStreamKeepEverySetting) {
  TConstellationOptions options;
  options.UseFactoryDefaults();
  SetEverySetting(options);

  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  TConstellationOptions fromList;
  fromList.UseFactoryDefaults();
  fromList.ReadFromValueList(&list);
  ExpectSameSettings(options, fromList);
  EXPECT_EQ(fromList.fBoundaries.GetFadeLevel(), 1.0) << "switches are read without a fade";

  // An empty list changes nothing.
  TValueList empty(static_cast<unsigned char>(1), 2L);
  fromList.ReadFromValueList(&empty);
  ExpectSameSettings(options, fromList);

  TFastHandleStream stream(4000);
  options.WriteSelf(&stream, 33);
  stream.SetMarker(0, streamFrom_Start);
  // WriteSelf puts a four-byte class ID ahead of the settings. ReadOptionsFromStream expects the
  // marker to be past it, so it is consumed here first.
  EXPECT_EQ(stream.ReadUInt32(), kConstellationOptionsClassID);
  TConstellationOptions fromStream;
  fromStream.UseFactoryDefaults();
  fromStream.ReadOptionsFromStream(&stream, 33);
  // The reader must take exactly the bytes the writer produced; a field read or skipped on one
  // side only would leave the marker short of the end.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  ExpectSameSettings(options, fromStream);
}

// The set is written with its layer off and its switches on. It comes back with the layer on but
// figures and boundaries off, so it still draws nothing, and a user who turns one switch on sees
// only that one.
TEST(TConstellationOptions, AnOlderHiddenLayerComesBackEmpty) {
  TConstellationOptions options;
  options.UseFactoryDefaults();
  SetEverySetting(options);
  options.SetLayerOnImmediate(false);
  TFastHandleStream stream(4000);
  options.WriteSelf(&stream, 33);
  // Skips the four bytes of the class ID, which the round trip test above reads as a UInt32.
  stream.SetMarker(4, streamFrom_Start);
  TConstellationOptions read;
  read.UseFactoryDefaults();
  read.ReadOptionsFromStream(&stream, 33);
  EXPECT_TRUE(read.GetLayerOn());
  EXPECT_FALSE(read.fStickFigures.GetBoolean());
  EXPECT_FALSE(read.fBoundaries.GetBoolean());
  EXPECT_FALSE(read.GetShouldDrawLayer());
}

// The least layer that can carry the set: it draws nothing and only gives the situation an object
// to route commands and undo through.
class OptionsLayer : public TLayer {
 public:
  OptionsLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {
    auto* options = new TConstellationOptions;
    options->UseFactoryDefaults();
    fOptions = options;
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  // The static cast holds because the constructor stores a TConstellationOptions in the base
  // class's pointer.
  TConstellationOptions* Options() const { return static_cast<TConstellationOptions*>(fOptions); }
};

class OptionsHandler : public TLayerHandler {
 public:
  OptionsHandler() : TLayerHandler(kConstellationOptionsID, kConstellationOptionsID) { fName = "Constellations"; }
  TLayer* CreateNewLayer(TSituation* situation) override { return new OptionsLayer(situation, this); }
};

class ConstellationOptionsInASituation : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // Runs before the test body, so a situation declared in the body is made with this handler
    // already registered.
    fRegistry->AddLayerHandler(new OptionsHandler);
  }
};

// Each command is taken through the whole cycle: unmarked, obeyed, marked, undone and redone.
TEST_F(ConstellationOptionsInASituation, SwitchCommandsAreUndoable) {
  TSituation situation;
  auto* layer = static_cast<OptionsLayer*>(situation.FindLayer(kConstellationOptionsID));
  ASSERT_NE(layer, nullptr);
  TConstellationOptions* options = layer->Options();
  // Pairs a command with the member it should switch, so a command wired to the wrong field fails
  // on its own row.
  struct Case {
    SInt32 command;
    TFadingBoolean TConstellationOptions::*field;
  };
  const Case cases[] = {
      {TConstellationOptions::kStickFiguresCommand, &TConstellationOptions::fStickFigures},
      {TConstellationOptions::kBoundariesCommand, &TConstellationOptions::fBoundaries},
      {TConstellationOptions::kIllustrationsCommand, &TConstellationOptions::fIllustrations},
      {TConstellationOptions::kAutoIdentifyCommand, &TConstellationOptions::fAutoIdentify},
  };
  for (const Case& c : cases) {
    // A reference, not a copy, so each check below sees the switch as the last command left it.
    const TFadingBoolean& on = options->*c.field;
    Boolean enabled = false, usesMark = false;
    // Starts at 1, so the expected 0 proves that FindCommandStatus wrote the mark and did not just
    // leave it alone.
    UInt16 mark = 1;
    options->FindCommandStatus(&situation, c.command, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 0) << c.command;
    EXPECT_TRUE(options->ObeyCommand(&situation, c.command));
    EXPECT_TRUE(on.GetBoolean()) << c.command;
    options->FindCommandStatus(&situation, c.command, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(mark, kCheckMark) << c.command;
    // Undo and redo go to the situation, not to the set, because the situation keeps the history.
    situation.ObeyCommand(cmd_Undo, nullptr);
    EXPECT_FALSE(on.GetBoolean()) << "undone: " << c.command;
    situation.ObeyCommand(cmd_Redo, nullptr);
    EXPECT_TRUE(on.GetBoolean()) << "redone: " << c.command;
  }
  // The redo at the end of each row left its switch on, so the layer now has something to draw.
  EXPECT_TRUE(options->GetShouldDrawLayer());
  // A command that is not the set's own is refused with false.
  EXPECT_FALSE(options->ObeyCommand(&situation, 9007));
}

TEST_F(ConstellationOptionsInASituation, ACopyFadesTheChangedSwitches) {
  TSituation situation;
  TConstellationOptions target;
  target.UseFactoryDefaults();
  TConstellationOptions source;
  source.UseFactoryDefaults();
  SetEverySetting(source);
  // The plain values and the switches' on states arrive at once; only the visible change is
  // gradual. The boundaries therefore read as on while their fade level is still 0.0, whereas the
  // source, set immediately, has no fade to run.
  target.CopySettings(&situation, source);
  ExpectSameSettings(source, target);
  EXPECT_TRUE(target.fBoundaries.GetBoolean());
  EXPECT_EQ(target.fBoundaries.GetFadeLevel(), 0.0) << "boundaries fade in";
  EXPECT_TRUE(target.GetShouldDrawLayer());
  // Time moves on only after the checks above, since the fade level is expected to be 0.0 before
  // any has passed.
  Advance(10.0);
}

}  // namespace
