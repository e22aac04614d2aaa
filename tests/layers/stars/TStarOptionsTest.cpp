// The star options: their factory values, the value-list and stream forms (and what each
// leaves out), copies with fading marks, the mark commands run through a situation, and the
// settings dialog's conversions of slider values.

#include "foundation/strings/LStringBytes.h"
#include "layers/stars/TStarOptions.h"

#include <gtest/gtest.h>

#include "tests/support/Text.h"
#include "tests/support/situation/OptionsInASituation.h"

#include <memory>

#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "render/TFontFace.h"

namespace {


// Counts the msg_OptionsChanged messages a set sends and ignores others, so tests can tell one
// message for a whole operation from one for each field.
class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == msg_OptionsChanged) ++fChanges;
  }
  int fChanges = 0;
};

// Every setting away from its factory value (the legacy switch aside).
void SetEverySetting(TStarOptions& options) {
  options.fLabelMode = TStarOptions::kFlamsteedName;
  options.fMaxStarLabels = 30;
  options.fMoveByProperMotion = false;
  options.fUseMinVectorLength = false;
  options.fMinVectorLength = 9;
  options.fShowCatalogueStarsIn3D = true;
  options.f3DMagnitudeLimit = 750;
  options.fDistanceCut = true;
  // These fractions and the 0.125 below are exact in binary, so the comparisons can ask for
  // equality, and a form that stored whole numbers would show.
  options.fDistanceCutMaxParRaw = 1000.5;
  options.fDistanceCutMinParRaw = 2000.25;
  // Not symmetrical, so classes stored in reverse order would show.
  options.fShowObjectClass = {false, true, false, true, false, true};
  options.fPlainColour = true;
  options.fSpareSwitch = false;
  options.fVectorLengthFactor = 0.125;
  // The fifteen components are all different, so two swapped colours or channels would show.
  options.fVectorColour = RGBColor{1, 2, 3};
  options.fVectorColour2 = RGBColor{4, 5, 6};
  options.fDoubleStarColour = RGBColor{7, 8, 9};
  options.fDoubleStarChartColour = RGBColor{10, 11, 12};
  options.fExtraSolarColour = RGBColor{13, 14, 15};
  options.fShowVectors.SetBooleanImmediate(true);
  options.fMarkExtraSolar.SetBooleanImmediate(false);
  options.fMarkVariables.SetBooleanImmediate(true);
  options.fMarkDoubles.SetBooleanImmediate(true);
  // Negative, to show that the sign survives each form.
  options.SetMagnitudeOffset(-70);
}

// fLegacySwitch is left out because the value list carries it while the stream and copies do not;
// each test checks it separately. Marks are compared by their switch and not by fade level, since
// a copy made in a situation has only begun to fade. Of the inherited settings only the magnitude
// offset is compared.
void ExpectSameSettings(const TStarOptions& a, const TStarOptions& b) {
  EXPECT_EQ(a.fLabelMode, b.fLabelMode);
  EXPECT_EQ(a.fMaxStarLabels, b.fMaxStarLabels);
  EXPECT_EQ(a.fMoveByProperMotion, b.fMoveByProperMotion);
  EXPECT_EQ(a.fUseMinVectorLength, b.fUseMinVectorLength);
  EXPECT_EQ(a.fMinVectorLength, b.fMinVectorLength);
  EXPECT_EQ(a.fShowCatalogueStarsIn3D, b.fShowCatalogueStarsIn3D);
  EXPECT_EQ(a.f3DMagnitudeLimit, b.f3DMagnitudeLimit);
  EXPECT_EQ(a.fDistanceCut, b.fDistanceCut);
  EXPECT_EQ(a.fDistanceCutMaxParRaw, b.fDistanceCutMaxParRaw);
  EXPECT_EQ(a.fDistanceCutMinParRaw, b.fDistanceCutMinParRaw);
  EXPECT_EQ(a.fShowObjectClass, b.fShowObjectClass);
  EXPECT_EQ(a.fPlainColour, b.fPlainColour);
  EXPECT_EQ(a.fSpareSwitch, b.fSpareSwitch);
  EXPECT_EQ(a.fVectorLengthFactor, b.fVectorLengthFactor);
  EXPECT_EQ(a.fVectorColour, b.fVectorColour);
  EXPECT_EQ(a.fVectorColour2, b.fVectorColour2);
  EXPECT_EQ(a.fDoubleStarColour, b.fDoubleStarColour);
  EXPECT_EQ(a.fDoubleStarChartColour, b.fDoubleStarChartColour);
  EXPECT_EQ(a.fExtraSolarColour, b.fExtraSolarColour);
  EXPECT_EQ(a.fShowVectors.GetBoolean(), b.fShowVectors.GetBoolean());
  EXPECT_EQ(a.fMarkExtraSolar.GetBoolean(), b.fMarkExtraSolar.GetBoolean());
  EXPECT_EQ(a.fMarkVariables.GetBoolean(), b.fMarkVariables.GetBoolean());
  EXPECT_EQ(a.fMarkDoubles.GetBoolean(), b.fMarkDoubles.GetBoolean());
  EXPECT_EQ(a.GetMagnitudeOffset(), b.GetMagnitudeOffset());
}

