// Layout, menu and menu-bar resources: readable text files of the resources folder.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/EventLoop.h"
#include "platform/LookupMisses.h"
#include "platform/Resources.h"
#include "platform/TextUtils.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, and Lines removes the CR later. An empty file succeeds
// with an empty text; false means that the file could not be opened.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  return true;
}

void Fail(std::string* error, const std::string& file, int line, const std::string& reason) {
  if (error != nullptr) *error = file + ":" + std::to_string(line) + ": " + reason;
}

// Splits a line into tokens: quoted texts and codes stay whole (with their quotes), a '#'
// outside quotes ends the line. False for an unclosed quote.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string token;
    // Collects one token up to white space or '#'. Quotes are recognised in the middle of a token
    // as well as at its start, so title="Sky Map" stays one token in spite of its space.
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
      const char q = line[i];
      if (q == '#' ) break;
      if (q == '"' || q == '\'') {
        token.push_back(line[i++]);
        bool closed = false;
        while (i < line.size()) {
          const char d = line[i++];
          token.push_back(d);
          // Inside double quotes a backslash carries the next character along, so \" does not
          // close the text. Inside single quotes a backslash is an ordinary character. The escapes
          // stay in the token and are resolved by LayoutTokenToText.
          if (d == '\\' && q == '"' && i < line.size()) {
            token.push_back(line[i++]);
            continue;
          }
          if (d == q) {
            closed = true;
            break;
          }
        }
        // A quote must close on its own line, since each line is tokenized separately.
        if (!closed) return false;
        // The token goes on after the closing quote until white space or '#', so text written
        // directly against the quote joins it.
        continue;
      }
      token.push_back(line[i++]);
    }
    if (!token.empty()) tokens.push_back(token);
    // The inner loop also stops at a '#' that touches a token: "begin#x" yields "begin" and the
    // rest of the line is dropped.
    if (i < line.size() && line[i] == '#') break;
  }
  return true;
}

// A token of the form name=value.
bool SplitField(const std::string& token, std::string& name, std::string& value) {
  // A token that opens with a quote is a text or a code even when it contains '=', so "a=b" in
  // quotes stays a word.
  if (token.empty() || token[0] == '"' || token[0] == '\'') return false;
  const auto eq = token.find('=');
  // The first '=' divides the token, so later ones belong to the value. Without a name before it
  // the token is no field, while an empty value is accepted here and left to the reader of the
  // field to judge.
  if (eq == std::string::npos || eq == 0) return false;
  name = token.substr(0, eq);
  value = token.substr(eq + 1);
  return true;
}

// Needs at least one token, as front() is taken unchecked; TokenizeLines drops the empty lines.
// Words and fields keep their own order but not their order relative to each other, and values
// keep their quotes so that the LayoutTokenTo functions can tell texts from numbers.
LayoutRecord MakeRecord(const std::vector<std::string>& tokens, int line) {
  LayoutRecord record;
  record.keyword = tokens.front();
  record.line = line;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    std::string name, value;
    if (SplitField(tokens[i], name, value)) record.fields.emplace_back(name, value);
    else record.words.push_back(tokens[i]);
  }
  return record;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The words of a line that has any, with its number counted from 1.
struct TokenLine {
  int number;
  std::vector<std::string> tokens;
};

// The lines of a layout or menu text that hold words; false (with the reason) when a quote
// is left open.
bool TokenizeLines(const std::string& text, const std::string& file, std::string* error,
                   std::vector<TokenLine>& out) {
  const auto lines = Lines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // Blank and comment lines are dropped below, so the number is stored with the tokens to keep
    // error messages pointing at the right line of the file.
    TokenLine line{int(n + 1), {}};
    if (!Tokenize(lines[n], line.tokens)) {
      Fail(error, file, line.number, "a quote is not closed");
      return false;
    }
    if (!line.tokens.empty()) out.push_back(std::move(line));
  }
  return true;
}

