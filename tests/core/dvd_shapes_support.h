// SPDX-License-Identifier: GPL-3.0-or-later
// The discs make_dvd_shapes.sh writes for a run (SPLICORA_DVD_SHAPES), each in a shape where the
// set of the disc's longest title is not its film, with what each was authored to hold.
#pragma once

#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace splicora::test
{

struct DvdShape {
    std::string Folder;  // the shape's own folder
    std::string VideoTs; // its VIDEO_TS folder
    // For each title of the disc, the clips whose frames it plays (full paths), in order, each once.
    std::map<int, std::vector<std::string>> TitleClips;
    // The main feature's titles, in play order.
    std::vector<int> MainFeature;
};

// A folder of the Linux side as this program names it: under Wine, through its drive of the whole
// file system.
inline std::string HostFolderName(std::string Folder)
{
    if (IsWindows()) {
        Folder = "Z:" + Folder;
        std::replace(Folder.begin(), Folder.end(), '/', '\\');
    }
    return Folder;
}

// The disc of shape Name with its expected.txt read; nothing when the run wrote no shapes.
inline std::optional<DvdShape> ReadDvdShape(const std::string& Name)
{
    const char* root = std::getenv("SPLICORA_DVD_SHAPES");
    if (!root || !*root)
        return std::nullopt;
    const std::string folder = std::string(root) + "/" + Name;
    std::ifstream in(folder + "/expected.txt");
    if (!in)
        return std::nullopt;
    DvdShape shape{.Folder = HostFolderName(folder),
                   .VideoTs = HostFolderName(folder + "/VIDEO_TS"),
                   .TitleClips = {},
                   .MainFeature = {}};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "main") {
            for (int title; words >> title;)
                shape.MainFeature.push_back(title);
        } else if (kind == "title") {
            int title = 0;
            words >> title;
            for (std::string clip; words >> clip;)
                shape.TitleClips[title].push_back(HostFolderName(folder + "/clips/" + clip));
        }
    }
    return shape;
}

inline constexpr const char* NoDvdShapes =
    "no DVD shapes written for this run (SPLICORA_DVD_SHAPES unset, or ffmpeg, dvdauthor or python3 missing)";

} // namespace splicora::test