TEST(TStarOptions, TheFactoryValues) {
  // The first checks look at the constructor alone, before UseFactoryDefaults has run: marks are
  // off and fully faded out.
  TStarOptions options;
  EXPECT_EQ(options.GetClassID(), kStarOptionsClassID);
  EXPECT_EQ(options.GetOptionsID(), 9000);
  EXPECT_EQ(options.GetCategory(), 3000);
  EXPECT_EQ(Text(options.GetOptionsName()), "Stars");
  EXPECT_FALSE(options.fMarkVariables.GetBoolean());
  EXPECT_EQ(options.fMarkVariables.GetFadeLevel(), 0.0);

  Recorder recorder;
  options.AddListener(&recorder);
  // SetEverySetting does not touch the layer and label switches, so they are moved by hand to give
  // the reset something to undo.
  options.SetLayerOnImmediate(false);
  options.SetLabelsOnImmediate(true);
  SetEverySetting(options);
  // The setters above may have sent messages of their own; from here the count belongs to
  // UseFactoryDefaults.
  recorder.fChanges = 0;
  options.UseFactoryDefaults();
  EXPECT_GE(recorder.fChanges, 1);
  EXPECT_TRUE(options.GetLayerOn());
  EXPECT_FALSE(options.GetLabelsAppearOnToUser());
  LStr255 font;
  options.GetLabelFont()->GetFontName(font);
  EXPECT_EQ(Text(font), "Verdana");
  EXPECT_EQ(options.GetLabelFont()->GetFontSize(), 12);
  EXPECT_EQ(options.GetLabelFont()->GetFontStyle(), 0);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(options.GetLabelColour(), (RGBColor{43433, 54227, 5654}));
  EXPECT_EQ(options.GetSecondLabelColour(), (RGBColor{32767, 0, 0}));
  EXPECT_FALSE(options.GetCutOn());
  // Cuts are in hundredths of a magnitude: 600 is 6.0 and -200 is -2.0.
  EXPECT_EQ(options.GetDimmestCut(), 600);
  EXPECT_EQ(options.GetBrightestCut(), -200);
  EXPECT_EQ(options.GetMagnitudeOffset(), 0);
  EXPECT_EQ(options.fLabelMode, TStarOptions::kBestName);
  EXPECT_EQ(options.fMaxStarLabels, 14);
  EXPECT_TRUE(options.fMoveByProperMotion);
  EXPECT_EQ(options.f3DMagnitudeLimit, 500);
  EXPECT_EQ(options.fShowObjectClass, (std::array<bool, 6>{true, true, true, false, false, false}));
  EXPECT_FALSE(options.fShowVectors.GetBoolean());
  EXPECT_FALSE(options.fMarkDoubles.GetBoolean());

  // The default distance range: 0.2 to 300 light years.
  EXPECT_NEAR(TStarOptions::LightYearsFromParallaxRaw(options.fDistanceCutMinParRaw), 0.2, 1e-6);
  EXPECT_NEAR(TStarOptions::LightYearsFromParallaxRaw(options.fDistanceCutMaxParRaw), 300.0, 1e-4);
}

