// Test support: reproducible random choices, for the scripts and tables that tests generate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

class RandomPicks {
 public:
  explicit RandomPicks(uint32_t seed) : random_(seed) {}

  // A number from 0 to n - 1; n must not be 0.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};
