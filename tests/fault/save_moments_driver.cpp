// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop program's save moments without its windows, for the kill test: loads the card
// file DIR/UV0.VKT as the program loads the current user's, then again and again adds a card
// and saves as at the end of a command, printing "saved N" after the N-th save. SIGTERM,
// SIGHUP and SIGINT are taken as the program takes them: the cards are saved unasked, then the
// driver ends by the signal. Whatever kills it, the files must stay whole.
//
// usage: save_moments_driver DIR SAVES
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/save_moments.h"
#include "app/user_card_file.h"
#include "cards/new_card.h"
#include "platform/clock.h"
#include "platform/keyboard_layouts.h"
#include "platform/messages.h"
#include "platform/termination_signals.h"
#include "state/global.h"

namespace {

class StderrMessages final : public vocanto::Messages {
 public:
  int Show(std::string_view text, std::string_view, vocanto::MessageIcon,
           vocanto::MessageButtons) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    return vocanto::kAnswerOk;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: save_moments_driver DIR SAVES\n", stderr);
    return 2;
  }
  vocanto::TerminationSignals signals;
  vocanto::FixedClock clock(vocanto::Date{2026, 12, 22});
  vocanto::InMemoryKeyboardLayouts keyboards;
  vocanto::Global g(clock, keyboards);
  g.dataDirectory = argv[1];
  g.cardFileName = "UV0.VKT";
  g.currentUserName = "Anna";
  StderrMessages messages;
  vocanto::LoadUserCardFile(g, messages);
  const int saves = std::atoi(argv[2]);
  for (int n = 1; n <= saves; ++n) {
    vocanto::AddNewCard(g, vocanto::MakeNewCard("word" + std::to_string(n), "Wort", "", g.today));
    pollfd watched{signals.descriptor(), POLLIN, 0};
    if (::poll(&watched, 1, 0) == 1) {
      const int signal = signals.Take();
      std::fputs(vocanto::SaveBeforeEndingUnasked(g).c_str(), stderr);
      std::printf("ended %d\n", n);
      std::fflush(stdout);
      vocanto::TerminationSignals::EndAs(signal);
    }
    vocanto::SaveAfterCommand(g, messages, vocanto::CommandEnd::ended);
    std::printf("saved %d\n", n);
    std::fflush(stdout);
  }
  return 0;
}
