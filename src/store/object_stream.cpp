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

void ipstream::ReadBaseVersion() {
  if (version_ == 0) return;
  const std::uint8_t* at = nullptr;
  take(4, at);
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
  bool intoUsed = false;
  return readObject(nullptr, intoUsed);
}

ipstream::ReadInto ipstream::ReadObjectInto(TStreamableBase& target) {
  bool intoUsed = false;
  std::unique_ptr<TStreamableBase> other = readObject(&target, intoUsed);
  if (intoUsed) return ReadInto::target;
  return other ? ReadInto::other : ReadInto::none;
}

std::unique_ptr<TStreamableBase> ipstream::readObject(TStreamableBase* into, bool& intoUsed) {
  intoUsed = false;
  // Reads a record body into `into` when it is of its class, else into a new object.
  auto body = [&](const StreamableClass& cls) -> std::unique_ptr<TStreamableBase> {
    const char* intoName = into != nullptr ? into->StreamableName() : nullptr;
    if (intoName != nullptr && (cls.name == intoName || std::strcmp(cls.name, intoName) == 0)) {
      const std::int32_t objectVersion = version_ == 0 ? 0 : ReadWord();
      into->Read(*this, objectVersion);
      intoUsed = true;
      return nullptr;
    }
    return readRecordBody(cls);
  };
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
    const std::size_t resume = pos_;
    pos_ = record.start;
    rereading_ = true;
    std::unique_ptr<TStreamableBase> object = body(*record.cls);
    rereading_ = false;
    pos_ = resume;
    if (!good()) {
      intoUsed = false;
      return nullptr;
    }
    return object;
  }
  if (marker != kNewObject || !take(1, at) || at[0] != kRecordPrefix || rereading_) {
    fail();
    return nullptr;
  }
  const BufferedString name = ReadString(kClassNameBuffer);
  if (!good()) return nullptr;
  const StreamableClass* cls = nullptr;
  if (name.value && lastClass_ != nullptr && *name.value == lastName_) {
    cls = lastClass_;  // the class of the record before: cards come by the thousand
  } else {
    // The name ends at its first zero character, as in a character buffer.
    const std::string_view shown =
        name.value ? name.value->substr(0, name.value->find('\0')) : std::string_view();
    if (shown.empty()) {
      fail();
      return nullptr;
    }
    cls = FindStreamableClass(shown);
    if (cls == nullptr) {
      status_ = UnregisteredTypeStatus(shown);
      state_ = State::bad;
      return nullptr;
    }
    lastName_ = *name.value;
    lastClass_ = cls;
  }
  records_.push_back(Record{cls, pos_});
  std::unique_ptr<TStreamableBase> object = body(*cls);
  if (!take(1, at) || at[0] != kRecordSuffix) {
    fail();
    intoUsed = false;
    return nullptr;
  }
  return object;
}

opstream::opstream() {
  bytes_.push_back(static_cast<char>(kStreamHeaderMark));
  WriteWord(static_cast<std::int32_t>(kStreamVersion));
}

opstream::opstream(Sink sink, std::size_t blockSize)
    : sink_(std::move(sink)), blockSize_(blockSize) {
  // Room for a block and the largest card record that can push it over.
  bytes_.reserve(blockSize + blockSize / 4);
  bytes_.push_back(static_cast<char>(kStreamHeaderMark));
  WriteWord(static_cast<std::int32_t>(kStreamVersion));
}

bool opstream::Flush() {
  if (!sink_ || sinkFailed_) return !sinkFailed_;
  if (!bytes_.empty() && !sink_(bytes_)) sinkFailed_ = true;
  bytes_.clear();
  return !sinkFailed_;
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
  gathered();
}

}  // namespace vocanto
