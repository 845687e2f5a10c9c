/*
 * Follows symbolic links on the last step of the output path, then refuses an existing target that
 * is not a regular file and hands the bytes to WriteFileAtomically at the resolved target, so the
 * link itself stays in place. StatusOf serves both steps and turns any examination error into
 * FileError, except a missing file.
 */
#include "tools/levelc/output_file.h"

#include <filesystem>
#include <system_error>

#include "persist/arc.h"

namespace fs = std::filesystem;

namespace levelc {

namespace {

// As many links as the system itself follows before it gives up on a loop.
constexpr int kMaxLinkSteps = 40;

fs::file_status StatusOf(const fs::path& path, bool followLinks) {
  std::error_code error;
  const fs::file_status status = followLinks ? fs::status(path, error) : fs::symlink_status(path, error);
  // A missing path reports not_found, which is let through, so a link to a file not yet made still
  // resolves and the file gets created.
  if (error && status.type() != fs::file_type::not_found)
    throw FileError("cannot examine " + path.string(), error.message());
  return status;
}

}  // namespace

std::string ResolveOutputPath(const std::string& path) {
  fs::path resolved = path;
  for (int steps = 0; fs::is_symlink(StatusOf(resolved, false)); ++steps) {
    if (steps == kMaxLinkSteps) throw FileError("cannot write " + path, "too many levels of symbolic links");
    std::error_code error;
    const fs::path target = fs::read_symlink(resolved, error);
    if (error) throw FileError("cannot read the link " + resolved.string(), error.message());
    // A relative link target counts from the link's own folder: a link a/b naming ../c leads to
    // a/../c.
    resolved = target.is_absolute() ? target : resolved.parent_path() / target;
  }
  return resolved.string();
}

void WriteOutputFile(const std::string& path, const std::vector<char>& bytes) {
  const std::string target = ResolveOutputPath(path);
  const fs::file_status status = StatusOf(target, true);
  if (fs::exists(status) && !fs::is_regular_file(status))
    throw FileError("cannot write " + path + (target == path ? "" : " (a link to " + target + ")"),
                    "not a regular file");
  WriteFileAtomically(target, bytes);
}

}  // namespace levelc
