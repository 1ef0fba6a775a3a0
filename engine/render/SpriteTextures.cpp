#include "engine/render/SpriteTextures.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

namespace engine {

// What FindClearRuns learns from a picture's alpha. The vectors stay empty for an opaque picture
// and for one wider than 65535, whose columns would not fit 16 bits; ToTexels then hands out null
// pointers.
struct SpriteTextures::Runs {
    bool opaque = false;
    // Per row, the widest run of fully transparent pixels.
    std::vector<uint16_t> clearBegin, clearEnd;
    // Per row, the transparent ends and the widest opaque run.
    std::vector<RowSpan> rows;
    // Two 16-bit arrays of equal length make 4 bytes per row.
    size_t bytes() const { return clearBegin.size() * 4 + rows.size() * sizeof(RowSpan); }
};

// One scaled copy, found again by source, width and height, while version tells whether it still
// matches the sprite's pixels. Holding a texture or pixels is what marks a slot as filled, so
// Release empties it although the other fields stay.
struct SpriteTextures::Scaled {
    SDL_Rect source;
    int width, height;
    uint64_t version;
    uint64_t lastUsed;
    SDL_Texture* texture;
    // Without a renderer: the scaled pixels themselves, kept as KeepRows keeps them.
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> rowStart;
    Runs runs;

    void Release() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        pixels = {};
        rowStart = {};
    }
    bool made() const { return texture || !pixels.empty(); }
};

// One picture composed from its parts at final size. Its vectors do not change once it is in
// sliced_, which keeps the running total in slicedBytes_ equal to the sum of bytes().
struct SpriteTextures::Sliced {
    std::weak_ptr<Entry> sprite;
    // Compared by address only; the weak reference above tells whether that entry still lives,
    // without keeping the sprite's cache alive.
    const Entry* entry;
    uint64_t version;
    SlicedParts parts;
    uint64_t lastUsed;
    std::vector<uint32_t> pixels, rowStart;  // as KeepRows keeps them
    Runs runs;
    size_t bytes() const { return (pixels.size() + rowStart.size()) * 4 + runs.bytes(); }
};

namespace {

// Bytes 11 22 33 44 (hex, red first) become 0x44112233.
uint32_t ToArgb(const uint8_t* rgba) {
    return uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
}

}  // namespace

// The counts are compared first, so the loop reads the same number of rectangles from both;
// rectangles past count play no part.
bool SpriteTextures::SlicedParts::operator==(const SlicedParts& o) const {
    if (count != o.count || width != o.width || height != o.height) return false;
    for (int i = 0; i < count; ++i)
        if (!SDL_RectEquals(&source[i], &o.source[i]) || !SDL_RectEquals(&dest[i], &o.dest[i])) return false;
    return true;
}

struct SpriteTextures::Entry {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    Runs runs;
    // A picture whose drawn size changes frame after frame (a pulse, a pop-in) would be
    // scaled anew every frame: the frames in a row that asked for a new copy, and the
    // last size asked for, to keep a copy again once the size holds still.
    uint64_t lastNewCopyFrame = 0;
    int newCopyFrames = 0;
    SDL_Rect askedSource{};
    int askedWidth = 0, askedHeight = 0;
    const SpriteTextures* owner = nullptr;
    Scaled scaled[kScaledCopies] = {};
    // The entry of another renderer drawing the same sprite (a picture and its reference).
    std::shared_ptr<Entry> next;

    void Release() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        for (Scaled& s : scaled) s.Release();
        owner = nullptr;
    }
    ~Entry() { Release(); }
};

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    // Room for the plates of a busy screen, so a new one does not move the others.
    sliced_.reserve(64);
}

// Has to run while the renderer still exists, since destroying an SDL renderer frees its textures
// too. Releasing here leaves null pointers in the entries, so their later destruction frees
// nothing twice.
SpriteTextures::~SpriteTextures() {
    // The sprites outlive us; their cached textures must not.
    for (auto& weak : made_)
        if (auto e = weak.lock()) e->Release();
}

SpriteTextures::Entry* SpriteTextures::EntryFor(const Sprite& sprite) { return SharedEntryFor(sprite).get(); }

