// The solar-weather panel beside a sky view: the tree read from the data folder's list, the
// stored selection, pictures shown at once when their file exists, downloads in the
// background from a loopback server (the previous image kept as the backup, a failure
// keeping the image, every status of the queue leaving the row sound), the place question,
// the image pane's fitting, the viewer windows and the slide commands of a dome edition.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "foundation/files/UPicture.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "foundation/strings/UStrings.h"
#include "internet/UNetscape.h"
#include "internet/solar_weather/TImageViewerWindow.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarObjectItem.h"
#include "internet/solar_weather/TSolarWeatherImagePane.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "internet/solar_weather/TSolarWeatherStatusPane.h"
#include "internet/solar_weather/USolarSlideCommands.h"
#include "tests/internet/solar_weather/SolarWeatherFixture.h"
#include "ui/browser/TColumnInfo.h"
#include "tests/support/InternetForTests.h"

namespace fs = std::filesystem;

namespace solarweathertest {
namespace {

using Reply = testsupport::LocalWebServer::Reply;
using Behaviour = testsupport::LocalWebServer::Behaviour;

// A file that cannot be opened gives an empty string and no failure of its own; comparing it with
// a picture's bytes still fails.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two groups; the second group's image listed before the group itself.
std::vector<ListEntry> TwoGroups(const std::string& address) {
  // The fields are number, id, parent, group flag, name and address. Entry 3 has id 202 and parent
  // 2, and the row with id 2 arrives only with entry 4. Parent 0 puts a row at the top level.
  return {{1, 1, 0, true, "Sun", ""},
          {2, 101, 1, false, "Corona", address},
          {3, 202, 2, false, "Wind", address},
          {4, 2, 0, true, "Wind group", ""},
          {5, 102, 1, false, "Surface", address}};
}

// False for a pane that is missing, is no control, is disabled or is hidden. A false result
// therefore does not say which of these holds.
bool Enabled(TSolarWeatherPanel* panel, PaneIDT id) {
  auto* control = dynamic_cast<LControl*>(panel->FindPaneByID(id));
  return control != nullptr && control->IsEnabled() && control->IsVisible();
}

// Makes a fresh panel for each stored id, because the selection is settled while the panel fills
// its browser.
TEST_F(SolarWeatherTest, TheStoredSelectionIsSelectedAnUnknownOneSelectsTheFirstImageAndAGroupNothing) {
  WriteList(TwoGroups("https://x.example/a.png"));
  struct Case {
    SInt32 stored;
    SInt32 selected;  // 0: nothing
  };
  // 202 is an image and is selected itself. No row has the ids 999 and 0, so both fall back to
  // 101, the first image in the list. 2 is a group, which selects nothing.
  constexpr Case kCases[] = {{202, 202}, {999, 101}, {0, 101}, {2, 0}};
  for (const Case& c : kCases) {
    // Has to be set before MakePanel, which reads the list and makes the selection.
    TSolarWeatherPanel::sDefaultSelectionRankID = c.stored;
    ASSERT_NE(MakePanel(), nullptr);
    auto* selected = dynamic_cast<TSolarItem*>(fPanel->GetBrowser()->GetSelectedItem());
    EXPECT_EQ(selected != nullptr ? selected->GetRowID() : 0, c.selected) << "stored " << c.stored;
    // The image listed before its group sits in it.
    TSolarObjectItem* wind = Image(202);
    ASSERT_NE(wind, nullptr);
    ASSERT_NE(wind->GetParent(), nullptr);
    EXPECT_EQ(static_cast<TSolarItem*>(wind->GetParent())->GetRowID(), 2);
    // The panel goes before the next case makes another, and the null keeps TearDown from deleting
    // it again.
    delete fPanel;
    fPanel = nullptr;
  }
}

// SetUp creates the solar-weather folder but no list file, and this test writes none, so the panel
// meets a folder without a list.
TEST_F(SolarWeatherTest, WithoutAListTheBrowserIsEmptyAndThePaneSaysNothingIsChosen) {
  ASSERT_NE(MakePanel(), nullptr);
  EXPECT_EQ(fPanel->GetBrowser()->GetItems().GetCount(), 0u);
  LStr255 title, message;
  fPanel->GetImagePane()->GetTexts(title, message);
  EXPECT_EQ(Text(title), "No Image Chosen");
  EXPECT_FALSE(Enabled(fPanel, TSolarWeatherPanel::kRefreshButton));
  EXPECT_FALSE(Enabled(fPanel, TSolarWeatherPanel::kZoomButton));
}

TEST_F(SolarWeatherTest, AnImageWhoseFileExistsIsShownAtOnceWithItsSourceAndDate) {
  WriteList(TwoGroups("https://x.example/a.png"));
  // The file is there before the panel is made. With no stored selection the panel selects 101,
  // and selecting a row loads its picture.
  WritePicture("101.png", 300, 100);
  ASSERT_NE(MakePanel(), nullptr);
  TSolarObjectItem* corona = Image(101);
  ASSERT_NE(corona, nullptr);
  EXPECT_TRUE(corona->IsSelected());
  ASSERT_TRUE(corona->HasPicture()) << "loaded on selection, never downloaded in this run";
  const Rect frame = UPicture::GetPictureFrame(corona->GetPicture());
  EXPECT_EQ(frame.right - frame.left, 300);
  EXPECT_EQ(frame.bottom - frame.top, 100);
  LStr255 title, message;
  fPanel->GetImagePane()->GetTexts(title, message);
  EXPECT_EQ(title.Length(), 0) << "the picture is drawn, no texts";
  LStr255 name, source, date;
  fPanel->GetStatusPane()->GetLines(name, source, date);
  EXPECT_EQ(Text(name), "Corona");
  EXPECT_EQ(Text(source), "Source: Loopback Observatory");
  // A search that may only match at position 0 checks the prefix and leaves the date itself open.
  // That it is a real date and not the dash is checked further down.
  EXPECT_EQ(Text(date).rfind("Date: ", 0), 0u);
  // Both columns show, the name's taking the browser's width less the info column's.
  for (DataBrowserPropertyID column : {TSolarItem::kNameColumn, TSolarItem::kInfoColumn}) {
    ASSERT_NE(fPanel->GetBrowser()->FindColumn(column), nullptr);
    EXPECT_TRUE(fPanel->GetBrowser()->FindColumn(column)->fVisible) << column;
  }
  // The info column ends inside the browser's frame.
  SDimension16 size;
  fPanel->GetBrowser()->GetFrameSize(size);
  SInt32 left = -1;
  ASSERT_TRUE(fPanel->GetBrowser()->GetColumnLeft(fPanel->GetBrowser()->FindColumn(TSolarItem::kInfoColumn), left));
  // Left is where the column starts, so left plus width is its right edge, which may not lie
  // beyond the browser's width.
  EXPECT_LE(left + fPanel->GetBrowser()->FindColumn(TSolarItem::kInfoColumn)->fWidth, SInt32(size.width));
  EXPECT_NE(Text(date), "Date: -");
  EXPECT_TRUE(Enabled(fPanel, TSolarWeatherPanel::kRefreshButton));
  EXPECT_TRUE(Enabled(fPanel, TSolarWeatherPanel::kZoomButton));

  // An image without a file says so, and cannot be opened large.
  fPanel->GetBrowser()->SelectItem(Image(102));
  fPanel->GetImagePane()->GetTexts(title, message);
  EXPECT_EQ(Text(title), "No Image Yet");
  fPanel->GetStatusPane()->GetLines(name, source, date);
  EXPECT_EQ(Text(date), "Date: -");
  EXPECT_TRUE(Enabled(fPanel, TSolarWeatherPanel::kRefreshButton));
  EXPECT_FALSE(Enabled(fPanel, TSolarWeatherPanel::kZoomButton));
}

// Rectangles are given as top, left, bottom, right. A picture of 300 x 100 in the box of 200 x 200
// is scaled by 200/300 to about 66.7 high, and the 133.3 left over is split into equal bands, so
// it runs from 66.7 to 133.3. The 50 x 50 picture shows that small pictures are enlarged to fill
// the box.
TEST(SolarWeatherImagePane, APictureKeepsItsProportionsInTheBoxCentredAcrossItsShortSide) {
  struct Case {
    double width, height;
    FRect drawn;
  };
  const FRect box(0.0f, 0.0f, 200.0f, 200.0f);
  const Case cases[] = {
      {300, 100, FRect(200.0f / 3.0f, 0.0f, 400.0f / 3.0f, 200.0f)},  // 200 wide, about 67 high
      {100, 300, FRect(0.0f, 200.0f / 3.0f, 200.0f, 400.0f / 3.0f)},
      {50, 50, FRect(0.0f, 0.0f, 200.0f, 200.0f)},
  };
  for (const Case& c : cases) {
    const FRect r = TSolarWeatherImagePane::FitPicture(box, c.width, c.height);
    // The thirds in the expected values have no exact float form, so the edges are compared within
    // a tolerance.
    EXPECT_NEAR(r.top, c.drawn.top, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(r.left, c.drawn.left, 1e-3);
    EXPECT_NEAR(r.bottom, c.drawn.bottom, 1e-3);
    EXPECT_NEAR(r.right, c.drawn.right, 1e-3);
  }
}

TEST_F(SolarWeatherTest, ADownloadRunsInTheBackgroundReplacesTheImageAndKeepsThePreviousAsBackup) {
  ASSERT_TRUE(fServer->Running());
  // This picture lies outside the solar-weather folder, so the panel can get it only through the
  // server. Its size and its red value differ from the previous picture's, which keeps the two
  // files' bytes apart.
  const std::string fresh = WritePicture(fFolders->Root().PathTo("fresh.png"), 40, 20, 10);
  fServer->Serve("/sun/latest.png", Reply{200, fresh, Behaviour::kAnswer, ""});
  WriteList(TwoGroups(fServer->URL("/sun/latest.png")));
  const std::string previous = WritePicture("101.png", 30, 30, 250);
  ASSERT_NE(MakePanel(), nullptr);
  TSolarObjectItem* corona = Image(101);
  ASSERT_TRUE(corona->HasPicture());

  // The call only starts the download. Until WaitForDownloads runs the event loop, the checks
  // below see the row in its downloading state.
  ASSERT_TRUE(corona->AsyncDownloadImage());
  EXPECT_TRUE(corona->IsDownloading());
  LStr255 name;
  corona->GetName(name);
  // The byte C9 is the ellipsis in the Mac Roman encoding, the single-byte text these strings
  // hold.
  EXPECT_EQ(Text(name), "Corona (downloading\xC9)") << "the row shows that it downloads";
  EXPECT_TRUE(corona->HasPicture()) << "the previous image stays shown meanwhile";
  ASSERT_TRUE(WaitForDownloads());

  EXPECT_FALSE(corona->IsDownloading());
  EXPECT_EQ(ReadBytes(WeatherPath("101.png")), fresh);
  // The name ending in .download serves twice: the download is written there first, and after a
  // success the previous image is found under it.
  EXPECT_EQ(ReadBytes(WeatherPath("101.png.download")), previous) << "the previous image is the backup";
  const Rect frame = UPicture::GetPictureFrame(corona->GetPicture());
  EXPECT_EQ(frame.right - frame.left, 40) << "the new picture is shown";
  EXPECT_TRUE(sAlerts.empty());
}

// The 404 reply has a body, so this also checks that the text of an error page does not take the
// image's place.
TEST_F(SolarWeatherTest, AFailedDownloadKeepsTheImageAndSaysSo) {
  ASSERT_TRUE(fServer->Running());
  fServer->Serve("/gone.png", Reply{404, "<html>Not here</html>", Behaviour::kAnswer, ""});
  WriteList(TwoGroups(fServer->URL("/gone.png")));
  const std::string previous = WritePicture("101.png", 30, 30);
  ASSERT_NE(MakePanel(), nullptr);
  TSolarObjectItem* corona = Image(101);
  ASSERT_TRUE(corona->AsyncDownloadImage());
  ASSERT_TRUE(WaitForDownloads());
  EXPECT_FALSE(corona->IsDownloading());
  EXPECT_EQ(ReadBytes(WeatherPath("101.png")), previous);
  EXPECT_FALSE(fs::exists(WeatherPath("101.png.download"))) << "the failed download leaves no empty file";
  EXPECT_TRUE(corona->HasPicture());
  ASSERT_EQ(sAlerts.size(), 1u);
  // Only the start of the alert is compared, which is its title; the message after the separator
  // stays free to change.
  EXPECT_EQ(sAlerts[0].rfind("\"Corona\" Could Not Be Downloaded", 0), 0u) << sAlerts[0];
}

// An image never fetched before: a failed download leaves no image file behind, and the next
// one that arrives becomes the image.
TEST_F(SolarWeatherTest, AFailedFirstDownloadLeavesNoImageFile) {
  ASSERT_TRUE(fServer->Running());
  fServer->Serve("/gone.png", Reply{404, "<html>Not here</html>", Behaviour::kAnswer, ""});
  WriteList(TwoGroups(fServer->URL("/gone.png")));
  ASSERT_NE(MakePanel(), nullptr);
  // 102 has no file, unlike 101 in the test before, so this failure has no earlier image to fall
  // back on.
  TSolarObjectItem* surface = Image(102);
  ASSERT_FALSE(surface->HasPicture());
  ASSERT_TRUE(surface->AsyncDownloadImage());
  ASSERT_TRUE(WaitForDownloads());
  EXPECT_FALSE(fs::exists(WeatherPath("102.png")));
  EXPECT_FALSE(fs::exists(WeatherPath("102.png.download"))) << "nor the download's temporary file";
  EXPECT_FALSE(surface->HasPicture());
  ASSERT_EQ(sAlerts.size(), 1u);
  // There was no copy: the alert must not say one was kept.
  EXPECT_EQ(sAlerts[0].find(" is kept"), std::string::npos) << sAlerts[0];

  const std::string fresh = WritePicture(fFolders->Root().PathTo("fresh.png"), 40, 20, 10);
  // The same address now answers with a picture, so the second attempt differs from the first only
  // in what the server sends.
  fServer->Serve("/gone.png", Reply{200, fresh, Behaviour::kAnswer, ""});
  // The server answers again: the online test before the next download finds it.
  fServer->Serve("/probe.html", Reply{200, "here", Behaviour::kAnswer, ""});
  gInternetConnection->SetProbeAddress(fServer->URL("/probe.html"));
  ASSERT_TRUE(surface->AsyncDownloadImage());
  ASSERT_TRUE(WaitForDownloads());
  EXPECT_EQ(ReadBytes(WeatherPath("102.png")), fresh);
  EXPECT_TRUE(surface->HasPicture());
  EXPECT_FALSE(fs::exists(WeatherPath("102.png.download"))) << "there was no earlier image to keep";
}

// Calls the completion function directly with each status instead of going through a server, so
// the statuses that are hard to provoke are covered as well.
TEST_F(SolarWeatherTest, EveryStatusOfTheQueueLeavesTheRowSound) {
  WriteList(TwoGroups("https://x.example/a.png"));
  const std::string previous = WritePicture("101.png", 30, 30, 250);
  ASSERT_NE(MakePanel(), nullptr);
  TSolarObjectItem* corona = Image(101);
  ASSERT_TRUE(corona->HasPicture());
  struct Case {
    long status;
    bool replaced;
  };
  // Only the written status may replace the image. It comes last, so the three other cases run
  // against the image that was there at the start.
  constexpr Case kCases[] = {{UNetscape::kDownloadFailed, false},
                             {UNetscape::kDownloadDropped, false},
                             {UNetscape::kDownloadCancelled, false},
                             {UNetscape::kDownloadWritten, true}};
  for (const Case& c : kCases) {
    sAlerts.clear();
    // What the queue would have written into the temporary file.
    char destination[1024];
    ASSERT_TRUE(corona->GetDestinationPathForFile(destination, sizeof(destination)));
    EXPECT_EQ(std::string(destination), WeatherPath("101.png.download"));
    // The destination is a full path, so WritePicture uses it as it stands. The red value comes
    // from the status, and the size differs from the first image's 30 x 30.
    const std::string fresh = WritePicture(destination, 12, 34, UInt8(c.status & 0xFF));
    // Read just before the completion, as the state that a status without a new image must leave
    // untouched.
    const std::string before = ReadBytes(WeatherPath("101.png"));
    TSolarObjectItem::FileDownloadComplete(c.status, corona);
    EXPECT_FALSE(corona->IsDownloading()) << c.status;
    EXPECT_TRUE(corona->HasPicture()) << c.status;
    EXPECT_EQ(ReadBytes(WeatherPath("101.png")), c.replaced ? fresh : before) << c.status;
    // Each status that brings no image raises exactly one alert, a cancelled download included.
    EXPECT_EQ(sAlerts.size(), c.replaced ? 0u : 1u) << c.status;
    EXPECT_TRUE(Enabled(fPanel, TSolarWeatherPanel::kZoomButton)) << c.status;
  }
  // The last case wrote a picture 34 high where the first image was 30 high, so the height tells
  // that the row shows the new one.
  const Rect frame = UPicture::GetPictureFrame(corona->GetPicture());
  EXPECT_EQ(frame.bottom - frame.top, 34);

  // A completion that comes after its row went touches nothing.
  TSolarObjectItem* gone = Image(102);
  fPanel->GetBrowser()->RemoveItem(gone);
  sAlerts.clear();
  TSolarObjectItem::FileDownloadComplete(UNetscape::kDownloadFailed, gone);
  // The same status raised an alert for a row still in the browser, so the silence here comes from
  // the row being gone.
  EXPECT_TRUE(sAlerts.empty());
}

TEST_F(SolarWeatherTest, WithoutTheInternetObjectADownloadIsRefusedAndTheUserTold) {
  WriteList(TwoGroups("https://x.example/a.png"));
  ASSERT_NE(MakePanel(), nullptr);
  // The panel is made while the internet object still exists, so the refusal is tested on a panel
  // that was set up normally.
  testsupport::DisconnectInternet();
  EXPECT_FALSE(Image(101)->AsyncDownloadImage());
  EXPECT_FALSE(Image(101)->IsDownloading());
  ASSERT_EQ(sAlerts.size(), 1u);
  EXPECT_EQ(sAlerts[0].rfind("Can't Download the Image", 0), 0u);
}

TEST_F(SolarWeatherTest, ThePlaceIsSentRoundedOnlyAfterTheUserAgreedAndTheQuestionComesOnce) {
  // The address carries the markers _lon_, _lat_ and _id_, which are replaced when it is asked
  // for. Row 8 has none of them and serves as the counterexample.
  WriteList({{1, 7, 0, false, "Aurora", "https://x.example/aurora?lon=_lon_&lat=_lat_&id=_id_"},
             {2, 8, 0, false, "Plain", "https://x.example/plain.png"}});
  ASSERT_NE(MakePanel(), nullptr);
  // The source gives radians, here for 7.6 degrees east and 51.2 degrees north. In the address the
  // latitude is counted from 0 to 180, so 51.2 becomes 141.2. Rounded to steps of 15, 7.6 gives 15
  // because it lies just past the middle at 7.5, and 141.2 gives 135.
  TSolarObjectItem::SetPlaceSource([](double& longitude, double& latitude) {
    longitude = 7.6 * std::numbers::pi / 180.0;
    latitude = 51.2 * std::numbers::pi / 180.0;
    return true;
  });
  LStr255 address;
  Image(8)->GetImageURLForDownload(address);
  EXPECT_EQ(sQuestions, 0) << "an address without the place asks nothing";

  sAllowPlace = false;
  Image(7)->GetImageURLForDownload(address);
  // Refused: the place of no home location (286.5 -> 285 east, 135.5 -> 135).
  EXPECT_EQ(Text(address), "https://x.example/aurora?lon=285&lat=135&id=7");
  // The refusal is remembered, so the second request does not ask again and the count stays at 1.
  Image(7)->GetImageURLForDownload(address);
  EXPECT_EQ(sQuestions, 1);

  // Back to not asked, which makes the next request put the question again; the count then reaches
  // 2.
  TSolarObjectItem::SetPlaceAnswer(TSolarObjectItem::kPlaceNotAsked);
  sAllowPlace = true;
  Image(7)->GetImageURLForDownload(address);
  EXPECT_EQ(Text(address), "https://x.example/aurora?lon=15&lat=135&id=7");  // 141.2 -> 135
  EXPECT_EQ(sQuestions, 2);

  // The answer is kept with the preferences.
  TValueList preferences(true, 2);
  TSolarWeatherPanel::WritePreferences(&preferences);
  // The answer is cleared between writing and reading, so the value checked below can only come
  // from the preferences.
  TSolarObjectItem::SetPlaceAnswer(TSolarObjectItem::kPlaceNotAsked);
  TSolarWeatherPanel::ReadPreferences(&preferences);
  EXPECT_EQ(TSolarObjectItem::GetPlaceAnswer(), TSolarObjectItem::kPlaceAllowed);
}

// The limit applies to the width alone and keeps the proportions: 1200 x 400 is halved to 600 x
// 200, while 500 x 900 keeps its size although it is higher than 600.
TEST_F(SolarWeatherTest, AViewerWindowOpensAtMostSixHundredWideAndASecondOpenBringsTheFirstForward) {
  WriteList({{1, 11, 0, false, "Wide", "https://x.example/w.png"}, {2, 12, 0, false, "Tall", "https://x.example/t.png"}});
  WritePicture("11.png", 1200, 400);
  WritePicture("12.png", 500, 900);
  ASSERT_NE(MakePanel(), nullptr);
  struct Case {
    SInt32 id;
    SInt16 width, height;
  };
  constexpr Case kCases[] = {{11, 600, 200}, {12, 500, 900}};
  for (const Case& c : kCases) {
    TSolarObjectItem* row = Image(c.id);
    // Selection loads a picture, and the panel selects only the first image, so the picture of row
    // 12 has to be loaded here before its window opens.
    ASSERT_TRUE(row->GetItemPictureFile());
    TImageViewerWindow* window = TImageViewerWindow::ShowImageWindow(row);
    ASSERT_NE(window, nullptr);
    SDimension16 size;
    window->GetFrameSize(size);
    EXPECT_EQ(size.width, c.width) << c.id;
    EXPECT_EQ(size.height, c.height) << c.id;
    Str255 title;
    window->GetDescriptor(title);
    LStr255 name;
    row->GetItemNameForDisplay(name);
    EXPECT_EQ(Text(LStr255(title)), Text(name));
  }
  ASSERT_EQ(TImageViewerWindow::GetWindows().size(), 2u);
  // The windows are listed in the order they were opened, so the front one belongs to image 11.
  TImageViewerWindow* first = TImageViewerWindow::GetWindows().front();
  EXPECT_EQ(TImageViewerWindow::ShowImageWindow(Image(11)), first);
  EXPECT_EQ(TImageViewerWindow::GetWindows().size(), 2u) << "no second window for one image";
}

// A right click anywhere on a viewer window's picture pops up the image's menu, without the
// entry that would open the window it is in.
TEST_F(SolarWeatherTest, ARightClickOnAViewerWindowsPicturePopsUpTheImageMenu) {
  TImageViewerWindow* window = ShowWidePicture();
  ASSERT_NE(window, nullptr);
  std::vector<std::string> titles;
  // The scripted answer stands in for the user. It notes the titles of the menu, whose items count
  // from 1, and returns 0 so that no command runs.
  UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) titles.push_back(menu->GetItemText(i));
    return SInt32(0);  // dismissed
  });
  EventRecord event;
  event.what = mouseDown;
  // A point is given as vertical, then horizontal: 100 down and 150 across is the middle of the
  // 300 x 200 picture. The 2 stands for the right button, where ClickInBrowser passes 1.
  window->HandleClick(event, Point{100, 150}, 2, 1);
  // The answer holds a reference to the local titles, so it is removed before they go out of
  // scope.
  UPopUpMenus::SetScriptedAnswer(nullptr);
  // Builds the expected title from the string list and adds the indent the menu's entries carry.
  // Entry 2 is the one that must be missing from this menu.
  auto text = [](SInt16 item) {
    LStr255 entry(10190, item);
    UStrings::AddMenuIndentToString(entry);
    return Text(entry);
  };
  EXPECT_EQ(titles, (std::vector<std::string>{text(1), text(3), text(4)}));
}

