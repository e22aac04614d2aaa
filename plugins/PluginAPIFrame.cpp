// The functions of the program that plug-ins call (CorvantisPlugin.h), as far as the host
// itself answers them. They are exported from the program by the list in PluginAPI.exports.

#include "document_dialogs/TCorvantisDoc.h"
#include "plugins/api/CorvantisPlugin.h"
#include "plugins/TPluginReferences.h"

extern "C" std::int32_t cv_GetTopDocumentRef(std::uint32_t* outReference) {
  if (outReference == nullptr) return kCVErrNullArgument;
  TCorvantisDoc* top = TCorvantisDoc::GetTopDocument();
  *outReference = top != nullptr ? PluginReferences().Reference(top, TPluginReferences::kDocument) : 0;
  return kCVNoErr;
}
