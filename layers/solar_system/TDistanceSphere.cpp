/*
 * Keeps one distance sphere's settings and moves them between the object, two value-list entries
 * and a plain look structure. One entry holds the sphere, the other its label's font and colour,
 * and both are positional text, so the writer's order and the reader's indices must change
 * together. UseDefaults makes the label font, which the reader relies on. The group is held both
 * as a pointer and as a name, and the name serves while no group is attached.
 */
#include "layers/solar_system/TDistanceSphere.h"

#include <cstdio>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/DistanceSphereFields.h"
#include "layers/solar_system/TDistanceSphereGroup.h"
#include "render/TFontFace.h"

using namespace distancesphere;

namespace {

constexpr RGBColor kLightGrey{49152, 49152, 49152};
constexpr RGBColor kDefaultLabelColour{52428, 52428, 52428};
// Name, group, radius, three colour components and the draw flag: 1 + 1 + 1 + 3 + 1.
constexpr int kRequiredFields = 7;

std::string ColourText(const TOpenGLColour& colour) {
  RGBColor rgb{};
  colour.GetRGBColor(&rgb);
  LStr255 text;
  TValueList::RGB2String(&rgb, text);
  return Text(text);
}

TOpenGLColour ReadColour(const std::vector<std::string>& fields, std::size_t first) {
  // A missing component reads as 0, and others are clamped before narrowing: -5 gives 0 and 70000
  // gives 65535 instead of wrapping round.
  auto component = [&](std::size_t k) {
    const long value = k < fields.size() ? ReadWhole(fields[k]) : 0;
    return UInt16(value < 0 ? 0 : (value > 65535 ? 65535 : value));
  };
  const RGBColor rgb{component(first), component(first + 1), component(first + 2)};
  return TOpenGLColour(&rgb);
}

}  // namespace

// The label starts in a lighter-to-darker step of its own: grey 49152 here, 52428 once UseDefaults
// has run.
TDistanceSphere::TDistanceSphere() : fLabelColour(&kLightGrey) {}

TDistanceSphere::~TDistanceSphere() = default;

void TDistanceSphere::UseDefaults() {
  TDistanceSphereBase::UseDefaults();
  fRadius = 1.0;
  fColour = TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f);
  fCutaway = true;
  fGrid = true;
  fGridLineThickness = 5;
  fGridLineDivisions = 32;
  fOpacity = 0.3f;
  fGroup = nullptr;
  fGroupName.clear();
  // Replaces the font object, so a pointer to the former one is no longer valid after this call.
  Initialize();
  fLabelColour = TOpenGLColour(&kDefaultLabelColour);
}

void TDistanceSphere::Initialize() {
  fLabelFont = std::make_unique<TFontFace>();
  fLabelFont->UseDefaults();
}

// Null is ignored, so this cannot detach a sphere; UseDefaults does that. The name is copied as
// well, for use without the pointer.
void TDistanceSphere::SetGroup(TDistanceSphereGroup* group) {
  if (group == nullptr) return;
  fGroup = group;
  fGroupName = group->GetName();
}

// The attached group's current name wins over the stored one. With neither, out is left as it was,
// so callers should pass an empty string.
void TDistanceSphere::GetGroupName(std::string& out) const {
  if (fGroup != nullptr)
    out = fGroup->GetName();
  else if (!fGroupName.empty())
    out = fGroupName;
}

void TDistanceSphere::Copy(const TDistanceSphereBase* source) {
  TDistanceSphereBase::Copy(source);
  auto* sphere = dynamic_cast<const TDistanceSphere*>(source);
  if (sphere == nullptr || sphere == this) return;
  fGroupName = sphere->fGroupName;
  fRadius = sphere->fRadius;
  if (sphere->fGroup != nullptr) SetGroup(sphere->fGroup);
  // The look is copied separately, so that CopyOptionsOnly can restyle a sphere without changing
  // its radius or group.
  CopyOptionsOnly(source);
}

void TDistanceSphere::CopyOptionsOnly(const TDistanceSphereBase* source) {
  auto* sphere = dynamic_cast<const TDistanceSphere*>(source);
  if (sphere == nullptr || sphere == this) return;
  fColour = sphere->fColour;
  fOpacity = sphere->fOpacity;
  fCutaway = sphere->fCutaway;
  fGrid = sphere->fGrid;
  fGridLineThickness = sphere->fGridLineThickness;
  fGridLineDivisions = sphere->fGridLineDivisions;
  if (sphere->fLabelFont) {
    // Settings are copied into this sphere's own font, made here if needed, so two spheres never
    // share one. A source without a font leaves this one unchanged.
    if (!fLabelFont) Initialize();
    fLabelFont->CopySettings(sphere->fLabelFont.get());
  }
  fLabelColour = sphere->fLabelColour;
}

