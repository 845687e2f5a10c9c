/*
 * Moves whole files between disk and memory and through bzip2. ReadWholeFile loads a regular file,
 * and CompressBytes and DecompressBytes convert buffers in 64 KiB output steps.
 * WriteFileAtomically writes to path + ".tmp" and renames that over the target. CompressFile,
 * DecompressFile and LinkOrCopyFile chain these, so each write they make takes the same
 * temporary-and-rename path. Two file-scope switches, set by FailWritesAfter and RefuseHardLinks,
 * are shared by every write and link in the process.
 */
#include "persist/arc.h"

#include <bzlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "persist/system_reason.h"

namespace {

// Size of the output chunk each bzip2 step fills, and the room ReadWholeFile adds when a file
// turns out longer than fstat said.
constexpr int kBufferSize = 65536;
// bzip2 block size argument, from 1 to 9 in units of 100 kB; 9 gives the largest blocks.
constexpr int kBlockSize = 9;

// Told recognises this reason by its text and gives the player's general reason instead of these
// English words.
const char* const kNotRegular = "not a regular file";

// Countdown read by WriteSome. At -1 every write goes through, and at 0 the next write fails. At
// 3, three writes pass and the fourth fails.
int writesBeforeFailure = -1;
bool hardLinksRefused = false;

// A write of the game's files, or the full disk that a test has asked for.
ssize_t WriteSome(int fd, const char* bytes, std::size_t size) {
  // A countdown at zero stays there, so each later write fails too until FailWritesAfter sets it
  // again.
  if (writesBeforeFailure == 0) {
    errno = ENOSPC;
    return -1;
  }
  if (writesBeforeFailure > 0) --writesBeforeFailure;
  return ::write(fd, bytes, size);
}

}  // namespace

// A system error code takes priority. An error without one shows its own Reason, except the
// not-a-regular-file text, which goes through PlayerReason(0).
std::string FileError::Told() const {
  if (Code > 0) return PlayerReason(Code);
  return Reason == kNotRegular ? PlayerReason(0) : Reason;
}

void FailWritesAfter(int writes) { writesBeforeFailure = writes; }

void RefuseHardLinks(bool refuse) { hardLinksRefused = refuse; }

// A used-up quota (EDQUOT) counts as a full disk just as ENOSPC does.
bool FileError::OutOfSpace() const { return Code == ENOSPC || Code == EDQUOT; }

bool PackedExists(const std::string& path) {
  struct stat info {};
  // stat follows links: a dangling link gives false, while any existing target, file or folder,
  // gives true.
  return ::stat((path + ".dat").c_str(), &info) == 0;
}

std::vector<char> CompressBytes(const std::vector<char>& raw) {
  bz_stream stream{};
  // Verbosity 0 and work factor 0, which bzip2 takes as its default.
  int code = BZ2_bzCompressInit(&stream, kBlockSize, 0, 0);
  if (code != BZ_OK) throw ArcError(code);
  std::vector<char> packed;
  std::vector<char> buffer(kBufferSize);
  stream.next_in = const_cast<char*>(raw.data());
  stream.avail_in = static_cast<unsigned>(raw.size());
  do {
    stream.next_out = buffer.data();
    stream.avail_out = kBufferSize;
    // With BZ_FINISH each call fills at most one buffer and returns BZ_FINISH_OK while output
    // remains. A 150000-byte result therefore comes out as 65536, 65536 and 18928 bytes, the last
    // call returning BZ_STREAM_END.
    code = BZ2_bzCompress(&stream, BZ_FINISH);
    // Negative codes are bzip2 errors; the stream is ended first so its memory is released before
    // the throw.
    if (code < 0) {
      BZ2_bzCompressEnd(&stream);
      throw ArcError(code);
    }
    packed.insert(packed.end(), buffer.data(), buffer.data() + (kBufferSize - stream.avail_out));
  } while (code != BZ_STREAM_END);
  BZ2_bzCompressEnd(&stream);
  return packed;
}

