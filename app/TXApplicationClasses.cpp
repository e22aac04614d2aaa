// The classes that layouts and stored documents make from their four-character class
// identifiers, registered once at start in the program's table order. A class that this
// program does not have yet is left out; the registry then makes nothing for its identifier.

#include "panels/telescope/URegistrarTelescope.h"
#include "presentation/lessons/URegistrarLessons.h"
#include "app/THelpHTMLView.h"
#include "app/THelpWindow.h"
#include "presentation/movies_panel/URegistrarMoviesPanel.h"
#include "presentation/showlets/URegistrarShowlets.h"
#include "app/StartUpMovies.h"
#include "app/TConstToolOptions.h"
#include "app/TControllerWindow.h"
#include "app/TDismisser.h"
#include "app/TSkyWindow.h"
#include "app/TXApplication.h"
#include "document_dialogs/TEditNotesDialog.h"
#include "document_dialogs/TOptionsDialog.h"
#include "document_dialogs/TOptionsView.h"
#include "document/TSelectionHourAngleOptions.h"
#include "document/TSituationOptions.h"
#include "framework/URegistrar.h"
#include "document_dialogs/TFeedbackDialog.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TEditIndicatorDialog.h"
// The field-of-view calculator and the background's dialogs.
#include "layers/background/TAmbientAudioPopup.h"
#include "layers/background/TBackgroundOptionsDialog.h"
#include "layers/background/TLightPollutionSourceDialog.h"
#include "indicators/TFOVCalculatorDialog.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaOptions.h"
#include "horizon/TPanoramaTNView.h"
#include "horizon/TPanoramasTable.h"
#include "horizon/TSceneryPopup.h"
#include "layers/background/TInfoOptions.h"
#include "layers/guides/TContinentOutlinesOptions.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/guides/TEclipticOptions.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TExtragalacticOptions.h"
#include "layers/guides/TGalacticOptions.h"
#include "layers/guides/TLocalOptions.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "events/calendar/views/URegistrarCalendarViews.h"
#include "events/panel/URegistrarEventsPanel.h"
#include "internet/solar_weather/URegistrarSolarWeather.h"
#include "observing/lists/URegistrarObservingLists.h"
#include "observing/planner/URegistrarPlanner.h"
#include "equipment/dialogs/URegistrarEquipmentDialogs.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"
#include "layers/stars/TExtraSolarPlanetSelection.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THubbleSelection.h"
#include "layers/stars/TUSNOSelection.h"
#include "layers/stars/TSAOSelection.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "layers/deep_sky/custom/TCustomSelection.h"
#include "layers/images/TImageOptions.h"
#include "layers/images/TImageSelection.h"
#include "layers/universe3d/floaters/TConvertToolFloater.h"
#include "layers/universe3d/floaters/TDebugFloater.h"
#include "layers/universe3d/floaters/TGizmoFloater.h"
#include "layers/universe3d/floaters/TParticleGalaxyFloater.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "layers/stars/TStarOptions.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"
#include "location/TStationaryLocation.h"
#include "panels/preferences/TPrefPanel.h"
#include "panels/time/URegistrarTimeStep.h"
#include "panels/time/URegistrarTimeWindows.h"
#include "panels/toolbar/URegistrarToolbar.h"
#include "panels/toolbar/URegistrarToolbarViews.h"
#include "panels/toolbar/TFOVUnitDialog.h"
#include "panels/time/TEditTimeView.h"
#include "panels/date_entry/TEditDateView.h"
#include "panels/toolbar/URegistrarZoomControls.h"
#include "panels/preferences/URegistrarPreferences.h"
#include "panels/toolbar/TLogPopup.h"
#include "observing/log/TLogView.h"
#include "render/LView.h"
#include "render/TTexturePane.h"
#include "render/TThemeAttachment.h"
#include "scene/TScene.h"
#include "scene/TStereoScene.h"
#include "selection/TSelection.h"
#include "events/browser/TAppulseEventDefBrowser.h"
#include "events/browser/TEventsBrowser.h"
#include "find/URegistrarFind.h"
#include "info/URegistrarInfo.h"
#include "location_dialog/URegistrarLocationDialog.h"
#include "body_overlays/URegistrarBodyOverlays.h"
#include "orbit_editor/URegistrarOrbitEditor.h"
#include "layers/images/editor/URegistrarImageEditor.h"
#include "analysis/graph_view/URegistrarGraph.h"
#include "analysis/ephemeris/URegistrarEphemeris.h"
#include "time/TFlowingTime.h"
#include "time/orbits/TDoubleStageElements.h"
#include "time/orbits/TGalileanElements.h"
#include "time/orbits/TKeplerianElements.h"
#include "time/orbits/TMajorPlanetElements.h"
#include "time/orbits/TSimpleSingleStageElements.h"
#include "time/orbits/TSingleStageElements.h"
#include "ui/controls/URegistrarUI.h"
#include "analysis/hr_diagram/THRDiagramOptions.h"
#include "analysis/hr_diagram/THRDiagramPane.h"
#include "indicators/TIndicatorPanel.h"
#include "app/TStarballPanel.h"
#include "side_panels/URegistrarPanels.h"
#include "side_panels/URegistrarPanelsDivider.h"
#include "options/TOptionsBrowser.h"
#include "app/TDefaultViewOptionsCompletion.h"
#include "document/TSituation.h"
#include "render/LWindow.h"
#include "ui/controls/PrintDebugHIViews.h"
#include "options/URegistrarOptions.h"

