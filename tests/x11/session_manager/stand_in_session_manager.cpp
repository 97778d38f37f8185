// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A session manager for the tests, as small as the X session management protocol allows: it
// listens, prints "SESSION_MANAGER <network ids>" for the program under test, and says what
// its one client does, one word a line ("registered", "interact-requested", "saved 1",
// "closed"). Commands on standard input: "shutdown" asks the client to save for a logout
// (save type both, interaction allowed, as a desktop's logout does) and, once it has saved,
// to die; "checkpoint" asks it to save without a logout.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SmsConn client = nullptr;
IceConn clientIce = nullptr;
bool dieAfterSave = false;

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

Bool acceptAnyHost(char*) {
  return True;
}

// A client that ends (as it should after "die") is no error of the session manager; the
// library's own handler would end this program at once.
void ignoreIoError(IceConn) {}

Status registerClient(SmsConn connection, SmPointer, char* previousId) {
  std::free(previousId);
  char* id = SmsGenerateClientID(connection);
  if (id == nullptr) id = strdup("vocanto-test-client");
  SmsRegisterClientReply(connection, id);
  std::free(id);
  say("registered");
  return 1;
}

void interactRequest(SmsConn connection, SmPointer, int) {
  say("interact-requested");
  SmsInteract(connection);
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown) {
  say(cancelShutdown ? "interact-done cancel" : "interact-done");
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void phase2Request(SmsConn connection, SmPointer) {
  SmsSaveYourselfPhase2(connection);
}

void saveYourselfDone(SmsConn connection, SmPointer, Bool success) {
  say(success ? "saved 1" : "saved 0");
  if (dieAfterSave) SmsDie(connection);
}

void closeConnection(SmsConn connection, SmPointer, int count, char** reasons) {
  SmFreeReasons(count, reasons);
  IceConn ice = SmsGetIceConnection(connection);
  SmsCleanUp(connection);
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  client = nullptr;
  clientIce = nullptr;
  say("closed");
  std::exit(0);
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
  for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
  std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
  for (int i = 0; i < count; ++i) std::free(names[i]);
  std::free(names);
}

void getProperties(SmsConn connection, SmPointer) {
  SmsReturnProperties(connection, 0, nullptr);
}

Status newClient(SmsConn connection, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                 char**) {
  client = connection;
  *mask = 0;
  std::memset(callbacks, 0, sizeof *callbacks);
  callbacks->register_client.callback = registerClient;
  callbacks->interact_request.callback = interactRequest;
  callbacks->interact_done.callback = interactDone;
  callbacks->save_yourself_request.callback = saveYourselfRequest;
  callbacks->save_yourself_phase2_request.callback = phase2Request;
  callbacks->save_yourself_done.callback = saveYourselfDone;
  callbacks->close_connection.callback = closeConnection;
  callbacks->set_properties.callback = setProperties;
  callbacks->delete_properties.callback = deleteProperties;
  callbacks->get_properties.callback = getProperties;
  *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
          SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
          SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
          SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
  return 1;
}

}  // namespace

int main() {
  IceSetIOErrorHandler(ignoreIoError);
  char error[256] = {};
  if (!SmsInitialize("Vocanto tests", "1.0", newClient, nullptr, acceptAnyHost, sizeof error,
                     error)) {
    std::fprintf(stderr, "stand-in session manager: %s\n", error);
    return 1;
  }
  int count = 0;
  IceListenObj* listening = nullptr;
  if (!IceListenForConnections(&count, &listening, sizeof error, error)) {
    std::fprintf(stderr, "stand-in session manager: %s\n", error);
    return 1;
  }
  for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listening[i], acceptAnyHost);
  char* ids = IceComposeNetworkIdList(count, listening);
  std::printf("SESSION_MANAGER %s\n", ids);
  std::fflush(stdout);
  std::free(ids);

  std::string input;
  for (;;) {
    std::vector<pollfd> watched;
    watched.push_back({STDIN_FILENO, POLLIN, 0});
    for (int i = 0; i < count; ++i)
      watched.push_back({IceGetListenConnectionNumber(listening[i]), POLLIN, 0});
    if (clientIce != nullptr) watched.push_back({IceConnectionNumber(clientIce), POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) continue;
    if (watched[0].revents != 0) {
      char buffer[256];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) return 0;  // the test is gone
      input.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
        const std::string command = input.substr(0, end);
        input.erase(0, end + 1);
        if (client == nullptr) {
          say("no-client");
        } else if (command == "shutdown") {
          dieAfterSave = true;
          SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
        } else if (command == "checkpoint") {
          dieAfterSave = false;
          SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleNone, False);
        }
      }
    }
    for (int i = 0; i < count; ++i) {
      if (watched[static_cast<std::size_t>(i) + 1].revents == 0) continue;
      IceAcceptStatus status;
      IceConn accepted = IceAcceptConnection(listening[i], &status);
      if (accepted == nullptr || status != IceAcceptSuccess) continue;
      clientIce = accepted;
      // The connection's setup is read here, before anything else is watched.
      while (IceConnectionStatus(clientIce) == IceConnectPending)
        if (IceProcessMessages(clientIce, nullptr, nullptr) == IceProcessMessagesIOError) break;
      if (IceConnectionStatus(clientIce) != IceConnectAccepted) {
        IceCloseConnection(clientIce);
        clientIce = nullptr;
      }
    }
    if (clientIce != nullptr && watched.back().fd == IceConnectionNumber(clientIce) &&
        watched.back().revents != 0) {
      if (IceProcessMessages(clientIce, nullptr, nullptr) == IceProcessMessagesIOError) {
        say("closed");
        return 0;
      }
    }
  }
}
