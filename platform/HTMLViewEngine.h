#pragma once
// HTMLViewEngine: the small HTML engine of the program's HTML view. It reads pages with
// libxml2's HTML parser and lays out the subset that lesson pages use: paragraphs, headings,
// lists, simple tables, images, links, bold and italic text, line breaks and rules. Scripts,
// styles, plug-ins (object, embed, applet), frames and forms are dropped unread and never run.
//
// What it offers a view: loading a local file or a block of HTML text with a base location,
// back and forward through the pages shown, reloading, a text zoom, a decision per
// navigation (asked with the link and the kind of navigation; a refusal leaves the page as it
// is), a hook for links that ask for a new window (the engine never opens one) and a hook
// when a page has finished loading (once per page: pages have one frame).
//
// Addresses: a local page is "file://" followed by its absolute path, unencoded; relative
// links resolve against the page's folder (percent escapes decoded, "." and ".." folded);
// a link with a scheme (http:, mailto:, ...) stays as written. Only local files load: HTML
// pages (.html, .htm) and pictures (.png, .jpg, .jpeg, .gif) shown alone; any other address
// that the decision lets through loads nothing and leaves the page as it is.
//
// Layout runs in pixels of the page, (0, 0) its top left corner, through a measurer that the
// view supplies (the engine draws nothing itself). Texts of the laid-out boxes are Mac Roman.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

class HTMLViewEngine {
 public:
  // The kinds of navigation, numbered as the web engines number them.
  enum class Navigation { kLinkClicked = 0, kFormSubmitted = 1, kBackForward = 2, kReload = 3, kFormResubmitted = 4,
                          kOther = 5 };

  // Text styles of a box (bits).
  static constexpr UInt8 kBold = 1, kItalic = 2, kUnderline = 4;

  // How wide a text of one size and style is, and how far it reaches above and below its
  // baseline; sizes in pixels.
  class Measurer {
   public:
    virtual ~Measurer() = default;
    virtual int TextWidth(const std::string& macRoman, int size, UInt8 style) = 0;
    virtual int Ascent(int size, UInt8 style) = 0;
    virtual int Descent(int size, UInt8 style) = 0;
  };
  // A measurer of fixed proportions (each character 0.6 of the size wide, ascent 0.8,
  // descent 0.2), for layout without fonts.
  class FixedMeasurer : public Measurer {
   public:
    int TextWidth(const std::string& macRoman, int size, UInt8 style) override;
    int Ascent(int size, UInt8 style) override;
    int Descent(int size, UInt8 style) override;
  };

  struct Box {
    enum class Kind { kText, kImage, kRule, kBorder };
    Kind kind = Kind::kText;
    int left = 0, top = 0, width = 0, height = 0;
    int baseline = 0;  // text: the baseline's vertical place
    std::string text;  // text: Mac Roman
    int size = 0;      // text: pixels
    UInt8 style = 0;
    int heading = 0;   // text: 1..6 inside a heading, else 0
    int link = -1;     // index into GetLinks(), or -1
    int image = -1;    // image: index into GetImages()
  };
  struct Link {
    std::string address;  // resolved
    std::string written;  // as the page wrote it
    bool newWindow = false;
  };
  struct Image {
    std::string path;  // local path; empty when the source is not a local file
    int width = 0, height = 0;  // natural size; 0 when unknown
  };

  using Decision = std::function<bool(const std::string& address, Navigation kind)>;
  using AddressHook = std::function<void(const std::string& address)>;

  HTMLViewEngine();
  ~HTMLViewEngine();
  HTMLViewEngine(const HTMLViewEngine&) = delete;
  HTMLViewEngine& operator=(const HTMLViewEngine&) = delete;

  void SetDecision(Decision decision) { fDecision = std::move(decision); }
  void SetNewWindowHook(AddressHook hook) { fNewWindow = std::move(hook); }
  void SetLoadFinishedHook(AddressHook hook) { fLoadFinished = std::move(hook); }
  // Whether back and forward are remembered (on by default); off forgets the history.
  void SetKeepsHistory(bool on);

  // ---- loading (the program's own loads: navigation kind "other")
  // A local file by its path (UTF-8). True when the page was shown.
  bool LoadFile(const std::string& path);
  // The address as a link gives it, with the kind of navigation. True when a page was shown.
  bool Navigate(const std::string& address, Navigation kind);
  // A block of HTML (UTF-8) shown as if it were the file at basePath: relative links resolve
  // against that file's folder, and the page's address is that file's.
  bool LoadText(const std::string& html, const std::string& basePath);
  // Reads the page again (kind "reload").
  bool Reload();

  // ---- history
  bool CanGoBack() const;
  bool CanGoForward() const;
  bool GoBack();
  bool GoForward();

  // ---- text zoom: a factor stepped by 1.2 between 0.5 and 3
  bool CanMakeTextLarger() const;
  bool CanMakeTextSmaller() const;
  void MakeTextLarger();
  void MakeTextSmaller();
  double GetTextZoom() const { return fZoom; }

  // ---- the page shown
  // Its address; empty before the first page.
  const std::string& GetAddress() const;
  // Its title (Mac Roman); empty without one.
  const std::string& GetTitle() const { return fTitle; }
  // Pages that finished loading since the engine was made.
  int GetLoadCount() const { return fLoadCount; }

  // ---- layout
  // Lays the page out into the width; boxes and links valid until the next load or layout.
  void Layout(int width, Measurer& measurer);
  const std::vector<Box>& GetBoxes() const { return fBoxes; }
  const std::vector<Link>& GetLinks() const { return fLinks; }
  const std::vector<Image>& GetImages() const { return fImages; }
  int GetContentHeight() const { return fContentHeight; }
  // Whether a load since the last layout calls for a new one.
  bool NeedsLayout() const { return fNeedsLayout; }
  // The link under a point of the page, or -1.
  int LinkAt(int h, int v) const;
  // A click at a point of the page: follows the link there (a new-window link to the hook).
  // True when the click was on a link.
  bool ClickAt(int h, int v);
  // Follows one of the page's links as a click does.
  bool FollowLink(int link);

  // ---- addresses
  static std::string FileAddress(const std::string& path);
  // The local path of a "file:" address (escapes decoded); empty for any other address.
  static std::string PathOfAddress(const std::string& address);
  // A link written in a page at baseAddress, resolved.
  static std::string Resolve(const std::string& baseAddress, const std::string& written);
  static bool HasScheme(const std::string& address);

 private:
  struct Entry {
    std::string address;
    std::string text;  // the HTML of a text load; empty for a file
    bool fromText = false;
  };
  struct Document;

  bool Show(const Entry& entry, Navigation kind);
  bool Ask(const std::string& address, Navigation kind);
  void Finish(const std::string& address);

  Decision fDecision;
  AddressHook fNewWindow;
  AddressHook fLoadFinished;
  bool fKeepsHistory = true;
  std::vector<Entry> fHistory;
  int fCurrent = -1;
  double fZoom = 1.0;
  int fLoadCount = 0;
  std::string fTitle;
  std::unique_ptr<Document> fDocument;
  std::vector<Box> fBoxes;
  std::vector<Link> fLinks;
  std::vector<Image> fImages;
  int fContentHeight = 0;
  bool fNeedsLayout = true;
};
