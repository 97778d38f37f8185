// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/train.h"

#include <istream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/startup.h"
#include "cli/card_file_report.h"
#include "cli/cli_common.h"
#include "options/training_language.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/directory_lock.h"
#include "platform/installation.h"
#include "platform/keyboard_layouts.h"
#include "platform/messages.h"
#include "platform/termination_signals.h"
#include "platform/translation.h"
#include "state/global.h"
#include "training/feedback.h"
#include "training/scheduling.h"

namespace vocanto {

namespace {

// Messages of the program, written to the error stream.
class StreamMessages final : public Messages {
 public:
  explicit StreamMessages(std::ostream& err) : err_(err) {}
  // Nobody is there to answer: a question is answered "no".
  int Show(std::string_view text, std::string_view caption, MessageIcon,
           MessageButtons buttons) override {
    err_ << cli::ForPerson(std::string(caption)) << ": " << cli::ForPerson(std::string(text))
         << (buttons == MessageButtons::yesNo ? TrUtf8(" No.\n") : "\n");
    return buttons == MessageButtons::yesNo ? kAnswerNo : kAnswerOk;
  }

 private:
  std::ostream& err_;
};

// Converts between the cards' code pages and the terminal for a person; the porcelain form
// passes the card file's own bytes.
class Texts {
 public:
  Texts(const Global& g, const TrainOptions& options) : g_(g), options_(options) {}
  // `foreign` tells which language the text is in.
  std::string out(std::string_view text, bool foreign) const {
    if (options_.porcelain) return EscapeText(text);
    return DecodeCodePage(text, page(foreign), options_.terminalCharset.c_str());
  }
  // The cards' bytes of a typed line; nullopt when the cards' code page cannot hold one of its
  // characters (as "?" it might even match).
  std::optional<std::string> in(const std::string& typed, bool foreign) const {
    if (options_.porcelain) return typed;
    CodePageConverter converter(page(foreign), options_.terminalCharset.c_str());
    std::string bytes;
    std::size_t failedAt = 0;
    if (!converter.ConvertExactly(typed, bytes, failedAt)) return std::nullopt;
    return bytes;
  }

