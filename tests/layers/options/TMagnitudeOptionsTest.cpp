// The magnitude options: the frame's dimmest magnitude with offset and cut, computed once a
// frame, the stream form from version 21 on, the value list, copies and the controls' values.

#include "layers/options/TMagnitudeOptions.h"

#include <gtest/gtest.h>

#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TSceneServices.h"

namespace {

// Each case expects the view's default plus the offset, brought down to the dimmest cut when the
// cut is on and lies below that sum. With offset 200 that gives 850 uncut and 600 with a cut at
// 600.
TEST(TMagnitudeOptions, TheDimmestMagnitudeFollowsOffsetAndCut) {
  struct Case {
    SInt32 offset;
    bool cut;
    SInt32 dimmestCut;
    // The second expected result is the smaller of the dimmest magnitude and the view's default:
    // 850 against 650 gives 650, while 550 against 650 stays 550.
    SInt16 dimmest, lower;
  };
  // The view's default magnitude is 6.50 throughout.
  const Case cases[] = {
      {-100, false, 600, 550, 550},
      {200, true, 600, 600, 600},
      {200, false, 600, 850, 650},
      {-100, true, 500, 500, 500},  // the cut lowers both
      {0, true, 900, 650, 650},     // a cut beyond the limit changes nothing
  };
  SInt32 frame = 1;
  for (const auto& c : cases) {
    // A new set for each case keeps the values stored for one case's frame out of the next; the
    // rising frame number separates them as well.
    TMagnitudeOptions options(3000);
    options.SetMagnitudeOffset(c.offset);
    options.SetCutOn(c.cut);
    // The brightest cut stays at -200 throughout, so the differences between the cases come from
    // the offset, the switch and the dimmest cut.
    options.SetCutRange(-200, c.dimmestCut);
    SInt16 viewDefault = 0;
    SInt16 lower = 0;
    EXPECT_EQ(options.GetDimmest(frame++, 650, viewDefault, lower), c.dimmest) << c.offset << " " << c.cut;
    EXPECT_EQ(viewDefault, 650);
    EXPECT_EQ(lower, c.lower) << c.offset << " " << c.cut;
  }
}

TEST(TMagnitudeOptions, TheLimitIsComputedOnceAFrame) {
  TMagnitudeOptions options(3000);
  SInt16 viewDefault = 0;
  SInt16 lower = 0;
  EXPECT_EQ(options.GetDimmest(7, 650, viewDefault, lower), 650);
  options.SetMagnitudeOffset(-100);
  // Both inputs have changed by now, the offset to -100 and the default to 700, yet frame 7 still
  // answers 650. A change to the options therefore shows only when the frame number changes.
  EXPECT_EQ(options.GetDimmest(7, 700, viewDefault, lower), 650) << "the same frame keeps its values";
  EXPECT_EQ(viewDefault, 650);
  // Frame 8 computes afresh: 700 - 100 = 600, which is below the default and so is the lower value
  // too.
  EXPECT_EQ(options.GetDimmest(8, 700, viewDefault, lower), 600);
  EXPECT_EQ(viewDefault, 700);
  EXPECT_EQ(lower, 600);
}

// The scene form takes the frame from the scene services; without a scene the view's
// default stays what it was.
class FrameCounter : public TSceneServices {
 public:
  SInt32 GetTotalScenesMade() override { return fFrames; }
  SInt32 fFrames = 0;
};

// The integer form first stores the values for frame 3. The scene form then finds the same number
// in the services and keeps 640 despite the new offset; at frame 4 it gives 640 + 50 = 690.
TEST(TMagnitudeOptions, TheSceneFormCountsFramesThroughTheSceneServices) {
  FrameCounter frames;
  TSceneServices::Set(&frames);
  TMagnitudeOptions options(3000);
  SInt16 viewDefault = 0;
  SInt16 lower = 0;
  options.GetDimmest(3, 640, viewDefault, lower);
  frames.fFrames = 3;
  options.SetMagnitudeOffset(50);
  EXPECT_EQ(options.GetDimmest(static_cast<TViewScene*>(nullptr), viewDefault, lower), 640);
  frames.fFrames = 4;
  EXPECT_EQ(options.GetDimmest(static_cast<TViewScene*>(nullptr), viewDefault, lower), 690);
  EXPECT_EQ(viewDefault, 640);
  // The counter is a local object, so its registration has to end before the test returns, or
  // later callers would reach a destroyed object.
  TSceneServices::Set(nullptr);
}

TEST(TMagnitudeOptions, TheControlsValuesBecomeHundredths) {
  TMagnitudeOptions options(3000);
  options.TakeOffsetSliderValue(130.0, true);
  // With the flag true the stored offset is 100 more than the slider's value; in the call below,
  // with it false, -45.7 only loses its fraction, towards zero.
  EXPECT_EQ(options.GetMagnitudeOffset(), 230);
  options.TakeOffsetSliderValue(-45.7, false);
  EXPECT_EQ(options.GetMagnitudeOffset(), -45);
  options.TakeCutRangeSliderValues(-2.004, 6.009);
  EXPECT_EQ(options.GetBrightestCut(), -200);
  // 6.009 is 600.9 hundredths and becomes 600, so the fraction is dropped and not rounded.
  EXPECT_EQ(options.GetDimmestCut(), 600);
}

TEST(TMagnitudeOptions, StreamsFromVersion21CarryTheFourSettings) {
  TMagnitudeOptions options(3000);
  options.SetMagnitudeOffset(-150);
  options.SetCutOn(true);
  options.SetCutRange(-100, 950);

  TFastHandleStream stream(1000);
  options.WriteSelf(&stream, 21);
  TFastHandleStream old(1000);
  options.WriteSelf(&old, 20);
  // Comparing the two lengths isolates what version 21 adds: 13 bytes, as many as three 32-bit
  // values and a one-byte flag take.
  EXPECT_EQ(stream.GetLength(), old.GetLength() + 13);

  // Reading starts behind the first four bytes of the written form. The marker check after it
  // shows that the reader consumed exactly the rest.
  stream.SetMarker(4, streamFrom_Start);
  TMagnitudeOptions read(3000);
  read.ReadOptionsFromStream(&stream, 21);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_EQ(read.GetMagnitudeOffset(), -150);
  EXPECT_TRUE(read.GetCutOn());
  EXPECT_EQ(read.GetBrightestCut(), -100);
  EXPECT_EQ(read.GetDimmestCut(), 950);

  // An older stream gives the defaults, whatever the set held before.
  old.SetMarker(4, streamFrom_Start);
  // The same set is read into again on purpose: it holds -150, a switched-on cut and its range, so
  // the defaults appear only if the reader really stores them.
  read.ReadOptionsFromStream(&old, 20);
  EXPECT_EQ(old.GetMarker(), old.GetLength());
  EXPECT_EQ(read.GetMagnitudeOffset(), 0);
  EXPECT_FALSE(read.GetCutOn());
  EXPECT_EQ(read.GetBrightestCut(), -200);
  EXPECT_EQ(read.GetDimmestCut(), 600);
}

TEST(TMagnitudeOptions, AValueListAndACopyCarryTheFourSettings) {
  TMagnitudeOptions options(3000);
  // Writer and reader get the same ID and name, so that labels built from either agree on both
  // sides.
  options.SetOptionsID(9000, LStr255("Stars"));
  options.SetMagnitudeOffset(120);
  options.SetCutOn(true);
  options.SetCutRange(-50, 800);
  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);

