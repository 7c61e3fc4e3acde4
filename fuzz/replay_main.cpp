// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds each file named, or each file of each folder named, to the fuzz target once: the corpus
// replayed without libFuzzer, built by any compiler.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace
{

bool Replay(const std::filesystem::path& Path)
{
    std::ifstream file(Path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", Path.string().c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

} // namespace

int main(int Count, char** Arguments)
{
    int replayed = 0;
    bool ok = true;
    for (int i = 1; i < Count; ++i) {
        const std::filesystem::path path = Arguments[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) {
                    ok = Replay(entry.path()) && ok;
                    ++replayed;
                }
        } else {
            ok = Replay(path) && ok;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return ok && replayed > 0 ? 0 : 1;
}
