// The layout files shipped in the resources folder: each reads, names each pane once, and
// holds every pane that the program looks up by identifier, of the class it expects. Later
// work adds its panes to the table.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/strings/LString.h"
#include "framework/UControlAppearance.h"
#include "platform/Resources.h"
#include "tests/support/BuildFolders.h"

namespace {

struct ExpectedPane {
  SInt16 layout;
  SInt32 paneID;  // 0: the layout's top object
  OSType classID;
};

// The panes that the document, the sky window and the scene find by identifier.
constexpr ExpectedPane kExpectedPanes[] = {
    {1061, 0, 'SkyW'},       // the sky window
    {1061, 100, 'view'},     // its content view
    {1061, 'ScSc', 'SSce'},  // the scene scroller
    {1061, 'SkyV', 'Ster'},  // the scene, which can also show the view in stereo
    {1061, 'LocD', 'EleS'},  // the scroller's location and time displays
    {1061, 'TimD', 'EdTi'},
    {3071, 0, 'Feed'},       // the conversion progress window
    {3071, 'Bar ', 'pane'},  // its bar, count, caption and cancel button
    {3071, 'Box ', 'stxt'},
    {3071, 'Acti', 'stxt'},
    {3071, 901, 'push'},
    {1062, 'TabP', 'tabS'},  // the default edition's side panels: the tab strip
    {1062, 'Mult', 'MuSc'},  // and the panels' view inside it
    {1062, 'ScSc', 'SSce'},  // the sky's scroller beside them
    {1062, 'SkyV', 'Ster'},  // and the sky in it
    {1062, 'LocD', 'EleS'},
    {1062, 'TimD', 'EdTi'},
    {1106, 'OpVi', 'OpVi'},  // a settings dialog's options view
    {903, 'Find', 'Find'},   // the find side panel
    {903, 'DatB', 'DBRw'},   // and its results browser
    {904, 'Info', 'InPa'},   // the info side panel
    {904, 'DatB', 'DBin'},   // its info browser
    {904, 'refA', 'cbox'},   // and its refresh controls
    {904, 'refN', 'push'},
    {10101, 'Mult', 'mpvw'},  // the rectangle indicator's position panels
    {3074, 0, 'JulD'},        // the Julian-date dialog and its number field
    {3074, 'JulD', 'nFlo'},
    {3079, 0, 'DelT'},        // the delta-T dialog: the seconds, the three modes, their group
    {3079, 'DTSe', 'nFlo'},
    {3079, 'nasa', 'rdbt'},
    {3079, 'user', 'rdbt'},
    {3079, 'clsc', 'rdbt'},
    {3079, 'disa', 'view'},
    {3076, 0, 'FloT'},        // the time window: its display, check box and Julian button
    {3076, 'EdTi', 'EdTi'},
    {3076, 'Sync', 'cbox'},
    {3076, 'SetJ', 'push'},
    // The default edition's main toolbar, the content its slide moves, and the panes the
    // toolbar looks up, each of the class it takes it as.
    {1062, 'TolB', 'CVTo'},
    {1062, 'Cont', 'view'},
    {1062, 'EdTi', 'EdTi'},
    {1062, 'TSte', 'TiSt'},
    {1062, 'sbac', 'TCon'},
    {1062, 'Back', 'TCon'},
    {1062, 'Stop', 'TCon'},
    {1062, 'Forw', 'TCon'},
    {1062, 'spla', 'TCon'},
    {1062, 'Zoom', 'view'},
    {1062, 'slFO', 'ZoSl'},  // in 'Zoom': the zoom slider, the zoom and elevation icons
    {1062, 'ZoIn', 'ZooI'},
    {1062, 'ZoOu', 'ZooI'},
    {1062, 'UpUp', 'EleI'},
    {1062, 'Down', 'EleI'},
    {1062, 'Hand', 'ToPo'},
    {1062, 'EleS', 'EleS'},
    {1062, 'gazD', 'gAzE'},
    {1062, 'fovD', 'FOVd'},
    {1062, 'noww', 'ZTex'},
    {1062, 'snrs', 'ZTex'},
    {1062, 'noon', 'ZTex'},
    {1062, 'snst', 'ZTex'},
    {1062, 'midn', 'ZTex'},
    {1062, 'Stat', 'ZTex'},
    // The other desktop editions' sky windows have the same toolbar over their sky.
    {1060, 'TolB', 'CVTo'},
    {1061, 'TolB', 'CVTo'},
    {1066, 'TolB', 'CVTo'},
    {3063, 0, 'Goto'},        // the go-to dialog: its coordinate systems and their panels
    {3063, 'Goto', 'tabs'},
    {3063, 'Mult', 'GoMu'},
    {3063, 'PanF', 'cbox'},
    {3063, 'Anti', 'push'},
    {3064, 'Panl', 'PaEq'},   // the J2000 panel, the horizon panel, the panels of the other systems
    {3065, 'Panl', 'PaLo'},
    {3066, 'Panl', 'PaEq'},
    {3067, 'Panl', 'PaGo'},
    {3068, 'Panl', 'PaGo'},
    {1125, 0, 'OpDB'},        // the hour-angle settings: the parts, the line width, the labels
    {1125, 22101, 'cbox'},
    {1125, 22104, 'ncoS'},
    {1125, 22107, 'SupS'},
    {1125, 22100, 'view'},
    // The horizon settings of every edition, the panorama layer's settings and the
    // panorama chooser.
    {1115, 0, 'OpDB'}, {1115, 20300, 'cbox'}, {1115, 20301, 'LoSc'}, {1115, 20302, 'rdbt'},
    {1115, 20303, 'rdbt'}, {1115, 20304, 'rdbt'}, {1115, 20305, 'rdbt'}, {1115, 20306, 'rdbt'},
    {1115, 20308, 'CChe'}, {1115, 20309, 'cbox'}, {1115, 20310, 'cbox'}, {1115, 20312, 'rdbt'},
    {1115, 20313, 'push'}, {1115, 20314, 'push'}, {1115, 20315, 'SupS'}, {1115, 20316, 'view'},
    {1115, 20317, 'rdbt'}, {1115, 20318, 'cbox'}, {1115, 'HoCt', 'view'}, {1115, 'ClCt', 'view'},
    {1115, 'HoTn', 'PaTn'}, {1115, 'ClTn', 'PaTn'}, {1115, 'HoNa', 'stxt'}, {1115, 'ClNa', 'stxt'},
    {1116, 0, 'OpDB'}, {1116, 20300, 'cbox'}, {1116, 20301, 'LoSc'}, {1116, 20302, 'rdbt'},
    {1116, 20303, 'rdbt'}, {1116, 20304, 'rdbt'}, {1116, 20305, 'rdbt'}, {1116, 20306, 'rdbt'},
    {1116, 20308, 'CChe'}, {1116, 20309, 'cbox'}, {1116, 20310, 'cbox'}, {1116, 20312, 'rdbt'},
    {1116, 20313, 'push'}, {1116, 20314, 'push'}, {1116, 20315, 'SupS'}, {1116, 20316, 'view'},
    {1116, 20317, 'rdbt'}, {1116, 20318, 'cbox'}, {1116, 'HoCt', 'view'}, {1116, 'ClCt', 'view'},
    {1116, 'HoTn', 'PaTn'}, {1116, 'ClTn', 'PaTn'}, {1116, 'HoNa', 'stxt'}, {1116, 'ClNa', 'stxt'},
    {1123, 0, 'OpDB'}, {1123, 20300, 'cbox'}, {1123, 20301, 'LoSc'}, {1123, 20302, 'rdbt'},
    {1123, 20303, 'rdbt'}, {1123, 20304, 'rdbt'}, {1123, 20305, 'rdbt'}, {1123, 20306, 'rdbt'},
    {1123, 20308, 'CChe'}, {1123, 20309, 'cbox'}, {1123, 20310, 'cbox'}, {1123, 20312, 'rdbt'},
    {1123, 20313, 'push'}, {1123, 20314, 'push'}, {1123, 20315, 'SupS'}, {1123, 20316, 'view'},
    {1123, 20317, 'rdbt'}, {1123, 20318, 'cbox'}, {1123, 'HoCt', 'view'}, {1123, 'ClCt', 'view'},
    {1123, 'HoTn', 'PaTn'}, {1123, 'ClTn', 'PaTn'}, {1123, 'HoNa', 'stxt'}, {1123, 'ClNa', 'stxt'},
    {1107, 0, 'OpDB'}, {1107, 20351, 'SupS'}, {1107, 20352, 'popb'}, {1107, 20353, 'cbox'},
    {2044, 0, 'dlog'}, {2044, 'panT', 'panT'}, {2044, 'useD', 'push'}, {2044, 900, 'push'}, {2044, 901, 'push'},
    // The location dialog's scenery name and zone copies, its time-zone page and the place
    // list's panorama button.
    {2020, 'Scen', 'LoSc'}, {2020, 'Tim2', 'stxt'}, {2020, 'DST2', 'cbox'}, {2051, 'Auto', 'rdbt'},
    {2051, 'Manu', 'rdbt'}, {2051, 'ManD', 'view'}, {2051, 'Time', 'etxt'}, {2051, 'DST ', 'cbox'},
    {2040, 'SePa', 'push'},
    // The field-of-view calculator, the circle's button that opens it, the background's
    // settings, the town-glow dialog and the ambient-sound settings.
    // The print settings, page set-up and the print sheet.
    {1074, 0, 'dlog'}, {1074, '1Pan', 'rdbt'}, {1074, '3Pan', 'rdbt'}, {1074, 'Plan', 'cbox'},
    {1074, 'PrCu', 'rdbt'}, {1074, 'PrPr', 'rdbt'}, {1074, 'Pres', 'popb'}, {1074, 'PrLe', 'cbox'},
    {1074, 'Fov1', 'popb'}, {1074, 'Fov2', 'popb'}, {1074, 'Fov3', 'popb'}, {1074, 'FHo1', 'cbox'},
    {1074, 'FVe1', 'cbox'}, {1074, 'FHo2', 'cbox'}, {1074, 'FVe2', 'cbox'}, {1074, 'FHo3', 'cbox'},
    {1074, 'FVe3', 'cbox'}, {3096, 'Papr', 'popb'}, {3096, 'Port', 'rdbt'}, {3096, 'Land', 'rdbt'},
    {3097, 'Prnt', 'popb'}, {3097, 'Copy', 'etxt'}, {3097, 'All ', 'rdbt'}, {3097, 'Rang', 'rdbt'},
    {3097, 'From', 'etxt'}, {3097, 'To  ', 'etxt'},
    {1126, 0, 'fovC'},
    {1126, 'Magn', 'FlRa'},
    {1126, 'TeFo', 'FlRa'},
    {1126, 'EyFo', 'FlRa'},
    {1126, 'EyFi', 'etxt'},
    {1126, 'Answ', 'stxt'},
    {1126, 'MaRa', 'rdbt'},
    {1126, 'TeRa', 'rdbt'},
    {1126, 'EyRa', 'rdbt'},
    {10102, 'Calc', 'push'},
    {1117, 0, 'BgOD'},
    {1117, 21401, 'cbox'},
    {1117, 21402, 'SupS'},
    {1117, 21403, 'cbox'},
    {1117, 21407, 'view'},
    {1117, 21408, 'view'},
    {1117, 21409, 'Tdbr'},
    {1117, 'dbf2', 'view'},
    {1117, 21410, 'push'},
    {1117, 21411, 'push'},
    {2110, 0, 'AdLP'},
    {2110, 21412, 'etxt'},
    {2110, 21405, 'SuRS'},
    {2110, 21404, 'SupS'},
    {1142, 0, 'BgOD'},
    {1142, 21420, 'LoAa'},
    // The guide settings: the grid choice, each guide's own section with its grid, 3D guides and
    // colours, the line width and the labels; the equatorial guide's own parts.
    {1118, 0, 'OpDB'}, {1118, 20120, 'popb'}, {1118, 20130, 'view'}, {1118, 20153, 'SupS'}, {1118, 20154, 'view'},
    {1119, 0, 'OpDB'}, {1119, 20120, 'popb'}, {1119, 20131, 'view'}, {1119, 20153, 'SupS'}, {1119, 20155, 'view'},
    {1120, 0, 'OpDB'}, {1120, 20120, 'popb'}, {1120, 20132, 'view'}, {1120, 20153, 'SupS'}, {1120, 20156, 'view'},
    {1121, 0, 'OpDB'}, {1121, 20120, 'popb'}, {1121, 20133, 'view'}, {1121, 20153, 'SupS'}, {1121, 20157, 'view'},
    {1124, 0, 'OpDB'}, {1124, 20120, 'popb'}, {1124, 20134, 'view'}, {1124, 20153, 'SupS'}, {1124, 20158, 'view'},
    {1119, 20106, 'cbox'}, {1119, 20107, 'popb'}, {1119, 20108, 'ncoS'}, {1119, 20110, 'cbox'}, {1119, 20111, 'rdbt'},
    {1119, 20113, 'rdbt'}, {1119, 20152, 'view'}, {1119, 'LVie', 'view'}, {1119, 20161, 'cbox'}, {1119, 20162, 'ncoS'},
    {1119, 20159, 'cbox'}, {1119, 20160, 'ncoS'}, {1119, 20163, 'cbox'},
    // The constellation settings, the automatic identification's and the tool window.
    {1140, 0, 'OpDB'}, {1140, 20001, 'popb'}, {1140, 20004, 'SupS'}, {1140, 20013, 'cbox'}, {1140, 20014, 'view'},
    {1140, 20015, 'popb'}, {1140, 20021, 'popb'}, {1140, 20022, 'view'}, {1140, 20023, 'view'}, {1140, 20024, 'SupS'},
    {1141, 0, 'OpDB'}, {1141, 20008, 'cbox'}, {1141, 20022, 'view'}, {1141, 20012, 'cbox'},
    {3072, 0, 'CoTo'}, {3072, 'Name', 'cbox'}, {3072, 'Boun', 'cbox'}, {3072, 'Stic', 'cbox'}, {3072, 'Pict', 'cbox'},
    {3072, 'SCol', 'ncoS'}, {3072, 900, 'push'},
    // The on-screen info settings, and the dome controller's with the dome copies.
    {1130, 0, 'OpDB'}, {1130, 20912, 'view'}, {1130, 20921, 'cbox'}, {1130, 20924, 'cbox'}, {1130, 20935, 'rdbt'},
    {1130, 20940, 'etxt'}, {1131, 0, 'OpDB'}, {1131, 20941, 'SuRS'}, {1131, 20942, 'popb'}, {1131, 20943, 'SupS'},
    // The continent outlines' settings: the outline colour.
    {1106, 0, 'OpDB'}, {1106, 21700, 'ncoS'}, {1106, 900, 'push'},
    // The planets' settings: the switch and label group, the check boxes, sliders, colour wells,
    // the lens-flare pop-up, the mark interval's whole-number field and the groups that are
    // only enabled or shown.
    {1103, 0, 'OpDB'}, {1103, 20500, 'cbox'}, {1103, 20556, 'view'}, {1103, 20505, 'view'}, {1103, 20578, 'view'},
    {1103, 20510, 'cbox'}, {1103, 20511, 'cbox'}, {1103, 20512, 'cbox'}, {1103, 20513, 'cbox'}, {1103, 20514, 'cbox'},
    {1103, 20515, 'cbox'}, {1103, 20516, 'cbox'}, {1103, 20519, 'cbox'}, {1103, 20520, 'ncoS'}, {1103, 20523, 'cbox'},
    {1103, 20524, 'popb'}, {1103, 20529, 'cbox'}, {1103, 20530, 'cbox'}, {1103, 20531, 'cbox'}, {1103, 20532, 'cbox'},
    {1103, 20534, 'nInt'}, {1103, 20541, 'ncoS'}, {1103, 20542, 'ncoS'}, {1103, 20543, 'ncoS'}, {1103, 20544, 'ncoS'},
    {1103, 20547, 'SupS'}, {1103, 20548, 'SupS'}, {1103, 20549, 'SupS'}, {1103, 20550, 'SupS'}, {1103, 20554, 'cbox'},
    {1103, 20555, 'cbox'}, {1103, 20557, 'cbox'}, {1103, 20558, 'cbox'}, {1103, 20561, 'cbox'}, {1103, 20562, 'SupS'},
    {1103, 20563, 'cbox'}, {1103, 20564, 'cbox'}, {1103, 20565, 'SupS'}, {1103, 20568, 'cbox'}, {1103, 20569, 'cbox'},
    {1103, 20570, 'ncoS'}, {1103, 20571, 'SupS'}, {1103, 20572, 'SupS'}, {1103, 20573, 'cbox'}, {1103, 20574, 'cbox'},
    {1103, 20575, 'cbox'}, {1103, 20576, 'ncoS'}, {1103, 20577, 'SupS'}, {1103, 20060, 'cbox'}, {1103, 20063, 'nInt'},
    // The small bodies' settings: comets, asteroids, satellites and space missions.
    {1100, 0, 'OpDB'}, {1100, 20800, 'cbox'}, {1100, 20820, 'view'}, {1100, 20810, 'cbox'}, {1100, 20821, 'SupS'},
    {1100, 20822, 'view'}, {1100, 20818, 'cbox'}, {1100, 20801, 'view'}, {1100, 20819, 'SupS'}, {1100, 20537, 'ncoS'},
    {1100, 20538, 'ncoS'}, {1100, 20063, 'nInt'},
    {1104, 0, 'OpDB'}, {1104, 20600, 'cbox'}, {1104, 20612, 'view'}, {1104, 20611, 'cbox'}, {1104, 20610, 'SupS'},
    {1104, 20613, 'SupS'}, {1104, 20822, 'view'}, {1104, 20539, 'ncoS'}, {1104, 20540, 'ncoS'}, {1104, 20063, 'nInt'},
    {1105, 0, 'OpDB'}, {1105, 20700, 'cbox'}, {1105, 20712, 'view'}, {1105, 20710, 'cbox'}, {1105, 20701, 'SupS'},
    {1105, 20702, 'cbox'}, {1105, 20713, 'SupS'}, {1105, 20822, 'view'}, {1105, 20535, 'ncoS'}, {1105, 20536, 'ncoS'},
    {1105, 20063, 'nInt'},
    {1111, 0, 'OpDB'}, {1111, 20850, 'cbox'}, {1111, 20853, 'view'}, {1111, 20851, 'SupS'}, {1111, 20855, 'cbox'},
    {1111, 20856, 'cbox'}, {1111, 20566, 'ncoS'}, {1111, 20567, 'ncoS'}, {1111, 20063, 'nInt'},
    // A body's overlays: the distance-spheres window and its editors of a sphere and a group;
    // the location-markers windows with their panels of places and of surface features.
    {938, 'DSvi', 'DSvi'}, {938, 'dsDB', 'dsDB'}, {938, 'dbFR', 'view'}, {938, 'AddS', 'push'},
    {938, 'AddG', 'push'}, {938, 'RemS', 'push'},
    {939, 0, 'dsED'}, {939, 'plNM', 'stxt'}, {939, 'spNM', 'etxt'}, {939, 'spRD', 'etxt'}, {939, 'spRU', 'popb'},
    {939, 'spCL', 'ncoS'}, {939, 'spOP', 'SupS'}, {939, 'spSL', 'cbox'}, {939, 'spGD', 'cbox'},
    {939, 'spLT', 'SupS'}, {939, 'spDV', 'SupS'}, {939, 'spFP', 'view'}, {939, 'spAL', 'cbox'},
    {939, 'spFD', 'view'}, {939, 'spFN', 'TFon'}, {939, 'spFS', 'Comb'}, {939, 'spFT', 'popb'},
    {939, 'spLC', 'ncoS'}, {939, 900, 'push'}, {939, 901, 'push'},
    {941, 0, 'dsED'}, {941, 'plNM', 'stxt'}, {941, 'spNM', 'etxt'}, {941, 900, 'push'}, {941, 901, 'push'},
    {934, 0, 'LMvi'}, {934, 'lBRw', 'lBRw'}, {934, 'DatB', 'LoBr'}, {934, 'dbFR', 'view'}, {934, 'MrkA', 'push'}, {934, 'UMkA', 'push'},
    {935, 0, 'SFvi'}, {935, 'sfDB', 'sfDB'}, {935, 'SfFr', 'view'}, {935, 'SfSa', 'rdbt'}, {935, 'SfSw', 'rdbt'},
    {935, 'SfF1', 'popb'}, {935, 'SfTy', 'popb'}, {935, 'Sfcr', 'etxt'}, {935, 'SfMa', 'push'}, {935, 'SfUm', 'push'},
    {936, 'FeaT', 'popb'}, {936, 'Mult', 'mpvw'}, {937, 'Mult', 'mpvw'},
    // The location dialog's map page: the map, its scroll bars and its buttons.
    {2050, 0, 'SuLo'}, {2050, 'LoSu', 'LoSu'}, {2050, 'Horz', 'sbar'}, {2050, 'Vert', 'sbar'},
    {2050, 'ZoIn', 'push'}, {2050, 'ZoOu', 'push'}, {2050, 'Cent', 'push'},
    // Each edition's about box, which is the splash window too: the drawing surface whose drawer
    // loads textures while the program starts, and the picture drawn in it.
    {3010, 'OpGL', 'QPic'}, {3010, 'OpGp', 'TTpa'}, {3011, 'OpGL', 'QPic'}, {3011, 'OpGp', 'TTpa'},
    {3012, 'OpGL', 'QPic'}, {3012, 'OpGp', 'TTpa'}, {3013, 'OpGL', 'QPic'}, {3013, 'OpGp', 'TTpa'},
    {3014, 'OpGL', 'QPic'}, {3014, 'OpGp', 'TTpa'}, {3015, 'OpGL', 'QPic'}, {3015, 'OpGp', 'TTpa'},
    {3016, 'OpGL', 'QPic'}, {3016, 'OpGp', 'TTpa'}, {3018, 'OpGL', 'QPic'}, {3018, 'OpGp', 'TTpa'},
    {3019, 'OpGL', 'QPic'}, {3019, 'OpGp', 'TTpa'}, {3038, 'OpGL', 'QPic'}, {3038, 'OpGp', 'TTpa'},
};

struct Found {
  OSType classID;
  int count;
};

SInt32 PaneIDOf(const LayoutObject& object) {
  for (const LayoutRecord& record : object.records) {
    if (record.keyword != "pane") continue;
    SInt32 id = 0;
    if (const std::string* token = record.Field("id"); token != nullptr && LayoutTokenToNumber(*token, id)) return id;
  }
  return 0;
}

void Collect(const LayoutObject& object, std::map<SInt32, Found>& panes) {
  if (const SInt32 id = PaneIDOf(object); id != 0) {
    Found& f = panes[id];
    f.classID = object.classID;
    ++f.count;
  }
  for (const LayoutObject& child : object.children) Collect(child, panes);
}

class ShippedLayouts : public ::testing::Test {
 protected:
  void SetUp() override { SetResourcesFolder(testsupport::SourceFolder() + "/resources"); }
  void TearDown() override { SetResourcesFolder(""); }
};

}  // namespace

