// The custom catalogue layers' option set: factory values with and without an images folder,
// the stream and value-list forms (the presence key, the type-switch text and the older
// per-type keys), the markers switch that stays on without pictures, and copies.

#include "layers/deep_sky/custom/TCustomOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/TOptionsRegistrar.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TFontFace.h"
#include "tests/support/Text.h"

namespace {

// The layer identifier a set gets unless a test passes another; where a value list goes from one
// set to a second, both sets carry it.
constexpr SInt32 kLayer = 8123;

// A set whose catalogue has an images folder, or not.
class Options : public TCustomOptions {
 public:
  // fImagesFolder is set only after the base constructor has run, and until then a virtual call
  // would not reach the override below. The images folder therefore counts only for calls on the
  // finished object, such as UseFactoryDefaults.
  explicit Options(bool images = false, SInt32 layer = kLayer) : TCustomOptions(layer, 4500), fImagesFolder(images) {}
  bool HandlerHasImagesFolder() const override { return fImagesFolder; }
  bool fImagesFolder;
};

// Counts the messages of one kind that reach it and passes over all others, so a test can tell how
// often a change was announced.
class Counter : public LListener {
 public:
  explicit Counter(SInt32 message) : fMessage(message) {}
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == fMessage) ++fCount;
  }
  SInt32 fMessage;
  int fCount = 0;
};

// Every custom setting away from its factory value.
void SetEverySetting(TCustomOptions& o) {
  o.SetSymbolBrightness(30000);
  o.SetLabelCapacity(25);
  o.SetMarkerColour(RGBColor{1, 2, 3});
  o.GetMarkers().SetBooleanImmediate(false);
  o.GetImages().SetBooleanImmediate(false);
  o.GetOutlines().SetBooleanImmediate(true);
  // Turns on types 1, 4, 7 and so on and turns off the rest, so the first five switches read off,
  // on, off, off, on. The value-list test below expects exactly this pattern.
  for (int i = 0; i < TCustomOptions::kTypes; ++i) o.GetTypeSwitch(i).SetBooleanImmediate(i % 3 == 1);
}

// Compares the settings but not the identifier, the layer's own switch or the label font, so sets
// of two different layers can pass.
void ExpectSameSettings(TCustomOptions& a, TCustomOptions& b) {
  EXPECT_EQ(a.GetSymbolBrightness(), b.GetSymbolBrightness());
  EXPECT_EQ(a.GetLabelCapacity(), b.GetLabelCapacity());
  EXPECT_EQ(a.GetMarkerColour().red, b.GetMarkerColour().red);
  EXPECT_EQ(a.GetMarkerColour().blue, b.GetMarkerColour().blue);
  EXPECT_EQ(a.GetMarkers().GetBoolean(), b.GetMarkers().GetBoolean());
  EXPECT_EQ(a.GetImages().GetBoolean(), b.GetImages().GetBoolean());
  EXPECT_EQ(a.GetOutlines().GetBoolean(), b.GetOutlines().GetBoolean());
  for (int i = 0; i < TCustomOptions::kTypes; ++i)
    EXPECT_EQ(a.GetTypeSwitch(i).GetBoolean(), b.GetTypeSwitch(i).GetBoolean()) << "type " << i;
  EXPECT_EQ(a.GetMagnitudeOffset(), b.GetMagnitudeOffset());
}

// Builds the key under which the set stores an item of the custom key strings. A per-type key ends
// in the type's index: the suffix "7" gives the key of type 7's switch.
LStr255 Key(TCustomOptions const& o, SInt16 item, std::string const& suffix = "") {
  LStr255 key;
  o.CreateLabel(kCustomKeyStrings, item, key);
  key.Append(suffix.data(), static_cast<UInt8>(suffix.size()));
  return key;
}

}  // namespace

