// The planet options: factory values, the label rule at its limit, both stored forms (and
// what each keeps and leaves), the older dark-side key, copies, and the commands.

#include "foundation/strings/LStringBytes.h"
#include "layers/solar_system/TPlanetOptions.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/TOptionsRegistrar.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TFontFace.h"
#include "tests/support/Text.h"

namespace {


// Counts the change messages of a set and ignores other messages. Tests attach it after their
// preparations, so that only the step under test is counted.
class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == msg_OptionsChanged) ++fChanges;
  }
  int fChanges = 0;
};

// Every own field away from its factory value.
void SetEverySetting(TPlanetOptions& o) {
  // Each value must differ from the factory one, for example a mark interval of 3 against 10. A
  // field that a stream, list or copy forgets then keeps its factory value in the target and shows
  // up as a difference. A new field belongs here and in ExpectSameSettings.
  o.fMagnitudeOffset = -150;
  o.fShowSurfaceGuides = true;
  o.fSurfaceGridLabels = true;
  o.fSurfaceMeridian = false;
  o.fSurfaceEquator = false;
  o.fSurfacePoleSticks = false;
  o.fSurfaceGrid = false;
  o.fEarthAtmosphereEdge = false;
  o.fSpareLabelSwitch = false;
  o.fShowShadowTargets = true;
  o.fPathPoints = false;
  o.fPathTimeLabels = false;
  o.fPathLabelsInUT = true;
  o.fSparePathSwitch = true;
  o.fPathLine = false;
  o.fPathMarkInterval = 3;
  // The seven colours count from 1 to 21 without repeating a number, so two colours exchanged, or
  // two channels within one, cannot go unnoticed.
  o.fLocalPathColour = RGBColor{1, 2, 3};
  o.fCelestialPathColour = RGBColor{4, 5, 6};
  o.fLocalPathColourWS = RGBColor{7, 8, 9};
  o.fCelestialPathColourWS = RGBColor{10, 11, 12};
  // The fractions used here, such as 7.25, 2.5 and 0.125, are exact in binary. They survive
  // storage as float or double unchanged, which allows the plain equality in ExpectSameSettings.
  o.fPathPointSize = 7.25;
  o.fOrbitLineWidth = 2.5f;
  o.fPathLineWidth = 3.5f;
  o.fUnlimitedPathLength = true;
  o.fAmbientLight = 0.125;
  o.fNoDarkSide = true;
  o.fDimMinorMoons = false;
  o.fDiffuseLightingExponent = 0.75f;
  o.fShowLocationMarkers = false;
  o.fShowHomeLocation = true;
  o.fLocationMarkerColour = RGBColor{13, 14, 15};
  o.fShowSurfaceFeatureOutlines = false;
  o.fOutlineColour = RGBColor{16, 17, 18};
  o.fShowUmbralCones = true;
  o.fShowPenumbralCones = false;
  o.fShadowConeColour = RGBColor{19, 20, 21};
  o.fLabelMagnitudeLimitOn = true;
  o.fLabelMagnitudeLimit = 6.5;
}

