// SPDX-License-Identifier: GPL-3.0-or-later
// Where a DVD's files are: the folder of its navigation files and each title set's VTS_nn_k.VOB
// parts. Found by the front layer's FindDvdTitleSets; read by the title reader.
#pragma once

#include <string>
#include <vector>

namespace splicora
{

// One part of a title set, VTS_nn_k.VOB with k from 1 to 9.
struct DvdPart {
    int Number = 0;
    std::string Path;
};

// A title set's parts in part order; menus (VTS_nn_0.VOB) are not among them.
struct DvdTitleSetFiles {
    int TitleSet = 0;
    std::vector<DvdPart> Parts;
};

// A name left out because another one in the same folder differs from it only in letter case.
struct DvdCaseTwin {
    std::string Used;
    std::string LeftOut;
    // The set of the two parts; 0 for two VIDEO_TS folders.
    int TitleSet = 0;

    bool operator==(const DvdCaseTwin&) const = default;
};

struct DvdFolder {
    // Where the parts and the navigation files are: the chosen folder or its VIDEO_TS folder.
    std::string Folder;
    // In set order; only sets with at least one part.
    std::vector<DvdTitleSetFiles> Sets;
    // The folders and parts left out for a twin in another letter case, folders first.
    std::vector<DvdCaseTwin> CaseTwins = {};
};

} // namespace splicora
