/*
 * Builds and checks recordings in memory: Writer appends little-endian numbers and length-prefixed
 * byte runs to a vector, and Reader walks a borrowed vector with a cursor, throwing RecordingError
 * once the bytes run short. EncodeRecording and DecodeRecording use them in the same field order,
 * and decoding rejects any field that breaks a bound, an order or a rule between sessions, so a
 * replay only ever starts from a whole file. StateChecksum chains an FNV-1a hash over the
 * generator state and the hero record. The shared globals CurrentRecording, ReplayedSession and
 * gWitness are set by callers, and WitnessedWrite passes each write the game's course hangs on
 * through the witness when one is set.
 */
#include "persist/recording.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "console/key_items.h"
#include "persist/arc.h"
#include "persist/files.h"
#include "persist/saves.h"
#include "world/random.h"
#include "world/records.h"

namespace fs = std::filesystem;

Recording* CurrentRecording = nullptr;
const RecordedSession* ReplayedSession = nullptr;

namespace {

// The six bytes every recording opens with; DecodeRecording compares them with memcmp before it
// reads anything else.
constexpr char kMagic[6] = {'M', 'G', 'R', 'E', 'C', 0x1A};
// Written into every file; DecodeRecording accepts kFirstFormat up to this value, and only formats
// above kFirstFormat carry the list of writes.
constexpr std::uint16_t kFormatVersion = 2;
// The first format: no writes, and no looks after a key typed while busy.
constexpr std::uint16_t kFirstFormat = 1;
// Far beyond any saved game or life; a length or a count past them is damage, not a long game.
constexpr std::uint16_t kMostSlotFiles = 1024;
// The cap on each hall-of-fame line and each write's text when decoding, so one damaged length
// cannot ask for megabytes for a single entry.
constexpr std::uint32_t kLargestLine = 4096;

// Set by WitnessWrites and left with its owner; while it is null, WitnessedWrite just runs the
// write.
WriteWitness* gWitness = nullptr;

class Writer {
 public:
  void Bytes(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    out_.insert(out_.end(), p, p + size);
  }
  template <typename T>
  void Number(T value) {
    // Byte i holds bits 8i to 8i+7, least significant first, whatever the host's byte order: a u16
    // of 0x0102 goes out as 0x02 then 0x01.
    for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  void ShortText(const std::string& text) {
    // The length is a single byte, so Reader::ShortText can read back only texts of up to 255
    // bytes.
    Number(static_cast<std::uint8_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  void LongBytes(const char* data, std::size_t size) {
    Number(static_cast<std::uint32_t>(size));
    Bytes(data, size);
  }
  std::vector<char> Take() { return std::move(out_); }

 private:
  std::vector<char> out_;
};

class Reader {
 public:
  // Keeps a reference, so the vector must outlive the Reader; pos_ only moves forward and never
  // passes the vector's size.
  explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
  const char* Bytes(std::size_t size) {
    // Compared against the bytes that remain rather than pos_ + size, so a huge size cannot wrap
    // around and pass the test.
    if (size > bytes_.size() - pos_) throw RecordingError("the file ends too soon");
    const char* p = bytes_.data() + pos_;
    pos_ += size;
    return p;
  }
  template <typename T>
  T Number() {
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes(sizeof(T)));
    T value = 0;
    // The mirror of Writer::Number: byte i is shifted left by 8i and ORed in, so the bytes 0x02
    // 0x01 give back 0x0102.
    for (std::size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | (static_cast<T>(p[i]) << (8 * i)));
    return value;
  }
  std::string ShortText() {
    const auto size = Number<std::uint8_t>();
    return std::string(Bytes(size), size);
  }
  std::string LongBytes(std::uint32_t largest) {
    const auto size = Number<std::uint32_t>();
    // Checked before Bytes, so an absurd length gets its own message instead of "the file ends too
    // soon".
    if (size > largest) throw RecordingError("a length of " + std::to_string(size) + " bytes");
    return std::string(Bytes(size), size);
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  const std::vector<char>& bytes_;
  std::size_t pos_ = 0;
};

// A name the game gives the files of a slot: nothing that could lead out of the folder.
bool PlainFileName(const std::string& name) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  };
  // Only letters, digits, '_' and '.', with no leading dot: "save.dat" passes, while "..", ".x"
  // and "a/b" fail, so no stored name can reach outside the slot folder.
  return !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), plain);
}

