#pragma once
// Text the program writes for other programs to read (the info panel's and the browsers'
// exports): UTF-8 with LF line ends and lines of any length. The program's own 8-bit text
// (Mac Roman) is converted as it is appended, as window text is at the platform boundary.
// The program's own stored files (documents, preferences, lists) do not go through here.

#include <string>
#include <string_view>

class LFile;
class LStr255;

class TExportText {
 public:
  // Appends to the current line: the program's Mac Roman text, or text already in UTF-8. A
  // CR or CR LF inside the text becomes LF.
  void AppendMacRoman(const LStr255& text);
  void AppendMacRoman(std::string_view macRoman);
  void AppendUTF8(std::string_view utf8);
  // Ends the current line (LF).
  void EndLine();

  const std::string& GetUTF8() const { return fText; }

  // Writes the text into the file: beside it first, then put in its place in one rename, so
  // that a failure leaves an old file whole and no temporary file behind. False on failure.
  bool WriteToFile(const LFile& file) const;

 private:
  std::string fText;
};
