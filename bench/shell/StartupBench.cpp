// Times start-up the way a user meets it: the real program, started on an X
// server of its own, until its Game Finder window is mapped, then its private
// memory 1.5 s later. The time comes from the X server's own MapNotify event,
// read here as it arrives: the program is neither asked nor polled.
//
// First runs start with empty user folders (the store is created and the quick
// start guide opens); each later run starts again with the folders its first
// run left. Aisleriot (/usr/games/sol), the solitaire that Debian ships with
// GNOME, runs in turn with ours for comparison when it is installed. All runs
// share one private session bus when dbus-daemon is there, as on a desktop.
//
//   bench_startup [rounds]      (default 9 rounds)
//
// The benchmark itself maps no Qt library: a page of a library that another
// process maps is not the measured program's private memory, so it would
// lower the figure.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultRounds = 9;
constexpr auto kHold = std::chrono::milliseconds(1500);
constexpr auto kTimeout = std::chrono::seconds(20);
const char* const kPeer = "/usr/games/sol";

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The full path of a program on the PATH, or "".
std::string FindExecutable(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

std::vector<char*> Pointers(const std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (const std::string& word : words)
        pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Ends a child: asked first, told if it does not go within two seconds.
void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// A helper program (the X server, the bus) that writes on its output where it
// can be reached; ended with the benchmark.
class Helper
{
public:
    Helper() = default;
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper()
    {
        if (mPid > 0)
            Stop(mPid);
        if (mOutput >= 0)
            ::close(mOutput);
    }

    // Starts the program (with `display` as its DISPLAY when given) and
    // returns the first line it writes, or "" when it cannot be started or
    // says nothing within ten seconds.
    std::string Start(const std::vector<std::string>& command, const std::string& display = {})
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            if (display.empty() || std::strncmp(*entry, "DISPLAY=", 8) != 0)
                environment.push_back(*entry);
        }
        if (!display.empty())
            environment.push_back("DISPLAY=" + display);
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        std::vector<char*> argv = Pointers(command);
        std::vector<char*> envp = Pointers(environment);
        const int spawned =
            posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        mOutput = ends[0];
        if (spawned != 0) {
            mPid = -1;
            return {};
        }
        std::string line;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            pollfd wait = {mOutput, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0)
                continue;
            char c = 0;
            if (::read(mOutput, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return {};
    }

private:
    pid_t mPid = -1;
    int mOutput = -1;
};

// A new empty folder, removed with everything in it when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/bench_startup.XXXXXX";
        if (const char* made = mkdtemp(pattern))
            mPath = made;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

// The title of the window waited for: exactly one text, or any text that
// holds one of several words.
struct Title
{
    std::vector<std::string> words;
    bool exact = false;

    bool Matches(const std::string& text) const
    {
        if (exact)
            return text == words.front();
        return std::any_of(words.begin(), words.end(), [&text](const std::string& word) {
            return text.find(word) != std::string::npos;
        });
    }
};

struct Sample
{
    std::optional<double> mapMs;
    // Pages of the process that no other process maps (USS), and of those the
    // ones it wrote itself: heap, stacks, relocated library data.
    long privateKb = -1;
    long privateDirtyKb = -1;
};

void ReadMemory(pid_t pid, Sample& sample)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/smaps_rollup";
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return;
    long clean = 0, dirty = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "Private_Clean:", 14) == 0)
            clean = std::atol(line + 14);
        else if (std::strncmp(line, "Private_Dirty:", 14) == 0)
            dirty = std::atol(line + 14);
    }
    std::fclose(file);
    sample.privateKb = clean + dirty;
    sample.privateDirtyKb = dirty;
}

// The X server of the benchmark, and the connection that watches it.
class Display
{
public:
    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display()
    {
        if (mConnection)
            xcb_disconnect(mConnection);
    }

    bool Start()
    {
        const std::string xvfb = FindExecutable("Xvfb");
        if (xvfb.empty()) {
            std::printf("Xvfb is not installed (scripts/setup installs it)\n");
            return false;
        }
        // Xvfb picks a free display and writes its number to the given descriptor.
        const std::string number = mServer.Start(
            {xvfb, "-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"});
        if (number.empty())
            return false;
        mName = ":" + number;
        mConnection = xcb_connect(mName.c_str(), nullptr);
        if (xcb_connection_has_error(mConnection))
            return false;
        mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
        // Every window made on the root, and every map of one, is reported.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(mConnection, mRoot, XCB_CW_EVENT_MASK, &mask);
        mNetWmName = Atom("_NET_WM_NAME");
        mUtf8 = Atom("UTF8_STRING");
        free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
        return true;
    }

