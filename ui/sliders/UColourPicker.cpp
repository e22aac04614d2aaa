/*
 * Converts between RGB and HSV and runs a modal dialog with three sliders for each. A Linker
 * listens to all six sliders and holds the one current colour: a message from one set makes it
 * recompute the colour, rewrite the other set and repaint the sample. GetColor fills the Linker
 * before the dialog is shown and takes the result from it after OK.
 */
#include "ui/sliders/UColourPicker.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/files/LStream.h"
#include "framework/LControl.h"
#include "framework/StDialogHandler.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/sliders/TNeoSlider.h"

namespace UColourPicker {

// The largest channel picks a 120-degree span of the hue circle, and the difference of the other
// two, divided by the range, moves the hue up to 60 degrees either way. Black gets saturation 0
// without a division by zero.
void RGBToHSV(const RGBColor& colour, double& hue, double& saturation, double& value) {
  const double r = colour.red / 65535.0, g = colour.green / 65535.0, b = colour.blue / 65535.0;
  const double high = std::max({r, g, b}), low = std::min({r, g, b});
  const double range = high - low;
  value = high;
  saturation = high > 0.0 ? range / high : 0.0;
  // Greys have no hue; 0 is given, as the divisions below need a range above zero.
  if (range <= 0.0) {
    hue = 0.0;
    return;
  }
  if (high == r) {
    hue = 60.0 * std::fmod((g - b) / range, 6.0);
  } else if (high == g) {
    hue = 60.0 * ((b - r) / range + 2.0);
  } else {
    hue = 60.0 * ((r - g) / range + 4.0);
  }
  // Red largest with blue above green comes out negative: red 1, green 0, blue 0.5 gives -30,
  // which becomes 330.
  if (hue < 0.0) hue += 360.0;
}

// Accepts any input: the hue wraps round the circle (-30 becomes 330), a hue that is not finite
// counts as 0, and saturation and value are clamped, with NaN taken as 0.
RGBColor HSVToRGB(double hue, double saturation, double value) {
  hue = std::fmod(std::isfinite(hue) ? hue : 0.0, 360.0);
  if (hue < 0.0) hue += 360.0;
  saturation = std::clamp(std::isnan(saturation) ? 0.0 : saturation, 0.0, 1.0);
  value = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
  const double c = value * saturation;
  // c is the spread between the largest and smallest channel, and x is the middle channel's height
  // above the smallest. At hue 90, hue / 60 is 1.5 and x is half of c, so case 1 gives a yellowish
  // green. Adding m afterwards raises the largest channel to value.
  const double x = c * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0));
  const double m = value - c;
  double r = 0, g = 0, b = 0;
  switch (int(hue / 60.0)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    // Takes 300 degrees and up. A tiny negative hue can round to exactly 360 above; x is then 0
    // and the result is red, as for hue 0.
    default: r = c, b = x; break;
  }
  auto channel = [m](double v) { return UInt16(std::lround(std::clamp(v + m, 0.0, 1.0) * 65535.0)); };
  return RGBColor{channel(r), channel(g), channel(b)};
}

namespace {

constexpr RGBColor kBlack{0, 0, 0};

// The sample of the colour being picked, in the place of the layout's placeholder.
class ColourSample : public LPane {
 public:
  explicit ColourSample(const SPaneInfo& info) : LPane(info) {}
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    const FRect r(frame.top, frame.left, frame.bottom, frame.right);
    gGDI.RGBForeColor(&fColour);
    gGDI.PaintRect(r);
    gGDI.RGBForeColor(&kBlack);
    gGDI.FrameRect(r);
  }
  RGBColor fColour{0, 0, 0};
};

// Keeps the two sets of sliders (and so their fields) and the sample in step.
class Linker : public LListener {
 public:
  explicit Linker(LWindow* dialog) {
    const SInt32 ids[6] = {kRedSlider, kGreenSlider, kBlueSlider, kHueSlider, kSaturationSlider, kValueSlider};
    for (int i = 0; i < 6; ++i) {
      // The cast leaves null both for a missing pane and for one of another class. Complete has to
      // be checked before Set, which uses the pointers unchecked.
      fSliders[i] = dynamic_cast<TNeoSlider*>(dialog->FindPaneByID(ids[i]));
      if (fSliders[i] != nullptr) fSliders[i]->AddListener(this);
    }
    // The sample takes over the placeholder's size, position and superview. Without a placeholder
    // fSample stays null and Show does nothing, so the picker works without a sample.
    if (LPane* place = dialog->FindPaneByID(kSample); place != nullptr && place->GetSuperView() != nullptr) {
      SDimension16 size;
      place->GetFrameSize(size);
      SPoint32 at;
      place->GetFrameLocation(at);
      SPaneInfo info;
      info.width = size.width;
      info.height = size.height;
      info.left = at.h;
      info.top = at.v;
      info.visible = info.enabled = 1;
      fSample = new ColourSample(info);
      fSample->PutInside(place->GetSuperView());
    }
  }