// The slide commands on a dome edition with a spherical screen and the slide folder.
class SolarWeatherSlides : public SolarWeatherTest {
 protected:
  // Adds to the base fixture the two conditions for slides, a dome edition and the slide folder.
  // Both have to be in place before a test makes its panel.
  void SetUp() override {
    SolarWeatherTest::SetUp();
    // The pointer is kept so that a test can switch fSpherical off before it makes the panel.
    fEdition = new DomeEdition;
    TProduct::SetProduct(fEdition);  // the profile's owner
    fs::create_directories(fFolders->DataPath("Slides/Glimmerfeed"));
    std::vector<ListEntry> entries;
    // Ids run from 101 to 116, each with a picture file of its own. That is more than the fourteen
    // places, so a test can go past the last one.
    for (int i = 1; i <= 16; ++i) {
      entries.push_back({i, 100 + i, 0, false, "Image " + std::to_string(i), "https://x.example/i.png"});
      WritePicture(std::to_string(100 + i) + ".png", 8, 8);
    }
    WriteList(entries);
  }
  DomeEdition* fEdition = nullptr;
};

TEST_F(SolarWeatherSlides, ImagesTakeTheFourteenPlacesInOrderAFifteenthGoesNorthAndRemoveAllLeavesIt) {
  ASSERT_NE(MakePanel(), nullptr);
  EXPECT_TRUE(fPanel->CanShowImagesAsSlides());
  EXPECT_FALSE(fPanel->FindPaneByID(TSolarWeatherPanel::kPlainButtonsView)->IsVisible());
  EXPECT_TRUE(fPanel->FindPaneByID(TSolarWeatherPanel::kSlideButtonsView)->IsVisible());
  EXPECT_TRUE(Enabled(fPanel, TSolarWeatherPanel::kShowSlideButton));
  EXPECT_FALSE(Enabled(fPanel, TSolarWeatherPanel::kRemoveAllButton));

  // Azimuth and altitude for each slide: ten places 36 degrees apart at altitude 30, then four
  // places 90 degrees apart at altitude 60. The fifteenth slide finds them all taken and goes to 0
  // and 30, where the first one already is.
  const double kPlaces[15][2] = {{0, 30},   {36, 30}, {72, 30},  {108, 30}, {144, 30}, {180, 30}, {216, 30}, {252, 30},
                                 {288, 30}, {324, 30}, {0, 60},  {90, 60},  {180, 60}, {270, 60}, {0, 30}};
  for (int i = 0; i < 15; ++i) {
    TSolarObjectItem* row = Image(101 + i);
    ASSERT_TRUE(row->GetItemPictureFile());
    fPanel->GetBrowser()->SelectItem(row);
    // Handing the panel the button's message does the same as a press, without a click.
    TMessage show(TSolarWeatherPanel::kShowSlideButton);
    fPanel->ListenToMessage(&show);
    // Each press sends exactly one command, so the last one recorded belongs to this row.
    ASSERT_EQ(fSlides.fCommands.size(), std::size_t(i + 1));
    const TValueList& command = *fSlides.fCommands.back();
    using K = USolarSlideCommands;
    EXPECT_EQ(Value(command, K::kSlideKeys, K::kSlideNameKey), "Glimmerfeed/" + std::to_string(101 + i) + ".png");
    double azimuth = -1, altitude = -1;
    ASSERT_TRUE(command.GetDouble(LStr255(K::kSlideKeys, K::kAzimuthKey), azimuth));
    ASSERT_TRUE(command.GetDouble(LStr255(K::kSlideKeys, K::kAltitudeKey), altitude));
    EXPECT_DOUBLE_EQ(azimuth, kPlaces[i][0]) << "slide " << i + 1;
    EXPECT_DOUBLE_EQ(altitude, kPlaces[i][1]) << "slide " << i + 1;
    EXPECT_EQ(Value(command, K::kSlideKeys, K::kPlacementKey), "Sky");
    EXPECT_EQ(Value(command, K::kSlideKeys, K::kDrawStateKey), "5");
    EXPECT_EQ(Value(command, K::kSlideKeys, K::kOutlineKey), "Yes");
    EXPECT_EQ(Value(command, K::kCommandKeys, K::kSlideCommandKey), "Yes");
    EXPECT_EQ(Value(command, K::kCommandKeys, K::kRemoteCommandsKey), "Yes");
    EXPECT_EQ(Value(command, K::kDocumentKeys, K::kFullResetKey), "No");
    double size = 0;
    ASSERT_TRUE(command.GetDouble(LStr255(K::kSlideKeys, K::kSizeKey), size));
    EXPECT_DOUBLE_EQ(size, 30.0);
    // A row that holds a place cannot be shown again. The fifteenth holds none, so its button is
    // not checked.
    if (i < 14) {
      EXPECT_FALSE(Enabled(fPanel, TSolarWeatherPanel::kShowSlideButton)) << "shown once";
    }
  }
  EXPECT_TRUE(Enabled(fPanel, TSolarWeatherPanel::kRemoveAllButton));

  // The fifteen show commands are dropped, so the count below covers the removals alone.
  fSlides.fCommands.clear();
  TMessage removeAll(TSolarWeatherPanel::kRemoveAllButton);
  fPanel->ListenToMessage(&removeAll);
  ASSERT_EQ(fSlides.fCommands.size(), 14u) << "the fifteenth holds no place and stays";
  for (const auto& command : fSlides.fCommands) {
    using K = USolarSlideCommands;
    // A removal names its slide under both keys, and the two have to agree.
    EXPECT_EQ(Value(*command, K::kSlideKeys, K::kRemoveKey), Value(*command, K::kSlideKeys, K::kSlideNameKey));
    // 115 is the id of the fifteenth slide, 101 plus 14.
    EXPECT_NE(Value(*command, K::kSlideKeys, K::kSlideNameKey), "Glimmerfeed/115.png");
  }
  EXPECT_FALSE(fPanel->GetBrowser()->AnySlidePositionTaken());
  EXPECT_FALSE(Enabled(fPanel, TSolarWeatherPanel::kRemoveAllButton));
}

