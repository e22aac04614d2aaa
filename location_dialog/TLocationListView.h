#pragma once
// The location list ('lBRw'): the named places of a body in a data browser with sortable
// columns, filtered by name, type, province or country. It follows a location: it lists the
// places of the location's body and selects the row of the nearest place when that lies within
// 10 km; selecting a row as the user moves the location there. It is a pane of the location
// dialog's surface page and of the location-marker panel, which sets itself as the list's
// marker host and loads the places itself (with a check box column for the markers).
//
// Panes inside the list (layout 2040): 'DatB' the browser, 'dbFR' its frame, 'crit' the text
// looked for, 'fBy1' the field on the Earth (1 name, 2 type, 3 province, 4 country), 'fBy2' the
// field elsewhere (1 name, 2 type), 'fiTy' the match (1 begins with, 2 is, 3 contains, 4 ends
// with), 'Type' the kinds of place, 'ShAl' show all / 'ShWh' show where. In the window: 'Remo'
// the remove button, 'SePa' the panorama button, 'Nice' the name field type-ahead writes to.
// The panorama button opens the panorama chooser (layout 2044).

#include <set>
#include <string>

#include "foundation/system/LListener.h"
#include "location/TLocationAssociationMixin.h"
#include "render/LView.h"

class LEditText;
class LPopupButton;
class LStdRadioButton;
class TCityItem;
class TDataBrowser;
class TLocationMarkerHost;
class TStaticPlanet;

class TLocationListView : public LView, public LListener, public TLocationAssociationMixin {
 public:
  static constexpr OSType class_ID = 'lBRw';
  static constexpr ResIDT kLayoutID = 2040;  // also the resource list of its controls
  static constexpr PaneIDT kBrowser = 'DatB', kBrowserFrame = 'dbFR', kCriterion = 'crit', kEarthField = 'fBy1',
                           kOtherField = 'fBy2', kMatch = 'fiTy', kTypePopup = 'Type', kShowAll = 'ShAl',
                           kShowWhere = 'ShWh', kRemoveButton = 'Remo', kPanoramaButton = 'SePa',
                           kNameField = 'Nice';
  static constexpr double kSelectWithinKm = 10.0;
  // The panorama chooser: its layout, its table of panoramas and the button that gives the
  // place back the default panorama.
  static constexpr ResIDT kPanoramaChooserID = 2044;
  static constexpr PaneIDT kPanoramaTable = 'panT';
  static constexpr MessageT msg_UseDefaultPanorama = 'useD';

  explicit TLocationListView(LStream* stream);
  ~TLocationListView() override;

  void FinishCreateSelf() override;
  // A list that is not visible (a page of the tabs not chosen, a window not yet shown) only
  // notes the location's body: its rows and kinds of place are built when it is first shown,
  // complete from the body's places as they then are. Tens of thousands of rows on the Earth
  // are a large part of opening the dialog on its map page.
  void SetLocation(TLocation* location) override;
  void ShowSelf() override;
  void ListenToMessage(const TMessage* message) override;

  // Selects (by program) and reveals the row of the location's nearest place.
  void Location2Views();
  // Rebuilds the columns (the Earth's set or the other bodies') and the rows.
  virtual void LoadCityRecords(TStaticPlanet* body, bool filter, bool markColumn);
  void AddEntriesForPlanet(TStaticPlanet* body, bool filter);
  // The filter test of one place.
  bool ShouldAddItem(const TCityItem* city, bool isEarth) const;
  void FillLocationTypesPopup(TStaticPlanet* body);
  void ShowHideFilterControls(bool isEarth);
  // Asks for the horizon panorama of the selected place in the panorama chooser, ties the
  // place to it in the application's associations and shows it in the row. Cancel changes
  // nothing; the chooser's 'useD' gives the place the default panorama. A chooser layout
  // without its window or table throws 'nilP'.
  void ChoosePanorama();

  // The location-marker panel that hosts the list, or null in the location dialog.
  void SetMarkerHost(TLocationMarkerHost* host) { fMarkerHost = host; }
  TLocationMarkerHost* GetMarkerHost() const { return fMarkerHost; }
  TDataBrowser* GetBrowser() const { return fBrowser; }
  // The body of the followed surface location, else the marker host's body.
  TStaticPlanet* GetListedBody() const;
  // True while the rows (or the kinds of place) wait for the list to be shown.
  bool HasRowsPending() const { return fRowsPending || fTypesPending; }
  // The top view's pane (the window's 'Remo', 'SePa', 'Nice').
  LPane* FindWindowPane(PaneIDT id) const;

 private:
  void RemovePlace(TCityItem* place);

  TDataBrowser* fBrowser = nullptr;  // a subpane, as LoadCityRecords last found it
  LEditText* fCriterionField = nullptr;
  LPopupButton* fEarthFieldPopup = nullptr;
  LPopupButton* fOtherFieldPopup = nullptr;
  LPopupButton* fMatchPopup = nullptr;
  LPopupButton* fTypePopup = nullptr;
  LStdRadioButton* fShowAllButton = nullptr;
  bool fFillingTypes = false;
  std::set<std::string> fTypes;  // the body's kinds of place, byte order
  TLocationMarkerHost* fMarkerHost = nullptr;  // not owned
  TStaticPlanet* fListenedBody = nullptr;      // the body whose city messages arrive
  bool fRowsPending = false;   // the rows of the followed body wait for the list to show
  bool fTypesPending = false;  // so does the type popup
};
