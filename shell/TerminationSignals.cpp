#include "shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

// The handler's end and the event loop's end of the socket pair. Plain
// descriptors: all a signal handler may reach.
int gWriteEnd = -1;
int gReadEnd = -1;
std::array<struct sigaction, kSignals.size()> gEarlierActions = {};

void OnTerminate(int)
{
    // The handler runs between any two instructions of the program, which
    // may be about to read errno: it leaves errno as it found it.
    const int savedErrno = errno;
    const char byte = 1;
    // The write end never blocks: a handler stuck on a full socket would
    // stop the program for good. The bytes already waiting tell enough.
    [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return;
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    gWriteEnd = ends[0];
    gReadEnd = ends[1];
    mNotifier = new QSocketNotifier(gReadEnd, QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(gReadEnd, &byte, 1);
        emit Received();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &gEarlierActions[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!mNotifier)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &gEarlierActions[i], nullptr);
    delete mNotifier;
    ::close(gWriteEnd);
    ::close(gReadEnd);
    gWriteEnd = -1;
    gReadEnd = -1;
}
