#pragma once

#include <thread>

// Start-up work that the Game Finder would otherwise wait for on the
// event-loop thread, done on a worker thread while that thread opens the store
// and preloads the pictures:
// - Qt's font database, built from the system's font configuration (its
//   settings and font caches), which the Game Finder's menu bar needs before
//   it can measure its first text;
// - on an X11 display, the connection to the session bus, which the
//   accessibility bridge opens when the first widget is made.
// Each is what Qt would do a few milliseconds later on the event-loop thread,
// through the same thread-safe entry points; only where the waiting happens
// changes. The worker makes no Qt object that outlives it.
//
// main() makes it right after the application object and keeps it on its
// stack, so it is finished before the application object goes. (Started
// before the application object, the font configuration only slowed that
// object's making down: the two contend rather than overlap.)
class StartUpWorker
{
public:
    StartUpWorker();
    // Waits for the worker.
    ~StartUpWorker();
    StartUpWorker(const StartUpWorker&) = delete;
    StartUpWorker& operator=(const StartUpWorker&) = delete;

private:
    std::thread mThread;
};
