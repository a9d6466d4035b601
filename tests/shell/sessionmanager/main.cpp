// A small session manager speaking XSMP, for the tests of the real program.
// It takes clients on this machine's local sockets only, keeps the one that
// registered last and sends it what the test writes on its standard input, a
// command a line:
//   save <global|local|both> <shutdown 0|1> <none|errors|any> <fast 0|1>
//   die
// It tells the test what happens on its standard output, a line each:
//   listening <address>   first: the value of SESSION_MANAGER for the client
//   registered            a client registered
//   save-done <0|1>       the client finished a save, with its success
//   closed                the client's connection closed
//   error <text>
// It ends when its standard input closes.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<IceConn> gConnections;
SmsConn gClient = nullptr;
bool gShutdown = false;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Report(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}

bool IsLocal(const char* name)
{
    return std::strncmp(name, "local/", 6) == 0 || std::strncmp(name, "unix/", 5) == 0;
}

// Only a client on this machine's local socket may connect.
Bool AcceptLocalPeer(char* hostName)
{
    return hostName && IsLocal(hostName);
}

Status RegisterClient(SmsConn connection, SmPointer, char* previousId)
{
    std::free(previousId);
    char* generated = SmsGenerateClientID(connection);
    std::string id = generated ? generated : "1deckhaventest";
    std::free(generated);
    SmsRegisterClientReply(connection, id.data());
    gClient = connection;
    Report("registered");
    return 1;
}

void InteractRequest(SmsConn connection, SmPointer, int)
{
    SmsInteract(connection);
}

void InteractDone(SmsConn, SmPointer, Bool) {}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void SaveYourselfPhase2Request(SmsConn connection, SmPointer)
{
    SmsSaveYourselfPhase2(connection);
}

void SaveYourselfDone(SmsConn connection, SmPointer, Bool success)
{
    Report("save-done %d", success ? 1 : 0);
    // A checkpoint is over once every client has saved; a shutdown ends
    // with Die instead, when the test says so.
    if (!gShutdown)
        SmsSaveComplete(connection);
}

void CloseConnection(SmsConn connection, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(connection);
    SmsCleanUp(connection);
    if (connection == gClient)
        gClient = nullptr;
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    Report("closed");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn connection, SmPointer)
{
    SmsReturnProperties(connection, 0, nullptr);
}

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *callbacks = {};
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    return 1;
}

int Code(const char* word, std::initializer_list<std::pair<const char*, int>> codes)
{
    for (const auto& [name, code] : codes) {
        if (std::strcmp(word, name) == 0)
            return code;
    }
    return -1;
}

void RunCommand(const std::string& line)
{
    if (!gClient) {
        Report("error no client");
        return;
    }
    char type[16] = {};
    char interact[16] = {};
    int shutdown = 0;
    int fast = 0;
    if (line == "die") {
        SmsDie(gClient);
    } else if (std::sscanf(line.c_str(), "save %15s %d %15s %d", type, &shutdown, interact,
                           &fast) == 4) {
        const int saveType =
            Code(type, {{"global", SmSaveGlobal}, {"local", SmSaveLocal}, {"both", SmSaveBoth}});
        const int style = Code(interact, {{"none", SmInteractStyleNone},
                                          {"errors", SmInteractStyleErrors},
                                          {"any", SmInteractStyleAny}});
        if (saveType < 0 || style < 0) {
            Report("error bad command %s", line.c_str());
            return;
        }
        gShutdown = shutdown != 0;
        SmsSaveYourself(gClient, saveType, gShutdown, style, fast != 0);
    } else {
        Report("error bad command %s", line.c_str());
    }
}

// A connection whose peer went away: forget its client and close it.
void Drop(IceConn ice)
{
    if (gClient && SmsGetIceConnection(gClient) == ice) {
        SmsCleanUp(gClient);
        gClient = nullptr;
        Report("closed");
    }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

} // namespace

int main()
{
    // The default handler ends the process when a client goes away.
    IceSetIOErrorHandler([](IceConn) {});
    char error[256] = {};
    if (!SmsInitialize("deckhaven-tests", "1", NewClient, nullptr, AcceptLocalPeer, sizeof error,
                       error)) {
        Report("error %s", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        Report("error %s", error);
        return 1;
    }
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], AcceptLocalPeer);
        char* address = IceGetListenConnectionString(listeners[i]);
        if (IsLocal(address))
            local.push_back(listeners[i]);
        std::free(address);
    }
    if (local.empty()) {
        Report("error no local socket");
        return 1;
    }
    char* address = IceComposeNetworkIdList(int(local.size()), local.data());
    Report("listening %s", address);
    std::free(address);

    std::string input;
    for (;;) {
        std::vector<pollfd> watched = {{STDIN_FILENO, POLLIN, 0}};
        for (IceListenObj listener : local)
            watched.push_back({IceGetListenConnectionNumber(listener), POLLIN, 0});
        for (IceConn ice : gConnections)
            watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;

        if (watched[0].revents) {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                break;
            input.append(buffer, size_t(got));
            for (size_t end; (end = input.find('\n')) != std::string::npos;) {
                RunCommand(input.substr(0, end));
                input.erase(0, end + 1);
            }
        }
        // Connections accepted now have nothing to read yet.
        const std::vector<IceConn> connections = gConnections;
        size_t next = 1;
        for (IceListenObj listener : local) {
            if (watched[next++].revents) {
                IceAcceptStatus status;
                if (IceConn ice = IceAcceptConnection(listener, &status))
                    gConnections.push_back(ice);
            }
        }
        for (IceConn ice : connections) {
            if (!watched[next++].revents)
                continue;
            const IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
            // A connection closed while its messages were handled is freed.
            if (status == IceProcessMessagesConnectionClosed) {
                std::erase(gConnections, ice);
                continue;
            }
            const IceConnectStatus state = IceConnectionStatus(ice);
            if (status == IceProcessMessagesIOError || state == IceConnectRejected ||
                state == IceConnectIOError) {
                Drop(ice);
                std::erase(gConnections, ice);
            }
        }
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
