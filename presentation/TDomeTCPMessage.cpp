/*
 * Deletes the owned lists here, where TValueList is a complete type.
 */
#include "presentation/TDomeTCPMessage.h"

#include "foundation/valuelists/TValueList.h"

TDomeTCPMessage::~TDomeTCPMessage() {
  delete fDocumentList;
  delete fPreferencesList;
  delete fCommandsList;
}
