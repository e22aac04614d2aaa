/*
 * Turns an HTML page or a picture file into a tree of nodes with libxml2, then lays the tree out
 * as positioned boxes of text, pictures, rules and table borders. Each load, whether from a file,
 * from text, through a link or from the history, ends in Show, which asks the decision callback,
 * parses the page, updates the history and marks the layout as stale. Show also empties the boxes,
 * so Layout must run with a width and a measurer before LinkAt or FollowLink can find a link. A
 * followed link goes back through Navigate to Show. Boxes refer to links and pictures by index, so
 * the three lists are cleared and rebuilt together.
 */
#include "platform/HTMLViewEngine.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/GraphicsImporter.h"
#include "platform/TextUtils.h"

namespace {

// Pages nest no deeper than this; what lies deeper is dropped.
constexpr int kMaxDepth = 128;
// Pages are read up to this size.
constexpr std::size_t kMaxPageBytes = 4u << 20;
constexpr double kZoomStep = 1.2, kMinZoom = 0.5, kMaxZoom = 3.0;
constexpr int kBaseTextSize = 14;
constexpr int kPageMargin = 8;

// The page's own copy of what libxml2 parsed, so the libxml2 document can be freed straight after
// parsing. An empty tag marks text, but the root made by ParsePage has an empty tag as well and
// must be entered through its children, not treated as a text node.
struct HTMLNode {
  std::string tag;   // lower case; empty for text
  std::string text;  // text nodes: UTF-8
  std::map<std::string, std::string> attributes;
  std::vector<HTMLNode> children;

  // A missing attribute and an empty one give the same result.
  std::string Attribute(const char* name) const {
    auto it = attributes.find(name);
    return it != attributes.end() ? it->second : std::string();
  }
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A dot before the last slash belongs to a folder: "/a.b/page" has no extension, while
// "/a/Page.HTM" gives ".htm".
std::string Extension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return Lower(path.substr(dot));
}

bool IsPageFile(const std::string& path) {
  const std::string extension = Extension(path);
  return extension == ".html" || extension == ".htm";
}

// The name only decides whether an importer is tried. The importer goes by content, so a GIF file
// passes here yet gets no natural size from PictureSize.
bool IsPictureFile(const std::string& path) {
  const std::string extension = Extension(path);
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".gif";
}

// Elements that are never shown nor run.
bool IsDropped(const std::string& tag) {
  static const char* const kDropped[] = {"script", "style", "head", "object", "embed", "applet", "iframe", "frame",
                                         "frameset", "form", "input", "button", "select", "textarea", "meta",
                                         "link", "noembed", "template", "svg", "math", "canvas", "audio", "video"};
  return std::any_of(std::begin(kDropped), std::end(kDropped), [&](const char* t) { return tag == t; });
}

// Elements not listed, unknown ones included, flow inline with the text around them. Rows and
// cells are listed for the case where they stand outside a table; inside one, Table places them
// itself.
bool IsBlock(const std::string& tag) {
  static const char* const kBlocks[] = {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "li",
                                        "table", "blockquote", "hr", "center", "body", "html", "section",
                                        "article", "header", "footer", "nav", "main", "pre", "dl", "dt", "dd",
                                        "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "address",
                                        "figure", "figcaption", "noscript"};
  return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](const char* t) { return tag == t; });
}

// Appends the children of node to out in document order. Comments and other node types are passed
// over, and a dropped element goes with its whole subtree.
void Convert(xmlNode* node, HTMLNode& out, int depth) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (child->content == nullptr) continue;
      HTMLNode text;
      text.text = reinterpret_cast<const char*>(child->content);
      out.children.push_back(std::move(text));
    } else if (child->type == XML_ELEMENT_NODE && child->name != nullptr) {
      HTMLNode element;
      element.tag = Lower(reinterpret_cast<const char*>(child->name));
      // The head is kept although it is on the dropped list, because ParsePage looks for the title
      // in it. The layouter tests IsDropped again and so leaves it undrawn.
      if (IsDropped(element.tag) && element.tag != "head") continue;
      for (xmlAttr* attribute = child->properties; attribute != nullptr; attribute = attribute->next) {
        if (attribute->name == nullptr) continue;
        // libxml2 allocates this string, entities already replaced, and the caller must free it. A
        // null result is stored as an empty value, so the attribute is still present in the map.
        xmlChar* value = xmlNodeListGetString(child->doc, attribute->children, 1);
        element.attributes[Lower(reinterpret_cast<const char*>(attribute->name))] =
            value != nullptr ? reinterpret_cast<const char*>(value) : "";
        if (value != nullptr) xmlFree(value);
      }
      // At the depth limit the element itself is kept but stays without children, which bounds the
      // recursion here and in the functions that walk the tree later.
      if (depth < kMaxDepth) Convert(child, element, depth + 1);
      out.children.push_back(std::move(element));
    }
  }
}

