#include <gtest/gtest.h>

#include "persist/files.h"

namespace {

TEST(Masks, MatchAsTheGameWritesThem) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  for (const Case& c : {Case{"main.saz.dat", "*.saz.dat", true}, Case{"main.saz", "*.saz.dat", false},
                        Case{"prison12.lev.dat", "prison*.*", true}, Case{"prison12.lev.dat", "prison*.*.dat", true},
                        Case{"prisonlev", "prison*.*", false}, Case{"random.lev", "random.*", true},
                        Case{"xrandom.lev", "random.*", false}, Case{"a.b", "?.?", true}, Case{"", "*", true}})
    EXPECT_EQ(MaskMatches(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

}  // namespace