namespace {

// An option set is made both by the option sets' own registry (documents' option streams)
// and by the class registry.
template <class T>
void Options(ClassIDT id) {
  T::RegisterClass();
  URegistrar::RegisterClass<T>(id);
}

}  // namespace

void TXApplication::RegisterClasses() {
  // The class library's own, and the user interface's that stand beside them.
  RegisterAllPPClasses();
  RegisterUIClasses();

  // The program's table, in its order.
  TSkyWindow::RegisterClass();                                   // 'SkyW'
  URegistrar::RegisterClass<TTexturePane>(TTexturePane::kClassID);          // 'TTpa'
  URegistrar::RegisterClass<TThemeAttachment>(TThemeAttachment::kClassID);  // 'TTha'
  TControllerWindow::RegisterClass();                            // 'ConW'
  TScene::RegisterClass();                                       // 'Scen'
  TStereoScene::RegisterClass();                                 // 'Ster'
  TSelection::RegisterPlainClasses();  // the bare position, the point in space, the zoom field
  THTSelection::RegisterClass();       // 'HipS', the Hipparcos/Tycho star
  TSAOSelection::RegisterClass();      // 'SSel', the SAO star of older documents
  THubbleSelection::RegisterClass();   // 'HSel', the guide star
  TUSNOSelection::RegisterClass();     // 'NSel', the USNO star
  TExtraSolarPlanetSelection::RegisterClass();  // 'ExSo', a planet of another star
  TCustomSelection::RegisterClass();   // 'USe3', an object of a custom catalogue
  TImageSelection::RegisterClass();    // 'MSel', a sky image of an image layer
  URegistrar::RegisterClass<TOptionsDialog>(kOptionsDialogClassID);  // 'OpDB'
  URegistrar::RegisterClass<TOptionsView>(kOptionsViewClassID);      // 'OpVi'
  // The constellation tool's options window.
  URegistrar::RegisterClass<TConstToolOptions>(TConstToolOptions::class_ID);  // 'CoTo'
  // The developer's floaters.
  URegistrar::RegisterClass<TGizmoFloater>(TGizmoFloater::class_ID);              // 'Gizm'
  URegistrar::RegisterClass<TDebugFloater>(TDebugFloater::class_ID);              // 'DebW'
  URegistrar::RegisterClass<TConvertToolFloater>(TConvertToolFloater::class_ID);  // 'CnvT'
  URegistrar::RegisterClass<TParticleGalaxyFloater>(TParticleGalaxyFloater::class_ID);  // 'PaGa'
  URegistrar::RegisterClass<TPlanetLocation>('PlLo');
  URegistrar::RegisterClass<TStationaryLocation>('StLo');
  URegistrar::RegisterClass<TSpaceShipLocation>('SpLo');
  URegistrar::RegisterClass<TFlowingTime>('FlTi');
  // The control panels: the date and time display.
  TEditTimeView::RegisterClass();                                // 'EdTi'
  URegistrar::RegisterClass<TKeplerianElements>('KEPL');
  URegistrar::RegisterClass<TSingleStageElements>('KESS');
  URegistrar::RegisterClass<TDoubleStageElements>('KEDS');
  URegistrar::RegisterClass<TSimpleSingleStageElements>('KSSS');
  URegistrar::RegisterClass<TMajorPlanetElements>('KEMP');
  URegistrar::RegisterClass<TGalileanElements>('KEGM');
  TPlanetSelection::RegisterClass();                             // 'PSel'
  T3dSelection::RegisterClass();                                 // 'tSel', a galaxy of the 3D catalogue
  Options<TBackgroundOptions>('BaOp');
  Options<TInfoOptions>('InOp');
  Options<TContinentOutlinesOptions>('CoOu');
  Options<TAllSkyImageOptions>('AlSk');
  Options<TConstellationOptions>('CoOp');
  Options<TEclipticOptions>('ESOp');
  Options<TLocalOptions>('LSOp');
  Options<TGalacticOptions>('GSOp');
  Options<TExtragalacticOptions>('EgOp');
  Options<TEquatorialOptions>('CSOp');
  Options<TStarOptions>('StOp');
  Options<TCustomOptions>('CsOp');
  Options<TImageOptions>('MeOp');
  Options<T3dOptions>('3dOp');
  Options<TPlanetOptions>('PlOp');
  URegistrar::RegisterClass<TSituationOptions>('SiOp');
  URegistrar::RegisterClass<TSelectionHourAngleOptions>(TSelectionHourAngleOptions::class_ID);  // 'HaOp'
  Options<TAsteroidOptions>('AsOp');
  Options<TCometOptions>('CmOp');
  Options<TSatelliteOptions>('SaOp');
  Options<TSpaceMissionOptions>('SMOp');
  URegistrar::RegisterClass<TDismisser>(TDismisser::kClassID);   // 'Away'
  TFeedbackDialog::RegisterClass();                              // 'Feed'
  // The horizon.
  Options<THorizonOptions>('HoOp');
  Options<TPanoramaOptions>('MWOp');
  // The horizon's panorama thumbnails and the panorama chooser's table.
  TPanoramaTNView::RegisterClass();  // 'PaTn'
  TPanoramasTable::RegisterClass();  // 'panT'
  // The ambient sound.
  Options<TAmbientAudioOptions>('AaOp');
  // The side panels: the panel base 'PaEl', the tab strip 'tabS', the panels' view 'MuSc'
  // and the plain panel view 'PaVi'.
  RegisterPanelClasses();
  // The divider between a sky window's side panels and its sky, the views that follow the
  // tab strip, the picture view and the sky's scroller: 'dVid', 'sVid', 'rSiz', 'QPic', 'SSce'.
  RegisterDividerClasses();
  // The telescope panels: 'TePa', 'TAtP', 'TeBu', 'TelB', 'StpA', 'aMuP'.
  URegistrarTelescope::RegisterClasses();
  // Lessons: the HTML view 'webv', the lesson view 'CDwv' and the conductor panel 'CnPa'.
  URegistrarLessons::RegisterClasses();
  THelpWindow::RegisterClass();    // 'HlpW', the help window
  THelpHTMLView::RegisterClass();  // 'HLwv', its page view
  // The show-control program's panel 'VLGp' and its browser 'SHBr'.
  URegistrarShowlets::RegisterClasses();
  // The movies panel 'Mvie' and its browser 'MvBr'.
  URegistrarMoviesPanel::RegisterClasses();
  // The time step, the time-flow buttons and the time-unit dialogs.
  RegisterTimeStepClasses();  // 'TiSt', 'DTiS', 'TCon', 'Unit', 'AdDT'
  // The Julian-date and delta-T dialogs and the floating time window.
  RegisterTimeWindowClasses();  // 'JulD', 'DelT', 'FloT'
  // The movies: the media window 'Movi' (its movie controller is made in code), every
  // scene's media player, the movie cache's preferences and refresh.
  startup_movies::Install();
  // Finding objects: the find panel 'Find', the find window 'FinD', its search field 'Ftxt'
  // and the selection browser 'DBRw'; the go-to dialog 'Goto' with 'GoMu', 'PaGo', 'PaEq'
  // and 'PaLo'.
  URegistrarFind::RegisterFindClasses();
  // The events browser of the events panel and the interesting-events dialog.
  URegistrar::RegisterClass<TEventsBrowser>(TEventsBrowser::class_ID);  // 'evDB'
  // The events side panel 'EvtP', its browser 'EpbR' and its events view 'EbvI'; the
  // interesting-events dialog 'InDi', which a new sky window may open at start-up.
  URegistrarEventsPanel::RegisterEventsPanelClasses();
  URegistrarCalendarViews::RegisterCalendarViewClasses();
  // The planner side panel 'neoP' with its browser 'PpDB', the observing lists' view 'OlbV'
  // and browser 'OlBr', the session view 'OlvW' and the session browser 'SeBr'.
  URegistrarObservingLists::RegisterObservingListClasses();
  // The planner 'PlaV' with its browsers 'PaBr' and the multi-feature window 'MfpW' (layout
  // 1220) that holds it beside the calendar; the lists' edit button opens it.
  URegistrarPlanner::RegisterPlannerClasses();
  // The solar-weather side panel 'Solr' with its browser 'SolB', image pane 'simP', status
  // pane 'swsP' and centring view 'Cent'; the image viewer window 'imVI' (layout 2200).
  URegistrarSolarWeather::RegisterSolarWeatherClasses();
  // The appulse definitions' list in the appulse search's settings.
  URegistrar::RegisterClass<TAppulseEventDefBrowser>(TAppulseEventDefBrowser::class_ID);  // 'apDB'
  URegistrarLocationDialog::RegisterLocationDialogClasses();
  // The info panel 'InPa' and its browser 'DBin'.
  URegistrarInfo::RegisterInfoClasses();
  // The info panel's Hertzsprung-Russell diagram 'HRpa' and its options 'HRfl'.
  THRDiagramPane::RegisterClass();
  THRDiagramOptions::RegisterClass();
  // The windows of a body's overlays: 'LMvi', 'SFvi', 'DSvi', 'dsED', 'sfDB' and 'dsDB'.
  URegistrarBodyOverlays::RegisterBodyOverlayClasses();
  // The orbit editor: the window 'OEdi' and its element pages 'CEdi', 'AsEd', 'AMEd' and
  // 'NAEd'; the body commands open it.
  URegistrarOrbitEditor::RegisterOrbitEditorClasses();
  URegistrarOrbitEditor::InstallCommandHooks();
  // The image editor 'ImEd', its repeating buttons 'MsEd' and its details sheet 'ImDe'; the
  // image layers open it through their hooks.
  URegistrarImageEditor::RegisterImageEditorClasses();
  URegistrarImageEditor::InstallHooks();
  // A window's views written to the debug output (5908).
  LWindow::sViewDumper = [](LPane* root, bool details) { PrintDebugHIViews(root, 0, details); };
  // Whether the window's view becomes the default of new windows (4507).
  TSituation::sDefaultViewQuestionHook = &TDefaultViewOptionsCompletion::Ask;
  // The graph pane 'Conj' of a sky window, its options sheet 'Cjpa' and the sheet's
  // repeating buttons 'CoPu'.
  URegistrarGraph::RegisterGraphClasses();
  // The ephemeris generator's window 'EphW' and its table 'EpBr'.
  URegistrarEphemeris::RegisterEphemerisClasses();
  // The options tree: 'LaPl' the panel, 'DBRl' its browser, and the star layer's rows. Rows
  // made during the safe start are switched off.
  RegisterOptionsTreeClasses();
  TOptionsBrowser::SetAllLayersDisabledQuery([] { return TXApplication::sDisableAllLayers; });
  // The toolbar's panes: 'ToPo', 'FOVd', 'EleS', 'lCdD', 'gAzE'.
  RegisterToolbarClasses();
  // The toolbar views: 'xToo', the main toolbar 'CVTo' and the time toolbar 'TiTo'.
  RegisterToolbarViewClasses();
  // The field-of-view indicators' edit dialog, and the scenery pop-up of the horizon and
  // location dialogs.
  TEditIndicatorDialog::RegisterClass();  // 'EdIn'
  TSceneryPopup::RegisterClass();         // 'LoSc'
  // The date entry that the dialogs of other parts of the program embed.
  TEditDateView::RegisterClass();         // 'EdDt'
  // The notes dialog of a document.
  TEditNotesDialog::RegisterClass();      // 'DocN'
  // The toolbar's zoom slider 'ZoSl', zoom icons 'ZooI' and elevation icons 'EleI'; the sky
  // view's elevation commands step through the elevation icon.
  RegisterZoomControlClasses();
  // The dialog of the user's fields of view, opened from the field-of-view menu.
  TFOVUnitDialog::RegisterClass();  // 'FUni'
  // The preferences window 'Pref' with its star-brightness preview 'StBr' and the heads-up
  // display's settings 'TraP', and the toolbar's
  // observing-log pane 'LogP'.
  RegisterPreferencesClasses();
  URegistrar::RegisterClass<TLogPopup>(TLogPopup::class_ID);
  // The observing-log window 'LogD' with its entries 'lgEn' and pictures 'lgAB'.
  TLogView::RegisterClasses();
  // The pages of the preferences window.
  TPrefPanel::RegisterClass();  // 'PrfP'
  // The field-of-view calculator of the circle's edit dialog; the background's settings
  // dialogs, the town-glow dialog and the ambient-sound pop-up.
  TCalculatorDialog::RegisterClass();            // 'fovC'
  URegistrarEquipmentDialogs::RegisterClasses();  // 'Equi', 'Eqdb', 'EGEq'
  TBackgroundOptionsDialog::RegisterClass();     // 'BgOD'
  TLightPollutionSourceDialog::RegisterClass();  // 'AdLP'
  TAmbientAudioPopup::RegisterClass();           // 'LoAa'
  // The field-of-view indicator panel of the sky windows' side tabs.
  TIndicatorPanel::RegisterClass();  // 'FOVp'
  TStarballPanel::RegisterClass();   // 'StrB'
}
