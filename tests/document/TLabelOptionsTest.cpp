// The label option sets: the labels switch and its message, the stream and value-list
// forms with the font's number rules, copies, and the labels command run through the
// situation.

#include "document/TLabelOptions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "DocumentTestFixture.h"
#include "document/TSituation.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCheckBox.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "render/LView.h"
#include "render/TFontFace.h"

namespace {

using LabelOptionsTest = DocumentTest;

LStr255 Key(const TOptions& options, SInt16 list, SInt16 item) {
  LStr255 key;
  options.CreateLabel(list, item, key);
  return key;
}

// A layer whose option set is a label option set of its handler.
class LabelLayer : public TLayer {
 public:
  LabelLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {
    LStr255 name;
    handler->GetLayerName(name);
    auto* options = new TLabelOptions(3000);
    options->SetOptionsID(handler->GetHandlerID(), name);
    fOptions = options;
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  TLabelOptions* Options() const { return static_cast<TLabelOptions*>(fOptions); }
};

class LabelHandler : public TLayerHandler {
 public:
  LabelHandler() : TLayerHandler(9000, 9000) {
    fName = "Stars";
    fLayerCommand = 5201;
    fLabelCommand = 5121;
  }
  TLayer* CreateNewLayer(TSituation* situation) override { return new LabelLayer(situation, this); }
};

TEST_F(LabelOptionsTest, ANewSetHasLabelsOffFadingOverASecondAndTheFactoryColours) {
  TLabelOptions options(3000);
  EXPECT_EQ(options.GetClassID(), kLabelOptionsClassID);
  EXPECT_FALSE(options.GetLabelsAppearOnToUser());
  EXPECT_FALSE(options.GetShouldDrawLabels());
  EXPECT_EQ(options.GetLabelsOnSetting().GetFadeDuration(), 1.0);
  EXPECT_EQ(options.GetLayerOnSetting().GetFadeDuration(), 2.0) << "the layer's own switch keeps 2 s";

  options.SetLabelsOnImmediate(true);
  options.UseFactoryDefaults();
  EXPECT_TRUE(options.GetLayerOn());
  EXPECT_FALSE(options.GetLabelsAppearOnToUser());
  EXPECT_EQ(options.GetLabelsOnSetting().GetFadeLevel(), 0.0);
  EXPECT_EQ(options.GetLabelColour(), (RGBColor{0xCCCC, 0xCCCC, 0xCCCC}));
  EXPECT_EQ(options.GetSecondLabelColour(), (RGBColor{0, 0, 0}));
  ASSERT_NE(options.GetLabelFont(), nullptr);
}

TEST_F(LabelOptionsTest, TheLabelsMessageGoesOutOnlyWhenTheSwitchChanges) {
  TLabelOptions options(3000);
  MessageRecorder listener;
  options.AddListener(&listener);
  options.SetLabelsOnImmediate(false);
  EXPECT_EQ(listener.Count(msg_LabelsSwitched), 0);
  options.SetLabelsOnImmediate(true);
  EXPECT_EQ(listener.Count(msg_LabelsSwitched), 1);
  EXPECT_EQ(options.GetLabelsOnSetting().GetFadeLevel(), 1.0);
  options.SetLabelsOnImmediate(true);
  EXPECT_EQ(listener.Count(msg_LabelsSwitched), 1);

  bool shouldDraw = false;
  double level = 0.0;
  EXPECT_TRUE(options.GetLabelState(shouldDraw, level));
  EXPECT_TRUE(shouldDraw);
  EXPECT_EQ(level, 1.0);
}

TEST_F(LabelOptionsTest, TheStreamFormAddsFortyOneBytesAndTheFontName) {
  struct Case {
    SInt16 storedNumber;
    const char* name;
    long expectedNumber;
    const char* expectedName;
  };
  TFontFace::sApplicationFontName = "AppFont";
  TFontFace::sSystemFontName = "SysFont";
  const Case cases[] = {
      {1, "", 1, "AppFont"},       // an empty name: the application font
      {0, "", 0, "SysFont"},       // number 0: the system font
      {4711, "", 1, "AppFont"},    // another number without a name: the application font
      {1, "Verdana", 1, "AppFont"},  // number 1 is the application font whatever the name
  };
  for (const auto& c : cases) {
    TLabelOptions options(3000);
    options.UseFactoryDefaults();
    options.GetLabelFont()->SetFontName(LStr255(c.name));
    options.GetLabelFont()->SetFontNumber(c.storedNumber);
    options.GetLabelFont()->SetFontSize(14);
    options.GetLabelFont()->SetFontStyle(3);
    options.SetLabelColour(RGBColor{1, 2, 3});
    options.SetSecondLabelColour(RGBColor{4, 5, 6});
    options.SetLabelsOnImmediate(true);
    TFastHandleStream stream(1000);
    options.WriteSelf(&stream, 33);
    const SInt32 nameLength = static_cast<SInt32>(std::strlen(c.name));
    EXPECT_EQ(stream.GetLength(), 79 + nameLength) << c.name;

    stream.SetMarker(4, streamFrom_Start);
    TLabelOptions read(3000);
    read.ReadOptionsFromStream(&stream, 33);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    LStr255 name;
    read.GetLabelFont()->GetFontName(name);
    EXPECT_EQ(Text(name), c.expectedName) << c.storedNumber << " " << c.name;
    EXPECT_EQ(read.GetLabelFont()->GetFontNumber(), c.expectedNumber);
    EXPECT_EQ(read.GetLabelFont()->GetFontSize(), 14);
    EXPECT_EQ(read.GetLabelFont()->GetFontStyle(), 3);
    EXPECT_EQ(read.GetLabelColour(), (RGBColor{1, 2, 3}));
    EXPECT_EQ(read.GetSecondLabelColour(), (RGBColor{4, 5, 6}));
    EXPECT_TRUE(read.GetLabelsAppearOnToUser());
    EXPECT_EQ(read.GetLabelsOnSetting().GetFadeDuration(), 1.0);
  }
  TFontFace::sApplicationFontName = "";
  TFontFace::sSystemFontName = "";
}

TEST_F(LabelOptionsTest, AValueListKeepsTheLabelSettingsAndReadsOnlyWhatItHolds) {
  TLabelOptions options(3000);
  options.SetOptionsID(9000, LStr255("Stars"));
  options.UseFactoryDefaults();
  options.GetLabelFont()->SetFontName(LStr255("Verdana"));
  options.GetLabelFont()->SetFontNumber(77);
  options.GetLabelFont()->SetFontSize(12);
  options.SetLabelColour(RGBColor{43433, 54227, 5654});
  options.SetLabelsOnImmediate(true);
  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  EXPECT_EQ(list.FindPair(Key(options, kLabelKeyStrings, kLabelsFadeTimeKey)), nullptr) << "never written";

  TLabelOptions read(3000);
  read.SetOptionsID(9000, LStr255("Stars"));
  read.ReadFromValueList(&list);
  LStr255 name;
  read.GetLabelFont()->GetFontName(name);
  EXPECT_EQ(Text(name), "Verdana");
  EXPECT_EQ(read.GetLabelFont()->GetFontNumber(), 77);
  EXPECT_EQ(read.GetLabelFont()->GetFontSize(), 12);
  EXPECT_EQ(read.GetLabelColour(), (RGBColor{43433, 54227, 5654}));
  EXPECT_TRUE(read.GetLabelsAppearOnToUser());

  // The appearance values do not reach a list of the switch group, the switch does.
  TValueList switches(static_cast<unsigned char>(1), 2L);
  switches.fAcceptFlaggedWrites = false;
  options.WriteToValueList(&switches);
  EXPECT_EQ(switches.FindPair(Key(options, kLabelKeyStrings, kLabelColourKey)), nullptr);
  EXPECT_NE(switches.FindPair(Key(options, kLabelKeyStrings, kLabelsOnKey)), nullptr);

  // A list with only the labels switch changes it at once and nothing else.
  TValueList only(static_cast<unsigned char>(1), 2L);
  only.SetBoolean(Key(options, kLabelKeyStrings, kLabelsOnKey), false, 0);
  only.SetDouble(Key(options, kLabelKeyStrings, kLabelsFadeTimeKey), 3.0, 1, 18, 0);
  read.ReadFromValueList(&only);
  EXPECT_FALSE(read.GetLabelsAppearOnToUser());
  EXPECT_EQ(read.GetLabelsOnSetting().GetFadeLevel(), 0.0);
  EXPECT_EQ(read.GetLabelsOnSetting().GetFadeDuration(), 3.0);
  EXPECT_EQ(read.GetLabelColour(), (RGBColor{43433, 54227, 5654}));
  EXPECT_EQ(read.GetLabelFont()->GetFontNumber(), 77);
}

TEST_F(LabelOptionsTest, ACopyFadesTheLabelsAndTakesFontAndColours) {
  TSituation situation;
  TLabelOptions target(3000);
  target.UseFactoryDefaults();
  TLabelOptions source(3000);
  source.UseFactoryDefaults();
  source.SetLabelsOnImmediate(true);
  source.GetLabelFont()->SetFontName(LStr255("Verdana"));
  source.GetLabelFont()->SetFontNumber(42);
  source.GetLabelFont()->SetFontSize(18);
  source.SetSecondLabelColour(RGBColor{9, 9, 9});
  MessageRecorder listener;
  target.AddListener(&listener);

  target.CopySettings(&situation, source);
  EXPECT_TRUE(target.GetLabelsAppearOnToUser());
  EXPECT_EQ(target.GetLabelsOnSetting().GetFadeLevel(), 0.0) << "the labels fade in";
  EXPECT_EQ(listener.Count(msg_LabelsSwitched), 1);
  EXPECT_EQ(target.GetLabelFont()->GetFontNumber(), 42);
  EXPECT_EQ(target.GetLabelFont()->GetFontSize(), 18);
  EXPECT_EQ(target.GetSecondLabelColour(), (RGBColor{9, 9, 9}));

  // The same state again: no message, no new fade.
  const auto agents = situation.GetAgents().size();
  target.CopySettings(&situation, source);
  EXPECT_EQ(listener.Count(msg_LabelsSwitched), 1);
  EXPECT_EQ(situation.GetAgents().size(), agents);
}

TEST_F(LabelOptionsTest, TheLabelsCommandTurnsLayerAndLabelsOnThroughTheSituation) {
  fRegistry->AddLayerHandler(new LabelHandler);
  TSituation situation;
  auto* layer = static_cast<LabelLayer*>(situation.FindLayer(9000));
  ASSERT_NE(layer, nullptr);
  TLabelOptions* options = layer->Options();
  options->SetLayerOnImmediate(false);
  options->SetLabelsOnImmediate(false);
  EXPECT_EQ(options->GetLabelCommand(), 5121);

  Boolean enabled = true;
  Boolean usesMark = false;
  UInt16 mark = 1;
  options->FindCommandStatus(&situation, 5121, enabled, usesMark, mark, nullptr);
  EXPECT_FALSE(enabled) << "labels of a hidden layer cannot be switched from the menu";
  EXPECT_TRUE(usesMark);
  EXPECT_EQ(mark, 0);

  EXPECT_TRUE(options->ObeyCommand(&situation, kAllLabelsCommand));
  EXPECT_TRUE(options->GetLayerOn());
  EXPECT_TRUE(options->GetLabelsAppearOnToUser());
  EXPECT_TRUE(situation.IsModified());

  options->FindCommandStatus(&situation, 5121, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, kCheckMark);

  // Off again: the layer stays on.
  EXPECT_TRUE(options->ObeyCommand(&situation, 5121));
  EXPECT_FALSE(options->GetLabelsAppearOnToUser());
  EXPECT_TRUE(options->GetLayerOn());

  // Other commands are the base's.
  EXPECT_TRUE(options->ObeyCommand(&situation, 5201));
  EXPECT_FALSE(options->GetLayerOn());
  EXPECT_FALSE(options->ObeyCommand(&situation, 5999));
}

}  // namespace

namespace {

// An options view with the label controls inside the group view 700.
struct LabelControls {
  LabelControls() {
    SPaneInfo info;
    info.enabled = true;
    info.visible = true;
    fView = std::make_unique<LView>(info, SViewInfo());
    info.paneID = 700;
    fGroup = new LView(info, SViewInfo());
    fGroup->PutInside(fView.get());
    info.paneID = 20060;
    fSwitch = new LCheckBox(info, 20060, 0, nullptr);
    fSwitch->PutInside(fGroup);
    info.paneID = 20062;
    fStyle = new LControl(info, 20062, 1, 1, 4);
    fStyle->PutInside(fGroup);
    info.paneID = 20066;
    fSettings = new LView(info, SViewInfo());
    fSettings->PutInside(fGroup);
  }
  std::unique_ptr<LView> fView;
  LView* fGroup;
  LCheckBox* fSwitch;
  LControl* fStyle;
  LView* fSettings;
};

}  // namespace

TEST_F(LabelOptionsTest, TheLabelControlsSetTheSwitchAndTheStyleAndShowThemBack) {
  TLabelOptions options(0);
  options.SetLabelControlPaneID(700);
  LabelControls controls;
  options.HookupListeners(controls.fView.get());

  controls.fSwitch->SetValue(1);
  EXPECT_TRUE(options.GetLabelsAppearOnToUser());
  EXPECT_TRUE(controls.fSettings->IsEnabled());
  controls.fSwitch->SetValue(0);
  EXPECT_FALSE(options.GetLabelsAppearOnToUser());
  EXPECT_FALSE(controls.fSettings->IsEnabled()) << "the label settings follow the switch";

  controls.fStyle->SetValue(3);
  EXPECT_EQ(options.GetLabelFont()->GetFontStyle(), 2) << "item 3 is italic";

  options.GetLabelFont()->SetFontStyle(3);
  options.SetLabelsOnImmediate(true);
  options.RefreshControlValues(controls.fView.get());
  EXPECT_EQ(controls.fStyle->GetValue(), 4) << "bold italic is item 4";
  EXPECT_EQ(controls.fSwitch->GetValue(), 1);
  EXPECT_TRUE(controls.fSettings->IsEnabled());
  EXPECT_EQ(options.GetLabelFont()->GetFontStyle(), 3) << "refreshing is not heard back";
}

TEST_F(LabelOptionsTest, TheSizeFieldTakesOnlyAWholePositiveNumberOfPoints) {
  TLabelOptions options(0);
  options.GetLabelFont()->SetFontSize(12);
  struct Case {
    const char* text;
    long size;
  };
  const Case cases[] = {{"16", 16}, {"", 16}, {"huge", 16}, {"0", 16}, {"-4", 16}, {"9pt", 16}, {"24", 24}};
  SPaneInfo info;
  info.paneID = 20063;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LEditText field(info, nullptr, LStr255(c.text), 255);
    TMessage message(20063, 0, &field);
    options.ListenToMessage(&message);
    EXPECT_EQ(options.GetLabelFont()->GetFontSize(), c.size);
  }
}
