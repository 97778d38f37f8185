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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/status.h"

namespace vocanto {

class ipstream;
class opstream;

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

  State state() const { return state_; }
  bool good() const { return state_ == State::good; }
  // Not ok once the stream named a class that is not registered (the state is then bad).
  const Status& status() const { return status_; }
  std::uint32_t version() const { return version_; }
  std::size_t remaining() const { return data_.size() - pos_; }

  std::int32_t ReadWord();
  // Reads n bytes into dst; on failure dst is left unchanged.
  bool ReadBytes(void* dst, std::size_t n);
  // The 4-byte base version a derived class writes before its own data; absent in version 0.
  void ReadBaseVersion();
  // Reads a string into a string object: null gives the empty string.
  bool ReadString(std::string& out);
  // The same, as a view into the stream's bytes (valid while they are).
  std::optional<std::string_view> ReadStringView();

  // Reading a string into a character buffer of bufferSize characters: a null string, or one
  // longer than bufferSize - 1, gives no value; its length is consumed, its characters are not.
  struct BufferedString {
    std::optional<std::string_view> value;
    bool tooLong = false;
  };
  BufferedString ReadString(std::size_t bufferSize);

  // Reads an object reference. Null for no object or once the reader is not good. A
  // back-reference gives a new object read again from the earlier record. An unregistered
  // class name gives null and stops the reader (see status()).
  std::unique_ptr<TStreamableBase> ReadObject();

  // The card file format word of the file being read; card records depend on it.
  std::int32_t fileFormat = 0;

 private:
  ipstream() = default;
  bool take(std::size_t n, const std::uint8_t*& at);
  void fail() {
    if (state_ == State::good) state_ = State::failed;
  }
  std::optional<std::uint32_t> readLength();
  std::unique_ptr<TStreamableBase> readRecordBody(const StreamableClass& cls);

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
  bool rereading_ = false;
  std::size_t backReferencesSpent_ = 0;
  Status status_;
};

// Writes a version-257 stream into memory; the header is written at once.
class opstream {
 public:
  opstream();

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

  const Status& status() const { return status_; }
  const std::string& bytes() const { return bytes_; }
  std::string take() { return std::move(bytes_); }
  // Room for `bytes` bytes, so that writing a large file does not grow.
  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

 private:
  std::string bytes_;
  void writeRecord(const TStreamableBase& object);

  std::unordered_map<const TStreamableBase*, std::int32_t> written_;
  std::int32_t nextIndex_ = 1;
  Status status_;
};

}  // namespace vocanto
