// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchange/text_export.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>

#include "exchange/text_files.h"
#include "platform/code_page.h"
#include "platform/messages.h"
#include "platform/safe_save.h"
#include "platform/translation.h"
#include "state/data_files.h"
#include "state/global.h"
#include "state/settings.h"
#include "store/card_file.h"
#include "store/dictionary_file.h"
#include "users/users.h"

namespace vocanto {

namespace {

// Appends a text with its tabs and line breaks as blanks; true when there were any. A line
// break is kept as CR LF (as a field types it), and it is one blank, as a lone CR or LF is.
bool appendFlat(std::string& line, std::string_view text) {
  bool changed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (c == '\t' || c == '\r' || c == '\n') {
      c = ' ';
      changed = true;
    }
    line += c;
  }
  return changed;
}

// A regular file or a directory: what can be told apart by device and inode.
bool comparable(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

bool sameFile(FileSystem& files, const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat infoA {};
  struct stat infoB {};
  if (files.PathStatus(a, infoA) == 0 && files.PathStatus(b, infoB) == 0 && comparable(infoA) &&
      comparable(infoB) && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino)
    return true;
  // Names of files not there yet (or not reachable) are compared as spelled out in full.
  std::filesystem::path fullA, fullB;
  return files.FullName(a, fullA) == 0 && files.FullName(b, fullB) == 0 && fullA == fullB;
}

// The first bytes of an existing regular file; empty when it is not there or does not open.
// `whole` tells whether they are all of it.
std::string headOf(FileSystem& files, const std::filesystem::path& file, std::size_t size,
                   bool& whole) {
  whole = false;
  std::unique_ptr<TextFileSource> source;
  if (!TextFileSource::Open(file, source, files).ok()) return {};
  std::string head(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    const std::ptrdiff_t n = source->Read(head.data() + got, size - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  head.resize(got);
  whole = got < size || source->Size() <= got;
  return head;
}

// Whether `file`, its links resolved, is one the program keeps in `dataDirectory`.
bool isProgramFile(FileSystem& files, const std::filesystem::path& file,
                   const std::filesystem::path& dataDirectory) {
  if (dataDirectory.empty()) return false;
  std::filesystem::path full;
  if (files.FullName(file, full) != 0) full = file;
  return IsProgramFileName(full.filename().string()) &&
         sameFile(files, full.parent_path(), dataDirectory);
}

// `pattern` names the file as %1.
Status refusal(const std::filesystem::path& file, const char* pattern) {
  return Status::error(
      Status::Kind::invalidArgument, file.string(),
      FillIn(Tr(pattern), {file.filename().string()}) + "\n" + Tr("Please choose another file."));
}

}  // namespace

std::vector<std::filesystem::path> KnownCardFiles(const Global& g) {
  std::vector<std::filesystem::path> files;
  // Without a data directory there are no names to compare, and CheckExportTarget then depends on
  // the head of the file alone.
  if (g.dataDirectory.empty()) return files;
  if (IsPlainFileName(g.cardFileName)) files.push_back(DataFile(g, g.cardFileName));
  const SettingsSnapshot settings(g);
  for (int slot = 0; slot < kUserSlots; ++slot)
    if (const std::optional<std::string> name =
            ReadCardFileName(settings, "User" + std::to_string(slot)))
      files.push_back(DataFile(g, *name));
  // The number is fixed before the loop, because each step appends to the same vector; testing
  // against its growing size would add backups of backups without end. Two named files give four
  // paths.
  const std::size_t named = files.size();
  for (std::size_t i = 0; i < named; ++i) files.push_back(BackupPathOf(files[i]));
  return files;
}

Status CheckExportTarget(const std::filesystem::path& file,
                         const std::vector<std::filesystem::path>& cardFiles,
                         const std::vector<std::filesystem::path>& dataDirectories,
                         FileSystem& files) {
  // Kept safe: a card file replaced by text would lose every card, so an export never writes
  // over one.
  bool cardFile = false;
  for (const std::filesystem::path& known : cardFiles)
    if (sameFile(files, file, known)) cardFile = true;
  if (cardFile)
    return refusal(file, N_("\"%1\" is a card file: exporting to it would replace its cards with "
                            "text."));
  // Kept safe: nor over the program's own files (the settings would greet a first start with
  // every user gone), nor over any file that reads as a card file or a dictionary.
  for (const std::filesystem::path& dataDirectory : dataDirectories)
    if (isProgramFile(files, file, dataDirectory))
      return refusal(file, N_("\"%1\" is one of Vocanto's own files in its data directory: "
                              "exporting to it would replace it with text."));
  bool whole = false;
  const std::string head = headOf(files, file, kCardFileSniffSize, whole);
  if (!ReadsAsCardFile(head, whole)) return Status();
  if (DecodeDictionaryHeader(head).fileType == kDictionaryFileType)
    return refusal(file, N_("\"%1\" is a dictionary: exporting to it would replace its words "
                            "with text."));
  return refusal(file, N_("\"%1\" is a card file: exporting to it would replace its cards with "
                          "text."));
}

TextExportCount ExportCardsToText(Global& g, TextSink& sink, TextEncoding encoding,
                                  const std::function<void(std::int64_t)>& progress) {
  TextExportCount count;
  std::unique_ptr<CodePageConverter> motherPage, foreignPage;
  if (encoding == TextEncoding::utf8) {
    motherPage = std::make_unique<CodePageConverter>(
        "UTF-8", CodePageOfCharSet(g.header.motherFont.CharSet()));
    foreignPage = std::make_unique<CodePageConverter>(
        "UTF-8", CodePageOfCharSet(g.header.foreignFont.CharSet()));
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
    put(card->GetMotherText(), motherPage.get());
    line += '\t';
    put(card->GetForeignText(), foreignPage.get());
    line += '\t';
    put(card->GetNote(), motherPage.get());
    line += "\r\n";
    if (!sink.Write(line)) {
      count.status = sink.GetStatus();
      return count;
    }
    ++count.written;
    if (progress) progress(count.written);
  }
  if (!sink.Finish()) count.status = sink.GetStatus();
  return count;
}

std::string ExportResultText(const TextExportCount& count) {
  if (!count.status.ok())
    return FillIn(Tr("The file could not be written: %1"), {count.status.reason()});
  std::string text = Tr(kNumberOfCardsWritten.data()) + std::to_string(count.written);
  if (count.changed > 0)
    text += "\n" + FillIn(Tr("Texts with tabs or line breaks, written with blanks: %1"),
                          {std::to_string(count.changed)});
  return text;
}

std::optional<TextExportCount> ExportTextFile(Global& g, const std::filesystem::path& file,
                                              TextEncoding encoding, Messages& messages,
                                              const std::function<void(std::int64_t)>& progress) {
  return ExportFileWith(g, file, messages, [&](TextSink& sink) {
    return ExportCardsToText(g, sink, encoding, progress);
  });
}

std::optional<TextExportCount> ExportFileWith(
    Global& g, const std::filesystem::path& file, Messages& messages,
    const std::function<TextExportCount(TextSink&)>& write) {
  const Status allowed = CheckExportTarget(file, KnownCardFiles(g), {g.dataDirectory}, g.files);
  if (!allowed.ok()) {
    messages.Show(allowed.message(), kApplicationName, MessageIcon::exclamation,
                  MessageButtons::ok);
    return std::nullopt;
  }
  // Kept safe: an existing file is replaced only when the learner says so.
  struct stat info {};
  if (!IsNotThere(g.files.LinkStatus(file, info)) &&
      messages.Show(file.filename().string() + Tr(kReplaceQuestion.data()), kApplicationName,
                    MessageIcon::question, MessageButtons::yesNo) != kAnswerYes)
    return std::nullopt;
  std::unique_ptr<TextFileSink> sink;
  if (!TextFileSink::Open(file, sink, g.files).ok()) {
    messages.Show(kFileOpenError, kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return std::nullopt;
  }
  TextExportCount count = write(*sink);
  // A failed write is told as such, never as a number of cards written.
  if (!count.status.ok())
    messages.Show(Tr(kFileWriteError.data()) + "\n" + file.string() + ": " + count.status.reason(),
                  kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  return count;
}

}  // namespace vocanto