// GetResourcesFolder takes and releases the resource lock itself, so no lock is held while the
// file is read.
std::string ResourcePath(const char* folder, SInt16 id) {
  return (fs::path(GetResourcesFolder()) / folder / (std::to_string(id) + ".txt")).string();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Tokens

bool LayoutTokenToNumber(const std::string& token, SInt32& value) {
  // Six bytes are two quotes around a four-byte code. The length is checked again after conversion
  // because the value needs exactly four Mac Roman bytes.
  if (token.size() == 6 && token.front() == '\'' && token.back() == '\'') {
    std::string code = UTF8ToMacRoman(token.substr(1, 4));
    if (code.size() != 4) return false;
    // The first character goes into the highest byte: 'view' becomes 0x76696577. The casts to
    // UInt8 keep characters above 127 from spreading their sign bit over the other bytes.
    value = SInt32((UInt32(UInt8(code[0])) << 24) | (UInt32(UInt8(code[1])) << 16) | (UInt32(UInt8(code[2])) << 8) |
                   UInt32(UInt8(code[3])));
    return true;
  }
  if (token.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(token.c_str(), &end, 0);
  // The whole token must be used up, so "12px" fails. The range covers signed and unsigned 32-bit
  // values: 0xFFFFFFFF is accepted and stored as -1. A number too long for strtoll comes back as
  // its largest or smallest value and fails the range test.
  if (end == token.c_str() || *end != 0 || v < -2147483648LL || v > 4294967295LL) return false;
  value = SInt32(UInt32(v));
  return true;
}

bool LayoutTokenToText(const std::string& token, std::string& macRoman) {
  if (token.size() < 2 || token.front() != '"' || token.back() != '"') return false;
  std::string utf8;
  // The loop leaves out the first and last characters, which are the quotes.
  for (std::size_t i = 1; i + 1 < token.size(); ++i) {
    char c = token[i];
    // The test against i + 2 keeps the closing quote from being taken as an escaped character.
    // After a backslash n, r and t become control characters and any other character stands for
    // itself, which covers both \" and \\.
    if (c == '\\' && i + 2 < token.size()) {
      const char n = token[++i];
      c = n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
    }
    utf8.push_back(c);
  }
  macRoman = UTF8ToMacRoman(utf8);
  // Cut after conversion, so the 255 are Mac Roman bytes and the text fits a Pascal string.
  if (macRoman.size() > 255) macRoman.resize(255);
  return true;
}

bool LayoutTokenToNumbers(const std::string& token, std::vector<SInt32>& values) {
  values.clear();
  std::size_t start = 0;
  // The bound includes the size itself, so a trailing comma leads to one more, empty part, which
  // LayoutTokenToNumber refuses: "300,120" gives two values, but "300," fails. A single number is
  // a list of one. On failure values may hold the parts read before the bad one.
  while (start <= token.size()) {
    const auto comma = token.find(',', start);
    const std::string part = token.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    SInt32 v = 0;
    if (!LayoutTokenToNumber(part, v)) return false;
    values.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !values.empty();
}

// With repeated names the first field wins. The pointer leads into the record and lasts only as
// long as its fields are unchanged.
const std::string* LayoutRecord::Field(const std::string& name) const {
  for (const auto& [n, v] : fields) {
    if (n == name) return &v;
  }
  return nullptr;
}

bool LayoutRecord::HasWord(const std::string& word) const {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// ---------------------------------------------------------------------------------------
// Layouts

bool ParseLayoutText(const std::string& text, LayoutResource& layout, std::string* error) {
  layout.objects.clear();
  layout.links.clear();
  // Both branches yield a new string, which the reference keeps alive to the end of the function.
  const std::string& file = layout.file.empty() ? std::string("layout") : layout.file;
  // The lists of objects being filled, innermost last, and the object each "begin" opened.
  std::vector<std::vector<LayoutObject>*> levels{&layout.objects};
  std::vector<TokenLine> lines;
  // The whole text is tokenized first, so an open quote on the last line fails before any object
  // is built. Later errors leave the objects read so far in layout, so its contents count only
  // when the result is true.
  if (!TokenizeLines(text, file, error, lines)) return false;
  for (const TokenLine& line : lines) {
    const int lineNumber = line.number;
    const std::vector<std::string>& tokens = line.tokens;
    const std::string& keyword = tokens.front();
    // Objects are added only to the innermost list. The outer lists therefore cannot move their
    // elements while a "begin" is open, which keeps the pointers in levels valid; adding to an
    // outer list at that time would break them.
    std::vector<LayoutObject>& current = *levels.back();
    if (keyword == "object") {
      SInt32 code = 0;
      // The quote is tested separately because LayoutTokenToNumber would also accept a plain
      // number here.
      if (tokens.size() != 2 || tokens[1].front() != '\'' || !LayoutTokenToNumber(tokens[1], code)) {
        Fail(error, file, lineNumber, "object needs one class identifier such as 'view'");
        return false;
      }
      LayoutObject object;
      object.classID = OSType(code);
      object.line = lineNumber;
      current.push_back(std::move(object));
    } else if (keyword == "begin") {
      if (current.empty()) {
        Fail(error, file, lineNumber, "begin without an object before it");
        return false;
      }
      // What follows goes into the children of the last object until the matching "end".
      levels.push_back(&current.back().children);
    } else if (keyword == "end") {
      // The first level is the layout's own list and must stay, as levels.back() is read for each
      // line.
      if (levels.size() < 2) {
        Fail(error, file, lineNumber, "end without begin");
        return false;
      }
      // The object that held the children is again the last of its list, so records after "end"
      // attach to it.
      levels.pop_back();
    } else if (keyword == "links") {
      if (levels.size() != 1) {
        Fail(error, file, lineNumber, "links belong at the top level");
        return false;
      }
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        SInt32 id = 0;
        if (!LayoutTokenToNumber(tokens[i], id)) {
          Fail(error, file, lineNumber, "links lists pane identifiers");
          return false;
        }
        // Several "links" lines add up, in the order of the file.
        layout.links.push_back(id);
      }
    } else {
      if (current.empty()) {
        Fail(error, file, lineNumber, "record '" + keyword + "' before any object");
        return false;
      }
      // Any other keyword is stored unchecked, so a misspelt one passes here and is left to
      // whoever reads the records.
      current.back().records.push_back(MakeRecord(tokens, lineNumber));
    }
  }
  if (levels.size() != 1) {
    Fail(error, file, int(lines.size()), "begin without end");
    return false;
  }
  return true;
}

bool GetLayoutResource(SInt16 id, LayoutResource& layout, std::string* error) {
  // Resets everything first, so nothing of an earlier layout stays behind, even on failure. The
  // file name is set before parsing because ParseLayoutText puts it into its messages.
  layout = LayoutResource{};
  layout.id = id;
  layout.file = ResourcePath("layouts", id);
  std::string text;
  if (!ReadFile(layout.file, text)) {
    Fail(error, layout.file, 0, "no such layout");
    lookupmisses::Note(lookupmisses::Kind::kLayout, std::to_string(id) + " (no such layout)");
    return false;
  }
  return ParseLayoutText(text, layout, error);
}

bool HasLayoutResource(SInt16 id) {
  std::error_code ec;
  return fs::is_regular_file(ResourcePath("layouts", id), ec);
}

std::vector<SInt16> GetLayoutResourceIDs() {
  std::vector<SInt16> ids;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty range and so an empty list,
  // where the plain form would throw.
  for (const auto& entry : fs::directory_iterator(fs::path(GetResourcesFolder()) / "layouts", ec)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string stem = entry.path().stem().string();
    char* end = nullptr;
    const long id = std::strtol(stem.c_str(), &end, 10);
    // The whole stem must be a number within SInt16, so names such as "12b.txt" are passed over.
    if (end != stem.c_str() && *end == 0 && id >= -32768 && id <= 32767) ids.push_back(SInt16(id));
  }
  // Directory order is unspecified, so the ascending order comes from this sort.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// ---------------------------------------------------------------------------------------
// Menus

bool ParseMenuText(const std::string& text, MenuResource& menu, std::string* error) {
  menu.title.clear();
  menu.items.clear();
  // The caller sets menu.id beforehand; it is kept here and names the menu in messages.
  const std::string file = "menu " + std::to_string(menu.id);
  std::vector<TokenLine> lines;
  if (!TokenizeLines(text, file, error, lines)) return false;
  for (const TokenLine& line : lines) {
    const int lineNumber = line.number;
    const std::vector<std::string>& tokens = line.tokens;
    const LayoutRecord record = MakeRecord(tokens, lineNumber);
    if (record.keyword == "title") {
      if (record.words.size() != 1 || !LayoutTokenToText(record.words[0], menu.title)) {
        Fail(error, file, lineNumber, "title needs one text");
        return false;
      }
    } else if (record.keyword == "separator") {
      MenuItemResource item;
      item.separator = true;
      // Disabled, so code that looks only at enabled does not take a separator for a choice.
      item.enabled = false;
      menu.items.push_back(item);
    } else if (record.keyword == "item") {
      MenuItemResource item;
      if (record.words.empty() || !LayoutTokenToText(record.words[0], item.text)) {
        Fail(error, file, lineNumber, "item needs its text first");
        return false;
      }
      item.enabled = !record.HasWord("disabled");
      item.marked = record.HasWord("mark");
      // A known name with an unusable value falls through to the last branch, so command="x" is
      // reported as a bad field just like an unknown name.
      for (const auto& [name, value] : record.fields) {
        SInt32 number = 0;
        std::string keyText;
        if (name == "command" && LayoutTokenToNumber(value, number)) {
          item.command = number;
        } else if (name == "submenu" && LayoutTokenToNumber(value, number)) {
          // The text must come to exactly one Mac Roman byte. It is stored in upper case, so
          // key="n" and key="N" mean the same.
          item.submenu = SInt16(number);
        } else if (name == "key" && LayoutTokenToText(value, keyText) && keyText.size() == 1) {
          item.key = char(std::toupper(static_cast<unsigned char>(keyText[0])));
        } else if (name == "modifiers") {
          // Each name sets its own bit, so "shift,option" gives both, and repeating a name changes
          // nothing.
          std::stringstream parts(value);
          std::string part;
          while (std::getline(parts, part, ',')) {
            if (part == "shift") item.keyModifiers |= shiftKey;
            else if (part == "option") item.keyModifiers |= optionKey;
            else if (part == "control") item.keyModifiers |= controlKey;
            else {
              Fail(error, file, lineNumber, "unknown modifier '" + part + "'");
              return false;
            }
          }
        } else {
          Fail(error, file, lineNumber, "bad field '" + name + "'");
          return false;
        }
      }
      menu.items.push_back(item);
    } else {
      Fail(error, file, lineNumber, "unknown record '" + record.keyword + "'");
      return false;
    }
  }
  return true;
}

bool GetMenuResource(SInt16 id, MenuResource& menu, std::string* error) {
  // Cleared before the id is set, since ParseMenuText resets only the title and the items.
  menu = MenuResource{};
  menu.id = id;
  std::string text;
  const std::string path = ResourcePath("menus", id);
  if (!ReadFile(path, text)) {
    Fail(error, path, 0, "no such menu");
    lookupmisses::Note(lookupmisses::Kind::kLayout, "menu " + std::to_string(id) + " (no such menu)");
    return false;
  }
  return ParseMenuText(text, menu, error);
}

bool GetMenuBarResource(SInt16 id, std::vector<SInt16>& menuIDs) {
  menuIDs.clear();
  std::string text;
  if (!ReadFile(ResourcePath("menubars", id), text)) {
    lookupmisses::Note(lookupmisses::Kind::kLayout, "menu bar " + std::to_string(id) + " (no such menu bar)");
    return false;
  }
  for (const std::string& line : Lines(text)) {
    std::vector<std::string> tokens;
    // Lines that are empty, have an open quote or are not "menu" with a number are skipped without
    // an error, unlike in layouts and menus. The result is true once the file was read, even if no
    // menu was found.
    if (!Tokenize(line, tokens) || tokens.empty()) continue;
    SInt32 menuID = 0;
    if (tokens.size() == 2 && tokens[0] == "menu" && LayoutTokenToNumber(tokens[1], menuID)) menuIDs.push_back(SInt16(menuID));
  }
  return true;
}
