#pragma once
// The enclosure tests' program folders: a scratch data folder and preferences folder, the
// plain edition, the alerts answered by the test (and counted), and an object kind whose key
// is the number after "#" in its name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/UOptions.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/selection/NamedSelection.h"

namespace enclosuretest {

// The alerts asked since the last clear (their list and message item), and the next answers.
struct Alerts {
  std::vector<SInt16> lists;
  std::vector<std::string> messages;
  std::vector<SInt32> answers;  // taken from the front; the standard answer when empty
};
inline Alerts gAlerts;

inline SInt32 Answer(SInt16, SInt16 list, const LStr255& message, const LStr255&, SInt16, SInt16, SInt16, LWindow*) {
  gAlerts.lists.push_back(list);
  gAlerts.messages.push_back(std::string(reinterpret_cast<const char*>(message.ConstTextPtr()), message.Length()));
  if (gAlerts.answers.empty()) return UAskUser::kStandardButtonAnswer;
  const SInt32 answer = gAlerts.answers.front();
  gAlerts.answers.erase(gAlerts.answers.begin());
  return answer;
}

// An object whose key is the number after "#" in its name ("Vega#4711"); its English name is
// the part before.
class KeyedSelection : public testsupport::NamedSelection {
 public:
  static constexpr OSType kKeyedClassID = 'tKey';
  explicit KeyedSelection(std::string name) : NamedSelection(std::move(name)) {}
  TSelection* Clone() const override { return new KeyedSelection(*this); }
  OSType GetClassID() const override { return kKeyedClassID; }
  UInt32 GetKey(const TSituation*) const override {
    const auto hash = Name().find('#');
    return hash == std::string::npos ? 0 : UInt32(std::stoull(Name().substr(hash + 1)));
  }
  void GetEnglishName(LStr255& out, const TSituation*) const override {
    out = LStr255(Name().substr(0, Name().find('#')).c_str());
  }
  bool GetCustomURL(LStr255& out) override {
    out = LStr255(fAddress.c_str());
    return !fAddress.empty();
  }
  static TSelection* ReadKeyed(const TValueList& list, long number) {
    std::unique_ptr<TSelection> named(NamedSelection::Read(list, number));
    if (!named) return nullptr;
    LStr255 name;
    named->GetName(name, nullptr);
    return new KeyedSelection(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()));
  }
  static void RegisterKeyed() { TSelection::RegisterClass(kKeyedClassID, &ReadKeyed); }
  std::string fAddress;
};

class EnclosureFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    fFolders = std::make_unique<testsupport::ScopedFolders>("enclosures");
    TProduct::SetProduct(nullptr);
    UOptions::ForgetFolders();
    ASSERT_TRUE(UOptions::CacheFolders());
    gAlerts = Alerts();
    UAskUser::SetAskUserProc(&Answer);
    KeyedSelection::RegisterKeyed();
  }
  void TearDown() override {
    UAskUser::SetAskUserProc(nullptr);
    UOptions::ForgetFolders();
    fFolders.reset();
  }
  // A file of the edition's preferences folder.
  std::string Preference(const std::string& name) const { return fFolders->PreferencesPath("Corvantis/" + name); }
  std::string LogFolder() const { return fFolders->PreferencesPath("Observing Log"); }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
};

}  // namespace enclosuretest
