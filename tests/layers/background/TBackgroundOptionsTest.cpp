// The background options: factory values, the value-list and stream forms, copies with fading
// switches, the colour of local light pollution, and the daylight and light-pollution
// commands run through a situation.

#include "layers/background/TBackgroundOptions.h"

#include <gtest/gtest.h>

#include "tests/support/Text.h"
#include "tests/support/situation/OptionsInASituation.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "EarthLocationFixture.h"
#include "document/TOptionsList.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "location/TStationaryLocation.h"
#include "render/CRGBColor.h"

namespace {

// Checks the background options first as a plain object and then inside a situation. The plain
// tests set values away from their defaults, pass them through a reset, a value list or a stream,
// and compare what comes out. The situation tests add what the object cannot do alone: a location
// that decides the colour, agents that carry a fade forward as the clock advances, and the list
// through which commands reach the set. Key builds the value-list key for one setting with the
// options' own label method, so that the tests need not spell the key out.
LStr255 Key(const TOptions& options, SInt16 item) {
  LStr255 key;
  options.CreateLabel(kBackgroundKeyStrings, item, key);
  return key;
}

// Counts the change messages and ignores others, so a test can tell silence from a notice. It has
// to be added as a listener before the change it is to see.
class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == msg_OptionsChanged) ++fChanges;
  }
  int fChanges = 0;
};

TEST(TBackgroundOptions, TheFactoryValues) {
  // The constructor alone already has daylight on and fully faded in; the first checks run before
  // UseFactoryDefaults is called.
  TBackgroundOptions options;
  EXPECT_EQ(options.GetClassID(), kBackgroundOptionsClassID);
  EXPECT_EQ(options.GetOptionsID(), 1000);
  EXPECT_EQ(options.GetCategory(), 1500);
  EXPECT_EQ(options.GetLayerCommand(), 0);
  EXPECT_TRUE(options.fDaylight.GetBoolean());
  EXPECT_EQ(options.fDaylight.GetFadeLevel(), 1.0);

  // These settings are moved off their defaults first, so that the checks after the reset prove it
  // wrote them.
  options.SetLayerOnImmediate(true);
  options.fDaylight.SetBooleanImmediate(false);
  options.fLocalLightPollution.SetBooleanImmediate(true);
  options.fLocalLightPollutionLevel = 0.9;
  options.fBlackSkyUncleared = true;
  options.UseFactoryDefaults();
  EXPECT_FALSE(options.GetLayerOn()) << "the set's own switch is off by default";
  EXPECT_TRUE(options.fDaylight.GetBoolean());
  EXPECT_EQ(options.fDaylight.GetFadeLevel(), 1.0);
  EXPECT_FALSE(options.fLocalLightPollution.GetBoolean());
  EXPECT_EQ(options.fLocalLightPollution.GetFadeLevel(), 0.0);
  EXPECT_FALSE(options.fDistantLightPollution.GetBoolean());
  EXPECT_EQ(options.fLocalLightPollutionLevel, 0.5);
  EXPECT_TRUE(options.fSkySwitch);
  EXPECT_FALSE(options.fBlackSkyUncleared);
}

TEST(TBackgroundOptions, AValueListWithOnlyTheDaylightKeyChangesOnlyDaylight) {
  TBackgroundOptions options;
  options.UseFactoryDefaults();
  // Both values differ from the defaults, off and 0.5. If reading a partial list reset the missing
  // settings, the checks below would show it.
  options.fLocalLightPollution.SetBooleanImmediate(true);
  options.fLocalLightPollutionLevel = 0.25;
  TValueList list(static_cast<unsigned char>(1), 2L);
  list.SetBoolean(Key(options, kDaylightKey), false, 0);
  options.ReadFromValueList(&list);
  EXPECT_FALSE(options.fDaylight.GetBoolean());
  EXPECT_EQ(options.fDaylight.GetFadeLevel(), 0.0) << "switched at once";
  EXPECT_TRUE(options.fLocalLightPollution.GetBoolean());
  EXPECT_EQ(options.fLocalLightPollutionLevel, 0.25);
  EXPECT_TRUE(options.fSkySwitch);
}