// Searches depth first, so the first match in document order wins. The pointer leads into the tree
// and is good only while the tree lives unchanged.
const HTMLNode* FindElement(const HTMLNode& node, const char* tag, int depth = 0) {
  if (node.tag == tag) return &node;
  if (depth > kMaxDepth) return nullptr;
  for (const HTMLNode& child : node.children) {
    if (const HTMLNode* found = FindElement(child, tag, depth + 1)) return found;
  }
  return nullptr;
}

std::string TextOf(const HTMLNode& node, int depth = 0) {
  if (node.tag.empty()) return node.text;
  std::string text;
  if (depth > kMaxDepth) return text;
  for (const HTMLNode& child : node.children) text += TextOf(child, depth + 1);
  return text;
}

// Reads leading digits and ignores what follows: "12px" gives 12, while "", "-3" and "auto" give
// 0, which callers take as not given. Stopping at 100000 keeps a long row of digits from
// overflowing.
int ParseLength(const std::string& text) {
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    if (value > 100000) return 100000;
  }
  return int(value);
}

// Folds a path into absolute form: "/a/b/../c//./d" becomes "/a/c/d". A ".." at the top has
// nothing to remove and is ignored, a trailing slash is lost, and a path with no parts left
// becomes "/".
std::string Normalise(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  if (result.empty()) result = "/";
  return result;
}

// Decodes in one pass, so decoded characters are not decoded again: "%2541" gives "%41". A percent
// sign without two hex digits after it stays as written.
std::string PercentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A file above the size limit fails as a whole instead of being cut, and out is changed only on
// success.
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text;
  char buffer[65536];
  // The last, short block sets the stream's fail state, so gcount is tested too; without it the
  // tail of the file would be lost.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, std::size_t(in.gcount()));
    if (text.size() > kMaxPageBytes) return false;
  }
  out.swap(text);
  return true;
}

// Leaves 0 by 0 when no importer opens or the bounds cannot be read; Picture then relies on the
// size attributes or the alternative text.
void PictureSize(const std::string& path, int& width, int& height) {
  width = height = 0;
  ComponentInstance importer = nullptr;
  if (GetGraphicsImporterForDataRef(NewDataReferenceForFile(path), &importer) != noErr || importer == nullptr) return;
  SInt32 w = 0, h = 0;
  if (GraphicsImportGetNaturalBounds(importer, &w, &h) == noErr) {
    width = int(w);
    height = int(h);
  }
  CloseComponent(importer);
}

}  // namespace

struct HTMLViewEngine::Document {
  HTMLNode root;
  std::string address;
  std::string title;
};

// ---------------------------------------------------------------------------------------
// Layout

namespace {

// Handed down the tree by value, so what an element changes holds for its descendants and not for
// its siblings. The size is in zoomed pixels once Run has set it; heading 0 and link -1 mean none.
struct HTMLTextStyle {
  int size = kBaseTextSize;
  UInt8 style = 0;
  int heading = 0;
  int link = -1;
};

// Lays a page out from top to bottom with a pen. Words and Picture make boxes, Place gives them a
// horizontal position and gathers them in fLine, and FlushLine gives them a vertical one and moves
// them to fBoxes. Whatever writes to fBoxes directly or moves fY must flush the waiting line
// first.
class HTMLLayouter {
 public:
  HTMLLayouter(HTMLViewEngine::Measurer& measurer, double zoom, const std::string& address,
               std::vector<HTMLViewEngine::Box>& boxes, std::vector<HTMLViewEngine::Link>& links,
               std::vector<HTMLViewEngine::Image>& images)
      : fMeasurer(measurer), fZoom(zoom), fAddress(address), fBoxes(boxes), fLinks(links), fImages(images) {}

  // Returns the height of the content with both margins. A very narrow view is laid out as if 40
  // pixels were free: a width of 30 would leave 14. The closing flush puts out the last line,
  // which no later block would end.
  int Run(const HTMLNode& root, int width) {
    fY = kPageMargin;
    HTMLTextStyle style;
    style.size = Scaled(kBaseTextSize);
    const HTMLNode* body = FindElement(root, "body");
    Block(body != nullptr ? *body : root, kPageMargin, std::max(40, width - 2 * kPageMargin), style, 0);
    FlushLine(false);
    return fY + kPageMargin;
  }

 private:
  struct Item {
    HTMLViewEngine::Box box;
    int ascent = 0, descent = 0;
  };

  // Text does not shrink below 6 pixels: an h6 at zoom 0.5 comes to 14 * 0.67 * 0.5 = 4.69, rounds
  // to 5 and is raised to 6.
  int Scaled(double size) const { return std::max(6, int(std::lround(size * fZoom))); }