TEST_F(ShippedLayouts, EachReadsAndNamesEachPaneOnce) {
  const std::vector<SInt16> ids = GetLayoutResourceIDs();
  ASSERT_FALSE(ids.empty());
  for (SInt16 id : ids) {
    LayoutResource layout;
    std::string error;
    ASSERT_TRUE(GetLayoutResource(id, layout, &error)) << error;
    ASSERT_EQ(layout.objects.size(), 1u) << "layout " << id << " has one top object";
    std::map<SInt32, Found> panes;
    Collect(layout.objects[0], panes);
    for (const auto& [pane, found] : panes) EXPECT_EQ(found.count, 1) << "layout " << id << " pane " << pane;
  }
}

TEST_F(ShippedLayouts, HoldEveryPaneLookedUpByIdentifierWithItsClass) {
  for (const ExpectedPane& e : kExpectedPanes) {
    LayoutResource layout;
    std::string error;
    ASSERT_TRUE(GetLayoutResource(e.layout, layout, &error)) << error;
    ASSERT_FALSE(layout.objects.empty());
    if (e.paneID == 0) {
      EXPECT_EQ(layout.objects[0].classID, e.classID) << "layout " << e.layout;
      continue;
    }
    std::map<SInt32, Found> panes;
    Collect(layout.objects[0], panes);
    const auto it = panes.find(e.paneID);
    ASSERT_NE(it, panes.end()) << "layout " << e.layout << " lacks pane " << e.paneID;
    EXPECT_EQ(it->second.classID, e.classID) << "layout " << e.layout << " pane " << e.paneID;
  }
}