long TDistanceSphere::WriteToValueList(TValueList* list, long n, long i, long, unsigned char) const {
  if (list == nullptr) return 0;
  std::string group;
  // This order fixes the indices in ReadFromValueList. The colour counts as three fields, 3 to 5,
  // which puts the draw flag at 6, the opacity at 8 and the grid divisions at 13.
  GetGroupName(group);
  std::string text = fName + ", " + group + ", " + FixedText(fRadius) + ", " + ColourText(fColour) + ", " +
                     FlagText(GetDraw()) + ", " + FlagText(fEditable) + ", " + FloatingText(fOpacity) + ", " +
                     FlagText(fCutaway) + ", " + FlagText(fGrid) + ", " + FlagText(fDrawLabel) + ", " +
                     std::to_string(fGridLineThickness) + ", " + std::to_string(fGridLineDivisions);
  list->Set(EntryName(kSphereField, n, i), text, 0);

  LStr255 fontName;
  // Written when there is no font; number 1 reads back as the application font.
  long size = 9, number = 1, style = 0;
  if (fLabelFont) {
    fLabelFont->GetFontName(fontName);
    size = fLabelFont->GetFontSize();
    number = fLabelFont->GetFontNumber();
    style = fLabelFont->GetFontStyle();
  }
  const std::string label = Text(fontName) + ", " + std::to_string(size) + ", " + std::to_string(number) + ", " +
                            std::to_string(style) + ", " + ColourText(fLabelColour);
  list->Set(EntryName(kSphereLabelField, n, i), label, 0);
  return 1;
}

bool TDistanceSphere::ReadFromValueList(const TValueList* list, long n, long m) {
  std::string text;
  if (!GetEntry(list, EntryName(kSphereField, n, m), text)) return false;
  const std::vector<std::string> f = SplitFields(text);
  // Checked before UseDefaults, so a missing or short entry returns false with the sphere
  // unchanged.
  if (f.size() < std::size_t(kRequiredFields)) {
    std::fprintf(stderr, "distance spheres: entry %ld of body %ld has %zu of its %d required fields\n", m, n,
                 f.size(), kRequiredFields);
    return false;
  }
  // Also creates the font that the label part uses without a test, and leaves default label
  // settings when there is no label entry.
  UseDefaults();
  SetName(f[0]);
  // Only the name is known here. The group pointer stays null until SetGroup is called.
  fGroupName = f[1].substr(0, kLongestSphereName);
  fRadius = ReadNumber(f[2]);
  fColour = ReadColour(f, 3);
  fDraw = TFadingBoolean(ReadFlag(f[6]));
  // Fields from 7 on may be absent. An entry of nine fields supplies the editable flag and
  // opacity, and the rest take the fallbacks given here. Those for opacity, cutaway and grid match
  // UseDefaults, so keep them in step.
  auto optional = [&](std::size_t k, const char* fallback) { return k < f.size() ? f[k] : std::string(fallback); };
  fEditable = ReadFlag(optional(7, "Yes"));
  fOpacity = float(ReadNumber(optional(8, "0.3")));
  fCutaway = ReadFlag(optional(9, "Yes"));
  fGrid = ReadFlag(optional(10, "Yes"));
  fDrawLabel = ReadFlag(optional(11, "Yes"));
  // Stored as read: the setters' limits are for the editor.
  fGridLineThickness = SInt32(ReadWhole(optional(12, "5")));
  fGridLineDivisions = SInt32(ReadWhole(optional(13, "32")));

  std::string label;
  if (GetEntry(list, EntryName(kSphereLabelField, n, m), label)) {
    const std::vector<std::string> l = SplitFields(label);
    auto field = [&](std::size_t k) { return k < l.size() ? l[k] : std::string(); };
    const std::string name = field(0).substr(0, kLongestSphereName);
    fLabelFont->SetFontName(LStr255(name.data(), UInt8(name.size())));
    fLabelFont->SetFontSize(ReadWhole(field(1)));
    const SInt16 number = SInt16(ReadWhole(field(2)));
    // Runs after the name is set and may override it. Number 1 selects the application font and 0
    // the system font. Any other number keeps the named font, so 4 with a name stays as named,
    // while 4 without one becomes the application font.
    if (number == 1 || (number != 0 && name.empty()))
      fLabelFont->SetToApplicationFont();
    else if (number == 0)
      fLabelFont->SetToSystemFont();
    fLabelFont->SetFontStyle(ReadWhole(field(3)));
    fLabelColour = ReadColour(l, 4);
  }
  return true;
}

// Copies plain values, so the look does not depend on the sphere afterwards. Without a label font,
// the font fields of out are left untouched. The result is always true.
bool TDistanceSphere::GetSphereLook(TDistanceSphereLook& out) const {
  out.radiusAU = fRadius;
  out.red = fColour.red;
  out.green = fColour.green;
  out.blue = fColour.blue;
  out.opacity = fOpacity;
  out.labelRed = fLabelColour.red;
  out.labelGreen = fLabelColour.green;
  out.labelBlue = fLabelColour.blue;
  out.cutaway = fCutaway;
  out.grid = fGrid;
  out.gridLineThickness = fGridLineThickness;
  out.gridLineDivisions = fGridLineDivisions;
  if (fLabelFont) {
    LStr255 name;
    fLabelFont->GetFontName(name);
    out.fontName = Text(name);
    out.fontNumber = fLabelFont->GetFontNumber();
    out.fontSize = fLabelFont->GetFontSize();
    out.fontStyle = fLabelFont->GetFontStyle();
  }
  return true;
}

// Null for a sphere just read from a value list, even when it has a group name.
const TDistanceSphereItem* TDistanceSphere::GetGroupItem() const { return fGroup; }
