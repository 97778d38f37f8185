// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The object stream: the byte encoding of card files, new users' files and dictionaries.
//
// All numbers are little-endian. A stream the program writes begins with the header
//   3A  vv vv vv vv        ':' and the stream version, always 257 (01 01 00 00)
// A stream without the ':' has version 0. The version decides how items are decoded:
//
//   item                      version 0        version 1..256    version above 256
//   word                      2 bytes, unsigned 4 bytes          4 bytes
//   string length             1 byte, 255=null 1 byte, 255=null  4 bytes, -1=null
//   object version in record  absent (0)       word              word
//   base version in data      absent           4 bytes           4 bytes
//
// A string is its length, then its characters (no terminator). A byte block is its bytes.
// An object reference is one marker byte:
//   00  no object
//   01  word: index of an object that appeared earlier in this stream (numbered 1, 2, ...
//       in the order their records begin)
//   02  a new object record: '[' (5B), class name as a string, object version, the
//       object's data, ']' (5D)
//
// Damage: a short read, a marker other than 00/01/02, a missing '[' or ']', an empty or
// overlong class name, a back-reference to an index not yet given, or back-references that
// together would rebuild more than the stream holds (kBackReferenceBudget) fail the reader; from
// then on every read consumes nothing (words read 0, other destinations stay unchanged, an
// object reference gives no object). A class name that is not registered stops the reader or
// writer for good, with an unregisteredType status that ends the load or save under way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/status.h"
#include "store/coding.h"

namespace vocanto {

class ipstream;
class opstream;
class TextArena;

inline constexpr std::uint8_t kStreamHeaderMark = 0x3A;  // ':'
inline constexpr std::uint32_t kStreamVersion = 257;
inline constexpr std::uint8_t kNoObject = 0x00;
inline constexpr std::uint8_t kObjectIndex = 0x01;
inline constexpr std::uint8_t kNewObject = 0x02;
inline constexpr std::uint8_t kRecordPrefix = 0x5B;  // '['
inline constexpr std::uint8_t kRecordSuffix = 0x5D;  // ']'
inline constexpr std::size_t kClassNameBuffer = 128;
// Each back-reference rebuilds its earlier record: it costs the record's bytes and
// kBackReferenceCost for the object. Together they may cost at most kBackReferenceBudget times
// the stream's size, so that a small file of many back-references to one long record cannot
// make the reader take memory out of all proportion to the file.
inline constexpr std::size_t kBackReferenceCost = 64;
inline constexpr std::size_t kBackReferenceBudget = 2;

// The root of every class the stream can write and rebuild by class name.
class TStreamableBase {
 public:
  virtual ~TStreamableBase() = default;
  virtual const char* StreamableName() const = 0;
  virtual void Write(opstream& out) const = 0;
  // Reads the object's data (after the object version) from the stream.
  virtual void Read(ipstream& in, std::int32_t objectVersion) = 0;

 protected:
  TStreamableBase() = default;
  TStreamableBase(const TStreamableBase&) = default;
  TStreamableBase& operator=(const TStreamableBase&) = default;
};

// The status of a stream that met a class name that is not registered, on reading and on
// writing.
Status UnregisteredTypeStatus(std::string_view className);

// One entry of the class registry.
struct StreamableClass {
  const char* name;
  std::int32_t version;
  std::unique_ptr<TStreamableBase> (*make)();
};

// The registry: "TCards" and "TStatistics". Returns null for any other name.
const StreamableClass* FindStreamableClass(std::string_view name);

class ipstream {
 public:
  enum class State { good, endOfFile, failed, bad };

  // A reader over bytes already in memory; the header is read at once.
  explicit ipstream(std::string_view bytes);
  // The reader keeps a view of the bytes: they must outlive it.
  explicit ipstream(std::string&&) = delete;
  explicit ipstream(const char* bytes) : ipstream(std::string_view(bytes)) {}
  // A reader whose file did not open.
  static ipstream Bad();

  State GetState() const { return state_; }
  bool Good() const { return state_ == State::good; }
  // Not ok once the stream named a class that is not registered (the state is then bad).
  const Status& GetStatus() const { return status_; }
  std::uint32_t Version() const { return version_; }
  std::size_t Remaining() const { return data_.size() - pos_; }

  std::int32_t ReadWord();
  // Reads n bytes into dst; on failure dst is left unchanged.
  bool ReadBytes(void* dst, std::size_t n);
  // The 4-byte base version a derived class writes before its own data; absent in version 0.
  void ReadBaseVersion();
  // The bytes not read yet (none once the reader is not good), for a class that decodes its
  // data itself and then consumes what it decoded with Consume(n), n at most their size.
  std::string_view Unread() const {
    return Good() ? std::string_view(data_.data() + pos_, data_.size() - pos_) : std::string_view();
  }
  void Consume(std::size_t n) { pos_ += n; }
  // Reads a string into a string object: null gives the empty string.
  bool ReadString(std::string& out);
  // The same, as a view into the stream's bytes (valid while they are).
  std::optional<std::string_view> ReadStringView();
  // The same into `out`; false (and `out` unchanged) when the read failed.
  bool ReadStringView(std::string_view& out);