// The keys the game read: a key typed while it was busy is none.
std::uint32_t CountKeys(const std::string& keys) {
  std::uint32_t count = 0;
  try {
    // NextScriptItem moves pos past one item each time; in a script of three items, one of them
    // WhileBusy, the count is 2.
    for (std::size_t pos = 0; pos < keys.size();)
      if (console::NextScriptItem(keys, pos).kind != console::ScriptItem::Kind::WhileBusy) ++count;
  } catch (const std::invalid_argument& error) {
    // A malformed key script becomes a RecordingError, so callers handle a single error type.
    throw RecordingError(std::string("the keys: ") + error.what());
  }
  return count;
}

// The field order here must match DecodeSession exactly; writes are always emitted, as in format
// 2.
void EncodeSession(Writer& out, const RecordedSession& session) {
  out.Number(static_cast<std::uint8_t>(session.Begin));
  out.Number(session.Random);
  out.Number(session.Switches);
  out.ShortText(session.HeroName);
  out.Number(static_cast<std::uint16_t>(session.Save.size()));
  for (const SlotFile& file : session.Save) {
    out.ShortText(file.Name);
    out.LongBytes(file.Bytes.data(), file.Bytes.size());
  }
  out.LongBytes(session.Keys.data(), session.Keys.size());
  out.Number(static_cast<std::uint32_t>(session.Checks.size()));
  for (const RecordedCheck& check : session.Checks) {
    out.Number(check.At);
    out.Number(check.Sum);
  }
  out.Number(static_cast<std::uint32_t>(session.HallOfFame.size()));
  for (const std::string& line : session.HallOfFame) out.LongBytes(line.data(), line.size());
  out.Number(static_cast<std::uint32_t>(session.Writes.size()));
  for (const RecordedWrite& write : session.Writes) {
    out.Number(write.At);
    out.Number(write.Sum);
    out.Number(static_cast<std::uint8_t>(write.Outcome.Written));
    out.LongBytes(write.Outcome.Text.data(), write.Outcome.Text.size());
  }
}

// Writes come with keys: a few for one key at the most (a level stored, a save, a tale).
std::vector<RecordedWrite> DecodeWrites(Reader& in, std::uint32_t keys) {
  const auto count = in.Number<std::uint32_t>();
  // At most four writes per key, plus four: 10 keys allow up to 44 writes. The 64-bit sum cannot
  // overflow even when keys is near 2^32.
  if (count > 4 * (static_cast<std::uint64_t>(keys) + 1)) throw RecordingError("more writes than keys");
  std::vector<RecordedWrite> writes;
  for (std::uint32_t i = 0; i < count; ++i) {
    RecordedWrite write;
    write.At = in.Number<std::uint32_t>();
    write.Sum = in.Number<std::uint32_t>();
    const auto written = in.Number<std::uint8_t>();
    if (written > 1) throw RecordingError("a write neither made nor failed");
    write.Outcome = {written == 1, in.LongBytes(kLargestLine)};
    // Writes may share an At (several at one key), so only a decrease is refused, unlike checks.
    if (write.At > keys) throw RecordingError("a write after the last key");
    if (!writes.empty() && write.At < writes.back().At) throw RecordingError("the writes are out of order");
    writes.push_back(std::move(write));
  }
  return writes;
}