  // Lays out the children alone, with no margin, marker or flush, so the caller has to end the
  // last line. Run uses it for the body and Table for cells.
  void Block(const HTMLNode& node, int left, int width, HTMLTextStyle style, int depth) {
    fLeft = left;
    fWidth = width;
    for (const HTMLNode& child : node.children) Child(child, left, width, style, depth + 1);
  }

  void Child(const HTMLNode& node, int left, int width, HTMLTextStyle style, int depth) {
    if (depth > kMaxDepth) return;
    // Place and Picture read the column from these fields, and a nested block or table laid out
    // earlier may have left another column in them.
    fLeft = left;
    fWidth = width;
    if (node.tag.empty()) {
      Words(node.text, style);
      return;
    }
    const std::string& tag = node.tag;
    if (IsDropped(tag) || tag == "title") return;
    if (tag == "br") {
      FlushLine(true);
      return;
    }
    if (tag == "img") {
      Picture(node, style);
      return;
    }
    if (tag == "a") {
      const std::string href = node.Attribute("href");
      if (!href.empty()) {
        HTMLViewEngine::Link link;
        link.written = href;
        link.address = HTMLViewEngine::Resolve(fAddress, href);
        const std::string target = Lower(node.Attribute("target"));
        link.newWindow = target == "_blank" || target == "_new";
        // Taken before the push, this is the index the new link will have. Every box made inside
        // the element carries it, which is how LinkAt gets from a point to an address.
        style.link = int(fLinks.size());
        fLinks.push_back(std::move(link));
        style.style |= HTMLViewEngine::kUnderline;
      }
      Inline(node, left, width, style, depth);
      return;
    }
    if (tag == "b" || tag == "strong" || tag == "th") style.style |= HTMLViewEngine::kBold;
    if (tag == "i" || tag == "em" || tag == "cite" || tag == "var") style.style |= HTMLViewEngine::kItalic;
    if (tag == "u" || tag == "ins") style.style |= HTMLViewEngine::kUnderline;
    // The inherited size is already zoomed, so it is scaled directly and nesting adds up: 14 gives
    // 11 here, and 16 for "big".
    if (tag == "small") style.size = std::max(6, style.size * 5 / 6);
    if (tag == "big") style.size = style.size * 6 / 5;
    if (!IsBlock(tag)) {
      Inline(node, left, width, style, depth);
      return;
    }
    // Inline text before the block is still waiting in fLine; it has to be put out first so that
    // the block starts on a line of its own.
    FlushLine(false);
    if (tag == "hr") {
      fY += style.size / 2;
      HTMLViewEngine::Box rule;
      rule.kind = HTMLViewEngine::Box::Kind::kRule;
      rule.left = left;
      rule.top = fY;
      rule.width = width;
      rule.height = 1;
      fBoxes.push_back(rule);
      fY += style.size / 2;
      return;
    }
    if (tag == "table") {
      Table(node, left, width, style, depth);
      return;
    }
    int margin = 0;
    if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6') {
      // Heading sizes start from the base size, not the inherited one. At zoom 1 an h1 is 28
      // pixels with a margin of 18 above and below.
      static const double kHeadingScale[] = {2.0, 1.5, 1.17, 1.0, 0.83, 0.67};
      style.heading = tag[1] - '0';
      style.size = Scaled(kBaseTextSize * kHeadingScale[style.heading - 1]);
      style.style |= HTMLViewEngine::kBold;
      margin = style.size * 2 / 3;
    } else if (tag == "p" || tag == "ul" || tag == "ol" || tag == "blockquote" || tag == "dl" || tag == "pre") {
      margin = style.size / 2;
    }
    // The first block of a page gets no margin above it. Elsewhere margins add up instead of
    // merging: two paragraphs of size 14 have 7 + 7 pixels between them, besides the gap below the
    // line.
    if (fY > kPageMargin) fY += margin;
    int innerLeft = left, innerWidth = width;
    if (tag == "ul" || tag == "ol" || tag == "blockquote" || tag == "dd") {
      // Twice the text size, but at most a third of the column, so deep nesting still leaves room:
      // at size 14 a column of 600 is indented by 28, one of 60 by 20.
      const int indent = std::min(width / 3, 2 * style.size);
      innerLeft += indent;
      innerWidth -= indent;
    }
    if (tag == "ul" || tag == "ol") {
      int number = 0;
      for (const HTMLNode& child : node.children) {
        if (child.tag == "li") {
          ++number;
          // The marker is only noted here. Place draws it beside the first box of the item, when
          // the line it belongs to is known.
          fMarker = tag == "ol" ? std::to_string(number) + "." : std::string("\xA5");  // a bullet in Mac Roman
        }
        Child(child, innerLeft, innerWidth, style, depth + 1);
        FlushLine(false);
      }
      fMarker.clear();
    } else {
      for (const HTMLNode& child : node.children) Child(child, innerLeft, innerWidth, style, depth + 1);
      FlushLine(false);
      // An item that placed no box still has its marker waiting; clearing it keeps the marker from
      // landing beside text that follows.
      fMarker.clear();
    }
    fLeft = left;
    fWidth = width;
    fY += margin;
  }

