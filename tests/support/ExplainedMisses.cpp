#include "tests/support/ExplainedMisses.h"

#include <algorithm>
#include <iterator>

namespace testsupport {
namespace {

using lookupmisses::Kind;

constexpr const char* kSidePanel =
    "a side panel whose width the window keeps where it has the panel: the panels differ by edition and data";
constexpr const char* kPanelStrip = "the strip of side panels, its panels' view and its divider, in the editions with side panels";
constexpr const char* kSkyBar = "the sky's scroller and the displays in its bar, in the windows that have them";
constexpr const char* kLargerDomePanels =
    "the larger dome controller's panel areas and their choosers, which the smaller ones' shared code asks for";

constexpr ExplainedMiss kExplained[] = {
    // Panes the code of a sky window asks for in every edition, which only some editions' windows
    // hold: the lookup finds nothing there and the code goes without.
    {Kind::kPane, "'Clnd' of *", kSidePanel},
    {Kind::kPane, "'CnPa' of *", kSidePanel},
    {Kind::kPane, "'EvtP' of *", kSidePanel},
    {Kind::kPane, "'FOVp' of *", kSidePanel},
    {Kind::kPane, "'Find' of *", kSidePanel},
    {Kind::kPane, "'GoPl' of *", kSidePanel},
    {Kind::kPane, "'Info' of *", kSidePanel},
    {Kind::kPane, "'InfS' of *", kSidePanel},
    {Kind::kPane, "'Movi' of *", kSidePanel},
    {Kind::kPane, "'Opti' of *", kSidePanel},
    {Kind::kPane, "'Solr' of *", kSidePanel},
    {Kind::kPane, "'StrB' of *", kSidePanel},
    {Kind::kPane, "'TAtP' of *", kSidePanel},
    {Kind::kPane, "'TePa' of *", kSidePanel},
    {Kind::kPane, "'neoP' of *", kSidePanel},
    {Kind::kPane, "'Divi' of *", kPanelStrip},
    {Kind::kPane, "'TabP' of *", kPanelStrip},
    {Kind::kPane, "'Mult' of *", kPanelStrip},
    {Kind::kPane, "'Grph' of *", "the graph above the sky, in the windows that have one"},
    {Kind::kPane, "'ScSc' of *", kSkyBar},
    {Kind::kPane, "'LocD' of *", kSkyBar},
    {Kind::kPane, "'TimD' of *", kSkyBar},
    {Kind::kPane, "'LivE' of *", "the dome controller's live switch, in the windows that have it"},
    {Kind::kPane, "'TolB' of *", "the toolbar's buttons view, in the windows that have it"},
    {Kind::kPane, "'Mul1' of *", kLargerDomePanels},
    {Kind::kPane, "'Mul2' of *", kLargerDomePanels},
    {Kind::kPane, "'Pop1' of *", kLargerDomePanels},
    {Kind::kPane, "'Pop2' of *", kLargerDomePanels},
    {Kind::kPane, "'Pop3' of *", kLargerDomePanels},
    {Kind::kPane, "'Pop4' of *", kLargerDomePanels},
    {Kind::kPane, "'RigT' of *", kLargerDomePanels},
    {Kind::kPane, "'refN' of *",
     "a list of selections listens to its window's refresh-now button where the window has one: the find window and "
     "the graph sheet have none, and in a sky window the info panel that holds it is not among the window's panes "
     "when the find panel is made"},

    // The application's colour palette: a resource for displays of indexed colours. There is
    // none; without it the palette keeps no colour table, and nothing draws through one.
    {Kind::kResource, "'pltt' 1012 *", "no palette resource: every display drawn on holds true colour"},

    // Preference keys written only once the user has set them: until then nothing is stored,
    // and the reader keeps its default.
    {Kind::kPreference, "key 'MovieCompressionSettings' *", "stored once the user has chosen movie compression settings"},
    {Kind::kPreference, "key 'Plug-in approvals' *", "stored once the user has approved a plug-in"},
    {Kind::kPreference, "key 'Location_Kind' *",
     "the home place is stored once the user has answered the location question; until then the computer's time "
     "zone gives it, and a start without the answer keeps asking"},
    {Kind::kPreference, "key 'ElevationCount' *",
     "the toolbar's named elevations come only from a preferences file written by hand or by the factory; the "
     "program offers no way to change them and never writes them back"},
};

// Whether text matches pattern, where '*' in the pattern stands for any run of characters.
bool Matches(const char* pattern, const char* text) {
  for (; *pattern != '\0'; ++pattern, ++text) {
    if (*pattern == '*') {
      for (const char* rest = text;; ++rest) {
        if (Matches(pattern + 1, rest)) return true;
        if (*rest == '\0') return false;
      }
    }
    if (*text != *pattern) return false;
  }
  return *text == '\0';
}

}  // namespace

std::span<const ExplainedMiss> ExplainedLookupMisses() { return kExplained; }

std::vector<lookupmisses::Miss> UnexplainedLookupMisses() {
  std::vector<lookupmisses::Miss> unexplained;
  for (lookupmisses::Miss& miss : lookupmisses::Misses()) {
    const bool explained = std::any_of(std::begin(kExplained), std::end(kExplained), [&](const ExplainedMiss& entry) {
      return entry.kind == miss.kind && Matches(entry.what, miss.what.c_str());
    });
    if (!explained) unexplained.push_back(std::move(miss));
  }
  return unexplained;
}

std::string DescribeLookupMisses(const std::vector<lookupmisses::Miss>& misses) {
  std::string text;
  for (const lookupmisses::Miss& miss : misses) text += "  " + lookupmisses::Describe(miss) + "\n";
  return text;
}

}  // namespace testsupport
