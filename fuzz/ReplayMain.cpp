// Runs a fuzz target's entry point once per input without libFuzzer: each
// argument is a file, or a folder whose regular files are all inputs. The
// regular build uses it so that every target keeps compiling, and so that a
// kept finding or seed stays a test. A failed check in the target aborts the
// program; an argument that yields no input is an error too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
bool replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path argument(argv[i]);
        std::vector<std::filesystem::path> inputs;
        std::error_code error;
        if (std::filesystem::is_directory(argument, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(argument, error))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(argument, error)) {
            inputs.push_back(argument);
        }
        if (inputs.empty()) {
            std::fprintf(stderr, "%s: no input\n", argv[i]);
            return 1;
        }
        for (const auto& input : inputs) {
            if (!replay(input)) {
                std::fprintf(stderr, "%s: cannot read\n", input.c_str());
                return 1;
            }
        }
        std::printf("%s: %zu input(s)\n", argv[i], inputs.size());
    }
    return argc > 1 ? 0 : 1;
}