  void Inline(const HTMLNode& node, int left, int width, const HTMLTextStyle& style, int depth) {
    for (const HTMLNode& child : node.children) Child(child, left, width, style, depth + 1);
  }

  // Collects rows that stand directly in the table or in its head, body and foot sections, in
  // document order, and gives all columns the same width. A width of 400 with three columns makes
  // 133 each. Other children, such as a caption, are not laid out.
  void Table(const HTMLNode& table, int left, int width, const HTMLTextStyle& style, int depth) {
    std::vector<const HTMLNode*> rows;
    for (const HTMLNode& child : table.children) {
      if (child.tag == "tr") rows.push_back(&child);
      if (child.tag == "thead" || child.tag == "tbody" || child.tag == "tfoot") {
        for (const HTMLNode& row : child.children) {
          if (row.tag == "tr") rows.push_back(&row);
        }
      }
    }
    // Starting at 1 keeps the division below valid for a table without cells.
    std::size_t columns = 1;
    for (const HTMLNode* row : rows) {
      std::size_t cells = 0;
      for (const HTMLNode& cell : row->children) cells += (cell.tag == "td" || cell.tag == "th") ? 1 : 0;
      columns = std::max(columns, cells);
    }
    const bool border = ParseLength(table.Attribute("border")) > 0;
    const int padding = 4;
    const int columnWidth = std::max(1, width / int(columns));
    fY += style.size / 2;
    for (const HTMLNode* row : rows) {
      // Every cell of a row starts from this top, so fY is set back for each one and bottom keeps
      // the lowest end reached. A row without cells takes no height.
      const int top = fY;
      int bottom = top;
      int column = 0;
      for (const HTMLNode& cell : row->children) {
        if (cell.tag != "td" && cell.tag != "th") continue;
        HTMLTextStyle cellStyle = style;
        // Cells are entered through Block, which bypasses the handling of "th" in Child, so the
        // bold style is set here too.
        if (cell.tag == "th") cellStyle.style |= HTMLViewEngine::kBold;
        fY = top + padding;
        const int cellLeft = left + column * columnWidth;
        Block(cell, cellLeft + padding, std::max(1, columnWidth - 2 * padding), cellStyle, depth);
        FlushLine(false);
        bottom = std::max(bottom, fY + padding);
        ++column;
      }
      if (border) {
        // The frames wait until the row is done because their height is that of its tallest cell.
        // A short row gets frames only for the cells it has.
        for (int c = 0; c < column; ++c) {
          HTMLViewEngine::Box frame;
          frame.kind = HTMLViewEngine::Box::Kind::kBorder;
          frame.left = left + c * columnWidth;
          frame.top = top;
          frame.width = columnWidth;
          frame.height = bottom - top;
          fBoxes.push_back(frame);
        }
      }
      fY = bottom;
    }
    fLeft = left;
    fWidth = width;
    fY += style.size / 2;
  }

  // Places a picture as one item of the line, sized by its attributes, by its natural size, or by
  // one of each. An image with no readable local file still gets a box, with an empty path, if the
  // attributes give it a size.
  void Picture(const HTMLNode& node, const HTMLTextStyle& style) {
    const std::string source = node.Attribute("src");
    HTMLViewEngine::Image image;
    const std::string address = HTMLViewEngine::Resolve(fAddress, source);
    image.path = HTMLViewEngine::PathOfAddress(address);
    if (!image.path.empty() && IsPictureFile(image.path)) PictureSize(image.path, image.width, image.height);
    else image.path.clear();
    int width = ParseLength(node.Attribute("width"));
    int height = ParseLength(node.Attribute("height"));
    // One given dimension sets the other by the natural proportions: a 400 by 200 picture with
    // width 100 gets height 50. With no natural size the given dimension serves for both.
    if (width == 0 && height == 0) {
      width = image.width;
      height = image.height;
    } else if (width == 0) {
      width = image.height > 0 ? height * image.width / image.height : height;
    } else if (height == 0) {
      height = image.width > 0 ? width * image.height / image.width : width;
    }
    if (width <= 0 || height <= 0) {
      // A picture of no known size shows as its alternative text.
      const std::string alternative = node.Attribute("alt");
      if (!alternative.empty()) Words(alternative, style);
      return;
    }
    // Too wide a picture shrinks to the column in proportion: 800 by 600 in a column of 400
    // becomes 400 by 300.
    if (width > fWidth) {
      height = std::max(1, int(std::lround(double(height) * fWidth / width)));
      width = fWidth;
    }
    HTMLViewEngine::Box box;
    box.kind = HTMLViewEngine::Box::Kind::kImage;
    box.width = width;
    box.height = height;
    box.link = style.link;
    box.image = int(fImages.size());
    fImages.push_back(std::move(image));
    // The whole height is passed as ascent, so the picture stands on the baseline of the text
    // beside it.
    Place(box, height, 0, fSpace ? SpaceWidth(style) : 0);
    fSpace = false;
  }