TEST(TBackgroundOptions, ValueListAndStreamKeepEverySetting) {
  TBackgroundOptions options;
  options.UseFactoryDefaults();
  options.fDaylight.SetBooleanImmediate(false);
  options.fLocalLightPollution.SetBooleanImmediate(true);
  options.fDistantLightPollution.SetBooleanImmediate(true);
  // Has more digits than a double can hold, so a form that rounded the level to fewer digits would
  // be caught.
  options.fLocalLightPollutionLevel = 0.123456789012345678;
  options.fSkySwitch = false;
  options.fBlackSkyUncleared = true;

  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  TBackgroundOptions fromList;
  fromList.UseFactoryDefaults();
  fromList.ReadFromValueList(&list);

  TFastHandleStream stream(1000);
  options.WriteSelf(&stream, 33);
  // The sum is 102 bytes. A change to the written layout changes this length, and streams already
  // stored would then no longer match.
  EXPECT_EQ(stream.GetLength(), 38 + 1 + 1 + 8 + 3 * 18);
  // ReadOptionsFromStream starts 4 bytes into what WriteSelf wrote, so the marker skips them. It
  // then has to consume the other 98 bytes exactly, which the marker check below confirms.
  stream.SetMarker(4, streamFrom_Start);
  TBackgroundOptions fromStream;
  fromStream.UseFactoryDefaults();
  fromStream.ReadOptionsFromStream(&stream, 33);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());

  for (const TBackgroundOptions* read : {&fromList, &fromStream}) {
    EXPECT_FALSE(read->fDaylight.GetBoolean());
    EXPECT_TRUE(read->fLocalLightPollution.GetBoolean());
    EXPECT_TRUE(read->fDistantLightPollution.GetBoolean());
    // Neighbouring doubles near 0.123 lie about 1.4e-17 apart, so a tolerance of 1e-17 in effect
    // demands the identical value from both the list and the stream.
    EXPECT_NEAR(read->fLocalLightPollutionLevel, 0.123456789012345678, 1e-17);
    EXPECT_FALSE(read->fSkySwitch);
    EXPECT_TRUE(read->fBlackSkyUncleared);
  }
}

TEST(TBackgroundOptions, TheRegistrarMakesBackgroundOptionsFromStreams) {
  // Registration has to come before CreateObject, which finds the class by its ID.
  TBackgroundOptions::RegisterClass();
  TFastHandleStream stream(100);
  std::unique_ptr<TOptions> made(TOptionsRegistrar::CreateObject(kBackgroundOptionsClassID, &stream));
  EXPECT_NE(dynamic_cast<TBackgroundOptions*>(made.get()), nullptr);
}

TEST(TBackgroundOptions, LocalLightPollutionFadesWithHeightAndStaysOnTheEarth) {
  // The expected colours fit 5000, 3000, 1000 times level, fade and a height factor that is 1 up
  // to an elevation of 1000 and falls evenly to 0 at 10000. At 5500 the factor is 4500 / 9000 =
  // 0.5, so level 0.5 gives red 5000 x 0.5 x 0.5 = 1250.
  struct Case {
    bool earth;
    double elevation, level, fade;
    CRGBColor colour;
  };
  // NaN compares false with every number, so a range check on the elevation can let it through.
  // The expected result is black.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {true, 0.0, 1.0, 1.0, {5000, 3000, 1000}},
      {true, 1000.0, 1.0, 1.0, {5000, 3000, 1000}},
      {true, 5500.0, 0.5, 1.0, {1250, 750, 250}},
      {true, 10000.0, 1.0, 1.0, {0, 0, 0}},
      {true, 0.0, 1.0, 0.5, {2500, 1500, 500}},  // half-way through its fade
      {true, 0.0, 1.0, 0.0, {0, 0, 0}},
      {false, 0.0, 1.0, 1.0, {0, 0, 0}},
      {true, nan, 1.0, 1.0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    TBackgroundOptions options;
    options.fLocalLightPollutionLevel = c.level;
    options.fLocalLightPollution.SetBooleanImmediate(true);
    // Set after the switch, so that switching at once cannot overwrite the fade level of the case.
    options.fLocalLightPollution.SetFadeLevel(c.fade);
    // Starts at 1, 1, 1 rather than black, so the cases that expect 0 prove that the method writes
    // the colour even when there is no light to add.
    CRGBColor colour(1, 1, 1);
    options.GetLocalLightPollutionSkyColour(c.earth, c.elevation, colour);
    EXPECT_EQ(colour.red, c.colour.red) << c.elevation << " " << c.level << " " << c.fade;
    EXPECT_EQ(colour.green, c.colour.green);
    EXPECT_EQ(colour.blue, c.colour.blue);
  }
}