std::vector<char> DecompressBytes(const std::vector<char>& packed, std::size_t limit) {
  bz_stream stream{};
  // Small flag 0 selects the faster decoder that uses more memory.
  int code = BZ2_bzDecompressInit(&stream, 0, 0);
  if (code != BZ_OK) throw ArcError(code);
  std::vector<char> raw;
  std::vector<char> buffer(kBufferSize);
  stream.next_in = const_cast<char*>(packed.data());
  stream.avail_in = static_cast<unsigned>(packed.size());
  for (;;) {
    stream.next_out = buffer.data();
    stream.avail_out = kBufferSize;
    code = BZ2_bzDecompress(&stream);
    if (code < 0) {
      BZ2_bzDecompressEnd(&stream);
      throw ArcError(code);
    }
    const std::size_t produced = kBufferSize - stream.avail_out;
    raw.insert(raw.end(), buffer.data(), buffer.data() + produced);
    // The limit is checked after every chunk, so at most the limit plus 65536 bytes are held. With
    // limit 1000, a stream yielding 1001 bytes throws even if it would end there.
    if (raw.size() > limit) {
      BZ2_bzDecompressEnd(&stream);
      throw OversizeError(limit);
    }
    // The end of the stream, or a source used up: what was sound has been kept.
    if (code == BZ_STREAM_END || (produced == 0 && stream.avail_in == 0)) break;
  }
  BZ2_bzDecompressEnd(&stream);
  return raw;
}

// Sizes the buffer from fstat and reads until read returns 0. A file that grows meanwhile is read
// to its end, and one that shrinks is cut to the bytes actually read.
std::vector<char> ReadWholeFile(const std::string& path) {
  // Non-blocking, so that opening a pipe left in a file's place returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    throw FileError("cannot open " + path, std::strerror(code), code);
  }
  struct stat info {};
  // A folder, pipe or device is refused with no system code, so Told maps it through the
  // kNotRegular text.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileError("cannot read " + path, kNotRegular);
  }
  std::vector<char> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  for (;;) {
    // A full buffer gets 65536 more bytes, so the next read can report either the end or more
    // data; an empty file gets its first room this way.
    if (got == bytes.size()) bytes.resize(bytes.size() + kBufferSize);  // the file may have grown
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int reason = errno;
      ::close(fd);
      throw FileError("cannot read " + path, std::strerror(reason), reason);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

// Starts with one empty line and opens a new one at each LF, dropping CR wherever it stands.
// "a\r\nb\n" gives "a" and "b" once the trailing empty line is popped. An empty file gives no
// lines.
std::vector<std::string> ReadTextLines(const std::string& path) {
  std::vector<std::string> lines(1);
  for (const char ch : ReadWholeFile(path)) {
    if (ch == '\n') lines.emplace_back();
    else if (ch != '\r') lines.back() += ch;
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

namespace {

// Removes the partly written temporary before throwing. The create failure passes an empty name
// because nothing exists yet to remove.
[[noreturn]] void FailedWrite(const std::string& what, int code, const std::string& temporary) {
  if (!temporary.empty()) std::remove(temporary.c_str());
  throw FileError(what, std::strerror(code), code);
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<char>& bytes, Durability durability) {
  const std::string temporary = path + ".tmp";
  // A fresh file of our own: whatever was left at the temporary name (a file, a link) goes.
  ::unlink(temporary.c_str());
  // O_EXCL with O_NOFOLLOW fails if anything reappeared at the name, so the bytes never go through
  // a link into another file.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) FailedWrite("cannot create " + temporary, errno, "");
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = WriteSome(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes would loop forever, so it is reported as a full disk.
    if (n <= 0) {
      const int code = n < 0 ? errno : ENOSPC;
      ::close(fd);
      FailedWrite("cannot write " + temporary, code, temporary);
    }
    written += static_cast<std::size_t>(n);
  }
  // The flush comes before the rename, so the target name never points at data held only in
  // memory; Snapshot skips it.
  if (durability == Durability::Flushed && ::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    FailedWrite("cannot write " + temporary, code, temporary);
  }
  // close can report a delayed write error, so its result counts too.
  if (::close(fd) != 0) FailedWrite("cannot write " + temporary, errno, temporary);
  // rename replaces the target in one step only within one file system, which is why the temporary
  // sits beside the target.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) FailedWrite("cannot replace " + path, errno, temporary);
}

// The old name goes first because link fails on an existing target. Any link failure, or the test
// switch, falls back to a full read and an atomic write.
void LinkOrCopyFile(const std::string& from, const std::string& to, Durability durability) {
  ::unlink(to.c_str());
  if (!hardLinksRefused && ::link(from.c_str(), to.c_str()) == 0) return;
  WriteFileAtomically(to, ReadWholeFile(from), durability);
}

void CompressFile(const std::string& source, const std::string& target) {
  WriteFileAtomically(target, CompressBytes(ReadWholeFile(source)));
}

void DecompressFile(const std::string& source, const std::string& target, std::size_t limit) {
  WriteFileAtomically(target, DecompressBytes(ReadWholeFile(source), limit));
}
