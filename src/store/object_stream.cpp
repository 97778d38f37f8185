// SPDX-FileCopyrightText: 2026 The Vocanto developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store/object_stream.h"

#include <algorithm>
#include <cstring>

#include "store/coding.h"

namespace vocanto {

Status UnregisteredTypeStatus(std::string_view className) {
  return Status::error(Status::Kind::unregisteredType, std::string(className),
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
  if (!Good() || !n) return result;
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

const StreamableClass* ipstream::readClass() {
  // The class name as ReadString(kClassNameBuffer) reads it: a null or overlong name fails the
  // reader, like an empty one. The class of the record before is known by its name as it
  // stood, without a look-up: cards come by the thousand.
  const std::uint8_t* at = nullptr;
  std::uint32_t n = 0;
  if (version_ <= 256) {
    if (!take(1, at)) return nullptr;
    n = at[0] == 0xFF ? kClassNameBuffer : at[0];
  } else {
    if (!take(4, at)) return nullptr;
    n = DecodeFixed32(at);
    if (n == 0xFFFFFFFFu) n = kClassNameBuffer;
  }
  if (n > kClassNameBuffer - 1 || !take(n, at)) {
    fail();
    return nullptr;
  }
  const std::string_view name(reinterpret_cast<const char*>(at), n);
  if (lastClass_ != nullptr && name == lastName_) return lastClass_;
  // The name ends at its first zero character, as in a character buffer.
  const std::string_view shown = name.substr(0, name.find('\0'));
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
  lastName_ = name;
  lastHead_ =
      version_ > 256 ? std::string_view(name.data() - 6, name.size() + 6) : std::string_view();
  lastClass_ = cls;
  return cls;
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
    if (!Good()) return nullptr;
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
    std::unique_ptr<TStreamableBase> object = body(*record.cls);
    rereading_ = false;
    pos_ = resume;
    if (!Good()) {
      intoUsed = false;
      return nullptr;
    }
    return object;
  }
  if (marker != kNewObject || !take(1, at) || at[0] != kRecordPrefix || rereading_) {
    fail();
    return nullptr;
  }
  const StreamableClass* cls = readClass();
  if (cls == nullptr) return nullptr;
  const std::size_t record = records_.size();
  if (keepsRecords_) records_.push_back(Record{cls, pos_});
  std::unique_ptr<TStreamableBase> object = body(*cls);
  if (!take(1, at) || at[0] != kRecordSuffix) {
    fail();
    intoUsed = false;
    return nullptr;
  }
  if (keepsRecords_) records_[record].end = pos_;
  return object;
}

opstream::opstream() {
  putByte(kStreamHeaderMark);
  WriteWord(static_cast<std::int32_t>(kStreamVersion));
}

opstream::opstream(Sink sink, std::size_t blockSize)
    : sink_(std::move(sink)), blockSize_(blockSize) {
  // Room for a block and the largest card record that can push it over.
  Reserve(blockSize + blockSize / 4);
  putByte(kStreamHeaderMark);
  WriteWord(static_cast<std::int32_t>(kStreamVersion));
}

opstream::Sink AppendingTo(std::string& bytes) {
  return [&bytes](std::string_view block) {
    bytes.append(block);
    return true;
  };
}

bool opstream::Flush() {
  if (!sink_ || sinkFailed_) return !sinkFailed_;
  if (used_ != 0 && !sink_(gatheredBytes())) sinkFailed_ = true;
  used_ = 0;
  return !sinkFailed_;
}

void opstream::WriteObject(const TStreamableBase* object) {
  if (object == nullptr) {
    putByte(kNoObject);
    return;
  }
  if (const auto seen = written_.find(object); seen != written_.end()) {
    putByte(kObjectIndex);
    WriteWord(seen->second);
    return;
  }
  written_.emplace(object, nextIndex_);
  writeRecord(*object);
}

void opstream::WriteUniqueObject(const TStreamableBase* object) {
  if (object == nullptr) {
    putByte(kNoObject);
    return;
  }
  writeRecord(*object);
}

void opstream::grow(std::size_t n) {
  const std::size_t needed = used_ + n;
  bytes_.resize(needed <= bytes_.capacity() ? bytes_.capacity()
                                            : std::max(bytes_.capacity() * 2, needed + 64));
}

void opstream::writeRecord(const TStreamableBase& object) {
  if (!status_.ok()) return;
  const char* name = object.StreamableName();
  // The class of the record before, when it is the same name: cards come by the thousand.
  const StreamableClass* cls = name == lastName_ ? lastClass_ : FindStreamableClass(name);
  if (cls == nullptr) {
    status_ = UnregisteredTypeStatus(name);
    return;
  }
  lastName_ = name;
  lastClass_ = cls;
  putByte(kNewObject);
  putByte(kRecordPrefix);
  WriteString(cls->name);
  ++nextIndex_;
  WriteWord(cls->version);
  object.Write(*this);
  putByte(kRecordSuffix);
  gathered();
}

}  // namespace vocanto