  // Reading a string into a character buffer of bufferSize characters: a null string, or one
  // longer than bufferSize - 1, gives no value; its length is consumed, its characters are not.
  struct BufferedString {
    std::optional<std::string_view> value;
    bool tooLong = false;
  };
  BufferedString ReadString(std::size_t bufferSize);

  // Reads an object reference. Null for no object or once the reader is not good. A
  // back-reference gives a new object read again from the earlier record. An unregistered
  // class name gives null and stops the reader (see GetStatus()).
  std::unique_ptr<TStreamableBase> ReadObject();

  // Reads an object reference as ReadObject does, but an object of the class of `target`
  // (which must be as the registry makes one) is read into `target` itself.
  enum class ReadInto {
    none,    // no object, as ReadObject would have given null; target may be half-read
    target,  // the object was read into target
    other,   // an object of another class came back (and was dropped)
  };
  ReadInto ReadObjectInto(TStreamableBase& target);

  // Where the next item begins in the bytes.
  std::size_t Position() const { return pos_; }

  // The card file format word of the file being read; card records depend on it.
  std::int32_t fileFormat = 0;
  // Where card texts read from this stream are kept; null: each card keeps its own.
  TextArena* textArena = nullptr;

 private:
  // The card file's fast reading (card_file_reading.cpp) reads the usual card record itself,
  // and runs of them side by side, keeping this reader's bookkeeping as its own steps would.
  friend class CardRecordReader;

  ipstream() = default;
  bool take(std::size_t n, const std::uint8_t*& at);
  void fail() {
    if (state_ == State::good) state_ = State::failed;
  }
  std::optional<std::uint32_t> readLength();
  // The class of a new record, from its name; null when the reader failed or stopped.
  const StreamableClass* readClass();
  std::unique_ptr<TStreamableBase> readRecordBody(const StreamableClass& cls);
  // Reads an object reference; an object of the class of `into` is read into it (the result is
  // then null and `intoUsed` set).
  std::unique_ptr<TStreamableBase> readObject(TStreamableBase* into, bool& intoUsed);

  struct Record {
    const StreamableClass* cls;
    std::size_t start;    // where the object version begins
    std::size_t end = 0;  // after its suffix; 0 while it is being read
  };

  std::string_view data_;
  std::size_t pos_ = 0;
  State state_ = State::bad;
  std::uint32_t version_ = 0;
  std::vector<Record> records_;
  std::string_view lastName_;  // the class name of the last new record, as it stood
  // Above version 256: the bytes of that record from its marker to the end of its class name.
  std::string_view lastHead_;
  const StreamableClass* lastClass_ = nullptr;
  bool rereading_ = false;
  // False for a reader of a run of card records side by side, which numbers none of them:
  // a back-reference fails it.
  bool keepsRecords_ = true;
  std::size_t backReferencesSpent_ = 0;
  Status status_;
};

// The reads every item goes through, inline: a card file holds millions of them.
inline bool ipstream::take(std::size_t n, const std::uint8_t*& at) {
  if (!Good()) return false;
  if (n > Remaining()) {
    pos_ = data_.size();
    fail();
    return false;
  }
  at = reinterpret_cast<const std::uint8_t*>(data_.data()) + pos_;
  pos_ += n;
  return true;
}

inline std::int32_t ipstream::ReadWord() {
  const std::uint8_t* at = nullptr;
  if (version_ == 0) {
    if (!take(2, at)) return 0;
    return static_cast<std::int32_t>(DecodeFixed16(at));
  }
  if (!take(4, at)) return 0;
  return static_cast<std::int32_t>(DecodeFixed32(at));
}

inline bool ipstream::ReadBytes(void* dst, std::size_t n) {
  const std::uint8_t* at = nullptr;
  if (!take(n, at)) return false;
  if (n != 0) std::memcpy(dst, at, n);
  return true;
}

// The length of a string; nullopt for a null string (or when the read failed: check good()).
inline std::optional<std::uint32_t> ipstream::readLength() {
  const std::uint8_t* at = nullptr;
  if (version_ <= 256) {
    if (!take(1, at)) return std::nullopt;
    if (at[0] == 0xFF) return std::nullopt;
    return at[0];
  }
  if (!take(4, at)) return std::nullopt;
  const std::uint32_t n = DecodeFixed32(at);
  if (n == 0xFFFFFFFFu) return std::nullopt;
  return n;
}

inline bool ipstream::ReadStringView(std::string_view& out) {
  const std::uint8_t* at = nullptr;
  std::uint32_t n = 0;
  if (version_ <= 256) {
    if (!take(1, at)) return false;
    n = at[0] == 0xFF ? 0 : at[0];
  } else {
    if (!take(4, at)) return false;
    n = DecodeFixed32(at);
    if (n == 0xFFFFFFFFu) n = 0;
  }
  if (!take(n, at)) return false;
  out = std::string_view(reinterpret_cast<const char*>(at), n);
  return true;
}

inline std::optional<std::string_view> ipstream::ReadStringView() {
  std::string_view text;
  if (!ReadStringView(text)) return std::nullopt;
  return text;
}

// Items written straight into room taken beforehand, encoded as an opstream encodes them: for a
// record whose size is known, one check of the room instead of one per item.
class PlacedItems {
 public:
  explicit PlacedItems(char* at) : at_(at) {}
  void word(std::int32_t value) {
    EncodeFixed32(reinterpret_cast<std::uint8_t*>(at_), static_cast<std::uint32_t>(value));
    at_ += 4;
  }
  void bytes(const void* bytes, std::size_t n) {
    if (n != 0) std::memcpy(at_, bytes, n);
    at_ += n;
  }
  void string(std::string_view text) {
    word(static_cast<std::int32_t>(text.size()));
    bytes(text.data(), text.size());
  }

