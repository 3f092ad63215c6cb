/*
 * Builds a command line and a report stream, hands both to a WaveCompileContext, and gives that
 * context files in one temporary directory. The constructor readies the arguments and the reports;
 * LoadImage and OpenOutput add an input and an output stream, closing an earlier one first, and
 * the destructor closes what is still open.
 */
#include "tools/tonepress/testing/compile_context.h"

TestCompileContext::TestCompileContext(std::vector<std::string> options) {
  arguments_.push_back("tonepress");
  for (std::string& option : options) arguments_.push_back(std::move(option));
  // Pointers are taken after the last push_back: growing arguments_ could move the strings and
  // leave earlier pointers dangling.
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  context_.argc = static_cast<int>(arguments_.size());
  context_.argv = argv_.data();
  context_.report = report_.stream();
}

TestCompileContext::~TestCompileContext() {
  if (context_.input != nullptr) std::fclose(context_.input);
  if (context_.output != nullptr) std::fclose(context_.output);
}

void TestCompileContext::LoadImage(const std::vector<uint8_t>& bytes, uint32_t data_position,
                                   uint32_t data_length, uint32_t channels, uint32_t bits,
                                   uint32_t rate) {
  Files().Write("image.wav", bytes);
  if (context_.input != nullptr) std::fclose(context_.input);
  context_.input = std::fopen(Files().At("image.wav").c_str(), "rb");
  context_.input_file_size = static_cast<uint32_t>(bytes.size());
  context_.data_position = data_position;
  context_.data_length = data_length;
  context_.source_channels = channels;
  context_.source_bits = bits;
  context_.source_rate = rate;
}

void TestCompileContext::OpenOutput() {
  if (context_.output != nullptr) std::fclose(context_.output);
  context_.output = std::fopen(Files().At("out.bin").c_str(), "wb");
}

std::vector<uint8_t> TestCompileContext::Output() {
  // Bytes still in the stream's buffer would be absent from the file read next.
  if (context_.output != nullptr) std::fflush(context_.output);
  return Files().Read("out.bin");
}

const TempDir& TestCompileContext::Files() {
  if (!files_) files_ = std::make_unique<TempDir>();
  return *files_;
}
