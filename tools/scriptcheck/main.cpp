// scriptcheck: reads conversation scripts the way the game does, every section through,
// and reports each mistake as FILE:LINE:COLUMN: what, and each statement the game passes
// over doing nothing (an unknown skill or terrain name) as FILE:LINE:COLUMN: warning: what.
// It also turns the scripts and texts written in UTF-8 into the code page 1251 files the
// game reads.
//
//   scriptcheck [--strict] FILE...       check scripts (code page 1251, as the game reads them);
//                                        --strict fails on warnings too
//   scriptcheck --to-cp1251 IN OUT       convert one UTF-8 text for the game folder
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp1251.h"
#include "story/dialogue.h"

namespace {

int Convert(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    std::cerr << from << ": cannot read\n";
    return 1;
  }
  const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!cp1251::Representable(utf8)) {
    std::cerr << from << ": holds characters code page 1251 has no place for\n";
    return 1;
  }
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << cp1251::FromUtf8(utf8);
  out.close();
  if (!out) {
    std::cerr << to << ": cannot write\n";
    return 1;
  }
  return 0;
}

struct Finding {
  const ScriptError* where;
  std::string_view kind;  // empty for a mistake
};

// Mistakes and warnings together, in the order they stand in the script.
bool Check(const std::string& path, bool strict) {
  std::vector<std::string> lines;
  try {
    lines = LoadScript(path);
  } catch (const std::exception& error) {
    std::cerr << path << ": " << error.what() << '\n';
    return false;
  }
  const ScriptCheckReport report = CheckScript(lines);
  std::vector<Finding> findings;
  for (const ScriptError& error : report.errors) findings.push_back({&error, ""});
  for (const ScriptError& warning : report.warnings) findings.push_back({&warning, "warning: "});
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return a.where->Line != b.where->Line ? a.where->Line < b.where->Line : a.where->Column < b.where->Column;
  });
  for (const Finding& f : findings)
    std::cout << path << ':' << f.where->Line << ':' << f.where->Column << ": " << f.kind
              << cp1251::ToUtf8(f.where->Message) << '\n';
  return report.errors.empty() && (!strict || report.warnings.empty());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--to-cp1251") return Convert(args[1], args[2]);
  const bool strict = !args.empty() && args[0] == "--strict";
  if (strict) args.erase(args.begin());
  if (args.empty() || args[0].starts_with("--")) {
    std::cerr << "usage: scriptcheck [--strict] FILE... | scriptcheck --to-cp1251 IN OUT\n";
    return 2;
  }
  bool clean = true;
  for (const std::string& path : args) clean = Check(path, strict) && clean;
  return clean ? 0 : 1;
}