std::shared_ptr<SpriteTextures::Entry> SpriteTextures::SharedEntryFor(const Sprite& sprite) {
    if (sprite.width() <= 0 || sprite.height() <= 0 ||
        sprite.pixels().size() < static_cast<size_t>(sprite.width()) * sprite.height() * 4)
        return nullptr;
    // The cache is render-side state; the picture itself does not change. Each renderer
    // has its own entry, chained from the sprite's.
    auto& cache = const_cast<Sprite&>(sprite).cache;
    std::shared_ptr<Entry> entry;
    for (auto e = std::static_pointer_cast<Entry>(cache); e; e = e->next)
        if (e->owner == this) {
            entry = e;
            break;
        }
    if (entry && renderer_ && !entry->texture) {
        entry->Release();
        entry = nullptr;
    }
    if (!entry) {
        entry = std::make_shared<Entry>();
        entry->owner = this;
        if (renderer_) {
            entry->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               sprite.width(), sprite.height());
            if (!entry->texture) {
                Log::Errorf("Sprite '{}': cannot make a {}x{} texture: {}", sprite.path(), sprite.width(),
                            sprite.height(), SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
            // Rotated and mirrored pictures still scale on the fly; smooth looks better, and the
            // software renderer's linear stretch is no slower than its nearest one.
            SDL_SetTextureScaleMode(entry->texture, SDL_ScaleModeLinear);
        }
        entry->version = sprite.version() + 1;  // forces the first upload
        // In front of the other renderers' entries, those of renderers gone left out.
        std::shared_ptr<Entry>* link = &entry->next;
        for (auto e = std::static_pointer_cast<Entry>(cache); e; e = e->next)
            if (e->owner) {
                *link = e;
                link = &e->next;
            }
        *link = nullptr;
        cache = entry;
        // Forget entries whose sprites are gone before remembering a new one.
        made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& w) { return w.expired(); }), made_.end());
        made_.push_back(entry);
    }
    if (entry->version != sprite.version()) {
        if (entry->texture) SDL_UpdateTexture(entry->texture, nullptr, sprite.pixels().data(), sprite.width() * 4);
        entry->version = sprite.version();
        FindClearRuns(sprite.pixels().data(), sprite.width(), sprite.height(), sprite.width(), entry->runs);
        ++uploads_;
    }
    return entry;
}

// Reads only the fourth byte of each pixel, so it serves RGBA bytes and, on a little-endian
// machine, ARGB words alike. The scan for opacity stops at the first pixel that is not opaque.
// `pitch` is in pixels.
void SpriteTextures::FindClearRuns(const uint8_t* rgba, int w, int h, int pitch, Runs& out) {
    out.opaque = true;
    out.clearBegin.clear();
    out.clearEnd.clear();
    out.rows.clear();
    for (int y = 0; y < h && out.opaque; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch * 4;
        for (int x = 0; x < w && out.opaque; ++x) out.opaque = row[x * 4 + 3] == 255;
    }
    if (out.opaque || w > 65535) return;
    FindRowSpans(rgba, w, h, pitch, out.rows);
    out.clearBegin.resize(static_cast<size_t>(h));
    out.clearEnd.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch * 4;
        int best = 0, bestBegin = 0, runBegin = -1;
        // Going one step past the row closes a run that touches the right edge. With alphas 0 0 9
        // 0 0 0 the run [0, 2) is replaced by [3, 6); of equal runs the first stays, and a row
        // with none gets [0, 0).
        for (int x = 0; x <= w; ++x) {
            const bool clear = x < w && row[x * 4 + 3] == 0;
            if (clear && runBegin < 0) runBegin = x;
            if (!clear && runBegin >= 0) {
                if (x - runBegin > best) best = x - runBegin, bestBegin = runBegin;
                runBegin = -1;
            }
        }
        out.clearBegin[y] = static_cast<uint16_t>(bestBegin);
        out.clearEnd[y] = static_cast<uint16_t>(bestBegin + best);
    }
}

// Copies no pixels: `out` points into `rgba` and `runs`, so it is valid only while both stay
// unchanged.
void SpriteTextures::ToTexels(const uint8_t* rgba, int width, int height, int pitch, const Runs& runs, Texels& out) {
    out.rgba = rgba;
    out.width = width;
    out.height = height;
    out.pitch = pitch;
    out.opaque = runs.opaque;
    // Vectors of another length than the picture's height, as the empty ones are, must not be
    // indexed by row.
    const bool rows = runs.clearBegin.size() == static_cast<size_t>(height);
    out.clearBegin = rows ? runs.clearBegin.data() : nullptr;
    out.clearEnd = rows ? runs.clearEnd.data() : nullptr;
    out.rows = runs.rows.size() == static_cast<size_t>(height) ? runs.rows.data() : nullptr;
}

bool SpriteTextures::GetTexels(const Sprite& sprite, Texels& out) {
    Entry* e = EntryFor(sprite);
    if (!e) return false;
    ToTexels(sprite.pixels().data(), sprite.width(), sprite.height(), sprite.width(), e->runs, out);
    return true;
}