  TMagnitudeOptions read(3000);
  read.SetOptionsID(9000, LStr255("Stars"));
  read.ReadFromValueList(&list);
  EXPECT_EQ(read.GetMagnitudeOffset(), 120);
  EXPECT_TRUE(read.GetCutOn());
  EXPECT_EQ(read.GetBrightestCut(), -50);
  EXPECT_EQ(read.GetDimmestCut(), 800);

  // Missing keys leave the settings alone.
  TValueList partial(static_cast<unsigned char>(1), 2L);
  LStr255 key;
  // Only the dimmest cut is in this list, under the label the reading set makes itself. It goes
  // from 800 to 700 while the offset keeps its 120.
  partial.SetInt32(read.CreateLabel(kMagnitudeKeyStrings, kDimmestCutKey, key), 700, 0);
  read.ReadFromValueList(&partial);
  EXPECT_EQ(read.GetDimmestCut(), 700);
  EXPECT_EQ(read.GetMagnitudeOffset(), 120);

  TMagnitudeOptions copy(3000);
  copy.CopySettings(nullptr, read);
  EXPECT_EQ(copy.GetMagnitudeOffset(), 120);
  EXPECT_TRUE(copy.GetCutOn());
  EXPECT_EQ(copy.GetBrightestCut(), -50);
  // 700 and not 800: the copy takes the state after the partial list was read.
  EXPECT_EQ(copy.GetDimmestCut(), 700);
}

}  // namespace