TEST(TStarOptions, AValueListKeepsEverySettingAndTheLegacySwitch) {
  // Each of the proper-motion switch and the extrasolar marks on while the other is off,
  // so that a key read into the wrong field shows.
  for (bool properMotion : {true, false}) {
    TStarOptions options;
    options.UseFactoryDefaults();
    SetEverySetting(options);
    // Pass one has proper motion on and the extrasolar marks off, pass two the reverse. This
    // replaces the values SetEverySetting gave them, which are both off and would hide a swap.
    options.fMoveByProperMotion = properMotion;
    options.fMarkExtraSolar.SetBooleanImmediate(!properMotion);
    // The switch is true in a new set, so the false found after reading must have come from the
    // list.
    options.fLegacySwitch = false;
    TValueList list(static_cast<unsigned char>(1), 2L);
    options.WriteToValueList(&list);

    TStarOptions read;
    read.UseFactoryDefaults();
    Recorder recorder;
    read.AddListener(&recorder);
    read.ReadFromValueList(&list);
    ExpectSameSettings(options, read);
    EXPECT_FALSE(read.fLegacySwitch);
    EXPECT_EQ(read.fMarkExtraSolar.GetFadeLevel(), properMotion ? 0.0 : 1.0) << "marks are read without a fade";
    // One message for the whole read, though nearly every field changes.
    EXPECT_EQ(recorder.fChanges, 1);
  }
}

TEST(TStarOptions, AnEmptyValueListChangesNothing) {
  TStarOptions options;
  options.UseFactoryDefaults();
  // Values away from the factory ones matter here: a missing key that fell back to its default
  // would otherwise go unnoticed.
  SetEverySetting(options);
  TStarOptions before;
  // The snapshot is taken by CopySettings, which accepts a null situation.
  before.CopySettings(nullptr, options);
  TValueList empty(static_cast<unsigned char>(1), 2L);
  options.ReadFromValueList(&empty);
  ExpectSameSettings(before, options);
}

TEST(TStarOptions, TheStreamAdds150BytesAndLeavesTheLegacySwitchOut) {
  TStarOptions options;
  options.UseFactoryDefaults();
  SetEverySetting(options);
  options.fLegacySwitch = false;
  TFastHandleStream stream(2000);
  options.WriteSelf(&stream, 33);
  // The length is measured against the base class's own stream, so the 150 covers the star fields
  // alone and a change to the base layout does not disturb it. The 7 matches the letters of
  // "Verdana", the font set by UseFactoryDefaults, which is not called on this base set.
  TMagnitudeOptions magnitudes(3000);
  TFastHandleStream base(2000);
  magnitudes.WriteSelf(&base, 33);
  EXPECT_EQ(stream.GetLength() - base.GetLength(), 150 + 7) << "the star fields, and the longer font name";

  stream.SetMarker(0, streamFrom_Start);
  // The class ID comes first and has to be taken off before ReadOptionsFromStream, which expects
  // to start behind it.
  EXPECT_EQ(stream.ReadUInt32(), kStarOptionsClassID);
  TStarOptions read;
  read.UseFactoryDefaults();
  read.ReadOptionsFromStream(&stream, 33);
  // Reading must use up exactly what was written; otherwise whatever follows the set in a larger
  // stream would be read from the wrong place.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  ExpectSameSettings(options, read);
  // False was in the written set, so true here shows that the stream does not carry the switch.
  EXPECT_TRUE(read.fLegacySwitch);
}

TEST(TStarOptions, TheRegistrarMakesStarOptionsFromStreams) {
  // Registration has to come before CreateObject, which finds the class by its ID.
  TStarOptions::RegisterClass();
  // Nothing is written to this stream: the ID passed in alone picks the type, and the new set has
  // its identifier before any settings are read.
  TFastHandleStream stream(100);
  std::unique_ptr<TOptions> made(TOptionsRegistrar::CreateObject(kStarOptionsClassID, &stream));
  ASSERT_NE(dynamic_cast<TStarOptions*>(made.get()), nullptr);
  EXPECT_EQ(made->GetOptionsID(), 9000);
}

