#pragma once
// URegistrar: the class registry. Views, panes, windows, attachments and stored model objects
// are made by their four-character class identifier: a creator builds a new object of the
// class from a stream positioned at the object's data (the class's stream constructor).
// Identifiers are compared as 32-bit codes, so case matters.
//
// A created object comes back as a pointer to its class as registered; CreateObject's void*
// is only to be cast back to that class. Create also answers the object as a pane, an
// attachment, a commander and a listener, where its class is one.

#include <type_traits>

#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"
#include "render/LAttachment.h"
#include "render/LCommander.h"
#include "render/LPane.h"

class LStream;

using ClassIDT = OSType;
using ClassCreatorFunc = void* (*)(LStream* stream);

// An object made by the registry, with its views as the class library's kinds.
struct SCreatedObject {
  void* object = nullptr;
  LPane* pane = nullptr;
  LAttachment* attachment = nullptr;
  LCommander* commander = nullptr;
  LListener* listener = nullptr;
  LAttachable* attachable = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

class URegistrar {
 public:
  using TypedCreator = SCreatedObject (*)(LStream* stream);

  // Adds (or replaces) one entry made of a raw creator: Create then knows no kinds.
  static void RegisterTheClass(ClassIDT id, ClassCreatorFunc creator);
  // Adds (or replaces) the entry of a class with a stream constructor.
  template <class T>
  static void RegisterClass(ClassIDT id) {
    RegisterTyped(id, &Make<T>, &MakeRaw<T>);
  }
  static bool IsRegistered(ClassIDT id);
  static void UnregisterClass(ClassIDT id);

  // A new object of the class from the stream; null for an identifier nobody registered.
  static void* CreateObject(ClassIDT id, LStream* stream);
  static SCreatedObject Create(ClassIDT id, LStream* stream);

 private:
  static void RegisterTyped(ClassIDT id, TypedCreator typed, ClassCreatorFunc raw);

  template <class T>
  static SCreatedObject Make(LStream* stream) {
    T* object = new T(stream);
    SCreatedObject made;
    made.object = object;
    if constexpr (std::is_base_of_v<LPane, T>) made.pane = object;
    if constexpr (std::is_base_of_v<LAttachment, T>) made.attachment = object;
    if constexpr (std::is_base_of_v<LCommander, T>) made.commander = object;
    if constexpr (std::is_base_of_v<LListener, T>) made.listener = object;
    if constexpr (std::is_base_of_v<LAttachable, T>) made.attachable = object;
    return made;
  }
  template <class T>
  static void* MakeRaw(LStream* stream) {
    return new T(stream);
  }
};

// The class library's own panes, views, windows, controls, dialogs and attachments, under
// the class library's identifiers ('pane', 'view', 'wind', 'oglv', 'offv', 'stxt', 'push',
// 'cbox', 'etxt', 'dlog', 'undo', the tab group 'tabg', the pop-up button 'popb' and the text
// view 'txtv').
void RegisterAllPPClasses();