// ---- Where panes lie
namespace {

struct PaneRect {
  bool present = false;
  SInt32 width = 0, height = 0, left = 0, top = 0;
};

PaneRect RectOf(const LayoutObject& object) {
  PaneRect r;
  for (const LayoutRecord& record : object.records) {
    if (record.keyword != "pane") continue;
    std::vector<SInt32> size{0, 0}, at{0, 0};
    if (const std::string* token = record.Field("size")) LayoutTokenToNumbers(*token, size);
    if (const std::string* token = record.Field("at")) LayoutTokenToNumbers(*token, at);
    if (size.size() == 2 && at.size() == 2) r = PaneRect{true, size[0], size[1], at[0], at[1]};
    break;
  }
  return r;
}

// A pane's place is counted from its superview's corner, so a pane outside that frame is cut
// off and cannot be clicked: each pane below a view must lie within the view.
void ExpectInside(SInt16 layoutID, const LayoutObject& view, bool isWindow) {
  const PaneRect outer = RectOf(view);
  for (const LayoutObject& child : view.children) {
    const PaneRect inner = RectOf(child);
    // The window's own place is on the screen; its panes are counted from its content.
    if (outer.present && inner.present && outer.width > 0 && outer.height > 0) {
      EXPECT_TRUE(inner.left >= 0 && inner.top >= 0 && inner.left + inner.width <= outer.width &&
                  inner.top + inner.height <= outer.height)
          << "layout " << layoutID << ": a pane of " << inner.width << "x" << inner.height << " at " << inner.left
          << "," << inner.top << " lies outside its " << (isWindow ? "window" : "view") << " of " << outer.width
          << "x" << outer.height;
    }
    ExpectInside(layoutID, child, false);
  }
}

}  // namespace