 private:
  const char* page(bool foreign) const {
    return CodePageOfCharSet((foreign ? g_.header.foreignFont : g_.header.motherFont).CharSet());
  }
  const Global& g_;
  const TrainOptions& options_;
};

// Returns false only when nothing more can be read; an empty line is a line. The carriage return
// is dropped so that "y\r" from a file with Windows line ends still equals "y".
bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

int RunTraining(const TrainOptions& options, const EnvironmentLookup& environment, std::istream& in,
                std::ostream& out, std::ostream& err) {
  SystemClock system;
  std::unique_ptr<FixedClock> fixed;
  if (options.today) fixed = std::make_unique<FixedClock>(*options.today);
  const Clock& clock = fixed ? static_cast<const Clock&>(*fixed) : system;
  InMemoryKeyboardLayouts keyboards;
  Global g(clock, keyboards);
  StreamMessages messages(err);

  InstallationValues installation;
  if (options.dataDirectory) {
    installation.files = *options.dataDirectory;
    installation.dicts = *options.dataDirectory;
    installation.complete = !options.dataDirectory->empty();
  } else {
    installation = ReadInstallationValues(environment);
  }
  // The run saves into the data directory at its end: no other Vocanto may use it meanwhile.
  DirectoryLock lock;
  if (installation.complete) {
    const Status taken = lock.Take(installation.files);
    if (taken.kind() == Status::Kind::locked) {
      err << FillIn(TrUtf8("vocanto-cli: %1 %2 (only one program at a time may save there)"),
                    {TrUtf8(kAlreadyRunningMessage), installation.files})
          << '\n';
      return 1;
    }
    // Kept safe: a run that cannot hold the lock could save over another program's work.
    if (!taken.ok()) {
      err << FillIn(
                 TrUtf8("vocanto-cli: cannot lock the data directory, so the run does not start: "
                        "%1"),
                 {cli::ForPerson(taken.message())})
          << '\n';
      return 1;
    }
  }
  // Kept safe: a signal to end (Ctrl+C, a closed terminal) ends the run as the end of the input
  // does: what was judged is saved.
  TerminationSignals signals(TerminationSignals::Calls::interrupt);
  if (!StartUp(g, installation, messages, nullptr)) return 1;
  if (g.currentUserName.empty()) {
    err << FillIn(TrUtf8("vocanto-cli: no current user in %1; create one in Vocanto first"),
                  {DataFile(g, kSettingsFileName).string()})
        << '\n';
    return 1;
  }
  if (options.language) SetTrainingLanguage(g, *options.language);

  const TrainingKind kind = options.kind.value_or(g.header.lastTrainingKind);
  const bool oral = kind == kOralTraining;
  const Texts texts(g, options);
  TrainingRun run(g, oral ? kOralTraining : kWrittenTraining);
  if (!options.porcelain) {
    const std::string user =
        DecodeCodePage(g.currentUserName, "CP1252", options.terminalCharset.c_str());
    out << FillIn(oral ? TrUtf8("Oral training for %1: say the answer, then y (correct) or n (I "
                                "didn't know).")
                       : TrUtf8("Written training for %1: type the answer. End of input ends the "
                                "run."),
                  {user})
        << '\n';
  }
  std::string ending(kNoFurtherCards);
  for (;;) {
    TCards* card = run.ShowNextCard();
    if (card == nullptr) break;
    const TrainingQuestion& question = run.Question();
    const bool foreignAsked = question.foreignAsked();
    const std::string pattern = oral ? std::string() : std::string(question.pattern());
    const std::string_view asked = question.asked();
    if (options.porcelain) {
      out << "ask\t" << (foreignAsked ? 'F' : 'M') << '\t' << run.CompartmentLabel() << '\t'
          << texts.out(question.shown(), !foreignAsked) << '\t' << texts.out(pattern, foreignAsked)
          << '\n';
    } else {
      out << '\n'
          << "[" << cli::ForPerson(run.CompartmentLabel()) << "]  "
          << (foreignAsked ? TrUtf8("Mother tongue: ") : TrUtf8("Foreign language: "))
          << texts.out(question.shown(), !foreignAsked) << '\n';
      if (!card->GetNote().empty())
        out << TrUtf8("Text: ") << texts.out(card->GetNote(), false) << '\n';
      out << (foreignAsked ? TrUtf8("Foreign language") : TrUtf8("Mother tongue"))
          << (oral ? " (y/n)? " : (pattern.empty() ? "? " : " [" + pattern + "]? "));
    }
    out.flush();

    std::string line;
    bool right = false;
    bool judged = false;
    while (!judged) {
      if (signals.Pending() || !readLine(in, line)) break;
      if (!oral) {
        // Kept safe: an answer the cards' code page cannot hold cannot match; it is wrong.
        if (const std::optional<std::string> typed = texts.in(line, foreignAsked)) {
          right = run.JudgeTyped(*typed);
        } else {
          right = false;
          run.Judge(false);
        }
        judged = true;
      } else if (line == "y" || line == "n") {
        right = line == "y";
        run.Judge(right);
        judged = true;
      } else if (!options.porcelain) {
        out << TrUtf8("y (correct) or n (I didn't know)? ");
        out.flush();
      }
    }
    if (!judged) {
      ending = "stopped";
      break;
    }
    if (options.porcelain) {
      out << (right ? "right\t" : "wrong\t") << texts.out(asked, foreignAsked) << '\n';
    } else if (oral) {
      out << (right ? TrUtf8("Correct: ") : TrUtf8("The answer: "))
          << texts.out(asked, foreignAsked) << '\n';
    } else if (right) {
      out << TrUtf8(PraisePhrase(clock).data()) << '\n';
    } else {
      out << TrUtf8(kWrongAnswerText.data()) << '\n'
          << TrUtf8("Right answer: ") << texts.out(asked, foreignAsked) << '\n';
    }
  }
  if (options.porcelain)
    out << "end\t" << ending << '\n';
  else
    out << '\n' << (ending == "stopped" ? TrUtf8("Stopped.") : TrUtf8(ending.c_str())) << '\n';
  out.flush();
  const bool saved = ShutDown(g, messages);
  if (const int signal = signals.Take(); signal != 0) TerminationSignals::EndAs(signal);
  return saved ? 0 : 1;
}

}  // namespace vocanto
