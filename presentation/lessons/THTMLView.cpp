#include "presentation/lessons/THTMLView.h"

#include <algorithm>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/URegistrar.h"
#include "internet/UNetscape.h"
#include "internet/UWebAddresses.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr RGBColor kPageColour{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kTextColour{0x1000, 0x1000, 0x1000};
constexpr RGBColor kLinkColour{0x0000, 0x2E00, 0xC800};
constexpr RGBColor kRuleColour{0x9000, 0x9000, 0x9000};
// Addresses handed to the browser are cut to this many bytes.
constexpr std::size_t kLongestBrowserAddress = 255;
// Pixels a notch of the mouse wheel scrolls.
constexpr SInt32 kWheelStep = 40;

// Text measured in the interface's font, as the view draws it.
class GDIPageMeasurer : public HTMLViewEngine::Measurer {
 public:
  int TextWidth(const std::string& macRoman, int size, UInt8 style) override {
    Set(size, style);
    return gGDI.StringWidth(LStr255(macRoman.c_str()));
  }
  int Ascent(int size, UInt8 style) override {
    Set(size, style);
    FontInfo info;
    gGDI.GetFontInfo(&info);
    return info.ascent > 0 ? info.ascent : size * 4 / 5;
  }
  int Descent(int size, UInt8 style) override {
    Set(size, style);
    FontInfo info;
    gGDI.GetFontInfo(&info);
    return info.descent > 0 ? info.descent : size / 5;
  }
  static void Set(int size, UInt8 style) {
    gGDI.TextName(LStr255("Geneva"));
    gGDI.TextSize(size);
    gGDI.TextFace(Style(style & (HTMLViewEngine::kBold | HTMLViewEngine::kItalic)));
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Interceptors

void THTMLEventInterceptor::SetDelegatesForWebView(HTMLViewEngine*) {}

void TConductorEventInterceptor::SetDelegatesForWebView(HTMLViewEngine* engine) {
  if (engine == nullptr || fHTMLView == nullptr) return;
  THTMLView* view = fHTMLView;
  engine->SetDecision([view](const std::string& address, HTMLViewEngine::Navigation kind) {
    return view->ShouldHTMLViewDisplayURL(address, kind);
  });
  engine->SetNewWindowHook([view](const std::string& address) { view->NewWindowRequested(address); });
  engine->SetLoadFinishedHook([view](const std::string& address) { view->PageFinishedLoading(address); });
}

// ---------------------------------------------------------------------------------------
// The view

THTMLView::THTMLView(LStream* stream) : LView(stream) { InitHTMLView(); }

THTMLView::THTMLView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {
  InitHTMLView();
}

THTMLView::~THTMLView() = default;

void THTMLView::RegisterClass() { URegistrar::RegisterClass<THTMLView>(class_ID); }

void THTMLView::InitHTMLView() {
  fEngine = std::make_unique<HTMLViewEngine>();
  fEngine->SetKeepsHistory(fKeepsBackForwardList);
}

void THTMLView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  fEngine->SetKeepsHistory(fKeepsBackForwardList);
  SetEventInterceptor(new TConductorEventInterceptor(this));
}

void THTMLView::SetEventInterceptor(THTMLEventInterceptor* interceptor) {
  if (interceptor != nullptr) fEventInterceptor.reset(interceptor);
  if (fEventInterceptor != nullptr) fEventInterceptor->SetDelegatesForWebView(fEngine.get());
}

void THTMLView::ShowSelf() {
  LView::ShowSelf();
  if (!fDefaultPageShown) {
    fDefaultPageShown = true;
    LoadDefaultPage();
  }
}

void THTMLView::HideSelf() { LView::HideSelf(); }

void THTMLView::RefreshPage() { fEngine->Reload(); }

bool THTMLView::ShouldHTMLViewDisplayURL(const std::string&, HTMLViewEngine::Navigation) { return true; }

bool THTMLView::OpenAssociatedCVDocForHTMLPage(const std::string&) { return false; }

void THTMLView::GoBack() { fEngine->GoBack(); }
void THTMLView::GoForward() { fEngine->GoForward(); }
bool THTMLView::CanGoBack() const { return fEngine->CanGoBack(); }
bool THTMLView::CanGoForward() const { return fEngine->CanGoForward(); }
bool THTMLView::CanMakeTextLarger() const { return fEngine->CanMakeTextLarger(); }
bool THTMLView::CanMakeTextSmaller() const { return fEngine->CanMakeTextSmaller(); }

void THTMLView::MakeTextLarger() {
  fEngine->MakeTextLarger();
  Refresh();
}

void THTMLView::MakeTextSmaller() {
  fEngine->MakeTextSmaller();
  Refresh();
}

void THTMLView::LoadURL(const std::string& path) {
  fEngine->LoadFile(path);
  Refresh();
}

void THTMLView::LoadURL(const LFile& file) {
  std::string path;
  if (file.GetFileSystemPath(path)) LoadURL(path);
}

void THTMLView::LoadHTMLCodeAtBaseURL(const char* html, const std::string& basePath) {
  if (html == nullptr) return;
  fEngine->LoadText(html, basePath);
  Refresh();
}

void THTMLView::PassURLToDefaultBrowser(const std::string& address) {
  if (gInternetConnection == nullptr) return;
  const std::string cut = address.substr(0, kLongestBrowserAddress);
  // Only web pages and mail go to the browser; other schemes are refused.
  if (UWebAddresses::Decide(cut) != UWebAddresses::Decision::kOpen) return;
  gInternetConnection->EncodeAndOpenURL(LStr255(cut.c_str()));
}

void THTMLView::NewWindowRequested(const std::string& address) { PassURLToDefaultBrowser(address); }

void THTMLView::PageFinishedLoading(const std::string& address) {
  fScroll = 0;
  fLaidOutWidth = -1;
  BroadcastMessage(TMessage(kPageLoadedMessage, SInt32(0)));
  OpenAssociatedCVDocForHTMLPage(address);
  Refresh();
}

// ---------------------------------------------------------------------------------------
// Layout, drawing and clicks

void THTMLView::LayOutPage() {
  Rect frame;
  CalcLocalFrameRect(frame);
  const int width = frame.right - frame.left;
  if (!fEngine->NeedsLayout() && width == fLaidOutWidth) return;
  GDIPageMeasurer measurer;
  fEngine->Layout(width, measurer);
  fLaidOutWidth = width;
  const SInt32 most = std::max(0, fEngine->GetContentHeight() - (frame.bottom - frame.top));
  fScroll = std::clamp(fScroll, SInt32(0), most);
}

void THTMLView::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  CalcLocalFrameRect(frame);
  LayOutPage();
  gGDI.RGBForeColor(&kPageColour);
  gGDI.PaintRect(FRect(frame.top, frame.left, frame.bottom, frame.right));
  const int height = frame.bottom - frame.top;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  const std::vector<HTMLViewEngine::Box>& boxes = fEngine->GetBoxes();
  for (std::size_t index = 0; index < boxes.size(); ++index) {
    const HTMLViewEngine::Box& box = boxes[index];
    const int top = box.top - fScroll;
    if (top > height || top + box.height < 0) continue;
    const float left = float(frame.left + box.left);
    const float y = float(frame.top + top);
    switch (box.kind) {
      case HTMLViewEngine::Box::Kind::kText: {
        GDIPageMeasurer::Set(box.size, box.style);
        gGDI.RGBForeColor(box.link >= 0 ? &kLinkColour : &kTextColour);
        const float baseline = float(frame.top + box.baseline - fScroll);
        gGDI.MoveTo(FPoint(baseline, left));
        gGDI.DrawString(LStr255(box.text.c_str()));
        if ((box.style & HTMLViewEngine::kUnderline) != 0) {
          // The engine gives each word its own box: the line runs on under the space to the
          // next word of the same underlined run on the same line, so a link reads as one.
          int end = box.left + box.width;
          if (index + 1 < boxes.size()) {
            const HTMLViewEngine::Box& next = boxes[index + 1];
            if (next.kind == HTMLViewEngine::Box::Kind::kText && next.baseline == box.baseline &&
                next.link == box.link && (next.style & HTMLViewEngine::kUnderline) != 0 && next.left >= end)
              end = next.left;
          }
          gGDI.MoveTo(FPoint(baseline + 2.0f, left));
          gGDI.LineTo(FPoint(baseline + 2.0f, float(frame.left + end)));
        }
        break;
      }
      case HTMLViewEngine::Box::Kind::kImage: {
        const FRect place(y, left, y + float(box.height), left + float(box.width));
        const HTMLViewEngine::Image& image = fEngine->GetImages()[std::size_t(box.image)];
        TOpenGLTexture* texture = nullptr;
        if (!image.path.empty() && drawer != nullptr) {
          std::unique_ptr<TOpenGLTexture>& slot = fPictures[image.path];
          if (slot == nullptr) {
            slot = std::make_unique<TOpenGLTexture>();
            LFile file(image.path);
            slot->Load(file, false);
          }
          texture = slot.get();
        }
        if (texture != nullptr && texture->IsLoaded()) {
          drawer->StateSet(TOpenGLDrawer::kDefault);
          texture->Draw(drawer, place, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);
        } else {
          gGDI.RGBForeColor(&kRuleColour);
          gGDI.FrameRect(place);
        }
        if (box.link >= 0) {
          gGDI.RGBForeColor(&kLinkColour);
          gGDI.FrameRect(place);
        }
        break;
      }
      case HTMLViewEngine::Box::Kind::kRule:
        gGDI.RGBForeColor(&kRuleColour);
        gGDI.PaintRect(FRect(y, left, y + 1.0f, left + float(box.width)));
        break;
      case HTMLViewEngine::Box::Kind::kBorder:
        gGDI.RGBForeColor(&kRuleColour);
        gGDI.FrameRect(FRect(y, left, y + float(box.height), left + float(box.width)));
        break;
    }
  }
}

bool THTMLView::ClickAtLocalPoint(Point local) {
  LayOutPage();
  Rect frame;
  CalcLocalFrameRect(frame);
  return fEngine->ClickAt(local.h - frame.left, local.v - frame.top + fScroll);
}

Point THTMLView::LocalPointOfPage(int h, int v) {
  LayOutPage();
  Rect frame;
  CalcLocalFrameRect(frame);
  Point local;
  local.h = SInt16(h + frame.left);
  local.v = SInt16(v + frame.top - fScroll);
  return local;
}

void THTMLView::ClickSelf(const SMouseDownEvent& mouseDown) {
  // The page may change under the click: what is clicked is decided first.
  ClickAtLocalPoint(mouseDown.whereLocal);
}

bool THTMLView::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32 delta) {
  LayOutPage();
  Rect frame;
  CalcLocalFrameRect(frame);
  const SInt32 most = std::max(0, fEngine->GetContentHeight() - (frame.bottom - frame.top));
  const SInt32 scroll = std::clamp(fScroll - delta * kWheelStep, SInt32(0), most);
  if (scroll == fScroll) return false;
  fScroll = scroll;
  Refresh();
  return true;
}
