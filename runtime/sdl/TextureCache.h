#pragma once

#include <functional>
#include <map>
#include <vector>

#include "runtime/sdl/Handles.h"

namespace rt::sdl {

// Of a row of a picture: the columns from the first pixel to show to the last (`right` is past
// it), and a run among them with no see-through pixel, which a copy need not blend.
struct RowSpan {
    int left = 0;
    int opaqueLeft = 0;
    int opaqueRight = 0;
    int right = 0;
};

// A texture and its size in pixels. The texture is null when it could not be made.
struct SizedTexture {
    Texture texture;
    int width = 0;
    int height = 0;
    // ARGB8888 and a span per row, kept by a painter that scales and copies its pictures itself.
    Surface pixels;
    std::vector<RowSpan> spans;
};

template <class Key>
class TextureCache {
public:
    // `probe` is a Key, or anything that compares with one and converts to one.
    template <class Probe, class Make>
    const SizedTexture& Get(const Probe& probe, const Make& make) {
        auto found = entries_.find(probe);
        if (found == entries_.end()) found = entries_.emplace(probe, Entry{make()}).first;
        found->second.used = true;
        return found->second.image;
    }

    // Drops what nobody asked for since the last call.
    void Sweep() {
        std::erase_if(entries_, [](const auto& entry) { return !entry.second.used; });
        for (auto& [key, entry] : entries_) entry.used = false;
    }

private:
    struct Entry {
        SizedTexture image;
        bool used = false;
    };

    std::map<Key, Entry, std::less<>> entries_;
};

}  // namespace rt::sdl