// Finds the copy for this source and size or claims a slot for it. When *fresh comes back true,
// the slot already carries the new key and version but not the picture, so the caller has to fill
// it, or Release it on failure so that it is not taken for a finished copy.
SpriteTextures::Scaled* SpriteTextures::ScaledSlot(Entry& e, const SDL_Rect& source, int width, int height,
                                                   bool* fresh) {
    Scaled* slot = nullptr;
    for (Scaled& s : e.scaled)
        if (s.made() && s.width == width && s.height == height && SDL_RectEquals(&s.source, &source)) slot = &s;
    *fresh = !(slot && slot->version == e.version);
    if (!*fresh) {
        slot->lastUsed = frame_;
        return slot;
    }
    // A slot whose size matches but whose version is old skips this and keeps its texture, which
    // GetScaled can then update instead of creating another.
    if (!slot) {
        // Reuse the copy drawn longest ago.
        slot = &e.scaled[0];
        for (Scaled& s : e.scaled)
            if (!s.made() || s.lastUsed < slot->lastUsed) slot = &s;
        slot->Release();
        slot->source = source;
        slot->width = width;
        slot->height = height;
    }
    slot->version = e.version;
    slot->lastUsed = frame_;
    ++scalings_;
    return slot;
}

bool SpriteTextures::GetScaledTexels(const Sprite& sprite, const SDL_Rect& source, int width, int height, Texels& out) {
    Entry* e = EntryFor(sprite);
    if (!e || width <= 0 || height <= 0) return false;
    bool kept = false;
    for (const Scaled& s : e->scaled)
        kept |= s.made() && s.version == e->version && s.width == width && s.height == height &&
                SDL_RectEquals(&s.source, &source);
    if (!kept) {
        const bool sameAsAsked =
            SDL_RectEquals(&e->askedSource, &source) && e->askedWidth == width && e->askedHeight == height;
        if (e->lastNewCopyFrame + 1 < frame_) e->newCopyFrames = 0;
        if (e->lastNewCopyFrame != frame_) ++e->newCopyFrames;
        e->lastNewCopyFrame = frame_;
        e->askedSource = source;
        e->askedWidth = width;
        e->askedHeight = height;
        // Changing size: scaled as drawn until it settles.
        if (sameAsAsked)
            e->newCopyFrames = 0;
        else if (e->newCopyFrames > kChangingFrames)
            return false;
        // Every copy already drawn this frame: a frame's draws are kept until its end, so
        // none may be made over (the picture is scaled as drawn instead).
        bool room = false;
        for (const Scaled& sc : e->scaled) room |= !sc.made() || sc.lastUsed != frame_;
        if (!room) return false;
    }
    bool fresh = false;
    Scaled* slot = ScaledSlot(*e, source, width, height, &fresh);
    if (fresh) {
        slot->Release();
        SDL_Surface* from =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.pixels().data()), sprite.width(),
                                               sprite.height(), 32, sprite.width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        const bool ok = from && to && SDL_SoftStretchLinear(from, &source, to, nullptr) == 0;
        SDL_FreeSurface(from);
        if (!ok) {
            SDL_FreeSurface(to);
            return false;
        }
        const auto* pixels = static_cast<const uint8_t*>(to->pixels);
        const int pitch = to->pitch / 4;
        FindClearRuns(pixels, width, height, pitch, slot->runs);
        // Into the frame's pixel order where they are.
        auto* argb = static_cast<uint32_t*>(to->pixels);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t& p = argb[static_cast<size_t>(y) * pitch + x];
                p = ToArgb(reinterpret_cast<const uint8_t*>(&p));
            }
        KeepRows(argb, width, height, pitch, slot->runs, slot->pixels, slot->rowStart);
        SDL_FreeSurface(to);
    }
    ToTexels(nullptr, width, height, width, slot->runs, out);
    out.argb = slot->pixels.data();
    out.rowStart = slot->rowStart.data();
    return true;
}

