#include "exchange/text_export.h"

#include <memory>

#include "exchange/text_files.h"
#include "platform/code_page.h"
#include "platform/messages.h"
#include "state/global.h"

namespace vocanto {

namespace {

// Appends a text with its tabs and line breaks as blanks; true when there were any.
bool appendFlat(std::string& line, std::string_view text) {
  const std::size_t start = line.size();
  line.append(text);
  bool changed = false;
  for (std::size_t i = start; i < line.size(); ++i) {
    char& c = line[i];
    if (c == '\t' || c == '\r' || c == '\n') {
      c = ' ';
      changed = true;
    }
  }
  return changed;
}

}  // namespace

TextExportCount ExportCardsToText(Global& g, TextSink& sink, TextEncoding encoding,
                                  const std::function<void(std::int64_t)>& progress) {
  TextExportCount count;
  std::unique_ptr<CodePageConverter> motherPage, foreignPage;
  if (encoding == TextEncoding::utf8) {
    motherPage =
        std::make_unique<CodePageConverter>("UTF-8", CodePageOfCharSet(g.motherFont.CharSet()));
    foreignPage =
        std::make_unique<CodePageConverter>("UTF-8", CodePageOfCharSet(g.foreignFont.CharSet()));
  }
  std::string line, flat;
  const auto put = [&](std::string_view text, CodePageConverter* page) {
    if (page == nullptr) {
      if (appendFlat(line, text)) ++count.changed;
      return;
    }
    flat.clear();
    if (appendFlat(flat, text)) ++count.changed;
    line += page->Convert(flat);
  };
  g.cards.ResetCursor();
  while (TCards* card = g.cards.NextCard()) {
    line.clear();
    put(card->motherText(), motherPage.get());
    line += '\t';
    put(card->foreignText(), foreignPage.get());
    line += '\t';
    put(card->note(), motherPage.get());
    line += "\r\n";
    if (!sink.Write(line)) {
      count.status = sink.status();
      return count;
    }
    ++count.written;
    if (progress) progress(count.written);
  }
  if (!sink.Finish()) count.status = sink.status();
  return count;
}

std::string ExportResultText(const TextExportCount& count) {
  if (!count.status.ok()) return "The file could not be written: " + count.status.reason();
  std::string text = std::string(kNumberOfCardsWritten) + std::to_string(count.written);
  if (count.changed > 0)
    text +=
        "\nTexts with tabs or line breaks, written with blanks: " + std::to_string(count.changed);
  return text;
}

std::optional<TextExportCount> ExportTextFile(Global& g, const std::filesystem::path& file,
                                              TextEncoding encoding, Messages& messages,
                                              const std::function<void(std::int64_t)>& progress) {
  std::unique_ptr<TextFileSink> sink;
  if (!TextFileSink::Open(file, sink).ok()) {
    messages.Show(kFileOpenError, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return std::nullopt;
  }
  TextExportCount count = ExportCardsToText(g, *sink, encoding, progress);
  // A failed write is told as such, never as a number of cards written.
  if (!count.status.ok())
    messages.Show(
        std::string(kFileWriteError) + "\n" + file.string() + ": " + count.status.reason(),
        kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  return count;
}

}  // namespace vocanto
