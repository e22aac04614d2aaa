#pragma once
// TSingleton<T>: the one instance of a class kept in a static pointer. The pointer is null
// until the first user, finding it null, creates the instance and stores it there; whoever
// ends the instance's life deletes it and sets the pointer back to null.
//
// Main thread only: nothing here is locked.

template <class T>
class TSingleton {
 public:
  virtual ~TSingleton() = default;

  static inline T* fInstance = nullptr;
};
