#include "engine/media/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#if LASTSIP_THEORA_DLOPEN
#include <dlfcn.h>
#endif

namespace engine {
namespace {

// The decoder library's entry points. Debian's shared libtheoradec links cairo and pixman
// for a debugging overlay the game never draws; where the game uses that library (the dev
// build) it is opened when a clip is first read, so a run that shows none never maps them.
// clang-format off
#define LASTSIP_THEORA_FUNCTIONS(X) \
    X(info_init) \
    X(info_clear) \
    X(comment_init) \
    X(comment_clear) \
    X(setup_free) \
    X(decode_headerin) \
    X(decode_alloc) \
    X(decode_free) \
    X(decode_packetin) \
    X(decode_ycbcr_out) \
    X(packet_isheader) \
    X(granule_frame)
// clang-format on

struct TheoraApi {
#define LASTSIP_THEORA_POINTER(name) decltype(&th_##name) name = nullptr;
    LASTSIP_THEORA_FUNCTIONS(LASTSIP_THEORA_POINTER)
#undef LASTSIP_THEORA_POINTER
    std::string error;  // empty when every entry point is there
};

const TheoraApi& Theora() {
    static const TheoraApi api = [] {
        TheoraApi a;
#if LASTSIP_THEORA_DLOPEN
        void* lib = dlopen("libtheoradec.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            a.error = std::string("the Theora decoder library is missing (") + dlerror() + ")";
            return a;
        }
#define LASTSIP_THEORA_ENTRY(name)                                            \
    a.name = reinterpret_cast<decltype(&th_##name)>(dlsym(lib, "th_" #name)); \
    if (!a.name && a.error.empty()) a.error = "libtheoradec.so.1 has no th_" #name;
#else
#define LASTSIP_THEORA_ENTRY(name) a.name = &th_##name;
#endif
        LASTSIP_THEORA_FUNCTIONS(LASTSIP_THEORA_ENTRY)
#undef LASTSIP_THEORA_ENTRY
        return a;
    }();
    return api;
}

// Beyond this the decoder would allocate frames of hundreds of megabytes; a damaged or
// hostile header, not a clip of ours.
constexpr uint64_t kMaxPixels = 4096ull * 4096ull;

// Needed because bright or saturated input leaves the byte range: luma 255 with neutral chroma
// comes to 278.
uint8_t Clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

}  // namespace

struct TheoraDecoder::State {
    std::ifstream in;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamInit = false;
    int serial = 0;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* dec = nullptr;
    bool refused = false;  // th_decode_alloc said no
    // headerin hands back the first frame's packet; it is decoded before any other.
    ogg_packet pending{};
    bool havePending = false;
    th_ycbcr_buffer frame{};
    bool haveFrame = false;
    // Granule position of the latest Theora page that carried one, or -1 before that; CountFrames
    // works from it.
    ogg_int64_t lastGranule = -1;

    const TheoraApi& th = Theora();

    State() {
        ogg_sync_init(&sync);
        if (!th.error.empty()) return;
        th.info_init(&info);
        th.comment_init(&comment);
    }
    ~State() {
        if (th.error.empty()) {
            if (dec) th.decode_free(dec);
            th.setup_free(setup);
            th.comment_clear(&comment);
            th.info_clear(&info);
        }
        if (streamInit) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Returns the next page of whichever logical stream comes next, feeding the sync layer 8192
    // bytes whenever it has no complete page. Callers sort out which stream the page belongs to.
    bool ReadPage(ogg_page& page) {
        for (;;) {
            const int r = ogg_sync_pageout(&sync, &page);
            if (r == 1) {
                // A granule position of -1 marks a page on which no packet ends, so it must not
                // replace the last real one.
                if (streamInit && ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) >= 0)
                    lastGranule = ogg_page_granulepos(&page);
                return true;
            }
            if (r < 0) continue;  // skipped bytes that were not a page
            char* buffer = ogg_sync_buffer(&sync, 8192);
            in.read(buffer, 8192);
            const std::streamsize got = in.gcount();
            // A short last read still counts: a 10000-byte file gives 8192, then 1808, then 0,
            // which ends the reading.
            if (got <= 0) return false;
            ogg_sync_wrote(&sync, static_cast<long>(got));
        }
    }