    const std::string& Name() const { return mName; }

    // Starts the command and returns the time from its start to the map of
    // its first top-level window whose title matches, or nothing when none is
    // mapped in time or the program ends first. The program is left running.
    std::optional<double> TimeToWindow(const Title& title, pid_t* pid,
                                       const std::vector<std::string>& command,
                                       const std::vector<std::string>& environment)
    {
        std::vector<char*> argv = Pointers(command);
        std::vector<char*> envp = Pointers(environment);
        // What the program prints is not the benchmark's.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

        std::set<xcb_window_t> windows;
        std::set<xcb_window_t> mapped;
        const Clock::time_point start = Clock::now();
        const int spawned = posix_spawn(pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            *pid = -1;
            return std::nullopt;
        }
        const int descriptor = xcb_get_file_descriptor(mConnection);
        while (Clock::now() - start < kTimeout) {
            // Sleeps until the X server says something; wakes now and then
            // only to notice a program that ended without a window.
            pollfd wait = {descriptor, POLLIN, 0};
            ::poll(&wait, 1, 100);
            while (xcb_generic_event_t* event = xcb_poll_for_event(mConnection)) {
                const Clock::time_point received = Clock::now();
                bool found = false;
                switch (event->response_type & 0x7f) {
                case XCB_CREATE_NOTIFY: {
                    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    if (created->parent == mRoot) {
                        windows.insert(created->window);
                        // A title set after the map is reported too.
                        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                        xcb_change_window_attributes(mConnection, created->window,
                                                     XCB_CW_EVENT_MASK, &mask);
                        xcb_flush(mConnection);
                    }
                    break;
                }
                case XCB_MAP_NOTIFY: {
                    const xcb_window_t window =
                        reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                    if (windows.count(window)) {
                        mapped.insert(window);
                        found = TitleMatches(window, title);
                    }
                    break;
                }
                case XCB_PROPERTY_NOTIFY: {
                    const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
                    if (mapped.count(changed->window) &&
                        (changed->atom == mNetWmName || changed->atom == XCB_ATOM_WM_NAME))
                        found = TitleMatches(changed->window, title);
                    break;
                }
                default:
                    break;
                }
                free(event);
                if (found)
                    return Milliseconds(received - start);
            }
            int status = 0;
            if (waitpid(*pid, &status, WNOHANG) == *pid) {
                *pid = -1;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            mConnection, xcb_intern_atom(mConnection, 0, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

    bool TitleMatches(xcb_window_t window, const Title& title)
    {
        for (const xcb_atom_t property : {mNetWmName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
            const xcb_atom_t type =
                property == mNetWmName ? mUtf8 : xcb_atom_t(XCB_GET_PROPERTY_TYPE_ANY);
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                mConnection, xcb_get_property(mConnection, 0, window, property, type, 0, 1024),
                nullptr);
            if (!reply)
                continue;
            const std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                                   size_t(xcb_get_property_value_length(reply)));
            free(reply);
            if (!text.empty() && title.Matches(text))
                return true;
        }
        return false;
    }

    Helper mServer;
    std::string mName;
    xcb_connection_t* mConnection = nullptr;
    xcb_window_t mRoot = 0;
    xcb_atom_t mNetWmName = XCB_ATOM_NONE;
    xcb_atom_t mUtf8 = XCB_ATOM_NONE;
};

// A session bus of the benchmark's own, so that no run reaches the user's.
// The services it starts (the accessibility bus, settings) see the
// benchmark's display, as those of a desktop session see the desktop's.
class SessionBus
{
public:
    // The bus's address, or "" when dbus-daemon is not installed or fails.
    std::string Start(const std::string& display)
    {
        const std::string daemon = FindExecutable("dbus-daemon");
        if (daemon.empty())
            return {};
        return mDaemon.Start({daemon, "--session", "--nofork", "--print-address=1"}, display);
    }

private:
    Helper mDaemon;
};

class Runner
{
public:
    Runner(Display& display, std::string busAddress)
        : mDisplay(display), mBusAddress(std::move(busAddress))
    {
    }

    Sample Run(const std::string& program, const Title& title, const std::string& home)
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const std::string key = text.substr(0, text.find('='));
            // The benchmark's own settings, and what would reach the user's
            // desktop, are not passed on.
            if (key == "HOME" || key.rfind("XDG_", 0) == 0 || key == "DISPLAY" ||
                key == "QT_QPA_PLATFORM" || key == "DBUS_SESSION_BUS_ADDRESS" ||
                key == "AT_SPI_BUS_ADDRESS" || key == "WAYLAND_DISPLAY")
                continue;
            environment.push_back(text);
        }
        environment.push_back("HOME=" + home);
        environment.push_back("XDG_CONFIG_HOME=" + home + "/.config");
        environment.push_back("XDG_DATA_HOME=" + home + "/.local/share");
        environment.push_back("XDG_CACHE_HOME=" + home + "/.cache");
        environment.push_back("DISPLAY=" + mDisplay.Name());
        if (!mBusAddress.empty())
            environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + mBusAddress);

        Sample sample;
        pid_t pid = -1;
        const Clock::time_point start = Clock::now();
        sample.mapMs = mDisplay.TimeToWindow(title, &pid, {program}, environment);
        if (pid > 0) {
            if (sample.mapMs) {
                std::this_thread::sleep_until(
                    start +
                    std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double, std::milli>(*sample.mapMs)) +
                    kHold);
                ReadMemory(pid, sample);
            }
            Stop(pid);
        }
        return sample;
    }