class BackgroundOptionsInASituation : public OptionsInASituationTest {};

TEST_F(BackgroundOptionsInASituation, TheSituationsLocationDecidesTheLightPollutionColour) {
  TSituation situation;
  TBackgroundOptions options;
  options.UseFactoryDefaults();
  options.fLocalLightPollution.SetBooleanImmediate(true);
  CRGBColor colour;
  // The switch is on, yet this location gives no light: pollution needs a place on the Earth.
  situation.SetLocation(new TStationaryLocation(), false, false);
  options.GetLocalLightPollutionSkyColour(&situation, colour);
  EXPECT_EQ(colour.red, 0);

  // With the default level 0.5 and the switch fully on, elevation 5500 gives the same 1250, 750,
  // 250 as the third case of the table above.
  situation.SetLocation(NewEarthLocation(5500.0), false, false);
  options.GetLocalLightPollutionSkyColour(&situation, colour);
  EXPECT_EQ(colour.red, 1250);
  EXPECT_EQ(colour.green, 750);
  EXPECT_EQ(colour.blue, 250);
}

TEST_F(BackgroundOptionsInASituation, ACopyFadesOnlyTheSwitchesThatDiffer) {
  TSituation situation;
  TBackgroundOptions target;
  target.UseFactoryDefaults();
  TBackgroundOptions source;
  source.UseFactoryDefaults();
  source.fLocalLightPollutionLevel = 0.8;
  source.fBlackSkyUncleared = true;

  // The situation may have agents of its own, so fades are counted as a difference from this
  // number.
  const auto agents = situation.GetAgents().size();
  // The level and the black-sky flag differ here, but they are no fading switches: they are copied
  // at once and need no agent.
  target.CopySettings(&situation, source);
  EXPECT_EQ(situation.GetAgents().size(), agents) << "equal switches start no fade";
  EXPECT_EQ(target.fLocalLightPollutionLevel, 0.8);
  EXPECT_TRUE(target.fBlackSkyUncleared);

  source.fDaylight.SetBooleanImmediate(false);
  Recorder recorder;
  target.AddListener(&recorder);
  target.CopySettings(&situation, source);
  EXPECT_FALSE(target.fDaylight.GetBoolean());
  // The switch itself flips at once while its fade level still stands at the old value; one agent
  // is left to bring it down.
  EXPECT_EQ(target.fDaylight.GetFadeLevel(), 1.0) << "daylight fades out";
  EXPECT_EQ(situation.GetAgents().size(), agents + 1);
  // Moving the clock alone changes no level. The agents have to be given their turn afterwards,
  // and ten seconds is enough for the fade to finish.
  Advance(10.0);
  situation.LetAgentsDoTasks();
  EXPECT_EQ(target.fDaylight.GetFadeLevel(), 0.0);
  // The number of steps is left open, so the check asks for at least one message.
  EXPECT_GE(recorder.fChanges, 1) << "the fade's steps reach the set's listeners";
}