TEST(TCustomOptions, FactoryValuesDependOnTheImagesFolder) {
  struct Case {
    bool images;
    bool layerOn, markers;
    SInt32 offset;
  };
  // With an images folder the layer starts on, its markers off and the offset at 600; without one
  // the layer starts off, its markers on and the offset at 500.
  for (Case c : {Case{true, true, false, 600}, Case{false, false, true, 500}}) {
    Options o(c.images);
    o.UseFactoryDefaults();
    EXPECT_EQ(o.GetLayerOn(), c.layerOn) << c.images;
    EXPECT_EQ(o.GetMarkers().GetBoolean(), c.markers) << c.images;
    EXPECT_TRUE(o.GetImages().GetBoolean());
    EXPECT_TRUE(o.GetOutlines().GetBoolean());
    EXPECT_EQ(o.GetMagnitudeOffset(), c.offset);
    EXPECT_EQ(o.GetLabelCapacity(), 10);
    EXPECT_EQ(o.GetSymbolBrightness(), 65536);
    EXPECT_EQ(o.GetMarkerColour().green, 49149);
    EXPECT_EQ(o.GetLabelColour().red, 52428);
    EXPECT_EQ(o.GetLabelFont()->GetFontSize(), 12);
    EXPECT_EQ(o.GetLabelFont()->GetFontStyle(), 2);
    for (int i = 0; i < TCustomOptions::kTypes; ++i) EXPECT_TRUE(o.GetTypeSwitch(i).GetBoolean()) << i;
  }
  // No factory defaults are asked for here: the identifier, the name and the class come from
  // construction alone, and the name ends in the identifier.
  Options named(false, 77);
  EXPECT_EQ(named.GetOptionsID(), 77);
  EXPECT_EQ(Text(named.GetOptionsName()), "Custom Catalogue 77");
  EXPECT_EQ(named.GetClassID(), kCustomOptionsClassID);
}

TEST(TCustomOptions, TheStreamKeepsEverySetting) {
  Options o(true);
  o.UseFactoryDefaults();
  SetEverySetting(o);
  TFastHandleStream stream(4000);
  o.WriteSelf(&stream, 33);
  stream.SetMarker(0, streamFrom_Start);
  // WriteSelf puts the class identifier ahead of the settings. It has to be taken off here,
  // because ReadOptionsFromStream starts at the settings.
  EXPECT_EQ(stream.ReadUInt32(), kCustomOptionsClassID);
  Options read(true, 1);
  read.UseFactoryDefaults();
  read.ReadOptionsFromStream(&stream, 33);
  // The reader must use up exactly what the writer wrote; a field left out or read twice would
  // leave the marker short of the end or push it out of step.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  ExpectSameSettings(o, read);

  // The registrar can make a set from its class identifier only once the class is registered.
  TCustomOptions::RegisterClass();
  TFastHandleStream empty(100);
  std::unique_ptr<TOptions> made(TOptionsRegistrar::CreateObject(kCustomOptionsClassID, &empty));
  ASSERT_NE(dynamic_cast<TCustomOptions*>(made.get()), nullptr);
  EXPECT_EQ(made->GetCategory(), 4500);
}

TEST(TCustomOptions, AValueListKeepsEverySettingBehindItsPresenceKey) {
  Options o(true);
  o.UseFactoryDefaults();
  SetEverySetting(o);
  TValueList list(static_cast<unsigned char>(1), 2L);
  o.WriteToValueList(&list);
  LStr255 switches;
  ASSERT_TRUE(list.Get(Key(o, kTypeSwitchesKey), switches));
  EXPECT_EQ(Text(switches).substr(0, 5), "nynny");
  unsigned char on = true;
  // The return value tells whether the key is there, and the argument receives its value. It
  // starts as true, so the false checked next must have come from the list.
  EXPECT_TRUE(list.GetBoolean(Key(o, kTypeSwitchKey, "0"), on));
  EXPECT_FALSE(on);
  EXPECT_FALSE(list.GetBoolean(Key(o, kTypeSwitchKey, "1"), on)) << "only the types that are off get a key";

  Options read(true);
  read.UseFactoryDefaults();
  read.ReadFromValueList(&list);
  ExpectSameSettings(o, read);
  EXPECT_EQ(read.GetMarkers().GetFadeLevel(), 0.0) << "switches are read without a fade";

  // Version 2 without the presence key: nothing changes.
  TValueList absent(static_cast<unsigned char>(1), 2L);
  // The 99 must be ignored: the capacity stays at the 25 that the first list brought.
  absent.SetInt16(Key(o, kLabelCapacityKey), 99, kSwitchMark);
  read.ReadFromValueList(&absent);
  EXPECT_EQ(read.GetLabelCapacity(), 25);
}