private:
    Display& mDisplay;
    std::string mBusAddress;
};

struct Series
{
    std::vector<double> mapMs;
    std::vector<double> privateMb;
    std::vector<double> privateDirtyMb;
    int failures = 0;

    void Add(const Sample& sample)
    {
        if (!sample.mapMs || sample.privateKb < 0) {
            ++failures;
            return;
        }
        mapMs.push_back(*sample.mapMs);
        privateMb.push_back(sample.privateKb / 1024.0);
        privateDirtyMb.push_back(sample.privateDirtyKb / 1024.0);
    }
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

void Print(const char* name, const Series& series)
{
    if (series.mapMs.empty()) {
        std::printf("  %-22s no window mapped in %d runs\n", name, series.failures);
        return;
    }
    std::printf("  %-22s %6.1f ms   %5.1f MB private (%4.1f MB written)", name,
                Median(series.mapMs), Median(series.privateMb), Median(series.privateDirtyMb));
    if (series.failures)
        std::printf("   (%d runs failed)", series.failures);
    std::printf("\n");
}

void PrintRatio(const char* name, const Series& ours, const Series& peer)
{
    if (ours.mapMs.empty() || peer.mapMs.empty())
        return;
    std::printf("  %-22s start-up %.2f, private memory %.2f (written %.2f)\n", name,
                Median(ours.mapMs) / Median(peer.mapMs),
                Median(ours.privateMb) / Median(peer.privateMb),
                Median(ours.privateDirtyMb) / Median(peer.privateDirtyMb));
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    const std::string app = DECKHAVEN_APP;
    const bool withPeer = ::access(kPeer, X_OK) == 0;

    Display display;
    if (!display.Start()) {
        std::printf("cannot start an X server for the benchmark\n");
        return 1;
    }
    SessionBus bus;
    const std::string busAddress = bus.Start(display.Name());
    Runner runner(display, busAddress);

    const Title ourTitle{{"Deckhaven Game Finder"}, true};
    const Title peerTitle{{"Klondike", "AisleRiot", "Solitaire"}, false};
    Series ourFirst, ourLater, peerFirst, peerLater;
    for (int round = 0; round < rounds; ++round) {
        {
            const TemporaryFolder home;
            ourFirst.Add(runner.Run(app, ourTitle, home.Path()));
            ourLater.Add(runner.Run(app, ourTitle, home.Path()));
        }
        if (withPeer) {
            const TemporaryFolder home;
            peerFirst.Add(runner.Run(kPeer, peerTitle, home.Path()));
            peerLater.Add(runner.Run(kPeer, peerTitle, home.Path()));
        }
    }

    std::printf("start-up to the Game Finder window mapped, and private memory 1.5 s later\n"
                "(medians of %d runs each on a private Xvfb, %s):\n",
                rounds,
                busAddress.empty() ? "no session bus (dbus-daemon is not installed)"
                                   : "one private session bus");
    Print("Deckhaven, first run", ourFirst);
    Print("Deckhaven, later run", ourLater);
    if (withPeer) {
        Print("Aisleriot, first run", peerFirst);
        Print("Aisleriot, later run", peerLater);
        std::printf("ratios to Aisleriot:\n");
        PrintRatio("first run", ourFirst, peerFirst);
        PrintRatio("later run", ourLater, peerLater);
    } else {
        std::printf("Aisleriot is not installed (%s, Debian package aisleriot): no comparison\n",
                    kPeer);
    }
    std::printf("(private: the pages no other running process maps, so a shared library counts "
                "only while no other program uses it; written: the part the process wrote "
                "itself, whatever else runs)\n");
    return ourFirst.mapMs.empty() || ourLater.mapMs.empty() ? 1 : 0;
}
