// scriptcheck: reads conversation scripts the way the game does, every section through,
// and reports each mistake as FILE:LINE:COLUMN: what. It also turns the scripts and texts
// written in UTF-8 into the code page 1251 files the game reads.
//
//   scriptcheck FILE...                  check scripts (code page 1251, as the game reads them)
//   scriptcheck --to-cp1251 IN OUT       convert one UTF-8 text for the game folder
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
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

bool Check(const std::string& path) {
  std::vector<std::string> lines;
  try {
    lines = LoadScript(path);
  } catch (const std::exception& error) {
    std::cerr << path << ": " << error.what() << '\n';
    return false;
  }
  const std::vector<ScriptError> errors = CheckScript(lines);
  for (const ScriptError& error : errors)
    std::cout << path << ':' << error.Line << ':' << error.Column << ": " << cp1251::ToUtf8(error.Message) << '\n';
  return errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--to-cp1251") return Convert(args[1], args[2]);
  if (args.empty() || args[0].starts_with("--")) {
    std::cerr << "usage: scriptcheck FILE... | scriptcheck --to-cp1251 IN OUT\n";
    return 2;
  }
  bool clean = true;
  for (const std::string& path : args) clean = Check(path) && clean;
  return clean ? 0 : 1;
}
