#pragma once
// TThread: a thread object of the thread kit. A subclass names itself and implements
// MainCall; Run starts MainCall on a detached thread of its own, and the object deletes
// itself when MainCall returns (it must be made with new and not be touched after Run).

#include <string>

class TThread {
 public:
  explicit TThread(const char* name);
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  virtual ~TThread();

  // False when no thread could be started (the object is then deleted as well).
  bool Run();
  const std::string& GetName() const { return fName; }

 protected:
  virtual void MainCall() = 0;

 private:
  std::string fName;
};
