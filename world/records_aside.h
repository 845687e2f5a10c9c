// The hero and the level in memory kept aside, to be put back whole when what changes them
// cannot be finished: a move whose level cannot be stored leaves no half-done move behind.
#pragma once

#include <memory>

#include "world/records.h"

class RecordsAside {
 public:
  // Keeps both records as they stand now.
  RecordsAside();
  void PutBack() const;

 private:
  std::unique_ptr<THero> hero_;
  std::unique_ptr<TLevel> level_;
};