// Checks that a place is given back when the slide goes away from the player's side, without the
// panel having sent a removal.
TEST_F(SolarWeatherSlides, ASlideTheSlidePlayerRemovesGivesItsPlaceBack) {
  ASSERT_NE(MakePanel(), nullptr);
  TSolarObjectItem* row = Image(101);
  ASSERT_TRUE(row->GetItemPictureFile());
  fPanel->GetBrowser()->SelectItem(row);
  row->ShowImageAsSlideInSky();
  ASSERT_TRUE(fPanel->GetBrowser()->HoldsSlidePosition(row));
  // The slide player's message is opaque here; the slide's name comes through the hook. This
  // stand-in message carries the name as its value.
  static const char* const kSlide = "Glimmerfeed/101.png";
  // Reads the message's value as a C string, which holds because both messages below are built
  // from string literals.
  TSolarWeatherPanel::SetSlideNameGetter([](const TMessage* message, LStr255& name) {
    name = LStr255(reinterpret_cast<const char*>(message->GetValue()));
    return true;
  });
  // A removed slide with a name that no row has must leave the taken places alone.
  TMessage other(TSolarWeatherPanel::kSlideRemovedMessage, static_cast<const void*>("Glimmerfeed/999.png"));
  fPanel->ListenToMessage(&other);
  EXPECT_TRUE(fPanel->GetBrowser()->HoldsSlidePosition(row));
  TMessage removed(TSolarWeatherPanel::kSlideRemovedMessage, static_cast<const void*>(kSlide));
  fPanel->ListenToMessage(&removed);
  EXPECT_FALSE(fPanel->GetBrowser()->HoldsSlidePosition(row));
  // The getter is static and would otherwise still be in force for the tests that follow.
  TSolarWeatherPanel::SetSlideNameGetter(nullptr);
}

