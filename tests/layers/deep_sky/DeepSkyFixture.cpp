/*
 * Gives the catalogue tests a scratch data folder and points the program's global state at it:
 * folder model, file readers, alert procedure, layer services and application registry. A test
 * composes a tab-separated catalogue text, converts it into the folder and then calls Load, which
 * builds handlers from the files found there, so converting comes first. Alerts raised on the way
 * are collected instead of shown. Because the state is global, two DataFolder objects must not
 * live at the same time.
 */
#include "tests/layers/deep_sky/DeepSkyFixture.h"

#include <fstream>
#include <iterator>

#include "foundation/files/FileExtensions.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "layers/CustomHeader.h"
#include "layers/TCustomConverter.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/TLayerServices.h"
#include "layers/deep_sky/custom/TCustomLH.h"

namespace deep_sky_test {

// Static because the alert procedure is a plain function with no fixture object to write to.
std::vector<std::string> DataFolder::sAlerts;

// The edition's answers the registry asks for.
class DataFolder::Services : public TLayerServices {
 public:
  // Reads the flag on each call, so AllowCustomDatabases affects whatever is asked afterwards;
  // call it before Load.
  bool AllowCustomDatabases() override { return fCustomDatabases; }
  bool fCustomDatabases = true;
};

namespace {

// The message is copied by pointer and length. Returning the standard button's answer lets the
// calling code carry on without a user.
SInt32 RecordAlert(SInt16, SInt16, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  DataFolder::sAlerts.emplace_back(reinterpret_cast<const char*>(message.ConstTextPtr()), message.Length());
  return UAskUser::kStandardButtonAnswer;
}

// Puts a tab between fields and a newline at the end. An empty field keeps its place: "3", "" and
// "0" give two tabs in a row between 3 and 0.
std::string Join(std::vector<std::string> const& fields) {
  std::string line;
  for (std::size_t k = 0; k < fields.size(); ++k) line += (k == 0 ? "" : "\t") + fields[k];
  return line + "\n";
}

}  // namespace

std::string Keyword(std::string const& keyword, std::vector<std::string> const& values) {
  std::vector<std::string> fields{"#", keyword};
  fields.insert(fields.end(), values.begin(), values.end());
  return Join(fields);
}

std::string Line(std::vector<std::string> const& fields) { return Join(fields); }

std::string SmallCatalogue(std::string const& name) {
  // Records must agree with the number of object lines. The second field of an object picks its
  // prefix: 434 with 2 becomes IC 434, and 45 with 3 becomes M 45. Object lines may stop early
  // when their last columns are empty.
  return Keyword("Name", {name}) + Keyword("Records", {"4"}) + Keyword("MagnitudeLimit", {"14"}) +
         Keyword("DrawingOrder", {"7500"}) + Keyword("DefaultSize", {"2"}) + Keyword("FieldPrefix", {"1", "NGC"}) +
         Keyword("FieldPrefix", {"2", "IC"}) + Keyword("FieldPrefix", {"3", "M"}) +
         Keyword("FieldLabel", {"1", "Names"}) + Keyword("FieldLabel", {"2", "URL"}) +
         Keyword("FieldLabel", {"3", "Size"}) + Keyword("FieldLabel", {"4", "SecondSize"}) +
         Keyword("FieldLabel", {"5", "Angle"}) + Keyword("TypeName", {"0", "Galaxy"}) +
         Keyword("TypeName", {"1", "Blob"}) +
         // identifier, label field, magnitude, type, RA, Dec (degrees), name, columns 0 to 4
         Line({"224", "1", "3.44", "0", "10.684708", "41.268750", "NGC 224", "M 31, Andromeda Galaxy",
               "https://example.org/m31", "177.8", "69.7", "35"}) +
         Line({"1976", "1", "4.00", "1", "83.8221", "-5.3911", "NGC 1976", "M 42"}) +
         Line({"434", "2", "7.30", "0", "85.2458", "-2.4583"}) + Line({"45", "3", "", "0", "56.75", "24.1167"});
}

// The folder must be constructed before the cache variable, whose value is a folder made inside
// it.
DataFolder::DataFolder() : fFolder("deep-sky"), fCache("XDG_CACHE_HOME", fFolder.MakeFolder("cache")) {
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fFolder.String()));
  TFileFinder::Init();
  // Clears the reader table first, so that the custom catalogue reader set next is not wiped and
  // nothing remains from an earlier test.
  TLayerHandlerFactories::Reset();
  TLayerHandlerFactories::Get().fDataFileReaders[CustomHeader::kFileType] = &TCustomLH::ReadCustomCatalogueFile;
  // Restarts the menu command count, so command numbers do not depend on which tests ran before.
  TLayerHandler::sLastCustomMenuCommand = kFirstCustomMenuCommand;
  sAlerts.clear();
  UAskUser::SetAskUserProc(&RecordAlert);
  fServices = new Services();
  TLayerServices::Set(fServices);
}

void DataFolder::AllowCustomDatabases(bool allow) { fServices->fCustomDatabases = allow; }

DataFolder::~DataFolder() {
  // The application's pointer is cleared before the registry is destroyed, and only if it is still
  // this one. The registry then goes while the services and factories are still installed.
  if (TLHList::GetApplicationRegistry() == fRegistry.get()) TLHList::SetApplicationRegistry(nullptr);
  fRegistry.reset();
  UAskUser::SetAskUserProc(nullptr);
  TLayerServices::Set(nullptr);
  TLayerHandlerFactories::Reset();
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
}

std::string DataFolder::Convert(std::string const& text, std::string const& file) const {
  const std::string path = fFolder.PathTo(file);
  // The stream reads directly from the caller's text, which stays alive for the whole call.
  TCustomConverter converter(new LDataStream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size())));
  LFile output(path);
  converter.DoConversion(&output);
  return path;
}

std::vector<unsigned char> DataFolder::Bytes(std::string const& path) const {
  // A file that cannot be opened yields an empty vector, not an error.
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DataFolder::Write(std::string const& path, std::vector<unsigned char> const& bytes) const {
  // The stream is a temporary, so the file is closed and complete when this statement ends;
  // earlier contents are replaced.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

TLHList& DataFolder::Load() {
  fRegistry = std::make_unique<TLHList>();
  // The registry becomes the application's before the handlers are created, so code that asks for
  // it during loading finds this one.
  TLHList::SetApplicationRegistry(fRegistry.get());
  fRegistry->CreateDiskLayerHandlers(nullptr);
  return *fRegistry;
}

TCustomLH* DataFolder::FirstCustomHandler() const {
  // Before the first Load there is no registry, and the answer is null just as when no custom
  // handler was loaded.
  if (!fRegistry) return nullptr;
  for (TLayerHandler* handler : fRegistry->GetLayerHandlers())
    if (auto* custom = dynamic_cast<TCustomLH*>(handler)) return custom;
  return nullptr;
}

}  // namespace deep_sky_test
