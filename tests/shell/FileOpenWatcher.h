#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

// Records every file opened in one folder, in order, from the kernel's own
// notices: whichever code opens a file, and however (Qt, a decoder, mmap's
// open), it shows here. Listing the folder is no file opened and is left out.
class FileOpenWatcher
{
public:
    explicit FileOpenWatcher(const QString& folder)
        : mDescriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (mDescriptor >= 0 &&
            inotify_add_watch(mDescriptor, QFile::encodeName(folder).constData(), IN_OPEN) < 0) {
            ::close(mDescriptor);
            mDescriptor = -1;
        }
    }
    ~FileOpenWatcher()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
    }
    FileOpenWatcher(const FileOpenWatcher&) = delete;
    FileOpenWatcher& operator=(const FileOpenWatcher&) = delete;

    bool IsWatching() const { return mDescriptor >= 0; }

    // The names of the files opened since the watch began or since the last
    // call; the kernel queues the notices as the opens happen.
    QStringList Opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t length = ::read(mDescriptor, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    names << QStringLiteral("(notices lost)");
                else if (!(event->mask & IN_ISDIR) && event->len > 0)
                    names << QFile::decodeName(event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int mDescriptor;
};