TEST(TCustomOptions, TypeSwitchesFromTheTextOrFromOlderKeys) {
  Options o;
  o.UseFactoryDefaults();
  LStr255 present;
  {
    // 50 characters: "y" but an "n" at 1; "?" takes the value before it.
    std::string text(50, 'y');
    text[1] = 'n';
    text[2] = '?';
    TValueList list(static_cast<unsigned char>(1), 2L);
    list.SetBoolean(o.CreateLabel(kOptionKeyStrings, kValuesPresentKey, present), true, kSwitchMark);
    list.Set(Key(o, kTypeSwitchesKey), text, kSwitchMark);
    o.ReadFromValueList(&list);
    EXPECT_TRUE(o.GetTypeSwitch(0).GetBoolean());
    EXPECT_FALSE(o.GetTypeSwitch(1).GetBoolean());
    // The off of type 2 is carried over from the "n" of type 1, not from its own earlier value,
    // which was on.
    EXPECT_FALSE(o.GetTypeSwitch(2).GetBoolean());
    EXPECT_TRUE(o.GetTypeSwitch(49).GetBoolean());
  }
  {
    // No text: the key of type 7 alone switches it off.
    Options older;
    older.UseFactoryDefaults();
    TValueList list(static_cast<unsigned char>(1), 2L);
    list.SetBoolean(older.CreateLabel(kOptionKeyStrings, kValuesPresentKey, present), true, kSwitchMark);
    list.SetBoolean(Key(older, kTypeSwitchKey, "7"), false, kSwitchMark);
    older.ReadFromValueList(&list);
    for (int i = 0; i < TCustomOptions::kTypes; ++i) EXPECT_EQ(older.GetTypeSwitch(i).GetBoolean(), i != 7) << i;
  }
  // Indexes out of range reach the spare switch, never past the array.
  EXPECT_EQ(&o.GetTypeSwitch(-1), &o.GetTypeSwitch(50));
  EXPECT_EQ(&o.GetTypeSwitch(1000), &o.GetTypeSwitch(50));
}

TEST(TCustomOptions, MarkersTurnedOffStayOnWithoutPictures) {
  for (bool images : {false, true}) {
    Options o(images);
    o.UseFactoryDefaults();
    // The factory value with images is already off, so the switch is turned on first; only then
    // does an off afterwards prove that the list was obeyed.
    o.GetMarkers().SetBooleanImmediate(true);
    TValueList list(static_cast<unsigned char>(1), 2L);
    LStr255 present;
    list.SetBoolean(o.CreateLabel(kOptionKeyStrings, kValuesPresentKey, present), true, kSwitchMark);
    list.SetBoolean(Key(o, kMarkersKey), false, kSwitchMark);
    o.ReadFromValueList(&list);
    // The list says off both times: without images the markers stay on, with images they go off.
    EXPECT_EQ(o.GetMarkers().GetBoolean(), !images) << images;
  }
}

TEST(TCustomOptions, ACopyTakesTheOtherSetAndTellsAChangedMarkersSwitchOnce) {
  Options source(true, 4321);
  source.UseFactoryDefaults();
  SetEverySetting(source);
  Options copy(true);
  copy.UseFactoryDefaults();
  // The source's markers are off, so the copy's must be on for the first CopySettings to change
  // them and send the message.
  copy.GetMarkers().SetBooleanImmediate(true);
  Counter markers(TCustomOptions::kMarkersChangedMessage);
  copy.AddListener(&markers);
  copy.CopySettings(nullptr, source);
  ExpectSameSettings(source, copy);
  // The copy takes over the source's identifier as well, giving up the one it was made with.
  EXPECT_EQ(copy.GetOptionsID(), 4321);
  EXPECT_EQ(markers.fCount, 1);
  copy.CopySettings(nullptr, source);
  EXPECT_EQ(markers.fCount, 1) << "nothing changed the second time";
}
