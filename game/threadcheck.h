// Work that must never run on the user-interface thread: the computer's search, blocking reads
// of an engine's output, waiting for a reply of the online service. Such work announces itself
// with `ThreadCheck::offUserInterface("search")` where it starts; a call made on the thread of the
// QCoreApplication is recorded (and warned about) so that a test can tell, without timing
// anything, that the work has drifted back onto the thread that paints the windows.
#pragma once

#include <QString>
#include <QStringList>

namespace chess {

class ThreadCheck {
  public:
    // Marks the start of work named `what` on the current thread. Returns false (and records the
    // name) when that thread is the user-interface thread. Cheap: safe on every search.
    static bool offUserInterface(const char* what);

    // True on the thread of the QCoreApplication (false when there is none).
    static bool onUserInterfaceThread();

    // How often work of that name was announced since the last reset, on any thread.
    static int started(const char* what);
    // The names announced on the user-interface thread since the last reset, one per call.
    static QStringList onUserInterface();
    static void reset();
};

}  // namespace chess