TEST_F(ShippedLayouts, EachPaneLiesWithinItsSuperview) {
  for (SInt16 id : GetLayoutResourceIDs()) {
    LayoutResource layout;
    std::string error;
    ASSERT_TRUE(GetLayoutResource(id, layout, &error)) << error;
    for (const LayoutObject& top : layout.objects) ExpectInside(id, top, true);
  }
}

// ---- The main toolbars of the editions' sky windows
namespace {

// Every sky window with a main toolbar holds the panes the toolbar finds, each of the class it
// takes it as.
constexpr SInt16 kToolbarLayouts[] = {1060, 1061, 1062, 1064, 1066, 1068, 1070, 1076};
constexpr ExpectedPane kToolbarPanes[] = {
    {0, 'TolB', 'CVTo'}, {0, 'EdTi', 'EdTi'}, {0, 'TSte', 'TiSt'}, {0, 'sbac', 'TCon'}, {0, 'Back', 'TCon'},
    {0, 'Stop', 'TCon'}, {0, 'Forw', 'TCon'}, {0, 'spla', 'TCon'}, {0, 'Zoom', 'view'}, {0, 'slFO', 'ZoSl'},
    {0, 'ZoIn', 'ZooI'}, {0, 'ZoOu', 'ZooI'}, {0, 'UpUp', 'EleI'}, {0, 'Down', 'EleI'}, {0, 'Hand', 'ToPo'},
    {0, 'EleS', 'EleS'}, {0, 'gazD', 'gAzE'}, {0, 'fovD', 'FOVd'}, {0, 'noww', 'ZTex'}, {0, 'snrs', 'ZTex'},
    {0, 'noon', 'ZTex'}, {0, 'snst', 'ZTex'}, {0, 'midn', 'ZTex'}, {0, 'Stat', 'ZTex'},
};
// The kiosk edition's switches (1064: themed choice buttons, which show when they are on) and
// the dome controllers' buttons (1068, 1070), whose square sky fills a content view of its own
// below the toolbar.
constexpr ExpectedPane kEditionToolbarPanes[] = {
    {1068, 'Cont', 'view'}, {1070, 'Cont', 'view'},
    {1064, 'Midn', 'cTog'}, {1064, 'Info', 'cTog'}, {1064, 'Cnst', 'cTog'}, {1064, 'LocG', 'cTog'}, {1064, 'Eclp', 'cTog'},
    {1064, 'RemA', 'ZTex'}, {1068, 'Exec', 'ZTex'}, {1068, 'Refr', 'ZTex'}, {1068, 'Fade', 'ZTex'},
    {1068, 'syTi', 'ZTex'}, {1068, 'sySt', 'ZTex'}, {1068, 'syFl', 'ZTex'}, {1068, 'syLo', 'ZTex'},
    {1068, 'ayLo', 'ZTex'}, {1068, 'syFi', 'ZTex'}, {1068, 'ayFi', 'ZTex'}, {1068, 'syGa', 'ZTex'},
    {1068, 'ayGa', 'ZTex'}, {1068, 'LivE', 'ZTex'}, {1070, 'Exec', 'ZTex'}, {1070, 'Refr', 'ZTex'},
    {1070, 'Fade', 'ZTex'}, {1070, 'syTi', 'ZTex'}, {1070, 'sySt', 'ZTex'}, {1070, 'syFl', 'ZTex'},
    {1070, 'syLo', 'ZTex'}, {1070, 'ayLo', 'ZTex'}, {1070, 'syFi', 'ZTex'}, {1070, 'ayFi', 'ZTex'},
    {1070, 'syGa', 'ZTex'}, {1070, 'ayGa', 'ZTex'}, {1070, 'LivE', 'ZTex'},
};

void ExpectPane(SInt16 layoutID, const ExpectedPane& e) {
  LayoutResource layout;
  std::string error;
  ASSERT_TRUE(GetLayoutResource(layoutID, layout, &error)) << error;
  ASSERT_FALSE(layout.objects.empty());
  std::map<SInt32, Found> panes;
  Collect(layout.objects[0], panes);
  const auto it = panes.find(e.paneID);
  ASSERT_NE(it, panes.end()) << "layout " << layoutID << " lacks pane " << e.paneID;
  EXPECT_EQ(it->second.classID, e.classID) << "layout " << layoutID << " pane " << e.paneID;
}

}  // namespace

