#pragma once
// UColourPicker: the program's colour picker, a modal dialog of its own (layout 3090) with
// red, green and blue sliders (0..255) and hue (0..360 degrees), saturation and value
// (0..100 %) sliders, each with its field, kept in step both ways, a sample of the colour
// and OK and Cancel (Return and Escape). It tells the modal dialogs' shown procedure when it
// is up (UModalDialogs::SetShownProc), through which tests answer it.

#include "platform/MacTypes.h"

class LStr255;

namespace UColourPicker {

constexpr SInt16 kPickerLayout = 3090;

// Pane identifiers of the layout.
constexpr SInt32 kPrompt = 'Prmt';
constexpr SInt32 kSample = 'Smpl';
constexpr SInt32 kRedSlider = 'RedS', kGreenSlider = 'GrnS', kBlueSlider = 'BluS';
constexpr SInt32 kHueSlider = 'HueS', kSaturationSlider = 'SatS', kValueSlider = 'ValS';
constexpr SInt32 kRedField = 'RedF', kGreenField = 'GrnF', kBlueField = 'BluF';
constexpr SInt32 kHueField = 'HueF', kSaturationField = 'SatF', kValueField = 'ValF';

// Asks for a colour, starting from `in`; true with the colour in `out` when the user
// confirms, false (out untouched) when cancelled or the dialog cannot be made. `where` is
// the dialog's top-left in global coordinates; (0, 0) places it as the system likes.
bool GetColor(Point where, const LStr255& prompt, const RGBColor& in, RGBColor& out);

// Colour spaces: hue in degrees [0, 360), saturation and value in [0, 1]; 16-bit channels.
void RGBToHSV(const RGBColor& colour, double& hue, double& saturation, double& value);
RGBColor HSVToRGB(double hue, double saturation, double value);

}  // namespace UColourPicker
