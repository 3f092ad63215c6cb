// A wave compile context over a test's own command line, with its reports captured.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/captured_stream.h"
#include "platform/testing/temp_dir.h"
#include "tools/tonepress/wave_compile_context.h"

class TestCompileContext {
 public:
  // `options` are the arguments after the program name.
  explicit TestCompileContext(std::vector<std::string> options = {});
  ~TestCompileContext();
  TestCompileContext(const TestCompileContext&) = delete;
  TestCompileContext& operator=(const TestCompileContext&) = delete;

  WaveCompileContext* operator->() { return &context_; }
  WaveCompileContext* get() { return &context_; }

  // Everything reported so far.
  std::string Reports() { return report_.Text(); }

  // Writes `bytes` to an input file of the test's own, opens it as the context's input and
  // sets it up as a loaded sound with the given format.
  void LoadImage(const std::vector<uint8_t>& bytes, uint32_t data_position, uint32_t data_length,
                 uint32_t channels, uint32_t bits, uint32_t rate);

  // Opens an empty output file of the test's own as the context's output.
  void OpenOutput();
  // What the output file holds so far.
  std::vector<uint8_t> Output();

 private:
  // The directory of the input and output files, made at the first use.
  const TempDir& Files();

  std::unique_ptr<TempDir> files_;
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
  CapturedStream report_;  // the context's report stream
  WaveCompileContext context_;
};