TEST_F(ShippedLayouts, EachSkyWindowToolbarHoldsThePanesItFinds) {
  for (SInt16 id : kToolbarLayouts) {
    for (const ExpectedPane& e : kToolbarPanes)
      // The kiosk's midnight button is its themed choice button 'Midn'.
      if (!(id == 1064 && e.paneID == 'midn')) ExpectPane(id, e);
  }
  for (const ExpectedPane& e : kEditionToolbarPanes) ExpectPane(e.layout, e);
}

// ---- Titles beside check boxes and radio buttons
namespace {

// A check box's or radio button's title is drawn beside its box in one line and cut at the
// pane's edge: each title of the shipped layouts must fit in its pane.
void ExpectTitlesFit(SInt16 layoutID, const LayoutObject& object, std::vector<std::string>& cut) {
  if (object.classID == 'cbox' || object.classID == 'rdbt') {
    const PaneRect frame = RectOf(object);
    for (const LayoutRecord& record : object.records) {
      if (record.keyword != "text" || record.words.empty()) continue;
      std::string title;
      if (!LayoutTokenToText(record.words[0], title)) continue;
      LStr255 pascal(title.c_str());
      // The box, its inset and the gap before the title.
      constexpr SInt32 kBoxAndGap = 17;
      if (frame.present && UControlAppearance::TextWidth(pascal) + kBoxAndGap > frame.width)
        cut.push_back("layout " + std::to_string(layoutID) + " line " + std::to_string(record.line) + ": \"" + title +
                      "\" needs " + std::to_string(UControlAppearance::TextWidth(pascal) + kBoxAndGap) + " of " +
                      std::to_string(frame.width));
    }
  }
  for (const LayoutObject& child : object.children) ExpectTitlesFit(layoutID, child, cut);
}

}  // namespace