  bool Complete() const {
    return std::all_of(std::begin(fSliders), std::end(fSliders), [](TNeoSlider* s) { return s != nullptr; });
  }

  // fColour keeps the full 16 bits per channel, while the sliders show rounded steps of it.
  void Set(const RGBColor& colour) {
    fColour = colour;
    SetRGBSliders();
    SetHSVSliders();
    Show();
  }

  const RGBColor& Colour() const { return fColour; }

  // The message number is the identifier of the slider that moved. Only the other set is
  // rewritten, so rounding on the way through the other colour space cannot shift the slider in
  // the user's hand.
  void ListenToMessage(const TMessage* message) override {
    const SInt32 n = message->GetMessage();
    if (n == kRedSlider || n == kGreenSlider || n == kBlueSlider) {
      auto channel = [](TNeoSlider* s) {
        // 257 maps 0..255 exactly onto 0..65535: 128 gives 32896, and SetRGBSliders divides it
        // back to 128.
        return UInt16(std::lround(std::clamp(s->GetRightValue(), 0.0, 255.0) * 257.0));
      };
      fColour = RGBColor{channel(fSliders[0]), channel(fSliders[1]), channel(fSliders[2])};
      SetHSVSliders();
    } else if (n == kHueSlider || n == kSaturationSlider || n == kValueSlider) {
      fColour = HSVToRGB(fSliders[3]->GetRightValue(), fSliders[4]->GetRightValue() / 100.0,
                         fSliders[5]->GetRightValue() / 100.0);
      SetRGBSliders();
    } else {
      return;
    }
    Show();
  }

 private:
  void SetRGBSliders() {
    fSliders[0]->SetRightValue(std::round(fColour.red / 257.0), true);
    fSliders[1]->SetRightValue(std::round(fColour.green / 257.0), true);
    fSliders[2]->SetRightValue(std::round(fColour.blue / 257.0), true);
  }
  void SetHSVSliders() {
    double h = 0, s = 0, v = 0;
    RGBToHSV(fColour, h, s, v);
    fSliders[3]->SetRightValue(std::round(h), true);
    fSliders[4]->SetRightValue(std::round(s * 100.0), true);
    fSliders[5]->SetRightValue(std::round(v * 100.0), true);
  }
  void Show() {
    if (fSample == nullptr) return;
    fSample->fColour = fColour;
    fSample->Refresh();
  }

  TNeoSlider* fSliders[6] = {};
  ColourSample* fSample = nullptr;
  RGBColor fColour{0, 0, 0};
};

}  // namespace

bool GetColor(Point where, const LStr255& prompt, const RGBColor& in, RGBColor& out) {
  try {
    StDialogHandler handler(kPickerLayout, LCommander::GetTarget());
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return false;
    // Declared after the handler, the linker is destroyed before it on every way out.
    Linker linker(dialog);
    if (!linker.Complete()) return false;
    if (LPane* text = dialog->FindPaneByID(kPrompt)) text->SetDescriptor(prompt);
    if (where.h != 0 || where.v != 0) dialog->PlaceInSuperImageAt(where.h, where.v);
    // Set before Show, so that the dialog first appears with the starting colour.
    linker.Set(in);
    dialog->Show();
    dialog->Select();
    LCommander::SwitchTarget(dialog);  // its keys: Return, Escape
    UModalDialogs::NotifyShown(dialog);
    MessageT hit = msg_Nothing;
    // A quit asked for meanwhile answers as Cancel, so that the program can end.
    while (hit != msg_OK && hit != msg_Cancel && !IsQuitRequested()) hit = handler.DoDialog();
    // A quit request ends the loop with hit still not OK, so it also returns here and leaves out
    // unchanged.
    if (hit != msg_OK) return false;
    // The value last shown, also when a field was typed in and not yet left.
    out = linker.Colour();
    return true;
  } catch (...) {
    // A picker that cannot be made (its layout missing) picks nothing.
    return false;
  }
}

}  // namespace UColourPicker