// Packs a picture by leaving out each row's widest transparent run and storing a row equal to the
// last kept one just once. With width 10 and a clear run of [3, 8), a row keeps 3 + 2 = 5 pixels.
// `pixels` is reallocated while `argb` is still being read, so the two must not share memory.
void SpriteTextures::KeepRows(const uint32_t* argb, int width, int height, int pitch, const Runs& runs,
                              std::vector<uint32_t>& pixels, std::vector<uint32_t>& rowStart) {
    const bool packed = runs.clearBegin.size() == static_cast<size_t>(height);
    // Without runs both ends are `width`: the left part is then the whole row and the right part
    // is empty, so the same arithmetic keeps every pixel.
    auto clearBegin = [&](int y) { return packed ? runs.clearBegin[y] : width; };
    auto clearEnd = [&](int y) { return packed ? runs.clearEnd[y] : width; };
    auto row = [&](int y) { return argb + static_cast<size_t>(y) * pitch; };
    // A plate's stretched middle repeats one row down its height: such a row is kept once.
    auto same = [&](int y, int last) {
        // Equal clear runs are required besides equal pixels, because a reader of the shared row
        // applies its own row's run to find the right part.
        const int cb = clearBegin(y), ce = clearEnd(y);
        return cb == clearBegin(last) && ce == clearEnd(last) && std::equal(row(y), row(y) + cb, row(last)) &&
               std::equal(row(y) + ce, row(y) + width, row(last) + ce);
    };
    // Where each row starts, then the rows kept, so the pixels are allocated once.
    rowStart.resize(static_cast<size_t>(height));
    size_t total = 0;
    for (int y = 0, last = -1; y < height; ++y) {
        if (last >= 0 && same(y, last)) {
            rowStart[y] = rowStart[last];
            continue;
        }
        rowStart[y] = static_cast<uint32_t>(total);
        total += static_cast<size_t>(width - (clearEnd(y) - clearBegin(y)));
        last = y;
    }
    pixels.assign(total, 0u);
    // Makes the same choices as the first pass, so each kept row lands exactly in the space
    // counted for it.
    for (int y = 0, last = -1; y < height; ++y) {
        if (last >= 0 && same(y, last)) continue;
        const int cb = clearBegin(y), ce = clearEnd(y);
        uint32_t* to = pixels.data() + rowStart[y];
        std::copy(row(y) + ce, row(y) + width, std::copy(row(y), row(y) + cb, to));
        last = y;
    }
}

// Tells whether this owner asked for the same parts in the previous frame or earlier in this one,
// and records the request either way. Asked first in frame 10 it answers false, in 11 true; after
// a skipped frame, in 13, false again.
bool SpriteTextures::Settled(const void* owner, const SlicedParts& parts) {
    Asked* slot = nullptr;
    for (Asked& a : asked_)
        if (a.owner == owner) slot = &a;
    if (!slot) {
        // An empty slot, else the one asked longest ago.
        slot = &asked_[0];
        for (Asked& a : asked_)
            if (!a.owner || a.lastFrame < slot->lastFrame) {
                slot = &a;
                if (!a.owner) break;
            }
    }
    // A plate popping in or stretching is drawn part by part; the size it stops at is
    // composed when it is asked for again the next frame.
    const bool settled = slot->owner == owner && slot->parts == parts && slot->lastFrame + 1 >= frame_;
    slot->owner = owner;
    slot->parts = parts;
    slot->lastFrame = frame_;
    return settled;
}

// Gives 0 for an empty list as well, so callers must know that there is something to drop.
size_t SpriteTextures::OldestSliced() const {
    size_t oldest = 0;
    for (size_t i = 1; i < sliced_.size(); ++i)
        if (sliced_[i].lastUsed < sliced_[oldest].lastUsed) oldest = i;
    return oldest;
}