// Every own field but the spare path switch, which the value list leaves out.
void ExpectSameSettings(const TPlanetOptions& a, const TPlanetOptions& b) {
  // The checks do not stop at the first mismatch, so one run names all fields that were lost.
  // fSparePathSwitch is absent because its result depends on the stored form; the callers check it
  // themselves.
  EXPECT_EQ(a.fMagnitudeOffset, b.fMagnitudeOffset);
  EXPECT_EQ(a.fShowSurfaceGuides, b.fShowSurfaceGuides);
  EXPECT_EQ(a.fSurfaceGridLabels, b.fSurfaceGridLabels);
  EXPECT_EQ(a.fSurfaceMeridian, b.fSurfaceMeridian);
  EXPECT_EQ(a.fSurfaceEquator, b.fSurfaceEquator);
  EXPECT_EQ(a.fSurfacePoleSticks, b.fSurfacePoleSticks);
  EXPECT_EQ(a.fSurfaceGrid, b.fSurfaceGrid);
  EXPECT_EQ(a.fEarthAtmosphereEdge, b.fEarthAtmosphereEdge);
  EXPECT_EQ(a.fSpareLabelSwitch, b.fSpareLabelSwitch);
  EXPECT_EQ(a.fShowShadowTargets, b.fShowShadowTargets);
  EXPECT_EQ(a.fPathPoints, b.fPathPoints);
  EXPECT_EQ(a.fPathTimeLabels, b.fPathTimeLabels);
  EXPECT_EQ(a.fPathLabelsInUT, b.fPathLabelsInUT);
  EXPECT_EQ(a.fPathLine, b.fPathLine);
  EXPECT_EQ(a.fPathMarkInterval, b.fPathMarkInterval);
  EXPECT_EQ(a.fLocalPathColour, b.fLocalPathColour);
  EXPECT_EQ(a.fCelestialPathColour, b.fCelestialPathColour);
  EXPECT_EQ(a.fLocalPathColourWS, b.fLocalPathColourWS);
  EXPECT_EQ(a.fCelestialPathColourWS, b.fCelestialPathColourWS);
  EXPECT_EQ(a.fPathPointSize, b.fPathPointSize);
  EXPECT_EQ(a.fOrbitLineWidth, b.fOrbitLineWidth);
  EXPECT_EQ(a.fPathLineWidth, b.fPathLineWidth);
  EXPECT_EQ(a.fUnlimitedPathLength, b.fUnlimitedPathLength);
  EXPECT_EQ(a.fAmbientLight, b.fAmbientLight);
  EXPECT_EQ(a.fNoDarkSide, b.fNoDarkSide);
  EXPECT_EQ(a.fDimMinorMoons, b.fDimMinorMoons);
  EXPECT_EQ(a.fDiffuseLightingExponent, b.fDiffuseLightingExponent);
  EXPECT_EQ(a.fShowLocationMarkers, b.fShowLocationMarkers);
  EXPECT_EQ(a.fShowHomeLocation, b.fShowHomeLocation);
  EXPECT_EQ(a.fLocationMarkerColour, b.fLocationMarkerColour);
  EXPECT_EQ(a.fShowSurfaceFeatureOutlines, b.fShowSurfaceFeatureOutlines);
  EXPECT_EQ(a.fOutlineColour, b.fOutlineColour);
  EXPECT_EQ(a.fShowUmbralCones, b.fShowUmbralCones);
  EXPECT_EQ(a.fShowPenumbralCones, b.fShowPenumbralCones);
  EXPECT_EQ(a.fShadowConeColour, b.fShadowConeColour);
  EXPECT_EQ(a.fLabelMagnitudeLimitOn, b.fLabelMagnitudeLimitOn);
  EXPECT_EQ(a.fLabelMagnitudeLimit, b.fLabelMagnitudeLimit);
}

TEST(TPlanetOptions, TheFactoryValues) {
  TPlanetOptions options;
  EXPECT_EQ(options.GetClassID(), kPlanetOptionsClassID);
  EXPECT_EQ(options.GetOptionsID(), 10000);
  EXPECT_EQ(options.GetCategory(), 2000);
  EXPECT_EQ(Text(options.GetOptionsName()), "Planets");

  // The set is first moved off its factory state, layer and label switches included, so the
  // expectations below show what UseFactoryDefaults restores and not merely what the constructor
  // left.
  SetEverySetting(options);
  options.SetLayerOnImmediate(false);
  options.SetLabelsOnImmediate(true);
  Recorder recorder;
  options.AddListener(&recorder);
  options.UseFactoryDefaults();
  // At least one message is required, not exactly one; the reads from a stream or list are held to
  // exactly one.
  EXPECT_GE(recorder.fChanges, 1);
  EXPECT_TRUE(options.GetLayerOn());
  EXPECT_FALSE(options.GetLabelsAppearOnToUser());
  LStr255 font;
  options.GetLabelFont()->GetFontName(font);
  EXPECT_EQ(Text(font), "Verdana");
  EXPECT_EQ(options.GetLabelFont()->GetFontSize(), 14);
  EXPECT_EQ(options.GetLabelFont()->GetFontStyle(), 3);
  EXPECT_EQ(options.GetLabelColour(), (RGBColor{0xF0F0, 0x6464, 0x4848}));
  EXPECT_EQ(options.GetSecondLabelColour(), (RGBColor{0, 0, 0}));
  EXPECT_FALSE(options.fShowSurfaceGuides);
  EXPECT_TRUE(options.fSurfaceGrid && options.fSurfaceMeridian && options.fSurfaceEquator &&
              options.fSurfacePoleSticks);
  EXPECT_EQ(options.fPathMarkInterval, 10);
  EXPECT_EQ(options.fPathPointSize, 5.0);
  EXPECT_EQ(options.fOrbitLineWidth, 1.5f);
  // One thirty-first has no exact binary form, so this value is compared with a small tolerance,
  // unlike 5.0 and 1.5 above.
  EXPECT_DOUBLE_EQ(options.fAmbientLight, 1.0 / 31.0);
  EXPECT_EQ(options.fLabelMagnitudeLimit, 11.0);
  EXPECT_FALSE(options.fLabelMagnitudeLimitOn);
  EXPECT_EQ(options.fShadowConeColour, (RGBColor{0x6147, 0x4000, 0x199A}));
  EXPECT_EQ(options.fCelestialPathColour, (RGBColor{0xCCCC, 0x3333, 0}));
}