TEST_F(SolarWeatherSlides, WithoutASphericalScreenTheSlideIsCentredAndWithoutTheFolderThereAreNoSlides) {
  // Changed before the panel is made, so that its buttons are laid out for an edition without the
  // spherical screen.
  fEdition->fSpherical = false;
  ASSERT_NE(MakePanel(), nullptr);
  TSolarObjectItem* row = Image(101);
  ASSERT_TRUE(row->GetItemPictureFile());
  fPanel->GetBrowser()->SelectItem(row);
  EXPECT_FALSE(fPanel->FindPaneByID(TSolarWeatherPanel::kRemoveSlideButton)->IsVisible());
  row->ShowImageAsSlideInSky();
  ASSERT_EQ(fSlides.fCommands.size(), 1u);
  using K = USolarSlideCommands;
  EXPECT_EQ(Value(*fSlides.fCommands[0], K::kSlideKeys, K::kPlacementKey), "Centred");
  // The key is absent, which Value reports as an empty text: a centred slide has no direction in
  // the sky.
  EXPECT_EQ(Value(*fSlides.fCommands[0], K::kSlideKeys, K::kAzimuthKey), "");
  delete fPanel;
  fPanel = nullptr;

  fs::remove_all(fFolders->DataPath("Slides"));
  // The result of looking for the folder is remembered across panels. Without this call the second
  // panel would still go by the folder that has just been removed.
  TSolarWeatherPanel::ForgetSlideFolderCheck();
  ASSERT_NE(MakePanel(), nullptr);
  EXPECT_FALSE(fPanel->CanShowImagesAsSlides());
  EXPECT_TRUE(fPanel->FindPaneByID(TSolarWeatherPanel::kPlainButtonsView)->IsVisible());
  EXPECT_TRUE(fPanel->GetBrowser()->GetSlidePositions().empty());
}