// Reads the fields in EncodeSession's order and checks each one as soon as it is read, so a bad
// file fails at its first inconsistent field.
RecordedSession DecodeSession(Reader& in, std::uint16_t format) {
  RecordedSession session;
  const auto begin = in.Number<std::uint8_t>();
  if (begin != 1 && begin != 2) throw RecordingError("a session starts in no known way");
  session.Begin = static_cast<RecordedSession::Start>(begin);
  session.Random = in.Number<std::uint64_t>();
  session.Switches = in.Number<std::uint8_t>();
  // The known bits are 1|2|4 = 7, so any value of 8 or more is refused.
  if (session.Switches > (kCreationShown | kKeepSavesSwitch | kDarkSwitch)) throw RecordingError("unknown switches");
  session.HeroName = in.ShortText();
  if (session.HeroName.empty()) throw RecordingError("a hero without a name");
  const auto files = in.Number<std::uint16_t>();
  if (files > kMostSlotFiles) throw RecordingError(std::to_string(files) + " files in a saved game");
  // Catches duplicate names; together with PlainFileName, this keeps every stored file a distinct
  // file inside the slot.
  std::set<std::string> names;
  for (std::uint16_t i = 0; i < files; ++i) {
    SlotFile file;
    file.Name = in.ShortText();
    if (!PlainFileName(file.Name)) throw RecordingError("a saved file named \"" + file.Name + "\"");
    if (!names.insert(file.Name).second) throw RecordingError("two saved files named \"" + file.Name + "\"");
    const std::string bytes = in.LongBytes(kLargestRecording);
    file.Bytes.assign(bytes.begin(), bytes.end());
    session.Save.push_back(std::move(file));
  }
  if (session.Begin == RecordedSession::Start::NewHero && !session.Save.empty())
    throw RecordingError("a new hero with a saved game");
  session.Keys = in.LongBytes(kLargestRecording);
  // Counted from the key bytes themselves rather than a stored number; the checks and writes below
  // are bounded by this count.
  const std::uint32_t keys = CountKeys(session.Keys);
  const auto checks = in.Number<std::uint32_t>();
  // For 600 keys and kKeysPerCheck of 256, at most 600/256 + 1 = 3 checks are allowed.
  if (checks > keys / kKeysPerCheck + 1) throw RecordingError("more checks than keys");
  std::uint32_t last = 0;
  for (std::uint32_t i = 0; i < checks; ++i) {
    const RecordedCheck check{in.Number<std::uint32_t>(), in.Number<std::uint32_t>()};
    // Check positions must strictly rise; the i > 0 guard lets the first check sit at 0.
    if (check.At <= last && i > 0) throw RecordingError("the checks are out of order");
    if (check.At > keys) throw RecordingError("a check after the last key");
    last = check.At;
    session.Checks.push_back(check);
  }
  const auto lines = in.Number<std::uint32_t>();
  // The line count itself has no cap, but each line takes at least its four length bytes, so a
  // false count runs out of file and throws.
  for (std::uint32_t i = 0; i < lines; ++i) session.HallOfFame.push_back(in.LongBytes(kLargestLine));
  // Format 1 files leave Writes empty.
  if (format > kFirstFormat) session.Writes = DecodeWrites(in, keys);
  return session;
}

std::uint32_t Fnv1a(std::uint32_t hash, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // XOR the byte in, then multiply; each call starts from the hash it is given, so StateChecksum
  // can chain two calls.
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 16777619u;
  return hash;
}

}  // namespace

std::uint32_t RecordedSession::KeyCount() const { return CountKeys(Keys); }

// Sets no limits of its own; the bounds are enforced only when a file is decoded.
std::vector<char> EncodeRecording(const Recording& recording) {
  Writer out;
  out.Bytes(kMagic, sizeof kMagic);
  out.Number(kFormatVersion);
  out.ShortText(recording.Version);
  out.Number(static_cast<std::uint16_t>(recording.Sessions.size()));
  for (const RecordedSession& session : recording.Sessions) EncodeSession(out, session);
  return out.Take();
}

