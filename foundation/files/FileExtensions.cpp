#include "foundation/files/FileExtensions.h"

#include "foundation/strings/LString.h"

LStr255 gCorvantisExtension;
LStr255 gOptionsExtension;
LStr255 gDataFileExtension;
LStr255 gOldFileExtension;

namespace {

struct FixedExtension {
  const char* ending;
  OSType type;
};

// Tested after the program's own kinds, in this order; the first ending that fits wins.
constexpr FixedExtension kFixedExtensions[] = {
    // The solar-system data files are data files whatever the data files' own extension.
    {".SSD", 'xDAT'},
    {".SSS", 'xSND'},  {".PLUG", 'xPLG'}, {".SCEN", 'xSCN'}, {"PLUG-IN", 'xPLG'},
    {".TXT", 'TEXT'},  {".HTM", 'HTML'},  {".HTML", 'HTML'}, {".MOV", 'MooV'},
    {".MPG", 'MooV'},  {".MPEG", 'MooV'}, {".PCT", 'PICT'},  {".JPG", 'JPEG'},
    {".CVI", 'JPEG'},  {".PSD", '8BPS'},  {".QTIF", 'qtif'}, {".DDS", 'xDDS'},
    {".GIF", 'GIFf'},  {".PNG", 'PNGf'},  {".TIFF", 'TIFF'}, {".BMP", 'BMPf'},
    {".MP3", '.mp3'},  {".MP4", 'mp4a'},
};

bool EndsWithNonEmpty(const LStr255& name, const LStr255& ending) {
  // An empty extension (before Init, or an empty string-list text) names no kind.
  return ending.Length() > 0 && name.EndsWith(ending);
}

}  // namespace

LStr255 DocumentExtension() {
  LStr255 extension(short(10063), short(3));
  if (extension.Length() == 0) extension.Assign(".corvantis");
  return extension;
}

OSType FileTypeForFilename(const LStr255& fileName) {
  LStr255 name(fileName);
  name.ToUppercase();
  name.SetCompareFunc(&LString::CompareBytes);
  if (EndsWithNonEmpty(name, gCorvantisExtension)) return 'xDOC';
  if (EndsWithNonEmpty(name, gDataFileExtension)) return 'xDAT';
  if (EndsWithNonEmpty(name, gOptionsExtension)) return 'xOPT';
  for (const FixedExtension& fixed : kFixedExtensions) {
    if (name.EndsWith(fixed.ending, LString::CStringLength(fixed.ending))) return fixed.type;
  }
  if (EndsWithNonEmpty(name, gOldFileExtension)) return FourCC("????");
  return 0;
}