// A layer of the star handler's identifier whose set is a TStarOptions.
class StarOptionsLayer : public TLayer {
 public:
  // The set goes into the base's fOptions, where the rest of the program finds it. Options() may
  // cast without a check because this constructor puts nothing but a TStarOptions there.
  StarOptionsLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {
    auto* options = new TStarOptions;
    options->UseFactoryDefaults();
    fOptions = options;
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  TStarOptions* Options() const { return static_cast<TStarOptions*>(fOptions); }
};

class StarOptionsHandler : public TLayerHandler {
 public:
  // Uses the star options' ID for the handler, so that FindLayer(kStarOptionsID) reaches this
  // layer.
  StarOptionsHandler() : TLayerHandler(kStarOptionsID, kStarOptionsID) { fName = "Stars"; }
  TLayer* CreateNewLayer(TSituation* situation) override { return new StarOptionsLayer(situation, this); }
};

class StarOptionsInASituation : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // Added before a test builds its TSituation, so the situation can have a layer from this
    // handler.
    fRegistry->AddLayerHandler(new StarOptionsHandler);
  }
};

TEST_F(StarOptionsInASituation, ACopyFadesTheChangedMarksAndLeavesTheLegacySwitch) {
  TSituation situation;
  TStarOptions target;
  target.UseFactoryDefaults();
  TStarOptions source;
  source.UseFactoryDefaults();
  SetEverySetting(source);
  source.fLegacySwitch = false;
  Recorder recorder;
  target.AddListener(&recorder);

  // With a situation given, a changed mark switches at once but its fade starts from where it was:
  // fMarkVariables is already true while its level is still 0.0.
  target.CopySettings(&situation, source);
  ExpectSameSettings(source, target);
  EXPECT_TRUE(target.fLegacySwitch);
  EXPECT_TRUE(target.fMarkVariables.GetBoolean());
  EXPECT_EQ(target.fMarkVariables.GetFadeLevel(), 0.0) << "the mark fades in";
  EXPECT_TRUE(TStarOptions::IsActive(target.fMarkVariables));
  EXPECT_FALSE(TStarOptions::IsActive(target.fMarkExtraSolar));
  EXPECT_EQ(recorder.fChanges, 1);

  // Marks equal to the source's start no fade.
  const auto agents = situation.GetAgents().size();
  target.CopySettings(&situation, source);
  // A running fade counts as an agent of the situation, so an unchanged number means that no new
  // fade began.
  EXPECT_EQ(situation.GetAgents().size(), agents);
}