 private:
  char* at_;
};

// Writes a version-257 stream into memory, or block by block to a sink; the header is written
// at once.
class opstream {
 public:
  // Takes a block of the stream; false when it could not be written, which ends the writing.
  using Sink = std::function<bool(std::string_view block)>;

  opstream();
  // Hands the bytes to `sink` whenever about `blockSize` of them have gathered, the rest at
  // Flush.
  opstream(Sink sink, std::size_t blockSize);

  void WriteWord(std::int32_t value);
  void WriteBytes(const void* bytes, std::size_t n);
  void WriteBaseVersion() { WriteWord(1); }
  void WriteString(std::string_view text);
  // Writes an object reference. A class that is not registered writes nothing and makes the
  // status an unregisteredType error, which the bytes cannot be used with.
  void WriteObject(const TStreamableBase* object);
  // The same for an object that cannot come again in this stream (each card of a list has one
  // owner): it takes its index but is not remembered for back-references, which saves a
  // look-up per card in large files.
  void WriteUniqueObject(const TStreamableBase* object);

  // Room for exactly `n` bytes of items, written through the returned writer.
  PlacedItems Place(std::size_t n) { return PlacedItems(room(n)); }

  const Status& GetStatus() const { return status_; }
  // Hands what is gathered to the sink; false once the sink refused a block.
  bool Flush();
  const std::string& Bytes() const {
    bytes_.resize(used_);
    return bytes_;
  }
  std::string Take() {
    bytes_.resize(used_);
    used_ = 0;
    return std::move(bytes_);
  }
  // Room for `bytes` bytes, so that writing a large file does not grow.
  void Reserve(std::size_t bytes) {
    if (bytes > bytes_.size()) bytes_.resize(bytes);
  }

 private:
  // The bytes written are the first used_ of bytes_; the rest is room, written in place.
  mutable std::string bytes_;
  std::size_t used_ = 0;
  char* room(std::size_t n) {
    if (bytes_.size() - used_ < n) grow(n);
    char* at = bytes_.data() + used_;
    used_ += n;
    return at;
  }
  void grow(std::size_t n);
  std::string_view gatheredBytes() const { return {bytes_.data(), used_}; }
  void putByte(std::uint8_t byte) { *room(1) = static_cast<char>(byte); }
  void writeRecord(const TStreamableBase& object);
  void gathered() {
    if (sink_ && used_ >= blockSize_) Flush();
  }

  Sink sink_;
  std::size_t blockSize_ = 0;
  bool sinkFailed_ = false;

  std::unordered_map<const TStreamableBase*, std::int32_t> written_;
  std::int32_t nextIndex_ = 1;
  const char* lastName_ = nullptr;
  const StreamableClass* lastClass_ = nullptr;
  Status status_;
};

// A sink that appends every block to `bytes`: the stream gathered in memory.
opstream::Sink AppendingTo(std::string& bytes);

inline void opstream::WriteWord(std::int32_t value) {
  EncodeFixed32(reinterpret_cast<std::uint8_t*>(room(4)), static_cast<std::uint32_t>(value));
}

inline void opstream::WriteBytes(const void* bytes, std::size_t n) {
  if (n != 0) std::memcpy(room(n), bytes, n);
}

inline void opstream::WriteString(std::string_view text) {
  WriteWord(static_cast<std::int32_t>(text.size()));
  WriteBytes(text.data(), text.size());
}

}  // namespace vocanto
