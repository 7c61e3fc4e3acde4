// SPDX-License-Identifier: GPL-3.0-or-later
#include "media_stack.h"

#include <algorithm>
#include <dlfcn.h>
#include <initializer_list>

namespace splicora
{

namespace
{

struct NeededElement {
    ElementUse Use;
    // Any one of these will do; the first is the one named when none is there.
    std::initializer_list<const char*> Elements;
    const char* Package;
};

// What Qt's GStreamer player builds for a DVD or MPEG-1 program stream.
const NeededElement Needed[] = {
    {ElementUse::Core, {"playbin"}, "gstreamer1.0-plugins-base"},
    {ElementUse::Core, {"appsrc"}, "gstreamer1.0-plugins-base"},
    {ElementUse::Core, {"videoconvert"}, "gstreamer1.0-plugins-base"},
    {ElementUse::Core, {"audioconvert"}, "gstreamer1.0-plugins-base"},
    {ElementUse::Demuxer, {"mpegpsdemux"}, "gstreamer1.0-plugins-bad"},
    {ElementUse::Video, {"avdec_mpeg2video", "mpeg2dec"}, "gstreamer1.0-libav"},
    {ElementUse::Audio, {"avdec_mp2float", "mpg123audiodec"}, "gstreamer1.0-libav"},
    {ElementUse::Audio, {"avdec_ac3", "a52dec"}, "gstreamer1.0-libav"},
};

// GStreamer's C interface, reached at run time: the program needs no GStreamer headers to build,
// and a system without GStreamer still runs it.
struct GStreamer {
    using InitCheck = int (*)(int*, char***, void**);
    using FactoryFind = void* (*)(const char*);
    using ObjectUnref = void (*)(void*);
    FactoryFind Find = nullptr;
    ObjectUnref Unref = nullptr;
};

const GStreamer* LoadGStreamer()
{
    static const GStreamer loaded = [] {
        GStreamer gst;
        // Kept for the life of the process, as Qt's player keeps it too.
        void* library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!library)
            return gst;
        const auto init = reinterpret_cast<GStreamer::InitCheck>(dlsym(library, "gst_init_check"));
        gst.Find = reinterpret_cast<GStreamer::FactoryFind>(dlsym(library, "gst_element_factory_find"));
        gst.Unref = reinterpret_cast<GStreamer::ObjectUnref>(dlsym(library, "gst_object_unref"));
        if (!init || !gst.Find || !gst.Unref || !init(nullptr, nullptr, nullptr))
            gst.Find = nullptr;
        return gst;
    }();
    return loaded.Find ? &loaded : nullptr;
}

} // namespace

std::vector<MissingElement> MissingMediaElements()
{
    const GStreamer* gst = LoadGStreamer();
    std::vector<MissingElement> missing;
    if (!gst) {
        missing.push_back({ElementUse::Core, "gstreamer", "libgstreamer1.0-0"});
        return missing;
    }
    for (const NeededElement& needed : Needed) {
        const bool present =
            std::any_of(needed.Elements.begin(), needed.Elements.end(), [gst](const char* Name) {
                void* factory = gst->Find(Name);
                if (factory)
                    gst->Unref(factory);
                return factory != nullptr;
            });
        if (!present)
            missing.push_back({needed.Use, *needed.Elements.begin(), needed.Package});
    }
    return missing;
}

std::string MissingElementsText(const std::vector<MissingElement>& Missing)
{
    std::string text;
    for (std::size_t i = 0; i < Missing.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += Missing[i].Element;
        // Missing is in package order: one package name closes each run of its elements.
        if (i + 1 == Missing.size() || Missing[i + 1].Package != Missing[i].Package)
            text += " (" + Missing[i].Package + ")";
    }
    return text;
}

bool Lacks(const std::vector<MissingElement>& Missing, ElementUse Use)
{
    return std::any_of(Missing.begin(), Missing.end(),
                       [Use](const MissingElement& E) { return E.Use == Use; });
}

} // namespace splicora