// Takes the rule apart in its order: the label switch first, then the limit if it is on. The
// factory limit of 11.0 stands throughout.
TEST(TPlanetOptions, TheLabelLimitKeepsABodyExactlyAtIt) {
  TPlanetOptions options;
  options.UseFactoryDefaults();
  options.SetLabelsOnImmediate(true);
  options.fLabelMagnitudeLimitOn = true;
  struct Case {
    SInt32 hundredths;
    bool labelled;
  };
  // Magnitudes come in hundredths: 1100 is 11.00, exactly at the limit, and keeps its label, while
  // 1101 is 11.01 and loses it. The negative case shows that very bright bodies pass.
  for (const Case c : {Case{1100, true}, Case{1101, false}, Case{-2700, true}, Case{1099, true}})
    EXPECT_EQ(options.LabelsForMagnitude(c.hundredths), c.labelled) << c.hundredths;
  options.fLabelMagnitudeLimitOn = false;
  EXPECT_TRUE(options.LabelsForMagnitude(3000)) << "without the limit every body";
  options.SetLabelsOnImmediate(false);
  options.fLabelMagnitudeLimitOn = true;
  // A magnitude of 0 is well within the limit, so only the label switch can be what refuses it.
  EXPECT_FALSE(options.LabelsForMagnitude(0)) << "the label switch comes first";
  EXPECT_FALSE(options.GetShouldDrawLabelsForPlanet(nullptr));
  options.SetLabelsOnImmediate(true);
  // The limit is still on here; without a body there is no magnitude to hold against it, so the
  // switch alone decides.
  EXPECT_TRUE(options.GetShouldDrawLabelsForPlanet(nullptr)) << "no body: the label switch";
}

TEST(TPlanetOptions, TheStreamAdds106BytesWithItsSeventhByteSeven) {
  TPlanetOptions options;
  options.UseFactoryDefaults();
  SetEverySetting(options);
  TFastHandleStream stream(2000);
  options.WriteSelf(&stream, 3);
  // A plain label set with the same settings is written as well. Its length is the share of the
  // base class in the stream, and what remains belongs to the planet options.
  TLabelOptions base(kPlanetOptionsGroup);
  base.CopySettings(nullptr, options);  // the same font name, so the same base length
  TFastHandleStream baseStream(2000);
  base.WriteSelf(&baseStream, 3);
  const SInt32 baseLength = baseStream.GetLength();
  // Fatal if wrong, since the offset used next relies on the planet fields following the base
  // part.
  ASSERT_EQ(stream.GetLength() - baseLength, 106);

  // Offsets count from zero, so baseLength + 6 is the seventh byte of the planets' own part.
  stream.SetMarker(baseLength + 6, streamFrom_Start);
  EXPECT_EQ(stream.ReadInt8(), 7);

  // WriteSelf puts the four-byte class identifier in front, but ReadOptionsFromStream expects it
  // to have been read already.
  stream.SetMarker(4, streamFrom_Start);  // behind the class identifier
  TPlanetOptions read;
  read.UseFactoryDefaults();
  Recorder recorder;
  read.AddListener(&recorder);
  read.ReadOptionsFromStream(&stream, 3);
  // Reading must end exactly where writing did. A reader that took too few or too many bytes would
  // put whatever follows in a stream out of step.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  ExpectSameSettings(options, read);
  EXPECT_TRUE(read.fSparePathSwitch) << "the stream keeps the spare path switch";
  // The whole read announces itself once, not once per field.
  EXPECT_EQ(recorder.fChanges, 1);
}

TEST(TPlanetOptions, AValueListKeepsEveryFieldButTheSparePathSwitch) {
  TPlanetOptions options;
  options.UseFactoryDefaults();
  SetEverySetting(options);
  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);

  TPlanetOptions read;
  read.UseFactoryDefaults();
  Recorder recorder;
  read.AddListener(&recorder);
  read.ReadFromValueList(&list);
  ExpectSameSettings(options, read);
  // The source had it true, so false here is the factory value left untouched, because the list
  // does not carry this field.
  EXPECT_FALSE(read.fSparePathSwitch);
  EXPECT_EQ(recorder.fChanges, 1);

  // An empty list changes nothing.
  TValueList empty(static_cast<unsigned char>(1), 2L);
  // The set now differs from the factory values, so this shows that absent keys keep the current
  // fields and do not reset them.
  read.ReadFromValueList(&empty);
  ExpectSameSettings(options, read);
}