// The bytes are subtracted before the erase, while the element can still be measured. Later
// elements move down by one index.
void SpriteTextures::DropSliced(size_t index) {
    slicedBytes_ -= sliced_[index].bytes();
    sliced_.erase(sliced_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Frees budget for `bytes` more, or returns false. A picture larger than the whole budget is
// refused first, so nothing is dropped in vain for it.
bool SpriteTextures::MakeRoom(size_t bytes) {
    if (bytes > slicedBudget_) return false;
    // Pictures of vanished or changed sprites can no longer be matched, so they go first. Walking
    // backwards keeps the indices still to visit valid across the erase.
    for (size_t i = sliced_.size(); i-- > 0;) {
        const auto sprite = sliced_[i].sprite.lock();
        if (!sprite || sprite->version != sliced_[i].version) DropSliced(i);
    }
    while (slicedBytes_ + bytes > slicedBudget_) {
        // Dropping a picture this frame draws would remake it every frame.
        if (sliced_.empty() || sliced_[OldestSliced()].lastUsed == frame_) return false;
        DropSliced(OldestSliced());
    }
    return true;
}

// Drops pictures even if this frame has drawn them, so Texels taken from them must no longer be in
// use. The loop ends at the latest with an empty list, whose total is 0.
void SpriteTextures::SetSlicedBudget(size_t bytes) {
    slicedBudget_ = bytes;
    while (slicedBytes_ > slicedBudget_) DropSliced(OldestSliced());
}

bool SpriteTextures::GetSlicedTexels(const Sprite& sprite, const SlicedParts& parts, const void* owner, Texels& out) {
    Entry* e = EntryFor(sprite);
    if (!e || parts.count <= 0 || parts.count > 9 || parts.width <= 0 || parts.height <= 0) return false;
    const Sliced* kept = nullptr;
    for (Sliced& s : sliced_)
        if (s.entry == e && s.version == e->version && s.parts == parts && !s.sprite.expired()) {
            s.lastUsed = frame_;
            kept = &s;
            break;
        }
    if (!kept) {
        const size_t bytes = static_cast<size_t>(parts.width) * parts.height * 4;
        if (!Settled(owner, parts) || !MakeRoom(bytes)) return false;
        Sliced s{SharedEntryFor(sprite), e, e->version, parts, frame_, {}, {}, {}};
        s.pixels.assign(static_cast<size_t>(parts.width) * parts.height, 0u);
        // Each part copied in, scaled as it would be drawn, so drawing the whole 1:1 gives
        // the same pixels as drawing the parts.
        composer_.SetTarget(PixelTarget{s.pixels.data(), parts.width, parts.height, parts.width});
        Texels from;
        ToTexels(sprite.pixels().data(), sprite.width(), sprite.height(), sprite.width(), e->runs, from);
        for (int i = 0; i < parts.count; ++i)
            composer_.Blit(from, parts.source[i], parts.dest[i], SDL_Color{255, 255, 255, 255}, false);
        FindClearRuns(reinterpret_cast<const uint8_t*>(s.pixels.data()), parts.width, parts.height, parts.width,
                      s.runs);
        const std::vector<uint32_t> whole = std::move(s.pixels);
        KeepRows(whole.data(), parts.width, parts.height, parts.width, s.runs, s.pixels, s.rowStart);
        slicedBytes_ += s.bytes();
        ++scalings_;
        sliced_.push_back(std::move(s));
        kept = &sliced_.back();
    }
    ToTexels(nullptr, parts.width, parts.height, parts.width, kept->runs, out);
    out.argb = kept->pixels.data();
    out.rowStart = kept->rowStart.data();
    return true;
}

size_t SpriteTextures::slicedCount() const { return sliced_.size(); }

void SpriteTextures::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (size_t i = sliced_.size(); i-- > 0;)
        if (sliced_[i].sprite.expired()) DropSliced(i);
    // Stale pictures go, the oldest first, while they hold more than a quarter of the
    // budget: below it a plate shown again a while later (a turn's banner) is not composed
    // anew.
    while (!sliced_.empty() && slicedBytes_ > slicedBudget_ / 4) {
        const size_t oldest = OldestSliced();
        if (frame_ - sliced_[oldest].lastUsed <= kKeptFrames) break;
        DropSliced(oldest);
    }
}

// Without a renderer the result is null even though `opaque` has been filled in.
SDL_Texture* SpriteTextures::Get(const Sprite& sprite, bool* opaque) {
    Entry* e = EntryFor(sprite);
    if (!e) return nullptr;
    if (opaque) *opaque = e->runs.opaque;
    return e->texture;
}

// The renderer's counterpart of GetScaledTexels, without its check for changing sizes: a size not
// yet kept is scaled at once. `opaque` describes the whole sprite, not just `source`.
SDL_Texture* SpriteTextures::GetScaled(const Sprite& sprite, const SDL_Rect& source, int width, int height,
                                       bool* opaque) {
    Entry* e = EntryFor(sprite);
    if (!e || width <= 0 || height <= 0) return nullptr;
    if (opaque) *opaque = e->runs.opaque;
    bool fresh = false;
    Scaled* slot = ScaledSlot(*e, source, width, height, &fresh);
    if (!fresh) return slot->texture;
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.pixels().data()), sprite.width(),
                                           sprite.height(), 32, sprite.width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!from || !to || SDL_SoftStretchLinear(from, &source, to, nullptr) != 0) {
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        slot->Release();
        return nullptr;
    }
    // A slot kept from an older version still has a texture of the right size, so only its pixels
    // are replaced. If no texture can be made, the slot stays empty and the next call tries again.
    if (!slot->texture) {
        slot->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (slot->texture) SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    }
    if (slot->texture) SDL_UpdateTexture(slot->texture, nullptr, to->pixels, to->pitch);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return slot->texture;
}

}  // namespace engine
