#pragma once
// The image pane of the solar-weather panel: the selected image, fitted into the pane inset
// by 10 pixels with its proportions kept (a picture wider than tall takes the full width and
// is centred vertically, any other the full height, centred horizontally), over a well.
// Without an image it says why: nothing chosen, a group chosen, or no copy of the image yet.
// A double click opens the image large; a right click offers the image menu.

#include <memory>

#include "foundation/geometry/FRect.h"
#include "render/LPane.h"

struct Picture;
class TSolarWeatherPanel;
class TUITexture;

class TSolarWeatherImagePane : public LPane {
 public:
  static constexpr OSType class_ID = 'simP';
  static constexpr float kInset = 10.0f;

  explicit TSolarWeatherImagePane(LStream* stream);
  ~TSolarWeatherImagePane() override;

  void SetPanel(TSolarWeatherPanel* panel) { fPanel = panel; }
  TSolarWeatherPanel* GetPanel() const { return fPanel; }

  // Where a picture of width x height pixels is drawn in the box.
  static FRect FitPicture(const FRect& box, double width, double height);
  // The pane's frame inset by kInset (local coordinates).
  FRect PictureBox() const;
  // The title and message shown without an image (empty with one), as DrawSelf shows them.
  void GetTexts(LStr255& outTitle, LStr255& outMessage) const;

  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void RightClickSelf(const SMouseDownEvent& mouseDown) override;

 private:
  void DrawTextToPane(const LStr255& title, const LStr255& message, bool frame);

  TSolarWeatherPanel* fPanel = nullptr;  // not owned
  // The shown picture as the drawer's texture, read again when the row's picture changes.
  std::unique_ptr<TUITexture> fTexture;
  Picture** fTextureOf = nullptr;  // the picture it was read for; not owned
};
