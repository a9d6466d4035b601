#pragma once

#include <QObject>

class QSocketNotifier;

// Termination requests (logging out, `kill`, Ctrl+C in a terminal: SIGTERM,
// SIGHUP and SIGINT) as a Qt signal on the event loop. A signal handler may
// do next to nothing safely: it only writes a byte into a socket pair, and
// the event loop reads it and emits Received.
//
// One at a time; it restores the handlers it found when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void Received();

private:
    QSocketNotifier* mNotifier = nullptr;
};
