// Writing what levelc makes. A level file in the game folder is often a link into a
// designer's own tree, so a link is followed and its target written, never replaced.
#pragma once

#include <string>
#include <vector>

namespace levelc {

// The file a path names once every symbolic link on its last step is followed; a missing
// target is still named, so that a link to a file not yet made creates it. Throws
// FileError on a loop of links.
std::string ResolveOutputPath(const std::string& path);

// Writes the bytes atomically to the file the path names, beside it. Throws FileError when
// that is not a regular file (a folder, a device) or cannot be written.
void WriteOutputFile(const std::string& path, const std::vector<char>& bytes);

}  // namespace levelc
