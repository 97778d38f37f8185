#include "store/object_stream.h"

#include <cstring>

#include "store/coding.h"

namespace vocanto {

Status UnregisteredTypeStatus(std::string_view className) {
  return Status::Error(Status::Kind::unregisteredType, std::string(className),
                       "Attempt to stream unregistered type '" + std::string(className) + "'");
}

ipstream::ipstream(std::string_view bytes) : data_(bytes), state_(State::good) {
  if (data_.empty()) {
    state_ = State::endOfFile;
    return;
  }
  if (static_cast<std::uint8_t>(data_[0]) != kStreamHeaderMark) return;  // version 0, no header
  pos_ = 1;
  const std::uint8_t* at = nullptr;
  if (!take(4, at)) return;
  version_ = DecodeFixed32(at);
}

ipstream ipstream::Bad() {
  return ipstream();
}

bool ipstream::take(std::size_t n, const std::uint8_t*& at) {
  if (!good()) return false;
  if (n > remaining()) {
    pos_ = data_.size();
    fail();
    return false;
  }
  at = reinterpret_cast<const std::uint8_t*>(data_.data()) + pos_;
  pos_ += n;
  return true;
}

std::int32_t ipstream::ReadWord() {
  const std::uint8_t* at = nullptr;
  if (version_ == 0) {
    if (!take(2, at)) return 0;
    return static_cast<std::int32_t>(DecodeFixed16(at));
  }
  if (!take(4, at)) return 0;
  return static_cast<std::int32_t>(DecodeFixed32(at));
}

bool ipstream::ReadBytes(void* dst, std::size_t n) {
  const std::uint8_t* at = nullptr;
  if (!take(n, at)) return false;
  if (n != 0) std::memcpy(dst, at, n);
  return true;
}

void ipstream::ReadBaseVersion() {
  if (version_ == 0) return;
  const std::uint8_t* at = nullptr;
  take(4, at);
}

// The length of a string; nullopt for a null string (or when the read failed: check good()).
std::optional<std::uint32_t> ipstream::readLength() {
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

std::optional<std::string_view> ipstream::ReadStringView() {
  const std::optional<std::uint32_t> n = readLength();
  if (!good()) return std::nullopt;
  if (!n) return std::string_view();
  const std::uint8_t* at = nullptr;
  if (!take(*n, at)) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(at), *n);
}

bool ipstream::ReadString(std::string& out) {
  const std::optional<std::string_view> text = ReadStringView();
  if (!text) return false;
  out.assign(*text);
  return true;
}

ipstream::BufferedString ipstream::ReadString(std::size_t bufferSize) {
  BufferedString result;
  const std::optional<std::uint32_t> n = readLength();
  if (!good() || !n) return result;
  if (bufferSize == 0 || *n > bufferSize - 1) {
    result.tooLong = true;
    return result;
  }
  const std::uint8_t* at = nullptr;
  if (take(*n, at)) result.value = std::string_view(reinterpret_cast<const char*>(at), *n);
  return result;
}

std::unique_ptr<TStreamableBase> ipstream::readRecordBody(const StreamableClass& cls) {
  const std::int32_t objectVersion = version_ == 0 ? 0 : ReadWord();
  std::unique_ptr<TStreamableBase> object = cls.make();
  object->Read(*this, objectVersion);
  return object;
}

std::unique_ptr<TStreamableBase> ipstream::ReadObject() {
  const std::uint8_t* at = nullptr;
  if (!take(1, at)) return nullptr;
  const std::uint8_t marker = at[0];
  if (marker == kNoObject) return nullptr;
  if (marker == kObjectIndex) {
    const std::int32_t index = ReadWord();
    if (!good()) return nullptr;
    if (rereading_ || index < 1 || static_cast<std::size_t>(index) > records_.size()) {
      fail();
      return nullptr;
    }
    // The earlier record is complete (the reader would have failed otherwise): read it again
    // into an object of its own, so that every object has exactly one owner.
    const Record& record = records_[static_cast<std::size_t>(index) - 1];
    const std::size_t cost = record.end - record.start + kBackReferenceCost;
    // Bounded by the stream's size, so that no file can amplify itself in memory.
    if (record.end == 0 || cost > data_.size() * kBackReferenceBudget - backReferencesSpent_) {
      fail();
      return nullptr;
    }
    backReferencesSpent_ += cost;
    const std::size_t resume = pos_;
    pos_ = record.start;
    rereading_ = true;
    std::unique_ptr<TStreamableBase> object = readRecordBody(*record.cls);
    rereading_ = false;
    pos_ = resume;
    return good() ? std::move(object) : nullptr;
  }
  if (marker != kNewObject || !take(1, at) || at[0] != kRecordPrefix || rereading_) {
    fail();
    return nullptr;
  }
  const BufferedString name = ReadString(kClassNameBuffer);
  if (!good()) return nullptr;
  // The name ends at its first zero character, as in a character buffer.
  const std::string_view shown =
      name.value ? name.value->substr(0, name.value->find('\0')) : std::string_view();
  if (shown.empty()) {
    fail();
    return nullptr;
  }
  const StreamableClass* cls = FindStreamableClass(shown);
  if (cls == nullptr) {
    status_ = UnregisteredTypeStatus(shown);
    state_ = State::bad;
    return nullptr;
  }
  const std::size_t record = records_.size();
  records_.push_back(Record{cls, pos_});
  std::unique_ptr<TStreamableBase> object = readRecordBody(*cls);
  if (!take(1, at) || at[0] != kRecordSuffix) {
    fail();
    return nullptr;
  }
  records_[record].end = pos_;
  return object;
}

opstream::opstream() {
  bytes_.push_back(static_cast<char>(kStreamHeaderMark));
  WriteWord(static_cast<std::int32_t>(kStreamVersion));
}

void opstream::WriteWord(std::int32_t value) {
  PutFixed32(bytes_, static_cast<std::uint32_t>(value));
}

void opstream::WriteBytes(const void* bytes, std::size_t n) {
  bytes_.append(static_cast<const char*>(bytes), n);
}

void opstream::WriteString(std::string_view text) {
  WriteWord(static_cast<std::int32_t>(text.size()));
  bytes_.append(text);
}

void opstream::WriteObject(const TStreamableBase* object) {
  if (object == nullptr) {
    bytes_.push_back(static_cast<char>(kNoObject));
    return;
  }
  if (const auto seen = written_.find(object); seen != written_.end()) {
    bytes_.push_back(static_cast<char>(kObjectIndex));
    WriteWord(seen->second);
    return;
  }
  written_.emplace(object, nextIndex_);
  writeRecord(*object);
}

void opstream::WriteUniqueObject(const TStreamableBase* object) {
  if (object == nullptr) {
    bytes_.push_back(static_cast<char>(kNoObject));
    return;
  }
  writeRecord(*object);
}

void opstream::writeRecord(const TStreamableBase& object) {
  if (!status_.ok()) return;
  const StreamableClass* cls = FindStreamableClass(object.StreamableName());
  if (cls == nullptr) {
    status_ = UnregisteredTypeStatus(object.StreamableName());
    return;
  }
  bytes_.push_back(static_cast<char>(kNewObject));
  bytes_.push_back(static_cast<char>(kRecordPrefix));
  WriteString(cls->name);
  ++nextIndex_;
  WriteWord(cls->version);
  object.Write(*this);
  bytes_.push_back(static_cast<char>(kRecordSuffix));
}

}  // namespace vocanto