TEST_F(BackgroundOptionsInASituation, TheCommandsSwitchThroughTheSituation) {
  TSituation situation;
  situation.SetLocation(NewEarthLocation(0.0), false, false);
  TBackgroundOptions options;
  options.UseFactoryDefaults();
  situation.GetOptionsList()->Append(&options);

  // Daylight: enabled with an atmosphere outside white-sky mode; the text says what it does.
  Boolean enabled = false;
  // Starts as true, so the check for false below proves that the call wrote it.
  Boolean usesMark = true;
  UInt16 mark = 0;
  unsigned char name[256] = {};
  options.FindCommandStatus(&situation, TBackgroundOptions::kDaylightCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(usesMark);
  EXPECT_EQ(Text(name), "Hide Daylight");
  EXPECT_TRUE(options.ObeyCommand(&situation, TBackgroundOptions::kDaylightCommand));
  EXPECT_FALSE(options.fDaylight.GetBoolean());
  EXPECT_TRUE(situation.IsModified());
  options.FindCommandStatus(&situation, TBackgroundOptions::kDaylightCommand, enabled, usesMark, mark, name);
  EXPECT_EQ(Text(name), "Show Daylight");
  // Neither a situation nor a text buffer is required: without a situation the command reports as
  // enabled, and a null name asks for no text.
  options.FindCommandStatus(nullptr, TBackgroundOptions::kDaylightCommand, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);

  situation.GetSituationOptions().fWhiteSky = true;
  options.FindCommandStatus(&situation, TBackgroundOptions::kDaylightCommand, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled) << "white-sky mode";
  // White-sky mode is ended first, so that the next refusal can come from the missing atmosphere
  // alone.
  situation.GetSituationOptions().fWhiteSky = false;
  situation.SetLocation(new TStationaryLocation(), false, false);
  options.FindCommandStatus(&situation, TBackgroundOptions::kDaylightCommand, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled) << "no atmosphere";

  // Light pollution: check marks, and a switch each.
  for (SInt32 command :
       {TBackgroundOptions::kLocalLightPollutionCommand, TBackgroundOptions::kDistantLightPollutionCommand}) {
    // A reference, not a copy, so the check after ObeyCommand sees the switch's new state.
    const TFadingBoolean& pollution = command == TBackgroundOptions::kLocalLightPollutionCommand
                                          ? options.fLocalLightPollution
                                          : options.fDistantLightPollution;
    options.FindCommandStatus(&situation, command, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 0);
    EXPECT_TRUE(options.ObeyCommand(&situation, command));
    EXPECT_TRUE(pollution.GetBoolean()) << command;
    options.FindCommandStatus(&situation, command, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(mark, kCheckMark);
  }

  // Without a situation nothing changes, yet the command is handled; others are not.
  EXPECT_TRUE(options.ObeyCommand(nullptr, TBackgroundOptions::kLocalLightPollutionCommand));
  // The loop above left this switch on, so a command that still acted without a situation would
  // have turned it off.
  EXPECT_TRUE(options.fLocalLightPollution.GetBoolean());
  EXPECT_FALSE(options.ObeyCommand(&situation, 5003));
  options.FindCommandStatus(&situation, 5003, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled);
  // The options object is declared after the situation and so is destroyed first. It leaves the
  // list here, before the list could be left holding the address of a dead object.
  situation.GetOptionsList()->Remove(&options);
}

TEST(TBackgroundOptions, SettingDaylightAtOnceTellsOnlyOfAChange) {
  TBackgroundOptions options;
  Recorder recorder;
  options.AddListener(&recorder);
  // Daylight is already on in a new object, so this sets the value it has and sends no message.
  // Turning it off next is a real change: one message, and the fade level goes straight to 0.
  options.SetDaylightImmediate(true);
  EXPECT_EQ(recorder.fChanges, 0);
  options.SetDaylightImmediate(false);
  EXPECT_EQ(recorder.fChanges, 1);
  EXPECT_EQ(options.fDaylight.GetFadeLevel(), 0.0);
}

}  // namespace
