// Label text measured and drawn through the drawing layer.

#include "render/TDrawingLabelServices.h"

#include <gtest/gtest.h>

#include "DrawingTestFixture.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/strings/LString.h"

using drawingtest::OffscreenPort;

// Measures and draws label text through the drawing layer into an offscreen port. UseFont has to
// come before the metrics and widths are read, because those calls name no font themselves,
// whereas DrawLabel is handed its font and colour directly.
TEST(DrawingLabelServices, FontsAreMeasuredAtTheirSize) {
  OffscreenPort port(200, 60);
  TDrawingLabelServices services;
  TLabelFont font;
  font.fFontName = LStr255("Geneva");
  services.UseFont(font, 12);
  float ascent = 0, descent = 0;
  services.GetFontInfo(ascent, descent);
  EXPECT_GT(ascent, 6.0f);
  EXPECT_GT(descent, 1.0f);
  const float vega = services.GetStringWidth(LStr255("Vega"));
  const float betelgeuse = services.GetStringWidth(LStr255("Betelgeuse"));
  EXPECT_GT(vega, 10.0f);
  EXPECT_GT(betelgeuse, vega * 2.0f);
  services.UseFont(font, 24);
  // Going from size 12 to 24 should double the width. The tolerance is a quarter of the old width,
  // so anything from 1.75 to 2.25 times passes.
  EXPECT_NEAR(services.GetStringWidth(LStr255("Betelgeuse")), 2.0f * betelgeuse, 0.25f * betelgeuse);
  EXPECT_EQ(services.GetStringWidth(nullptr), 0.0f);
}

TEST(DrawingLabelServices, LabelsAreDrawnInTheirColour) {
  OffscreenPort port(200, 60);
  TDrawingLabelServices services;
  TLabelFont font;
  font.fFontName = LStr255("Geneva");
  font.fFontSize = 14;
  TLabelColour yellow{1.0f, 1.0f, 0.0f, 1.0f};
  services.DrawLabel(FPoint(30, 10), LStr255("Capella"), 0, font, yellow, 1.0, 0.0, false);
  int yellowPixels = 0;
  for (int v = 0; v < 60; ++v)
    for (int h = 0; h < 200; ++h) {
      const RGBColor c = port.At(h, v);
      // Low blue beside high red and green tells yellow from white or grey, and limits below 255
      // let softened glyph edges count too.
      if (c.red > 150 && c.green > 150 && c.blue < 60) ++yellowPixels;
    }
  EXPECT_GT(yellowPixels, 20);
}
