#pragma once
// The keyed fields of an option set's value-list form, listed once and used both to write
// and to read them, so that a key cannot be written under one field and read into another.
// Reals are written fixed with 18 places; every store carries mark 0. A missing key leaves
// its field as it was.

#include <initializer_list>
#include <variant>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/MacTypes.h"

struct OptionField {
  SInt16 fKey;  // item of the set's key string list
  std::variant<bool*, SInt16*, SInt32*, double*, float*, RGBColor*> fField;
};

template <class Options>
using OptionFieldList = std::vector<OptionField>;

template <class Options>
void WriteOptionFields(Options& options, SInt16 keyStrings, const std::vector<OptionField>& fields,
                       TValueList* list) {
  LStr255 key;
  for (const OptionField& field : fields) {
    options.CreateLabel(keyStrings, field.fKey, key);
    if (auto* b = std::get_if<bool*>(&field.fField)) list->SetBoolean(key, **b, 0);
    else if (auto* s = std::get_if<SInt16*>(&field.fField)) list->SetInt16(key, **s, 0);
    else if (auto* l = std::get_if<SInt32*>(&field.fField)) list->SetInt32(key, **l, 0);
    else if (auto* d = std::get_if<double*>(&field.fField)) list->SetDouble(key, **d, 1, 18, 0);
    else if (auto* f = std::get_if<float*>(&field.fField)) list->SetFloat(key, **f, 1, 18, 0);
    else if (auto* c = std::get_if<RGBColor*>(&field.fField)) list->SetRGB(key, *c, 0);
  }
}

template <class Options>
void ReadOptionFields(Options& options, SInt16 keyStrings, const std::vector<OptionField>& fields,
                      TValueList* list) {
  LStr255 key;
  for (const OptionField& field : fields) {
    options.CreateLabel(keyStrings, field.fKey, key);
    if (auto* b = std::get_if<bool*>(&field.fField)) {
      unsigned char on = false;
      if (list->GetBoolean(key, on)) **b = on != 0;
    } else if (auto* s = std::get_if<SInt16*>(&field.fField)) {
      list->GetInt16(key, **s);
    } else if (auto* l = std::get_if<SInt32*>(&field.fField)) {
      list->GetInt32(key, **l);
    } else if (auto* d = std::get_if<double*>(&field.fField)) {
      list->GetDouble(key, **d);
    } else if (auto* f = std::get_if<float*>(&field.fField)) {
      list->GetFloat(key, **f);
    } else if (auto* c = std::get_if<RGBColor*>(&field.fField)) {
      list->GetRGB(key, *c);
    }
  }
}
