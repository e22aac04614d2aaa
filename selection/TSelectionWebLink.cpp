// The web-link fields of a selection's value-list form, written only while a scene writes
// its value list: field 35, the link made from a template that the list already holds
// under field 34 ("@1" the object's online sky-information link, "@2" its English name),
// and field 36, the argument string of the sky-information page.

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHost.h"

namespace {

// A name as one component of a link: the unsafe and reserved characters, the percent sign
// and the control bytes (a name may hold a line break) written %XX.
LStr255 EncodedName(const LStr255& name) {
  LStr255 encoded(name);
  encoded.EncodeUnsafeCharacters(1);
  encoded.EncodeReservedCharacters();
  LStr255 out;
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (UInt8 i = 0; i < encoded.Length(); ++i) {
    const unsigned char c = encoded.ConstTextPtr()[i];
    if (c < 0x20 || c == 0x7F) {
      out.Append('%');
      out.Append(kHex[c >> 4]);
      out.Append(kHex[c & 0x0F]);
    } else {
      out.Append(c);
    }
  }
  return out;
}

}  // namespace

void TSelection::WriteWebLinkFields(TValueList* list, long number) const {
  TSelectionHost& host = TSelectionHost::Get();
  TSituation* situation = nullptr;
  TScene* scene = host.GetValueListWritingScene(situation);
  if (scene == nullptr) return;
  LStr255 link;
  LStr255 args;
  host.GetSkyInfoLink(*this, scene, link, args);

  LStr255 key;
  LStr255 linkTemplate;
  // The template is read with the list's recording mark off: the clients of a recording
  // list (translation files being built) take what is looked up for a name to record.
  const Boolean recording = list->fRecording;
  list->fRecording = false;
  const bool hasTemplate = list->Get(CreateLabel(kSelectionKeyStrings, kWebLinkTemplateField, key, number), linkTemplate);
  list->fRecording = recording;
  if (hasTemplate) {
    linkTemplate.DecodeURL();
    if (linkTemplate.Find("@1", 2) != 0) {
      LStr255 encodedLink(link);
      encodedLink.EncodeUnsafeCharacters(0);
      linkTemplate.ReplaceArg(1, encodedLink);
    }
    if (linkTemplate.Find("@2", 2) != 0) {
      LStr255 english;
      GetEnglishName(english, situation);
      linkTemplate.ReplaceArg(2, EncodedName(english));
    }
    list->Set(CreateLabel(kSelectionKeyStrings, kWebLinkField, key, number), linkTemplate, 0);
  }
  list->Set(CreateLabel(kSelectionKeyStrings, kSkyInfoArgsField, key, number), args, 0);
}
