// Test helper: an argument vector over owned strings, argument 0 included, as the platform
// delivers it to main.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class Args {
 public:
  Args(std::initializer_list<std::string> args) : Args(std::vector<std::string>(args)) {}
  explicit Args(std::vector<std::string> args) : strings_(std::move(args)) {
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  Args(const Args&) = delete;
  Args& operator=(const Args&) = delete;

  int argc() const { return static_cast<int>(strings_.size()); }
  char** argv() { return pointers_.data(); }
  // Argument `i` itself (not a copy); argv()[argc()] is nullptr.
  const char* operator[](size_t i) const { return pointers_[i]; }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};