    // The next packet of the Theora stream, reading pages as needed; false at the end.
    bool NextPacket(ogg_packet& op) {
        if (havePending) {
            op = pending;
            havePending = false;
            return true;
        }
        for (;;) {
            const int r = ogg_stream_packetout(&stream, &op);
            if (r == 1) return true;
            if (r < 0) continue;  // a gap in the stream; the next packet follows
            ogg_page page;
            if (!ReadPage(page)) return false;
            ogg_stream_pagein(&stream, &page);  // pages of other streams are refused
        }
    }
};

TheoraDecoder::TheoraDecoder() : s_(std::make_unique<State>()) {}
TheoraDecoder::~TheoraDecoder() = default;

bool TheoraDecoder::Open(const std::filesystem::path& file, std::string& error) {
    s_ = std::make_unique<State>();
    frameIndex_ = -1;
    State& s = *s_;
    if (!s.th.error.empty()) {
        error = s.th.error;
        return false;
    }
    s.in.open(file, std::ios::binary);
    if (!s.in) {
        error = "cannot open the file";
        return false;
    }
    // The first pages start every logical stream; find the one that is Theora.
    ogg_page page;
    for (;;) {
        if (!s.ReadPage(page)) {
            error = s.streamInit ? "the Theora headers are cut short" : "no Theora stream (not an Ogg file?)";
            return false;
        }
        if (!ogg_page_bos(&page)) break;
        ogg_stream_state test;
        ogg_stream_init(&test, ogg_page_serialno(&page));
        ogg_stream_pagein(&test, &page);
        ogg_packet op;
        if (!s.streamInit && ogg_stream_packetout(&test, &op) == 1 &&
            s.th.decode_headerin(&s.info, &s.comment, &s.setup, &op) > 0) {
            s.stream = test;
            s.streamInit = true;
            s.serial = ogg_page_serialno(&page);
        } else {
            ogg_stream_clear(&test);
        }
    }
    if (!s.streamInit) {
        error = "no Theora stream in the file";
        return false;
    }
    ogg_stream_pagein(&s.stream, &page);
    if (ogg_page_serialno(&page) == s.serial && ogg_page_granulepos(&page) >= 0)
        s.lastGranule = ogg_page_granulepos(&page);
    for (;;) {
        ogg_packet op;
        const int r = ogg_stream_packetout(&s.stream, &op);
        if (r < 0) continue;
        if (r == 0) {
            if (s.ReadPage(page)) {
                ogg_stream_pagein(&s.stream, &page);
                continue;
            }
            if (s.setup) break;  // all headers and no frames
            error = "the Theora headers are cut short";
            return false;
        }
        const int h = s.th.decode_headerin(&s.info, &s.comment, &s.setup, &op);
        if (h > 0) continue;
        if (h == 0) {
            s.pending = op;
            s.havePending = true;
            break;
        }
        error = "a damaged Theora header";
        return false;
    }
    const th_info& ti = s.info;
    if (ti.pic_width == 0 || ti.pic_height == 0 ||
        static_cast<uint64_t>(ti.frame_width) * ti.frame_height > kMaxPixels) {
        error = "an unusable picture size";
        return false;
    }
    if (ti.fps_numerator == 0 || ti.fps_denominator == 0) {
        error = "no frame rate";
        return false;
    }
    if (ti.pixel_fmt != TH_PF_420 && ti.pixel_fmt != TH_PF_422 && ti.pixel_fmt != TH_PF_444) {
        error = "a reserved pixel format";
        return false;
    }
    // The decoding context (reference frames, some megabytes) waits for the first frame:
    // a clip loaded only for its length never needs one.
    if (ti.keyframe_granule_shift < 0 || ti.keyframe_granule_shift > 31) {
        error = "an unusable key frame granule shift";
        return false;
    }
    info_.width = static_cast<int>(ti.pic_width);
    info_.height = static_cast<int>(ti.pic_height);
    info_.frameWidth = static_cast<int>(ti.frame_width);
    info_.frameHeight = static_cast<int>(ti.frame_height);
    info_.pictureX = static_cast<int>(ti.pic_x);
    info_.pictureY = static_cast<int>(ti.pic_y);
    info_.fps = static_cast<double>(ti.fps_numerator) / ti.fps_denominator;
    info_.chromaShiftX = ti.pixel_fmt == TH_PF_444 ? 0 : 1;
    info_.chromaShiftY = ti.pixel_fmt == TH_PF_420 ? 1 : 0;
    return true;
}

bool TheoraDecoder::NextFrame() {
    State& s = *s_;
    if (!s.setup || s.refused) return false;
    if (!s.dec) {
        s.dec = s.th.decode_alloc(&s.info, s.setup);
        s.refused = !s.dec;
        if (s.refused) return false;
    }
    ogg_packet op;
    while (s.NextPacket(op)) {
        if (s.th.packet_isheader(&op)) continue;
        ogg_int64_t granule = -1;
        const int r = s.th.decode_packetin(s.dec, &op, &granule);
        if (r != 0 && r != TH_DUPFRAME) continue;  // a damaged packet: the next frame may be fine
        // A dropped (duplicate) frame repeats the picture before it.
        if (s.th.decode_ycbcr_out(s.dec, s.frame) == 0) s.haveFrame = true;
        frameIndex_ = granule >= 0 ? s.th.granule_frame(s.dec, granule) : frameIndex_ + 1;
        return true;
    }
    return false;
}

int64_t TheoraDecoder::CountFrames() {
    State& s = *s_;
    if (!s.setup) return 0;
    s.havePending = false;
    ogg_page page;
    while (s.ReadPage(page)) {
    }
    if (s.lastGranule < 0) return 0;
    // th_granule_frame without a decoding context: the key frame's number above the
    // shift, frames since it below. Streams from 3.2.1 on count frames from 1.
    const int shift = s.info.keyframe_granule_shift;
    const ogg_int64_t keyFrame = s.lastGranule >> shift;
    const ogg_int64_t count = keyFrame + (s.lastGranule - (keyFrame << shift));
    const bool fromOne = s.info.version_major > 3 || (s.info.version_major == 3 && s.info.version_minor > 2) ||
                         (s.info.version_major == 3 && s.info.version_minor == 2 && s.info.version_subminor >= 1);
    return fromOne ? count : count + 1;
}

// The caller provides width * height * 4 bytes, filled row by row without padding. Before the
// first decoded frame the picture is opaque black.
void TheoraDecoder::ConvertToRgba(uint8_t* rgba) const {
    const State& s = *s_;
    const int w = info_.width;
    const int h = info_.height;
    if (!s.haveFrame) {
        for (int i = 0; i < w * h; ++i) {
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 0;
            rgba[i * 4 + 3] = 255;
        }
        return;
    }
    const th_img_plane& yp = s.frame[0];
    const th_img_plane& cb = s.frame[1];
    const th_img_plane& cr = s.frame[2];
    const int sx = info_.chromaShiftX;
    const int sy = info_.chromaShiftY;
    for (int y = 0; y < h; ++y) {
        // Chroma is sited on the coded frame, so the crop offset goes in before the shift.
        const int fy = info_.pictureY + y;
        const unsigned char* yRow = yp.data + static_cast<ptrdiff_t>(fy) * yp.stride;
        // With pictureY 3 and y 1 this takes chroma row 4 >> 1 = 2; shifting each part first would
        // give 1 + 0 = 1.
        const unsigned char* cbRow = cb.data + static_cast<ptrdiff_t>(fy >> sy) * cb.stride;
        const unsigned char* crRow = cr.data + static_cast<ptrdiff_t>(fy >> sy) * cr.stride;
        uint8_t* out = rgba + static_cast<ptrdiff_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const int fx = info_.pictureX + x;
            // Integer conversion with factors scaled by 256; the 128 added below rounds before the
            // shift. Luma 16 maps to 0, and 235 to (298 * 219 + 128) >> 8 = 255.
            const int c = 298 * (yRow[fx] - 16);
            const int d = cbRow[fx >> sx] - 128;
            const int e = crRow[fx >> sx] - 128;
            out[0] = Clamp255((c + 409 * e + 128) >> 8);
            out[1] = Clamp255((c - 100 * d - 208 * e + 128) >> 8);
            out[2] = Clamp255((c + 516 * d + 128) >> 8);
            out[3] = 255;
            out += 4;
        }
    }
}

}  // namespace engine