TEST(TPlanetOptions, TheOlderDarkSideKeyCountsOnlyWithoutTheNewer) {
  TPlanetOptions options;
  LStr255 oldKey;
  LStr255 newKey;
  // The keys are built by the options' own CreateLabel, so the list written below uses the names
  // that the reading looks for.
  options.CreateLabel(kPlanetKeyStrings, 30, oldKey);
  options.CreateLabel(kPlanetKeyStrings, 33, newKey);
  struct Case {
    SInt16 old;
    int newer;  // -1 missing
    bool noDarkSide;
  };
  // An old value of 1 alone means no dark side. With both keys present the newer decides, against
  // the old one in either direction: 1 with 0 gives false, 0 with 1 gives true. The last case
  // shows that the old key is not a plain yes or no, since 2 does not switch the dark side off.
  for (const Case c : {Case{1, -1, true}, Case{1, 0, false}, Case{0, 1, true}, Case{2, -1, false}}) {
    // Reset for each case, as the set is shared and the result of the case before would otherwise
    // remain.
    options.UseFactoryDefaults();
    TValueList list(static_cast<unsigned char>(1), 2L);
    list.SetInt16(oldKey, c.old, 0);
    if (c.newer >= 0) list.SetBoolean(newKey, static_cast<unsigned char>(c.newer), 0);
    options.ReadFromValueList(&list);
    EXPECT_EQ(options.fNoDarkSide, c.noDarkSide) << c.old << " " << c.newer;
  }
}

TEST(TPlanetOptions, ACopyTakesEveryFieldFromPlanetOptionsOnly) {
  TPlanetOptions source;
  source.UseFactoryDefaults();
  SetEverySetting(source);
  TPlanetOptions target;
  target.UseFactoryDefaults();
  Recorder recorder;
  target.AddListener(&recorder);
  target.CopySettings(nullptr, source);
  ExpectSameSettings(source, target);
  EXPECT_TRUE(target.fSparePathSwitch);
  EXPECT_GE(recorder.fChanges, 1);

  // A set of the base class carries no planet fields. Copying from it must leave the target's own
  // ones alone, neither overwritten nor reset.
  TLabelOptions other(kPlanetOptionsGroup);
  TPlanetOptions unchanged;
  unchanged.UseFactoryDefaults();
  SetEverySetting(unchanged);
  unchanged.CopySettings(nullptr, other);
  // Comparing with source works because both went through SetEverySetting; a reset to factory
  // values would make every compared field differ.
  ExpectSameSettings(source, unchanged);
}

// Notes the dialog asked for instead of opening it, so the command can be tested without a
// situation or a window.
class DialogRecordingPlanetOptions : public TPlanetOptions {
 public:
  void ShowSettingsDialog(TSituation*, SInt16 dialogID) override { fShown = dialogID; }
  SInt16 fShown = 0;
};

TEST(TPlanetOptions, TheCommands) {
  DialogRecordingPlanetOptions options;
  options.UseFactoryDefaults();
  EXPECT_EQ(options.GetSettingsCommand(), 5104);
  EXPECT_EQ(options.GetLabelCommand(), 5124);
  EXPECT_EQ(options.GetLayerCommand(), 5204);
  // The dialog number is asked of the product, so the expectation is taken from there and not
  // written as a constant.
  EXPECT_EQ(options.GetSettingsDialogID(), TProduct::GetProduct(true)->GetPlanetSettingsID());
  Boolean enabled = false;
  Boolean usesMark = false;
  UInt16 mark = 0;
  options.FindCommandStatus(nullptr, TPlanetOptions::kMoreSettingsCommand, enabled, usesMark, mark, nullptr);
  // Offered only once the program can make its dialog.
  EXPECT_EQ(bool(enabled), TOptions::HasSettingsDialog(1122));
  // True means the command was handled. It is obeyed directly here, whether or not the status
  // above offered it.
  EXPECT_TRUE(options.ObeyCommand(nullptr, TPlanetOptions::kMoreSettingsCommand));
  EXPECT_EQ(options.fShown, 1122);
}

TEST(TPlanetOptions, TheRegistrarMakesPlanetOptionsFromStreams) {
  // The class has to be registered before CreateObject can make it from its identifier.
  TPlanetOptions::RegisterClass();
  TPlanetOptions written;
  written.UseFactoryDefaults();
  SetEverySetting(written);
  TFastHandleStream stream(2000);
  written.WriteSelf(&stream, 3);
  stream.SetMarker(0, streamFrom_Start);
  // Reading the identifier also moves the marker behind it, where CreateObject must find the
  // settings.
  ASSERT_EQ(stream.ReadUInt32(), kPlanetOptionsClassID);
  std::unique_ptr<TOptions> made(TOptionsRegistrar::CreateObject(kPlanetOptionsClassID, &stream));
  // The registrar returns the base type, so the cast is what proves that a planet set was made and
  // not some other kind of options.
  auto* planets = dynamic_cast<TPlanetOptions*>(made.get());
  ASSERT_NE(planets, nullptr);
  EXPECT_EQ(planets->GetOptionsID(), 10000);
}

}  // namespace
