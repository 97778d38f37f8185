// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/given_file.h"

#include "app/needs_user.h"
#include "dictionary/dictionary_files.h"
#include "platform/messages.h"
#include "platform/regular_file.h"
#include "platform/translation.h"
#include "state/global.h"
#include "store/card_file.h"
#include "store/dictionary_file.h"

namespace vocanto {

// Sorts a file handed to the program by its first bytes, then reads it as a dictionary, leaves it
// to the import or tells the learner why it does not open. OpenGivenFile gets the kind from
// ReadKindOfGivenFile, which reads the head and passes it to KindOfGivenFile. The order of the
// tests there matters: a dictionary is recognised by its type word before the wider card file
// test, and only what fails both is searched for a zero byte.
GivenFileKind KindOfGivenFile(std::string_view head) {
  // The type word is read as the dictionary reader reads it, in whatever stream version.
  if (DecodeDictionaryHeader(head).fileType == kDictionaryFileType)
    return GivenFileKind::dictionary;
  if (BeginsAsCardFile(head)) return GivenFileKind::cardFile;
  if (head.find('\0') == std::string_view::npos) return GivenFileKind::text;
  return GivenFileKind::other;
}

Status ReadKindOfGivenFile(const std::filesystem::path& file, GivenFileKind& kind,
                           FileSystem& files) {
  int fd = -1;
  struct stat info {};
  if (Status opened = OpenRegularFile(file, fd, info, files); !opened.ok()) return opened;
  std::string head(kGivenFileHeadSize, '\0');
  std::size_t size = 0;
  Status status;
  // A read may return fewer bytes than asked for, so reading goes on until the buffer is full or a
  // read yields nothing, which is the end of the file.
  while (size < head.size()) {
    std::size_t got = 0;
    if (const int error = files.Read(fd, head.data() + size, head.size() - size, got); error != 0) {
      status = Status::fromErrno(N_("Cannot read"), file.string(), error);
      break;
    }
    if (got == 0) break;
    size += got;
  }
  // A failed read leaves the loop by break, not by return, so the descriptor is closed on that
  // path too.
  files.Close(fd);
  // Only the bytes read are judged. The rest of the buffer is still zero, so a text file of 10
  // bytes would otherwise seem to hold zero bytes and come out as other. After a failure kind
  // keeps the caller's value.
  if (status.ok()) kind = KindOfGivenFile(std::string_view(head).substr(0, size));
  return status;
}

std::string GivenCardFileText(const Global& g, const std::filesystem::path& file) {
  // TRANSLATORS: %1 the file's name, %2 the data directory in brackets (or nothing), %3 the
  // file's whole path.
  return FillIn(
      Tr("\"%1\" is a card file of Vocanto and is not opened on its own: a card file "
         "holds the cards of one user and lives in the data directory%2, where it opens "
         "when its user is chosen under \"User\". To look into it, use the command "
         "vocanto-cli show \"%3\"."),
      {file.filename().string(),
       g.dataDirectory.empty() ? std::string() : " (" + g.dataDirectory + ")", file.string()});
}

GivenFileOpening OpenGivenFile(Global& g, const std::filesystem::path& file, Messages& messages,
                               const std::function<void()>& askForUser) {
  GivenFileKind kind = GivenFileKind::other;
  if (const Status read = ReadKindOfGivenFile(file, kind, g.files); !read.ok()) {
    messages.Show(read.message(), kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
    return GivenFileOpening::notOpened;
  }
  switch (kind) {
    case GivenFileKind::dictionary: {
      // The user is settled first, so without one the dictionary is not read at all.
      if (!UserForNewCards(g, askForUser)) return GivenFileOpening::notOpened;
      if (!ReadDictionary(g, file, file.string(), messages)) return GivenFileOpening::notOpened;
      if (g.dictionaryCards.IsEmpty()) {
        // The caption is the dictionary's own title, which is decoded from the file's bytes, so
        // they are read again here.
        std::string head;
        ReadWholeFile(file, head, g.files);
        messages.Show(kDictionaryEmpty, DecodeDictionaryHeader(head).title,
                      MessageIcon::exclamation, MessageButtons::ok);
        return GivenFileOpening::notOpened;
      }
      return GivenFileOpening::pickWords;
    }
    case GivenFileKind::text:
      return GivenFileOpening::importText;
    case GivenFileKind::cardFile:
      messages.Show(GivenCardFileText(g, file), kApplicationName, MessageIcon::information,
                    MessageButtons::ok);
      return GivenFileOpening::notOpened;
    // Leaves the switch for the message below it.
    case GivenFileKind::other:
      break;
  }
  messages.Show(FillIn(Tr("\"%1\" is neither a dictionary nor a text file of cards: Vocanto opens "
                          "dictionaries (.DIC) and tab-separated text files."),
                       {file.filename().string()}),
                kApplicationName, MessageIcon::exclamation, MessageButtons::ok);
  return GivenFileOpening::notOpened;
}

}  // namespace vocanto