// The list the data folder ships: three groups of images, every address https and every
// image named by a file extension of its own.
TEST_F(SolarWeatherTest, TheShippedListReadsIntoItsGroupsAndImages) {
  // The list is a product of the data build. Without it there is nothing to check, so the test is
  // skipped and does not fail.
  if (!fFolders->TakeBuiltDataFile("Glimmerfeed/Glimmerfeed.txt")) GTEST_SKIP() << "the data folder is not built";
  ASSERT_NE(MakePanel(), nullptr);
  EXPECT_EQ(fPanel->GetBrowser()->GetItems().GetCount(), 3u);
  TSolarObjectItem* first = Image(101);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsSelected());
  // Five images, three and four, one run of ids for each of the three groups counted above.
  for (SInt32 id : {101, 102, 103, 104, 105, 201, 202, 203, 301, 302, 303, 304}) {
    TSolarObjectItem* row = Image(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(Text(row->GetImageAddress()).rfind("https://", 0), 0u) << id;
    EXPECT_NE(row->GetExtension(), "img") << id;
    EXPECT_GT(row->GetSourceLine().Length(), 0) << id;
  }
}

}  // namespace
}  // namespace solarweathertest

namespace solarweathertest {
namespace {

// A click through the window at a point of the browser's image.
void ClickInBrowser(LWindow* window, TSolarBrowser* browser, SInt32 h, SInt32 v) {
  const SPoint32 image = browser->GetImageLocation();
  EventRecord event;
  event.what = mouseDown;
  window->HandleClick(event, Point{SInt16(v + image.v), SInt16(h + image.h)}, 1, 1);
}

}  // namespace

// The info button of an image with a description unfolds the whole text under the row, a
// text longer than a short string holds too, and folds it away again; rows without a
// description have no button.
TEST_F(SolarWeatherTest, TheInfoButtonUnfoldsTheWholeDescriptionUnderItsRow) {
  std::string longText;
  // Adds words until the text has at least 700 bytes, well past the 255 that a short string can
  // hold. The first 200 bytes make the short text, which would fit one.
  for (int i = 0; longText.size() < 700; ++i) longText += "Word" + std::to_string(i) + " ";
  longText += "End.";
  const std::string shortText = longText.substr(0, 200);
  WriteList({{1, 1, 0, true, "Sun", ""},
             {2, 101, 1, false, "Corona", "https://x.example/a.png", longText},
             {3, 102, 1, false, "Surface", "https://x.example/b.png", shortText},
             {4, 103, 1, false, "Plain", "https://x.example/c.png"}});
  ASSERT_NE(MakePanel(), nullptr);
  TSolarBrowser* browser = fPanel->GetBrowser();
  TSolarObjectItem* corona = Image(101);
  TSolarObjectItem* surface = Image(102);
  ASSERT_NE(corona, nullptr);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(corona->GetDescription().size(), longText.size()) << "the whole text is kept";
  EXPECT_TRUE(corona->UsesColumn(TSolarItem::kInfoColumn));
  EXPECT_FALSE(Image(103)->UsesColumn(TSolarItem::kInfoColumn));
  EXPECT_FALSE(Image(103)->HasTextDescription());

  // The button lies inside the browser's frame, right of the names.
  TColumnInfo* info = browser->FindColumn(TSolarItem::kInfoColumn);
  ASSERT_NE(info, nullptr);
  SInt32 left = 0;
  ASSERT_TRUE(browser->GetColumnLeft(info, left));
  SDimension16 size;
  browser->GetFrameSize(size);
  // Stricter than staying inside the frame: the info column has to end exactly at the browser's
  // right edge.
  EXPECT_EQ(left + info->GetCurrentWidth(), SInt32(size.width));

  const SInt16 normal = browser->GetLineHeight(corona);
  EXPECT_EQ(normal, browser->fRowHeight);
  VRect row;
  ASSERT_TRUE(browser->GetImageItemBounds(corona, row));
  // Eight pixels in from the column's left and the row's top lands on the info button.
  ClickInBrowser(fWindow.get(), browser, left + 8, row.top + 8);
  ASSERT_TRUE(corona->IsDescriptionShown());
  const SInt16 unfolded = browser->GetLineHeight(corona);
  // Unfolded without a click, since only the height of the shorter text is needed for comparison.
  surface->ToggleDescription();
  const SInt16 shorter = browser->GetLineHeight(surface);
  // The row grows by the text, 27 pixels and four cell insets.
  EXPECT_GT(shorter, normal + 27 + 4 * browser->fCellMarginV);
  // A text cut at 255 bytes would be only 55 bytes longer than the short one. The margin of 20
  // pixels asks for clearly more height than that.
  EXPECT_GT(unfolded, shorter + 20) << "the text past 255 bytes is measured too";

  // Unfolding grows the row downwards and leaves its top in place, so the same point hits the
  // button again.
  ClickInBrowser(fWindow.get(), browser, left + 8, row.top + 8);
  EXPECT_FALSE(corona->IsDescriptionShown());
  EXPECT_EQ(browser->GetLineHeight(corona), normal);
}

// Opening and closing groups leaves the info column where it is; so does a narrower browser,
// and a browser that was narrowed below its name column's least width and widened again.
TEST_F(SolarWeatherTest, TheInfoColumnStaysAtTheBrowsersRightEdge) {
  WriteList(TwoGroups("https://x.example/a.png"));
  ASSERT_NE(MakePanel(), nullptr);
  TSolarBrowser* browser = fPanel->GetBrowser();
  TColumnInfo* info = browser->FindColumn(TSolarItem::kInfoColumn);
  ASSERT_NE(info, nullptr);
  // Works out the right edge afresh on each call. It uses EXPECT because an ASSERT may not stand
  // in a lambda that returns a value.
  auto infoRight = [&] {
    SInt32 left = 0;
    EXPECT_TRUE(browser->GetColumnLeft(info, left));
    return left + info->GetCurrentWidth();
  };
  auto width = [&] {
    SDimension16 size;
    browser->GetFrameSize(size);
    return SInt32(size.width);
  };
  EXPECT_EQ(infoRight(), width());
  TSolarItem* group = nullptr;
  ASSERT_TRUE(browser->FindItemByID(2, group));
  // Group 2 is opened on top of the one already open for the selected image, which makes the list
  // longer without touching the browser's width.
  browser->ToggleFlag(group);
  EXPECT_EQ(infoRight(), width()) << "a second group opened";
  browser->ResizeFrameBy(-60, 0, false);
  EXPECT_EQ(infoRight(), width()) << "narrower";
  // Takes away the whole width. The name column cannot follow below its least width, so the
  // columns no longer fit the frame, and the widening that follows has to bring them back into
  // line.
  browser->ResizeFrameBy(SInt16(-width()), 0, false);
  browser->ResizeFrameBy(220, 0, false);
  EXPECT_EQ(infoRight(), width()) << "from no width back to 220";
}

// A viewer window opens where the last one was closed; the place is kept in the record the
// application gives (saved with its preferences), the flag of a document's place cleared.
TEST_F(SolarWeatherTest, AViewerWindowOpensWhereTheLastWasClosedInTheApplicationsRecord) {
  // Static, because the captureless function below returns its address. It is reset on the next
  // line so that a repeated run starts with an empty record.
  static WindowPosition record;
  record = WindowPosition();
  // Set beforehand, so that the check after closing shows the flag being cleared and not merely
  // left unset.
  record.fSaved = true;
  TImageViewerWindow::sSavedPositionSource = []() -> WindowPosition* { return &record; };
  TImageViewerWindow* window = ShowWidePicture();
  ASSERT_NE(window, nullptr);
  TSolarObjectItem* row = Image(11);
  window->DoSetPosition(Point{140, 160});
  // The position is read before the window closes, because the pointer must not be used after
  // that.
  Rect placed{};
  window->GetContentRect(placed);
  window->AttemptClose();
  EXPECT_TRUE(TImageViewerWindow::GetWindows().empty());
  EXPECT_FALSE(record.IsEmpty());
  EXPECT_EQ(record.fRect.top, placed.top);
  EXPECT_EQ(record.fRect.left, placed.left);
  EXPECT_FALSE(record.fSaved);

  // The row still has its picture from the first opening, so the window can be made again at once,
  // this time at the recorded place.
  window = TImageViewerWindow::ShowImageWindow(row);
  ASSERT_NE(window, nullptr);
  Rect reopened{};
  window->GetContentRect(reopened);
  EXPECT_EQ(reopened.top, placed.top);
  EXPECT_EQ(reopened.left, placed.left);
  // The source is static as well. It is taken out before TearDown deletes the reopened window.
  TImageViewerWindow::sSavedPositionSource = nullptr;
}

}  // namespace solarweathertest
