// Lesson pages are outside input: the HTML view's engine reads any bytes as a page with a
// base, lays it out at two widths and answers clicks all over it. No box may carry a link
// or a picture the page does not have, and nothing is asked of the navigation decision
// but clicks (the decision refuses them all, so no page is ever left).

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/HTMLViewEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  HTMLViewEngine engine;
  bool loading = true;
  engine.SetDecision([&loading](const std::string&, HTMLViewEngine::Navigation kind) {
    if (!loading && kind != HTMLViewEngine::Navigation::kLinkClicked) std::abort();
    return loading;
  });
  engine.SetNewWindowHook([](const std::string&) {});
  const std::string html(reinterpret_cast<const char*>(data), size);
  if (!engine.LoadText(html, "/nonexistent/lessons/page.html")) return 0;
  loading = false;
  HTMLViewEngine::FixedMeasurer measurer;
  for (int width : {300, 40}) {
    engine.Layout(width, measurer);
    for (const HTMLViewEngine::Box& box : engine.GetBoxes()) {
      if (box.link >= int(engine.GetLinks().size())) std::abort();
      if (box.image >= int(engine.GetImages().size())) std::abort();
      if (box.width < 0 || box.height < 0) std::abort();
    }
    for (int v = 0; v < engine.GetContentHeight() && v < 4000; v += 7)
      for (int h = 0; h < width; h += 11) engine.ClickAt(h, v);
  }
  return 0;
}