Recording DecodeRecording(const std::vector<char>& bytes) {
  // Checked before parsing, so an oversized buffer is refused without walking it.
  if (bytes.size() > kLargestRecording) throw RecordingError("larger than any game makes");
  Reader in(bytes);
  // The length test comes first, so a short file is reported as not a recording rather than as
  // ending too soon.
  if (bytes.size() < sizeof kMagic || std::memcmp(in.Bytes(sizeof kMagic), kMagic, sizeof kMagic) != 0)
    throw RecordingError("not a Mirrorgate recording");
  const auto version = in.Number<std::uint16_t>();
  if (version < kFirstFormat || version > kFormatVersion)
    throw RecordingError("a recording of format " + std::to_string(version) + ", this game reads formats up to " +
                         std::to_string(kFormatVersion));
  Recording recording;
  recording.Version = in.ShortText();
  const auto sessions = in.Number<std::uint16_t>();
  if (sessions == 0) throw RecordingError("a recording without a game");
  if (sessions > kMostSessions) throw RecordingError(std::to_string(sessions) + " sessions");
  for (std::uint16_t i = 0; i < sessions; ++i) recording.Sessions.push_back(DecodeSession(in, version));
  // Only the first session has to carry its save; later sessions that start from a load may hold
  // no files.
  if (recording.Sessions[0].Begin == RecordedSession::Start::SavedGame && recording.Sessions[0].Save.empty())
    throw RecordingError("the saved game it starts from is missing");
  // Trailing bytes are refused, so a file decodes only when it is exactly one recording.
  if (!in.AtEnd()) throw RecordingError("bytes after the end");
  return recording;
}

Recording ReadRecording(const std::string& path) {
  std::error_code sizeUnknown;
  const std::uintmax_t size = fs::file_size(path, sizeUnknown);
  // A size that cannot be read is ignored here; ReadWholeFile below reports the real error. A
  // known size over the cap is refused before anything is loaded.
  if (!sizeUnknown && size > kLargestRecording)
    throw RecordingError(path + " is refused: " + std::to_string(size) + " bytes, larger than any game makes");
  std::vector<char> bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const FileError& error) {
    throw RecordingError("cannot read the recording " + path + " (" + error.Reason + ")");
  }
  try {
    return DecodeRecording(bytes);
  } catch (const RecordingError& error) {
    // Both error paths name the file, for the command line.
    throw RecordingError(path + " is refused: " + error.what());
  }
}

void WriteRecording(const std::string& path, const Recording& recording) {
  WriteFileAtomically(path, EncodeRecording(recording));
}

std::uint32_t StateChecksum(std::uint64_t random, const THero& hero) {
  // Starts from 2166136261 and hashes the eight bytes of the generator state, then the whole THero
  // object. A replay matches only when both match byte for byte.
  const std::uint32_t hash = Fnv1a(2166136261u, &random, sizeof random);
  return Fnv1a(hash, &hero, sizeof(THero));
}

std::uint32_t GameChecksum() { return StateChecksum(RandomState(), Hero); }

std::vector<SlotFile> ReadSlotFiles(const std::string& slot) {
  std::vector<SlotFile> files;
  for (const std::string& name : MatchingFiles(slot, "*"))
    if (name != kSlotRecordingFile && PlainFileName(name)) files.push_back({name, ReadWholeFile(slot + name)});
  return files;
}

void WitnessWrites(WriteWitness* witness) { gWitness = witness; }

WriteOutcome WitnessedWrite(const std::function<WriteOutcome()>& write) {
  if (!gWitness) return write();
  // A failure handed back here is returned as is: the write never runs, and AfterWrite is not
  // called.
  if (std::optional<WriteOutcome> failed = gWitness->BeforeWrite()) return *failed;
  WriteOutcome outcome = write();
  // AfterWrite may change the outcome (a replay puts in what the recorded game said) before it is
  // returned.
  gWitness->AfterWrite(outcome);
  return outcome;
}

void InstallSlotFiles(const std::vector<SlotFile>& files) {
  const std::string slot = CreateSlot();
  ClearSlot();
  // Each stored file is written whole under its own name with WriteFileAtomically.
  for (const SlotFile& file : files) WriteFileAtomically(slot + file.Name, file.Bytes);
}
