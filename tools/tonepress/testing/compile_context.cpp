#include "tools/tonepress/testing/compile_context.h"

#include <cstring>

TestCompileContext::TestCompileContext(std::vector<std::string> options) {
  arguments_.push_back("tonepress");
  for (std::string& option : options) arguments_.push_back(std::move(option));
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
  context_.file_image.Allocate(bytes.size());
  std::memcpy(context_.file_image.data(), bytes.data(), bytes.size());
  context_.input_file_size = static_cast<uint32_t>(bytes.size());
  context_.data_position = data_position;
  context_.data_length = data_length;
  context_.source_channels = channels;
  context_.source_bits = bits;
  context_.source_rate = rate;
}