TEST_F(StarOptionsInASituation, TheMarkCommandsSwitchThroughTheSituation) {
  TSituation situation;
  auto* layer = static_cast<StarOptionsLayer*>(situation.FindLayer(kStarOptionsID));
  ASSERT_NE(layer, nullptr);
  TStarOptions* options = layer->Options();

  struct Case {
    SInt32 command;
    // A pointer to member lets the same steps run on both marks.
    TFadingBoolean TStarOptions::*mark;
  };
  for (const Case c : {Case{TStarOptions::kMarkVariablesCommand, &TStarOptions::fMarkVariables},
                       Case{TStarOptions::kMarkDoublesCommand, &TStarOptions::fMarkDoubles}}) {
    // A reference to the live field, so the checks after each command see its new state.
    const TFadingBoolean& mark = options->*c.mark;
    Boolean enabled = false;
    Boolean usesMark = false;
    // Starts at 1, so the 0 expected for a mark that is off must have been written by the call.
    UInt16 check = 1;
    options->FindCommandStatus(&situation, c.command, enabled, usesMark, check, nullptr);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(check, 0);

    EXPECT_TRUE(options->ObeyCommand(&situation, c.command));
    EXPECT_TRUE(mark.GetBoolean()) << c.command;
    EXPECT_EQ(mark.GetFadeLevel(), 1.0) << "a value list sets the mark at once";
    options->FindCommandStatus(&situation, c.command, enabled, usesMark, check, nullptr);
    EXPECT_EQ(check, kCheckMark);
    // The command toggles: the same one that switched the mark on now switches it off.
    EXPECT_TRUE(options->ObeyCommand(&situation, c.command));
    EXPECT_FALSE(mark.GetBoolean());

    options->SetLayerOnImmediate(false);
    options->FindCommandStatus(&situation, c.command, enabled, usesMark, check, nullptr);
    EXPECT_FALSE(enabled) << "marks of a hidden layer";
    // Shown again for the next case, which begins by expecting its command to be enabled.
    options->SetLayerOnImmediate(true);
  }
  // Switching marks by command counts as a change to the situation, even though each mark ended
  // where it began.
  EXPECT_TRUE(situation.IsModified());

  // The layer, labels and settings commands are the bases'.
  Boolean enabled = false;
  Boolean usesMark = false;
  UInt16 check = 0;
  options->FindCommandStatus(&situation, TStarOptions::kLayerCommand, enabled, usesMark, check, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(check, kCheckMark);
  options->FindCommandStatus(&situation, TStarOptions::kSettingsCommand, enabled, usesMark, check, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(options->ObeyCommand(&situation, TStarOptions::kLabelCommand));
  EXPECT_TRUE(options->GetLabelsAppearOnToUser());
  // For a command the set does not know, enabled still holds true from the settings command above,
  // so the call has to clear it; ObeyCommand then reports the command as not handled.
  options->FindCommandStatus(&situation, 4999, enabled, usesMark, check, nullptr);
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(options->ObeyCommand(&situation, 4999));
}

TEST(TStarOptions, TheSettingsSlidersConvertToStoredValues) {
  // A slider at its maximum gives the value for no limit. Below it the magnitude is multiplied by
  // 100 and cut off, not rounded: 6.789 becomes 678.
  EXPECT_EQ(TStarOptions::MagnitudeLimitFromSlider(15.0, 15.0), 23000);
  EXPECT_EQ(TStarOptions::MagnitudeLimitFromSlider(7.5, 15.0), 750);
  EXPECT_EQ(TStarOptions::MagnitudeLimitFromSlider(6.789, 15.0), 678);

  TStarOptions options;
  // A near distance of 0 takes the fixed value instead of a division by zero. Raw parallax falls
  // as distance grows: 10 light years give 6523.266, so 300 give a thirtieth of that, 217.4422.
  options.TakeDistanceSliderValues(0.0, 300.0);
  EXPECT_EQ(options.fDistanceCutMinParRaw, 6523265.999999999);
  EXPECT_NEAR(options.fDistanceCutMaxParRaw, 217.4422, 1e-4);
  // A far distance of -1 takes the same fixed value as a near distance of 0, so no negative
  // parallax is stored.
  options.TakeDistanceSliderValues(10.0, -1.0);
  EXPECT_NEAR(options.fDistanceCutMinParRaw, 6523.266, 1e-3);  // 10 ly = 3.0659 pc = 326.16 mas
  EXPECT_EQ(options.fDistanceCutMaxParRaw, 6523265.999999999);

  // The dialog number comes from the current product and is not fixed in the set.
  EXPECT_EQ(options.GetSettingsDialogID(), TProduct::GetProduct(true)->GetStarSettingsID());
}

}  // namespace

// The distance-cut settings open from the stars' settings menu whatever the layer's state,
// in the editions with the advanced features, which alone offer them.
class DialogRecordingStarOptions : public TStarOptions {
 public:
  // Notes the ID in place of opening a dialog, so the command can be tested without a situation or
  // windows.
  void ShowSettingsDialog(TSituation*, SInt16 dialogID) override { fShown = dialogID; }
  SInt16 fShown = 0;
};

class AdvancedProfile : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

TEST(TStarOptions, TheDistanceCutCommandOpensItsSettings) {
  for (const bool advanced : {true, false}) {
    SCOPED_TRACE(advanced ? "advanced edition" : "plain edition");
    // The product is shared by the whole program and is read when the command's status is asked
    // for, so it is set before the options are used.
    TProduct::SetProduct(advanced ? new AdvancedProfile : nullptr);
    DialogRecordingStarOptions options;
    options.UseFactoryDefaults();
    // With the layer hidden the mark commands are disabled; this command must not be.
    options.SetLayerOnImmediate(false);
    // Both flags start opposite to the expected result, so the call has to write them.
    Boolean enabled = !advanced;
    Boolean usesMark = true;
    UInt16 check = 0;
    options.FindCommandStatus(nullptr, TStarOptions::kDistanceCutSettingsCommand, enabled, usesMark, check, nullptr);
    EXPECT_EQ(bool(enabled), advanced);
    EXPECT_FALSE(usesMark);
    if (advanced) {
      EXPECT_TRUE(options.ObeyCommand(nullptr, TStarOptions::kDistanceCutSettingsCommand));
      EXPECT_EQ(options.fShown, 1109);
    }
  }
  // Puts the default product back, so that tests run later do not see the advanced profile.
  TProduct::SetProduct(nullptr);
}