TEST_F(ShippedLayouts, EachCheckBoxAndRadioButtonTitleFitsItsPane) {
  std::vector<std::string> cut;
  for (SInt16 id : GetLayoutResourceIDs()) {
    LayoutResource layout;
    std::string error;
    ASSERT_TRUE(GetLayoutResource(id, layout, &error)) << error;
    for (const LayoutObject& top : layout.objects) ExpectTitlesFit(id, top, cut);
  }
  for (const std::string& c : cut) ADD_FAILURE() << c;
}

// ---- Lists of rows
namespace {

// The classes of the lists of rows that layouts hold.
constexpr OSType kListClasses[] = {'Tdbr', 'DBRw', 'DBin', 'LoBr', 'SeBr', 'evDB', 'apDB', 'EvBr',
                                   'DBcp', 'OlBr', 'PaBr', 'PpDB', 'EpBr', 'sfDB', 'dsDB', 'SolB',
                                   'SHBr', 'MvBr', 'lgAB', 'lgEn', 'TelB', 'EpbR'};

bool IsList(OSType classID) {
  for (OSType list : kListClasses)
    if (list == classID) return true;
  return false;
}

struct ListPlace {
  SInt16 layout;
  int line;
  OSType holder;         // the class of the object that holds the list
  std::size_t together;  // how many objects that holder holds
};

void CollectLists(SInt16 layoutID, const LayoutObject& object, std::vector<ListPlace>& lists) {
  for (const LayoutObject& child : object.children) {
    if (IsList(child.classID)) lists.push_back({layoutID, child.line, object.classID, object.children.size()});
    CollectLists(layoutID, child, lists);
  }
}

}  // namespace

// A list longer than its frame can be scrolled only from a scroller of its own, which the
// layout puts around it (the graph's list beside the graph is sized by its divider and
// scrolls with it, and is left out here).
TEST_F(ShippedLayouts, EachListOfRowsSitsAloneInAScroller) {
  std::vector<ListPlace> lists;
  for (SInt16 id : GetLayoutResourceIDs()) {
    LayoutResource layout;
    std::string error;
    ASSERT_TRUE(GetLayoutResource(id, layout, &error)) << error;
    for (const LayoutObject& top : layout.objects) CollectLists(id, top, lists);
  }
  bool findPanel = false;
  for (const ListPlace& list : lists) {
    findPanel = findPanel || list.layout == 903;
    EXPECT_EQ(list.holder, OSType('sclv')) << "layout " << list.layout << " line " << list.line;
    EXPECT_EQ(list.together, 1u) << "layout " << list.layout << " line " << list.line;
  }
  EXPECT_TRUE(findPanel) << "the find panel's list is among those walked";
}
