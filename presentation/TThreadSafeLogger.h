#pragma once
// The dome network's diagnostic log. Any thread formats a line and queues it (at most 100
// waiting; more are dropped); the logger's own thread appends the lines, in queue order,
// to the log file. Nothing is queued or written while the logging switch is off (the
// application's dome-network logging preference, off by factory default).
//
// A line: local time "%y/%m/%d at %H:%M:%S", " : ", a marker ("INFO ", "WARNING" or
// "ERROR"), " ** ", a text of at most 511 characters, a line feed.
//
// A stopped logger loses no line: one taken after the stop is written all the same, and the
// lines still queued are written when the logger goes.

#include <pthread.h>

#include <atomic>
#include <string>

#include "presentation/TQueueReaderThread.h"
#include "presentation/TThreadSafeQueue.h"

class TThreadSafeLogger : public TQueueReaderThread<std::string> {
 public:
  static constexpr UInt32 kQueueCapacity = 100;
  static constexpr int kLongestText = 511;

  TThreadSafeLogger();
  ~TThreadSafeLogger() override;

  // The switch: the application sets it from its preference at start-up and whenever the
  // preference changes.
  void SetLoggingOn(bool on) { fLoggingOn.store(on); }
  bool IsLoggingOn() const { return fLoggingOn.load(); }
  // The file the lines go to; set before the thread starts.
  void SetLogFilePath(const std::string& path) { fLogFilePath = path; }
  const std::string& GetLogFilePath() const { return fLogFilePath; }

  // Stamps the text, builds the line and queues it; a full queue drops it without notice.
  void LogMsg(const char* marker, const char* text);

  const char* ClassName() const override { return "TThreadSafeLogger"; }

 protected:
  void ProcessQueueItem(std::string line) override;
  void DiscardQueueItem(std::string line) override;

 private:
  TThreadSafeQueue<std::string> fLines;
  pthread_mutex_t fStampMutex;
  std::atomic<bool> fLoggingOn{false};
  std::string fLogFilePath;
};

// The one logger of the dome network; null on editions without it.
extern TThreadSafeLogger* gTCPLogger;

// printf-style; each does nothing unless the logger exists and its switch is on. Any thread.
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
