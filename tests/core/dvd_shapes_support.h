// SPDX-License-Identifier: GPL-3.0-or-later
// The discs make_dvd_shapes.sh writes for a run (SPLICORA_DVD_SHAPES), each in a shape where the
// set of the disc's longest title is not its film, with what each was authored to hold, and the
// checks on a join that need no other program.
#pragma once

#include "dvd_folder.h"
#include "file_pieces.h"
#include "test_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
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
    std::ifstream in(ToPath(HostFolderName(folder + "/expected.txt")));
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

// The disc's parts as a file manager shows them: VTS_nn_k.VOB, k from 1 to 9, in any letter case.
inline DvdFolder ListParts(const std::filesystem::path& VideoTs)
{
    const std::regex partName("vts_([0-9]{2})_([1-9])\\.vob", std::regex::icase);
    std::map<int, std::map<int, std::string>> parts;
    for (const auto& entry : std::filesystem::directory_iterator(VideoTs)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, partName))
            parts[std::stoi(match[1])][std::stoi(match[2])] = PathText(entry.path());
    }
    DvdFolder folder;
    folder.Folder = PathText(VideoTs);
    for (const auto& [set, files] : parts) {
        DvdTitleSetFiles setFiles;
        setFiles.TitleSet = set;
        for (const auto& [number, path] : files)
            setFiles.Parts.push_back({.Number = number, .Path = path});
        folder.Sets.push_back(std::move(setFiles));
    }
    return folder;
}

// The bytes of Pieces, read as the engine reads a title, into a file of their own.
inline std::string WriteJoin(const PieceList& Pieces, const TempDir& Temp, const std::string& Name)
{
    const std::string path = Temp.File(Name);
    PieceReader reader(Pieces);
    std::ofstream out(ToPath(path), std::ios::binary);
    std::vector<char> buffer(1 << 16);
    for (std::int64_t at = 0; at < reader.Size();) {
        const std::size_t got = reader.ReadAt(at, buffer.data(), buffer.size());
        if (got == 0)
            break;
        out.write(buffer.data(), static_cast<std::streamsize>(got));
        at += static_cast<std::int64_t>(got);
    }
    return path;
}

// dvdauthor fills in the navigation packs of the streams ffmpeg writes for a DVD and leaves every
// other sector as it was: a title joined right holds its clips' sectors, one after the other, the
// navigation packs aside. Where Join differs from that, what differs first; empty where nothing
// does. A cell cut short or run on by a sector, or cells in the wrong order, show here even where
// the decoded pictures are the same.
inline std::string DifferenceFromClips(const std::string& Join, const std::vector<std::string>& Clips)
{
    constexpr std::size_t Sector = 2048;
    Bytes clips;
    for (const std::string& clip : Clips) {
        const Bytes bytes = ReadBytes(clip);
        clips.insert(clips.end(), bytes.begin(), bytes.end());
    }
    const Bytes join = ReadBytes(Join);
    if (join.size() != clips.size())
        return std::to_string(join.size()) + " bytes, the clips " + std::to_string(clips.size());
    // A pack header (14 bytes here) followed by a system header: where a navigation pack starts.
    const auto navigationPack = [](const Bytes& Data, std::size_t At) {
        static constexpr std::uint8_t SystemHeader[] = {0x00, 0x00, 0x01, 0xBB};
        return At + Sector <= Data.size() && std::equal(std::begin(SystemHeader), std::end(SystemHeader),
                                                        Data.begin() + static_cast<std::ptrdiff_t>(At + 14));
    };
    for (std::size_t at = 0; at < join.size(); at += Sector) {
        const auto end = static_cast<std::ptrdiff_t>(std::min(at + Sector, join.size()));
        if (std::equal(join.begin() + static_cast<std::ptrdiff_t>(at), join.begin() + end,
                       clips.begin() + static_cast<std::ptrdiff_t>(at)))
            continue;
        if (navigationPack(join, at) && navigationPack(clips, at))
            continue;
        return "sector " + std::to_string(at / Sector) + " differs";
    }
    return {};
}

} // namespace splicora::test
