#pragma once
// The program's stopwatch: it reads the wall clock with microsecond resolution. Every elapsed
// time derives from ElapsedMicroseconds through the virtual call, so a subclass that
// redefines it changes them all. A timer is a plain value of one owner; the static clock
// readings may be called from any thread.

class TTimer {
 public:
  TTimer();  // started now
  virtual ~TTimer();

  virtual void Reset();                       // starts again from now
  virtual double ElapsedSeconds();
  virtual double ElapsedTicks();              // sixtieths of a second
  virtual double ElapsedMilliseconds();
  virtual double ElapsedMicroseconds();

  static double Microseconds();  // the wall clock, microseconds since 1970
  static double Seconds();       // the wall clock, seconds since 1970

 protected:
  double fStartTime;  // microseconds of the wall clock
};

// The program's one stopwatch, made by the program's entry; null until then.
extern TTimer* gTimer;

// Suspends the calling thread; the result of usleep (0, or -1 when interrupted). Negative
// delays count as 0.
int SleepDelay(long milliseconds);
