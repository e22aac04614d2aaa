/*
 * Turns printf-style calls from any thread into stamped lines and appends them to the log file.
 * logInfo, logWarning and logError format through LogWith, LogMsg stamps and queues the line, and
 * the logger's thread writes it in ProcessQueueItem, so callers do not wait for the file.
 */
#include "presentation/TThreadSafeLogger.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <utility>

TThreadSafeLogger* gTCPLogger = nullptr;

namespace {

void LogWith(const char* marker, const char* format, va_list arguments) {
  TThreadSafeLogger* logger = gTCPLogger;
  if (logger == nullptr || !logger->IsLoggingOn()) return;
  // Room for 511 characters and the terminator: a text of 600 is cut to its first 511.
  char text[TThreadSafeLogger::kLongestText + 1];
  if (std::vsnprintf(text, sizeof text, format, arguments) < 0) text[0] = 0;
  text[TThreadSafeLogger::kLongestText] = 0;
  logger->LogMsg(marker, text);
}

}  // namespace

TThreadSafeLogger::TThreadSafeLogger() {
  fName = "TThreadSafeLogger";
  pthread_mutex_init(&fStampMutex, nullptr);
  fLines.SetCapacity(kQueueCapacity);
  fQueue = &fLines;
}

TThreadSafeLogger::~TThreadSafeLogger() {
  // The thread must have ended before the rest is written here, or two threads would take lines
  // and mix their order.
  Stop();
  StopThread();
  // The lines still waiting when the thread stopped: at quit these are the last words of
  // the network threads (a refusal, a lost connection), which the log is for.
  for (std::string& line : fLines.TakeAll()) ProcessQueueItem(std::move(line));
  pthread_mutex_destroy(&fStampMutex);
}

void TThreadSafeLogger::LogMsg(const char* marker, const char* text) {
  std::string line;
  {
    TMutexLocker lock(fStampMutex);
    if (!lock.Locked()) return;
    char stamp[32];
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    if (strftime(stamp, sizeof stamp, "%y/%m/%d at %H:%M:%S", &local) == 0) stamp[0] = 0;
    // Enough for one allocation: a 20-character stamp, separators, marker and line feed take at
    // most 35 beside the text.
    line.reserve(64 + kLongestText);
    line.append(stamp).append(" : ").append(marker).append(" ** ").append(text).append("\n");
  }
  fLines.Push(line);
}

void TThreadSafeLogger::DiscardQueueItem(std::string line) { ProcessQueueItem(std::move(line)); }

void TThreadSafeLogger::ProcessQueueItem(std::string line) {
  // Tested again here: a line queued before the switch went off is not written.
  if (!IsLoggingOn() || fLogFilePath.empty()) return;
  std::FILE* file = std::fopen(fLogFilePath.c_str(), "ab");
  if (file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), file);
  std::fclose(file);
}

void logInfo(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogWith("INFO ", format, arguments);
  va_end(arguments);
}

void logWarning(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogWith("WARNING", format, arguments);
  va_end(arguments);
}

void logError(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogWith("ERROR", format, arguments);
  va_end(arguments);
}
