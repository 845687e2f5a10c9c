#include "persist/arc.h"

#include <bzlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kBufferSize = 65536;
constexpr int kBlockSize = 9;

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

bool PackedExists(const std::string& path) {
  std::ifstream file(path + ".dat", std::ios::binary);
  return file.is_open();
}

std::vector<char> CompressBytes(const std::vector<char>& raw) {
  bz_stream stream{};
  int code = BZ2_bzCompressInit(&stream, kBlockSize, 0, 0);
  if (code != BZ_OK) throw ArcError(code);
  std::vector<char> packed;
  std::vector<char> buffer(kBufferSize);
  stream.next_in = const_cast<char*>(raw.data());
  stream.avail_in = static_cast<unsigned>(raw.size());
  do {
    stream.next_out = buffer.data();
    stream.avail_out = kBufferSize;
    code = BZ2_bzCompress(&stream, BZ_FINISH);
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

std::vector<char> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw FileError("cannot open " + path);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw FileError("cannot read " + path);
  return bytes;
}

void WriteFileAtomically(const std::string& path, const std::vector<char>& bytes, Durability durability) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw FileError("cannot create " + temporary + ": " + SystemReason());
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string reason = SystemReason();
      ::close(fd);
      std::remove(temporary.c_str());
      throw FileError("cannot write " + temporary + ": " + reason);
    }
    written += static_cast<std::size_t>(n);
  }
  if ((durability == Durability::Flushed && ::fsync(fd) != 0) || ::close(fd) != 0) {
    std::remove(temporary.c_str());
    throw FileError("cannot write " + temporary + ": " + SystemReason());
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = SystemReason();
    std::remove(temporary.c_str());
    throw FileError("cannot replace " + path + ": " + reason);
  }
}

void CompressFile(const std::string& source, const std::string& target) {
  WriteFileAtomically(target, CompressBytes(ReadWholeFile(source)));
}

void DecompressFile(const std::string& source, const std::string& target, std::size_t limit) {
  WriteFileAtomically(target, DecompressBytes(ReadWholeFile(source), limit));
}
