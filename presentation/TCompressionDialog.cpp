/*
 * Edits a compression component's settings through a modal dialog. Run builds the dialog, has Fill
 * copy the settings into the panes, loops until OK, Cancel or a quit request, and calls Read after
 * OK to write the panes back. The component therefore stays unchanged until the user accepts. Fill
 * and Read must agree on two things: the popup's values count from 1 in the order of
 * SCAvailableCodecs, and the quality and frame rate pass through the same unit conversions.
 */
#include "presentation/TCompressionDialog.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/LControl.h"
#include "framework/StDialogHandler.h"
#include "platform/EventLoop.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

constexpr RGBColor kFrameColour{0x4000, 0x4000, 0x4000};

// The test picture, scaled to fit its place with its proportions kept, centred, and framed.
class TestPicturePane : public LPane {
 public:
  TestPicturePane(const SPaneInfo& info, const std::string& path) : LPane(info) { fPicture.LoadFile(path); }
  void DrawSelf() override {
    Rect frame;
    CalcLocalFrameRect(frame);
    const double w = fPicture.GetWidth(), h = fPicture.GetHeight();
    const double pw = frame.right - frame.left, ph = frame.bottom - frame.top;
    if (fPicture.IsLoaded() && w > 0 && h > 0) {
      // The smaller ratio makes both sides fit: a 400 by 300 picture in a 200 by 200 pane gets
      // scale 0.5, becomes 200 by 150 and starts 25 below the top. The test above also keeps a
      // zero size out of these divisions.
      const double scale = std::min(pw / w, ph / h);
      const double dw = w * scale, dh = h * scale;
      const double left = frame.left + (pw - dw) / 2, top = frame.top + (ph - dh) / 2;
      fPicture.Draw(FRect(std::round(top), std::round(left), std::round(top + dh), std::round(left + dw)), 1.0);
    }
    gGDI.RGBForeColor(&kFrameColour);
    gGDI.FrameRect(FRect(frame.top, frame.left, frame.bottom, frame.right));
  }

 private:
  TUITexture fPicture;
};

// Quality (0 to 0x400) as the slider's per cent and back.
double QualityPercent(UInt32 quality) { return std::round(std::min<UInt32>(quality, 0x400) * 100.0 / 0x400); }
// Half quality, 0x200, shows as 50 and comes back as 0x200. Values between whole per cents do not
// survive the trip: 0x3FF shows as 100 and returns as 0x400.
UInt32 QualityOfPercent(double percent) { return UInt32(std::lround(std::clamp(percent, 0.0, 100.0) * 0x400 / 100.0)); }

}  // namespace

bool TCompressionDialog::Fill(LWindow* dialog, ComponentInstance component, PicHandle testPicture,
                              const std::string& picturePath) {
  auto* codec = dynamic_cast<LControl*>(dialog->FindPaneByID(kCodecPopup));
  auto* quality = dynamic_cast<TNeoSlider*>(dialog->FindPaneByID(kQualitySlider));
  LPane* frameRate = dialog->FindPaneByID(kFrameRateField);
  LPane* place = dialog->FindPaneByID(kPicture);
  // All four panes are checked before any is set, so a layout lacking one leaves the dialog
  // untouched.
  if (codec == nullptr || quality == nullptr || frameRate == nullptr || place == nullptr) return false;
  SCSpatialSettings spatial;
  SCTemporalSettings temporal;
  SCGetSpatialSettings(component, &spatial);
  SCGetTemporalSettings(component, &temporal);
  const auto codecs = SCAvailableCodecs();
  for (std::size_t i = 0; i < codecs.size(); ++i) {
    // A type missing from the list matches nothing, and the popup keeps the value it had.
    if (codecs[i].codecType == spatial.codecType) codec->SetValue(SInt32(i + 1));
  }
  quality->SetRightValue(QualityPercent(spatial.spatialQuality), true);
  // The rate is 16.16 fixed point, shown as whole frames: 1966080 gives 30, and 29.97 is also
  // shown as 30.
  frameRate->SetValue(SInt32(std::lround(temporal.frameRate / 65536.0)));
  // The handle merely tells whether there is a picture; the image itself is loaded from the path.
  // The new pane takes the placeholder's size and position within the same parent.
  if (testPicture != nullptr && !picturePath.empty() && place->GetSuperView() != nullptr) {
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
    auto* pane = new TestPicturePane(info, picturePath);
    pane->PutInside(place->GetSuperView());
  }
  return true;
}

bool TCompressionDialog::Read(LWindow* dialog, ComponentInstance component) {
  auto* codec = dynamic_cast<LControl*>(dialog->FindPaneByID(kCodecPopup));
  auto* quality = dynamic_cast<TNeoSlider*>(dialog->FindPaneByID(kQualitySlider));
  LPane* frameRate = dialog->FindPaneByID(kFrameRateField);
  if (codec == nullptr || quality == nullptr || frameRate == nullptr) return false;
  // Reading the present settings first preserves the fields that have no pane here, since whole
  // structures are written back below.
  SCSpatialSettings spatial;
  SCTemporalSettings temporal;
  SCGetSpatialSettings(component, &spatial);
  SCGetTemporalSettings(component, &temporal);
  const auto codecs = SCAvailableCodecs();
  const SInt32 choice = codec->GetValue();
  // A popup value outside the list, such as 0, keeps the present compression type.
  if (choice >= 1 && std::size_t(choice) <= codecs.size()) spatial.codecType = codecs[choice - 1].codecType;
  spatial.codec = 0;
  spatial.spatialQuality = QualityOfPercent(quality->GetRightValue());
  // A rate out of reach keeps the one before.
  const SInt32 rate = frameRate->GetValue();
  // Back to 16.16 fixed point: 24 becomes 1572864.
  if (rate >= 1 && rate <= 120) temporal.frameRate = rate * 65536;
  SCSetSpatialSettings(component, spatial);
  SCSetTemporalSettings(component, temporal);
  return true;
}

SInt32 TCompressionDialog::Run(ComponentInstance component, PicHandle testPicture, const std::string& picturePath) {
  if (component == nullptr) return paramErr;
  try {
    StDialogHandler handler(kLayout, LCommander::GetTarget());
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr || !Fill(dialog, component, testPicture, picturePath)) return paramErr;
    dialog->Show();
    dialog->Select();
    LCommander::SwitchTarget(dialog);  // its keys: Return, Escape
    UModalDialogs::NotifyShown(dialog);
    MessageT hit = msg_Nothing;
    // A quit asked for meanwhile answers as Cancel, so that the program can end.
    while (hit != msg_OK && hit != msg_Cancel && !IsQuitRequested()) hit = handler.DoDialog();
    // Leaving the loop through a quit request leaves hit at something other than OK, so it counts
    // as cancelled and nothing is written.
    if (hit != msg_OK) return 1;
    return Read(dialog, component) ? 0 : paramErr;
  } catch (...) {
    return paramErr;  // a dialog that cannot be made (its layout missing)
  }
}