  int SpaceWidth(const HTMLTextStyle& style) { return fMeasurer.TextWidth(" ", style.size, style.style); }

  // Makes one box per word, so a line can break between any two. White space collapses, inside
  // "pre" too, and fSpace outlives the call: in "a <b>b</b>" the space before the element is still
  // applied to the word within it.
  void Words(const std::string& utf8, const HTMLTextStyle& style) {
    const std::string text = UTF8ToMacRoman(utf8);
    std::size_t i = 0;
    while (i < text.size()) {
      if (std::isspace(static_cast<unsigned char>(text[i]))) {
        // White space at the start of a line is dropped; after an item it is remembered until the
        // next item is placed.
        fSpace = fHasItems;
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
      HTMLViewEngine::Box box;
      box.kind = HTMLViewEngine::Box::Kind::kText;
      box.text = text.substr(i, end - i);
      box.size = style.size;
      box.style = style.style;
      box.heading = style.heading;
      box.link = style.link;
      box.width = fMeasurer.TextWidth(box.text, style.size, style.style);
      const int ascent = fMeasurer.Ascent(style.size, style.style);
      const int descent = fMeasurer.Descent(style.size, style.style);
      box.height = ascent + descent;
      Place(box, ascent, descent, fSpace ? SpaceWidth(style) : 0);
      fSpace = false;
      i = end;
    }
  }

  // Starts a new line when the box would pass the right edge: with left 8 and width 200, a box of
  // 20 after a space of 5 at fX 190 would end at 215, beyond 208. A box wider than the column is
  // not split; it stands on a line of its own and runs over.
  void Place(HTMLViewEngine::Box box, int ascent, int descent, int space) {
    if (fHasItems && fX + space + box.width > fLeft + fWidth) {
      FlushLine(false);
      space = 0;
    }
    if (!fHasItems) {
      fX = fLeft;
      space = 0;
      if (!fMarker.empty()) {
        HTMLViewEngine::Box marker;
        marker.kind = HTMLViewEngine::Box::Kind::kText;
        marker.text = fMarker;
        // A picture has no text size to match, so its marker takes the zoomed base size.
        marker.size = box.kind == HTMLViewEngine::Box::Kind::kText ? box.size : Scaled(kBaseTextSize);
        marker.style = 0;
        marker.width = fMeasurer.TextWidth(marker.text, marker.size, 0);
        const int markerAscent = fMeasurer.Ascent(marker.size, 0);
        marker.height = markerAscent + fMeasurer.Descent(marker.size, 0);
        // The marker hangs in the indent and does not move fX: with the column at 36, size 14 and
        // a marker 8 wide, it starts at 36 - 8 - 7 = 21. Being in fLine, it shares the item's
        // baseline.
        marker.left = fLeft - marker.width - marker.size / 2;
        fLine.push_back({marker, markerAscent, fMeasurer.Descent(marker.size, 0)});
        fMarker.clear();
      }
    }
    box.left = fX + space;
    fX = box.left + box.width;
    fLine.push_back({box, ascent, descent});
    fHasItems = true;
  }

  // Puts out the waiting line with all its items on one baseline, set by the tallest ascent. With
  // ascents of 11 and 22 the smaller word starts 11 pixels lower. When forced, an empty line takes
  // the height of base text, so the first "br" after a word ends its line and a second one leaves
  // a blank line.
  void FlushLine(bool forced) {
    if (fLine.empty()) {
      if (forced) fY += fMeasurer.Ascent(Scaled(kBaseTextSize), 0) + fMeasurer.Descent(Scaled(kBaseTextSize), 0);
      fHasItems = false;
      fSpace = false;
      return;
    }
    int ascent = 0, descent = 0, size = 0;
    for (const Item& item : fLine) {
      ascent = std::max(ascent, item.ascent);
      descent = std::max(descent, item.descent);
      size = std::max(size, item.box.size);
    }
    const int baseline = fY + ascent;
    for (Item& item : fLine) {
      item.box.baseline = baseline;
      item.box.top = baseline - item.ascent;
      fBoxes.push_back(std::move(item.box));
    }
    // The gap below a line is a fifth of its largest text size, and at least one pixel.
    fY = baseline + descent + std::max(1, size / 5);
    fLine.clear();
    fHasItems = false;
    fSpace = false;
  }

  HTMLViewEngine::Measurer& fMeasurer;
  double fZoom;
  const std::string& fAddress;
  std::vector<HTMLViewEngine::Box>& fBoxes;
  std::vector<HTMLViewEngine::Link>& fLinks;
  std::vector<HTMLViewEngine::Image>& fImages;
  // Boxes of the current line; their left is final, their top and baseline are not set until
  // FlushLine.
  std::vector<Item> fLine;
  std::string fMarker;
  // fY is the top of the next line, fX the right edge of the last item placed. fX means nothing
  // while fHasItems is false, as Place then starts again from fLeft.
  int fY = 0, fX = 0, fLeft = 0, fWidth = 0;
  bool fHasItems = false;
  bool fSpace = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The measurer without fonts

int HTMLViewEngine::FixedMeasurer::TextWidth(const std::string& macRoman, int size, UInt8) {
  // Gives each byte, and so each Mac Roman character, 0.6 of the size: three characters at size 10
  // measure 18. Layouts come out the same without any font.
  return int(std::lround(double(macRoman.size()) * size * 0.6));
}
// Ascent and descent split the size: at 14 they are 11 and 3.
int HTMLViewEngine::FixedMeasurer::Ascent(int size, UInt8) { return int(std::lround(size * 0.8)); }
int HTMLViewEngine::FixedMeasurer::Descent(int size, UInt8) { return int(std::lround(size * 0.2)); }

// ---------------------------------------------------------------------------------------
// Addresses

bool HTMLViewEngine::HasScheme(const std::string& address) {
  // A scheme is a letter followed by letters, digits, "+", "-" or "." up to a colon. "mailto:x"
  // has one; "page.html" has no colon, and "dir/x:y" fails at the slash.
  if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return false;
  for (char c : address) {
    if (c == ':') return true;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// Nothing is escaped, and PathOfAddress decodes nothing, so an absolute path comes back unchanged
// unless it holds a "?" or "#".
std::string HTMLViewEngine::FileAddress(const std::string& path) { return "file://" + path; }

std::string HTMLViewEngine::PathOfAddress(const std::string& address) {
  // 17 characters are the length of the longest prefix tested. That prefix is tried first because
  // the shorter ones match it too, and each cut keeps the slash that starts the path.
  const std::string lower = Lower(address.substr(0, 17));
  std::string rest;
  if (lower.rfind("file://localhost/", 0) == 0) rest = address.substr(16);
  else if (lower.rfind("file://", 0) == 0) rest = address.substr(7);
  else if (lower.rfind("file:/", 0) == 0) rest = address.substr(5);
  else return {};
  if (rest.empty() || rest[0] != '/') return {};
  // A query or a fragment is no part of the file.
  const std::size_t cut = rest.find_first_of("?#");
  if (cut != std::string::npos) rest.erase(cut);
  return rest;
}

std::string HTMLViewEngine::Resolve(const std::string& baseAddress, const std::string& written) {
  std::string link = written;
  // Blanks around a link are no part of it.
  while (!link.empty() && std::isspace(static_cast<unsigned char>(link.front()))) link.erase(link.begin());
  while (!link.empty() && std::isspace(static_cast<unsigned char>(link.back()))) link.pop_back();
  if (HasScheme(link)) return link;
  const std::string basePath = PathOfAddress(baseAddress);
  // A page without a local path gives nothing to resolve against, so the link comes back as
  // written, apart from trimmed blanks.
  if (basePath.empty()) return link;
  if (!link.empty() && link[0] == '#') return FileAddress(basePath) + link;
  std::string suffix;
  // A query or fragment is set aside so that decoding and folding apply to the path alone; it is
  // put back unchanged at the end.
  const std::size_t cut = link.find_first_of("?#");
  if (cut != std::string::npos) {
    suffix = link.substr(cut);
    link.erase(cut);
  }
  std::string path = PercentDecode(link);
  if (path.empty()) return FileAddress(basePath) + suffix;
  if (path[0] != '/') path = basePath.substr(0, basePath.find_last_of('/') + 1) + path;
  return FileAddress(Normalise(path)) + suffix;
}

// ---------------------------------------------------------------------------------------
// Loading and history

HTMLViewEngine::HTMLViewEngine() = default;
HTMLViewEngine::~HTMLViewEngine() = default;

// Turning history off keeps the current entry, which Reload and GetAddress still need. The braces
// copy it before the list is overwritten.
void HTMLViewEngine::SetKeepsHistory(bool on) {
  fKeepsHistory = on;
  if (!on && fCurrent >= 0) {
    fHistory = {fHistory[std::size_t(fCurrent)]};
    fCurrent = 0;
  }
}

// The reference may point into fHistory, so it is good only until the history next changes.
const std::string& HTMLViewEngine::GetAddress() const {
  static const std::string kNone;
  return fCurrent >= 0 ? fHistory[std::size_t(fCurrent)].address : kNone;
}

// Without a decision callback every load is allowed.
bool HTMLViewEngine::Ask(const std::string& address, Navigation kind) {
  return !fDecision || fDecision(address, kind);
}

namespace {

// Parses leniently and without network access, as libxml2 options. Text beyond the page limit is
// cut, which also keeps the length within an int. Null means libxml2 gave no document; title is
// left alone when the page has none.
std::unique_ptr<HTMLNode> ParsePage(const std::string& html, const std::string& address, std::string& title) {
  const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
  htmlDocPtr document = htmlReadMemory(html.data(), int(std::min<std::size_t>(html.size(), kMaxPageBytes)),
                                       address.c_str(), "UTF-8", options);
  if (document == nullptr) return nullptr;
  auto root = std::make_unique<HTMLNode>();
  xmlNode* top = xmlDocGetRootElement(document);
  if (top != nullptr) {
    HTMLNode element;
    element.tag = Lower(top->name != nullptr ? reinterpret_cast<const char*>(top->name) : "html");
    Convert(top, element, 1);
    root->children.push_back(std::move(element));
  }
  xmlFreeDoc(document);
  if (const HTMLNode* titleNode = FindElement(*root, "title")) title = UTF8ToMacRoman(TextOf(*titleNode));
  return root;
}

}  // namespace

// Works on local objects until nothing can fail any more, so a refused or failed load leaves the
// shown page in place. Callers that move fCurrent beforehand must restore it on false.
bool HTMLViewEngine::Show(const Entry& entry, Navigation kind) {
  if (!Ask(entry.address, kind)) return false;
  std::string html;
  auto document = std::make_unique<Document>();
  document->address = entry.address;
  if (entry.fromText) {
    html = entry.text;
  } else {
    const std::string path = PathOfAddress(entry.address);
    // An address that is not a local file ends here, after the decision callback has been asked
    // about it.
    if (path.empty()) return false;
    // A picture file is shown through a small page holding one image element, so it shares the
    // layout and history of ordinary pages.
    if (IsPictureFile(path)) {
      std::string escaped;
      for (char c : path) escaped += c == '"' ? std::string("%22") : std::string(1, c);
      html = "<html><body><img src=\"file://" + escaped + "\"></body></html>";
    } else if (!IsPageFile(path) || !ReadWholeFile(path, html)) {
      return false;
    }
  }
  std::string title;
  std::unique_ptr<HTMLNode> root = ParsePage(html, entry.address, title);
  if (root == nullptr) return false;
  document->root = std::move(*root);
  document->title = title;

  // The page is shown: history first, so that whoever hears of the load sees it.
  switch (kind) {
    // The entry is already in the history, and the caller has set fCurrent to it.
    case Navigation::kBackForward:
    case Navigation::kReload:
      break;
    default:
      // A new page drops the entries ahead of the current one: with A, B, C and B current, loading
      // D leaves A, B, D.
      if (!fKeepsHistory) fHistory.clear();
      else if (fCurrent >= 0) fHistory.resize(std::size_t(fCurrent) + 1);
      else fHistory.clear();
      fHistory.push_back(entry);
      fCurrent = int(fHistory.size()) - 1;
      break;
  }
  fDocument = std::move(document);
  fTitle = fDocument->title;
  // The old boxes and links go at once, so a click before the next Layout finds nothing instead of
  // a link of the page just left.
  fBoxes.clear();
  fLinks.clear();
  fImages.clear();
  fContentHeight = 0;
  fNeedsLayout = true;
  Finish(entry.address);
  return true;
}

void HTMLViewEngine::Finish(const std::string& address) {
  ++fLoadCount;
  if (fLoadFinished) {
    // The callback may load another page and change the history, so it gets a copy that no such
    // change can reach.
    const std::string copy = address;
    fLoadFinished(copy);
  }
}

bool HTMLViewEngine::LoadFile(const std::string& path) {
  if (path.empty()) return false;
  return Navigate(FileAddress(path), Navigation::kOther);
}

bool HTMLViewEngine::Navigate(const std::string& address, Navigation kind) {
  Entry entry;
  entry.address = address;
  return Show(entry, kind);
}

// basePath serves to resolve relative links and is not read. The text is stored in the history
// entry, so Reload and going back parse it again.
bool HTMLViewEngine::LoadText(const std::string& html, const std::string& basePath) {
  Entry entry;
  entry.address = FileAddress(basePath);
  entry.text = html;
  entry.fromText = true;
  return Show(entry, Navigation::kOther);
}

bool HTMLViewEngine::Reload() {
  if (fCurrent < 0) return false;
  // A copy, because a callback run from Show may change fHistory while the entry is in use.
  const Entry entry = fHistory[std::size_t(fCurrent)];
  return Show(entry, Navigation::kReload);
}

bool HTMLViewEngine::CanGoBack() const { return fKeepsHistory && fCurrent > 0; }

bool HTMLViewEngine::CanGoForward() const {
  return fKeepsHistory && fCurrent >= 0 && fCurrent + 1 < int(fHistory.size());
}

bool HTMLViewEngine::GoBack() {
  if (!CanGoBack()) return false;
  const Entry entry = fHistory[std::size_t(fCurrent - 1)];
  const int was = fCurrent;
  // Moved before Show so that the callbacks it runs already see the new position, and put back if
  // the page cannot be shown. GoForward does the same.
  fCurrent = was - 1;
  if (Show(entry, Navigation::kBackForward)) return true;
  fCurrent = was;
  return false;
}

bool HTMLViewEngine::GoForward() {
  if (!CanGoForward()) return false;
  const Entry entry = fHistory[std::size_t(fCurrent + 1)];
  const int was = fCurrent;
  fCurrent = was + 1;
  if (Show(entry, Navigation::kBackForward)) return true;
  fCurrent = was;
  return false;
}

// ---------------------------------------------------------------------------------------
// Text zoom

bool HTMLViewEngine::CanMakeTextLarger() const { return fZoom * kZoomStep <= kMaxZoom + 1e-9; }
// The tiny allowance keeps rounding errors from refusing a step that lands on a limit. From a zoom
// of 1, three steps down reach about 0.58; a fourth would give 0.48 and is refused.
bool HTMLViewEngine::CanMakeTextSmaller() const { return fZoom / kZoomStep >= kMinZoom - 1e-9; }

void HTMLViewEngine::MakeTextLarger() {
  if (!CanMakeTextLarger()) return;
  fZoom *= kZoomStep;
  // The boxes keep their old sizes until the next Layout.
  fNeedsLayout = true;
}

void HTMLViewEngine::MakeTextSmaller() {
  if (!CanMakeTextSmaller()) return;
  fZoom /= kZoomStep;
  fNeedsLayout = true;
}

// ---------------------------------------------------------------------------------------
// Layout and clicks

void HTMLViewEngine::Layout(int width, Measurer& measurer) {
  // Links and pictures are collected again with the boxes, whose indices count from the start of
  // these lists. Without a page all stay empty and the height is 0.
  fBoxes.clear();
  fLinks.clear();
  fImages.clear();
  fContentHeight = 0;
  fNeedsLayout = false;
  if (fDocument == nullptr) return;
  HTMLLayouter layouter(measurer, fZoom, fDocument->address, fBoxes, fLinks, fImages);
  fContentHeight = layouter.Run(fDocument->root, width);
}

// Takes a point in the coordinates of the boxes and returns an index into fLinks, or -1. Right and
// bottom edges are outside: a box at 10 with width 5 covers 10 to 14.
int HTMLViewEngine::LinkAt(int h, int v) const {
  for (const Box& box : fBoxes) {
    if (box.link < 0) continue;
    if (h >= box.left && h < box.left + box.width && v >= box.top && v < box.top + box.height) return box.link;
  }
  // The space between two words of one link on one line is the link's too, as its underline is.
  for (std::size_t i = 1; i < fBoxes.size(); ++i) {
    const Box& before = fBoxes[i - 1];
    const Box& after = fBoxes[i];
    // Equal tops are required so that two words of one link on different lines do not claim the
    // area between them.
    if (before.link < 0 || before.link != after.link || before.top != after.top) continue;
    if (h >= before.left + before.width && h < after.left && v >= before.top && v < before.top + before.height)
      return before.link;
  }
  return -1;
}

// True means that a link was hit, even if its page was refused or could not be loaded.
bool HTMLViewEngine::ClickAt(int h, int v) {
  const int link = LinkAt(h, v);
  if (link < 0) return false;
  FollowLink(link);
  return true;
}

// True only if this view now shows the link's page. A link for a new window returns false, as its
// address goes to fNewWindow, if set, and this view stays as it is.
bool HTMLViewEngine::FollowLink(int link) {
  if (link < 0 || link >= int(fLinks.size())) return false;
  // Copied: what the link does may load another page.
  const Link followed = fLinks[std::size_t(link)];
  if (followed.newWindow) {
    if (fNewWindow) fNewWindow(followed.address);
    return false;
  }
  return Navigate(followed.address, Navigation::kLinkClicked);
}
