/*
 * Runs one wave compilation from command line to exit status. RunWaveCompiler gives RunTool a
 * callback into CompileWave, which takes both file names, opens the files, checks the wave header
 * and then either streams the sound or loads, crops and converts it. The steps share one
 * WaveCompileContext and run in a fixed order, each building on what earlier ones left there. A
 * step that fails has reported already, so its nonzero result is only passed on.
 */
#include "tools/tonepress/driver.h"

#include <cstdio>

#include "platform/fs/fs.h"
#include "tools/common/options.h"
#include "tools/common/tool_run.h"
#include "tools/tonepress/conversion.h"
#include "tools/tonepress/cropping.h"
#include "tools/tonepress/streaming.h"
#include "tools/tonepress/wave_input.h"

namespace {

// CompileWave takes the two extensions from here as well, so its file name options and RunTool
// work with the same ones.
const ToolDescription kWaveCompiler = {PrintWaveCompilerHelp, ".wav", ".bin",
                                       "Wave file compilation failed.\n"};

// Hands out pointers into the context, not copies: RunTool receives them before the callback runs
// and still sees the output that CompileWave opens later.
ToolOutput OutputOf(WaveCompileContext* context) {
  return {&context->output, &context->output_name, &context->output_temporary};
}

}  // namespace

void PrintWaveCompilerHelp(const ToolContext* context) {
  std::printf("  This utility translates Windows wave files (*.wav)\ninto binary files (*.bin) "
              "understood by the project\narchive linker.\n");
  std::printf("  Syntax: %s option[s]\n", context->argv[0]);
  std::printf("          where option is one of the following:\n %s            prints this "
              "listing of options\n",
              "-help ");
  std::printf(" %s filename\tspecifies the input filename\n", "-source");
  std::printf(" %s filename   specifies the output filename\n", "-bin");
  std::printf(" %s filename   specifies the error log filename\n", "-errors");
  std::printf(" %s percent    audibility level in %% of max. volume\n", "-volume");
  std::printf(" %s time       crop after 'time' milliseconds below audibility\n", "-crop");
  std::printf(" %s            forces program to run quietly\n", "-quiet ");
  std::printf(" %s KB\t\t\tsize limit of wave file to be streamed\n", "-stream");
  std::printf(" %s path\t\tstreaming path\n", "-path");
  std::printf("\n");
}

int CompileWave(WaveCompileContext* context) {
  if (TakeFileNameOption(context, "-source", kWaveCompiler.input_extension,
                         "No input filename given\n", "input", &context->input_name) != 0) {
    return 1;
  }
  if (TakeFileNameOption(context, "-bin", kWaveCompiler.output_extension,
                         "No output filename given\n", "output", &context->output_name) != 0) {
    return 1;
  }

  context->input = fs::OpenFile(context->input_name.c_str(), "rb");
  if (context->input == nullptr) {
    std::fprintf(context->report, "Cannot open input file \"%s\": %s\n",
                 context->input_name.c_str(), fs::LastErrorText());
    return 1;
  }
  // Opening the input itself for writing would destroy it before it is read.
  if (fs::IsSameFile(context->input, context->output_name.c_str())) {
    std::fprintf(context->report, "Cannot open output file \"%s\": %s\n",
                 context->output_name.c_str(), "it is the input file");
    return 1;
  }
  if (OpenToolOutput(context, OutputOf(context)) != 0) return 1;

  if (CheckWaveHeader(context) != 0) return 1;
  // A streamed sound ends here. Its samples are neither loaded nor cropped, and StreamSound writes
  // the output.
  switch (ShouldStream(context)) {
    case StreamDecision::Failed: return 1;
    case StreamDecision::Stream: return StreamSound(context);
    case StreamDecision::Compile: break;
  }
  if (LoadWaveFile(context) != 0) return 1;
  // Must come before the conversion, which works with the shortened data length and the fade zone
  // noted here.
  if (CropAndReport(context) != 0) return 1;
  return ConvertSamples(context);
}

int RunWaveCompiler(int argc, char** argv) {
  WaveCompileContext context;
  const int status =
      RunTool(&context, argc, argv, kWaveCompiler, OutputOf(&context), [&] {
        return CompileWave(&context) == 0 ? CompileResult::Succeeded : CompileResult::Failed;
      });
  // CopyToStreamDirectory closes the input itself and leaves null here; closing the same stream
  // twice would be undefined.
  if (context.input != nullptr) std::fclose(context.input);
  return status;
}
