/*
 * Turns the renderers of a frame into lit, projected screen triangles and paints them farthest
 * first, through the software rasterizer when one is given and through SDL's renderer otherwise.
 * Prepare comes first in a frame: it copies the triangles of unchanged renderers from the last
 * frame, emits the others and compares the backdrop with the kept one. DrawWhole then paints the
 * entire frame, or DrawInside repaints some rectangles of it. The passes share index and vertex
 * lists plus sort keys that point into them, so a key is valid just for the frame whose lists it
 * was made with. The lists of two frames are swapped, which is why the copying depends on
 * consecutive frame numbers.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SurfaceTexture.h"

namespace engine {
namespace {

// One shared instance with a fixed address, so a renderer that falls back to it compares equal
// from frame to frame in SameInputs.
const Material& DefaultMaterial() {
    static const Material white;
    return white;
}

// Never returns null. Sub-meshes past the end of the list use its last material: with two
// materials, sub-mesh 5 gets index 1. An empty list or an empty slot gives the default.
const Material* MaterialFor(const MeshRenderer& r, size_t subMesh) {
    const auto& mats = r.sharedMaterials();
    if (mats.empty()) return &DefaultMaterial();
    const Material* m = mats[std::min(subMesh, mats.size() - 1)].get();
    return m ? m : &DefaultMaterial();
}

// Light sums can exceed 1, so the value is clamped before the cast; the added half rounds to
// nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Visible colour steps (of 255) within which a triangle is filled with one colour. What
// shows of a translucent surface is its colour times its alpha, so its corners may differ
// more.
constexpr float kShade = 3.f;

SDL_Color ToColor(const glm::vec4& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Twice the signed area on screen (y down); positive for clockwise, i.e. front faces.
float ScreenArea(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    // With a (0, 0), b (10, 0) and c (0, 10) this is 10 * 10 - 0 * 0 = 100: right, then down, is
    // clockwise when y grows downwards.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Floats as unsigned integers in the same order, so keys sort as integers.
uint32_t Ordered(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    // Negative floats grow in their bits as they fall in value, so all their bits are flipped; the
    // others just get the top bit, which puts them above. 1.0 (0x3f800000) becomes 0xbf800000 and
    // -1.0 (0xbf800000) becomes 0x407fffff.
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// A signed number and a float sorted descending, as one word.
uint64_t KeyWord(int high, float descending) {
    // Flipping the sign bit puts negative numbers below zero in unsigned order: -1 becomes
    // 0x7fffffff, 0 becomes 0x80000000. The float's word is inverted, so of two equal high parts
    // the one with the larger depth sorts first.
    return static_cast<uint64_t>(static_cast<uint32_t>(high) ^ 0x80000000u) << 32 | ~Ordered(descending);
}

// A corner while its triangle is cut at the near plane. Position, colour and uv are mixed together
// in view space, before the division by depth.
struct ClipVertex {
    glm::vec3 view;
    glm::vec4 color;
    glm::vec2 uv;
};

}  // namespace

// Sums the ambient parts of all lights and keeps the directional parts apart. A single light in
// the list, even one of no intensity, is enough to turn the default light off.
void WorldPass::SetUpLights(const std::vector<Light*>& lights) {
    lights_.clear();
    ambient_ = glm::vec3(0.f);
    for (const Light* l : lights) {
        // The direction is negated to point towards the light, so its dot product with a normal is
        // positive for surfaces that face it.
        lights_.push_back(DirLight{-l->direction(), l->color * l->intensity});
        ambient_ += l->ambient;
    }
    if (lights_.empty()) {
        // No light in the world: a soft key light from above, in front and to the left.
        lights_.push_back(DirLight{glm::normalize(glm::vec3(-0.35f, 0.8f, -0.5f)), glm::vec3(0.75f)});
        ambient_ = glm::vec3(0.35f);
    }
}

// The capacity reserved for spareKept_ is also its limit: Prepare stores discarded map nodes there
// only while they fit without growing.
WorldPass::WorldPass() {
    kept_.reserve(kSpareKept);
    spareKept_.reserve(kSpareKept);
}

// Must run while the SDL renderer still exists, because destroying a renderer frees its textures
// as well.
WorldPass::~WorldPass() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    for (auto& [texture, gpu] : gpuTextures_) SDL_DestroyTexture(gpu);
}

// Finds the SDL copy of a texture and drops entries whose source has died on the way. Holding a
// weak reference rather than an address matters: a new texture allocated at a dead one's address
// is not mistaken for it. Null means no renderer, no texture or no copy yet.
SDL_Texture* WorldPass::GpuTexture(const SurfaceTexture* texture) {
    if (!texture || !renderer_) return nullptr;
    for (auto it = gpuTextures_.begin(); it != gpuTextures_.end();) {
        const auto alive = it->first.lock();
        if (!alive) {
            SDL_DestroyTexture(it->second);
            it = gpuTextures_.erase(it);
        } else if (alive.get() == texture) {
            return it->second;
        } else {
            ++it;
        }
    }
    return nullptr;
}

// Expects a unit normal in world space. For a dot product of -0.6 a two-sided surface gets 0.6 of
// the light, a one-sided surface none. The sum may exceed 1; ToByte clamps it later.
glm::vec3 WorldPass::LightFor(const glm::vec3& n, bool twoSided) const {
    glm::vec3 light = ambient_;
    for (const DirLight& l : lights_) {
        const float d = glm::dot(n, l.towards);
        light += l.color * (twoSided ? std::abs(d) : std::max(d, 0.f));
    }
    return light;
}

// A full frame in one call, with no record of what changed.
void WorldPass::Draw(SDL_Renderer* renderer, Rasterizer* raster, const Camera& camera, const std::vector<Item>& items,
                     const std::vector<Light*>& lights, int width, int height) {
    Prepare(renderer, raster, camera, items, lights, width, height, nullptr);
    DrawWhole();
}

// Builds the frame's triangles and keys but paints no pixels. Call it once per frame: it advances
// frame_, and records are reused only if they carry the number just before. With `damage`, it also
// reports what each renderer and the background look like.
void WorldPass::Prepare(SDL_Renderer* renderer, Rasterizer* raster, const Camera& camera,
                        const std::vector<Item>& items, const std::vector<Light*>& lights, int width, int height,
                        FrameDamage* damage) {
    renderer_ = renderer;
    raster_ = raster;
    // The last frame's triangles stay until this frame has copied the ones it keeps.
    out_.swap(lastOut_);
    triangles_.swap(lastTriangles_);
    keys_.swap(lastKeys_);
    backdropKeys_.swap(lastBackdropKeys_);
    out_.clear();
    triangles_.clear();
    backdropKeys_.clear();
    keys_.clear();
    freshKeys_.clear();
    freshKeys_.reserve(items.size());
    // One slot per triangle of the last frame. TakeKept writes where the triangle went,
    // MergeWithLastSort reads it, and slots left at kNotKept mark triangles that are gone.
    keptAt_.assign(lastTriangles_.size() / 3, kNotKept);
    ++frame_;
    keptCount_ = 0;
    batches_ = 0;
    backdropReused_ = false;
    clear_ = ToColor(glm::vec4(glm::vec3(camera.backgroundColor), 1.f));
    // Zero until the size is known to be usable, so DrawWhole and DrawInside return at once after
    // an empty frame. Such a frame also breaks the run of frame numbers, and the next one emits
    // everything anew.
    width_ = height_ = 0;
    if (width <= 0 || height <= 0) return;

    width_ = width;
    height_ = height;
    // Kept above zero because every projection divides by a depth of at least near_.
    near_ = std::max(camera.nearClipPlane, 1e-4f);
    far_ = std::max(camera.farClipPlane, near_);
    focal_ = camera.FocalLength(height);
    centre_ = glm::vec2(width * 0.5f, height * 0.5f);
    SetUpLights(lights);
    const glm::mat4 view = camera.worldToCameraMatrix();
    // The transpose stands in for the inverse, which holds while the view's 3x3 part is a rotation
    // without scale.
    viewToWorld_ = glm::transpose(glm::mat3(view));

    // Every number of the camera and lights the triangles come from.
    frameNumbers_.clear();
    frameNumbers_.insert(frameNumbers_.end(), &view[0][0], &view[0][0] + 16);
    frameNumbers_.insert(frameNumbers_.end(), {near_, far_, focal_, centre_.x, centre_.y, static_cast<float>(width),
                                               static_cast<float>(height), ambient_.r, ambient_.g, ambient_.b});
    for (const DirLight& l : lights_)
        frameNumbers_.insert(frameNumbers_.end(),
                             {l.towards.x, l.towards.y, l.towards.z, l.color.r, l.color.g, l.color.b});
    // A counter stands for the whole list of numbers: records store it, and one integer comparison
    // tells whether camera, size or lights have changed since.
    if (frameNumbers_ != lastFrameNumbers_) ++frameLook_;
    frameNumbers_.swap(lastFrameNumbers_);

    // Without a rasterizer each renderer is emitted every frame, and that is also where missing
    // SDL textures are created.
    const bool keep = keepTriangles_ && raster_;
    allKept_ = keep && items.size() == lastItems_.size();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const MeshRenderer* r = item.renderer;
        // The list sizes before this renderer's output are the starts of its ranges, needed by
        // Remember and PutRenderer after the lists have grown.
        const size_t firstVertex = out_.size(), firstTriangle = triangles_.size();
        const size_t firstKey = keys_.size(), firstBackdrop = backdropKeys_.size();
        // The renderer's address names its part of the damage record; the background uses 1, which
        // no aligned object can have as its address.
        if (damage) damage->Open(reinterpret_cast<uintptr_t>(r));
        if (keep && TakeKept(item)) {
            // The place in the list has to match too. Triangles of equal depth are ordered by
            // their index, so swapped renderers can need another sort even if both were copied.
            allKept_ = allKept_ && lastItems_[i] == r;
        } else {
            allKept_ = false;
            EmitRenderer(item, view);
            if (keys_.size() > firstKey)
                freshKeys_.push_back({static_cast<uint32_t>(firstKey), static_cast<uint32_t>(keys_.size())});
            if (keep) Remember(item, firstVertex, firstTriangle, firstKey, firstBackdrop);
        }
        if (damage) PutRenderer(*damage, firstKey);
    }
    // These pointers are only compared by address, never followed, so renderers may be destroyed
    // between frames.
    lastItems_.clear();
    for (const Item& item : items) lastItems_.push_back(item.renderer);
    // The same triangles as the last frame's sort in the same order: it stands.
    if (!allKept_) worldSorted_ = false;
    // SortWorld returns early when the order stands and leaves sortedFrame_ alone. Moving it on
    // here lets the next changed frame still merge with this order instead of sorting from
    // scratch.
    if (allKept_ && sortedFrame_ + 1 == frame_) sortedFrame_ = frame_;
    if (frame_ % 60 == 0)
        for (auto it = kept_.begin(); it != kept_.end();) {
            // Taken before the entry is extracted or erased, since `it` can't be advanced through
            // the map afterwards.
            const auto next = std::next(it);
            // Records of this frame and the last survive: at frame 120 one stamped 119 stays and
            // one stamped 118 goes. An older one can't be reused anyway, as its triangles are no
            // longer in the last lists.
            if (it->second.frame + 1 < frame_) {
                if (spareKept_.size() < spareKept_.capacity())
                    spareKept_.push_back(kept_.extract(it));
                else
                    kept_.erase(it);
            }
            it = next;
        }
    FinishPrepare(damage);
}

// Transforms the mesh once, then emits it per sub-mesh. The members set here (queue_, texture_,
// uvs_ and the group values) are read by EmitVertex and PushTriangle, so they must be set before
// EmitSubMesh runs.
void WorldPass::EmitRenderer(const Item& item, const glm::mat4& view) {
    {
        const MeshRenderer* r = item.renderer;
        const Mesh* mesh = r->mesh().get();
        // A mesh needs exactly one normal per vertex; any other count draws nothing, since
        // VertexLight indexes the normals by vertex.
        if (!mesh || mesh->vertices.empty() || mesh->normals.size() != mesh->vertices.size()) return;
        TransformMesh(*r, *mesh, view);
        if (verts_.empty()) return;
        grouped_ = item.group != nullptr;
        // The whole group is placed by the depth of its own position, so that its parts don't
        // interleave with objects in front of or behind it.
        if (grouped_) groupDepth_ = (view * glm::vec4(item.group->position(), 1.f)).z;
        unitOrder_ = r->sortingOrder;
        for (size_t s = 0; s < mesh->subMeshCount(); ++s) {
            const Mesh::SubMesh sm = mesh->GetSubMesh(s);
            const Material* mat = MaterialFor(*r, s);
            if (mat->color().a <= 0.f) continue;
            queue_ = mat->renderQueue();
            texture_ = mat->texture().get();
            // Uvs are used only if there is one per vertex. Otherwise each corner gets (0, 0), so
            // the surface shows the colour found at that point of the texture.
            uvs_ = texture_ && mesh->uvs.size() == mesh->vertices.size() ? &mesh->uvs : nullptr;
            // Uploaded the first time a sub-mesh needs it. If creation fails nothing is stored, so
            // the next emission tries again.
            if (texture_ && renderer_ && !GpuTexture(texture_)) {
                SDL_Texture* gpu = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                     texture_->width(), texture_->height());
                if (gpu) {
                    SDL_UpdateTexture(gpu, nullptr, texture_->rgba().data(), texture_->width() * 4);
                    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
                    // Filtered like the software renderer's spans.
                    SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
                    gpuTextures_.emplace_back(mat->texture(), gpu);
                }
            }
            // Comes before the subtraction below, which is unsigned: a start of 12 in 10 indices
            // would wrap round to a huge count.
            if (sm.start >= mesh->indices.size()) continue;
            EmitSubMesh(*mesh, sm.start, std::min<uint32_t>(sm.count, mesh->indices.size() - sm.start), mat);
        }
    }
}

// Compares the values that shape the triangles besides the address, because a material can be
// edited in place.
bool WorldPass::MaterialLook::operator==(const MaterialLook& o) const {
    return material == o.material && color == o.color && texture == o.texture && wobbleX == o.wobbleX &&
           wobbleZ == o.wobbleZ && queue == o.queue && liquid == o.liquid && doubleSided == o.doubleSided &&
           flatShaded == o.flatShaded && unlit == o.unlit;
}

// With `fill` it records the inputs and returns true; without, it compares and stops at the first
// difference. Keeping both in one function keeps the two lists of fields in step: an input that
// affects the triangles but is left out here would leave stale ones on screen. Vertices or indices
// edited in place are noticed only through the mesh's version().
bool WorldPass::SameInputs(Kept& k, const Item& item, bool fill) const {
    const MeshRenderer& r = *item.renderer;
    const Mesh* mesh = r.mesh().get();
    const glm::mat4& model = r.transform().localToWorldMatrix();
    const glm::vec3 groupPosition = item.group ? item.group->position() : glm::vec3(0.f);
    const size_t subMeshes = mesh ? mesh->subMeshCount() : 0;
    if (fill) {
        k.model = model;
        k.mesh = mesh;
        k.meshVersion = mesh ? mesh->version() : 0;
        k.group = item.group;
        k.groupPosition = groupPosition;
        k.sortingOrder = r.sortingOrder;
        k.materials.resize(subMeshes);
    } else if (k.model != model || k.mesh != mesh || (mesh && k.meshVersion != mesh->version()) ||
               k.group != item.group || k.groupPosition != groupPosition || k.sortingOrder != r.sortingOrder ||
               k.materials.size() != subMeshes) {
        return false;
    }
    // The sizes agree by now, either just resized or just compared, so k.materials[s] is in range.
    for (size_t s = 0; s < subMeshes; ++s) {
        const Material* m = MaterialFor(r, s);
        const bool liquid = m->liquid();
        // The wobble values are read for liquids only and stored as 0 for the rest, as
        // TransformMesh uses them for liquids alone.
        const MaterialLook look{m,
                                m->color(),
                                m->texture().get(),
                                liquid ? m->GetFloat("_WobbleX") : 0.f,
                                liquid ? m->GetFloat("_WobbleZ") : 0.f,
                                m->renderQueue(),
                                liquid,
                                m->doubleSided(),
                                m->flatShaded(),
                                m->unlit()};
        if (fill)
            k.materials[s] = look;
        else if (!(k.materials[s] == look))
            return false;
    }
    return true;
}

// Copies a renderer's triangles from the last frame if nothing they depend on has changed, and
// moves its record on to their new place. Returns false with the output lists untouched, so the
// caller can emit instead.
bool WorldPass::TakeKept(const Item& item) {
    const auto it = kept_.find(item.renderer);
    if (it == kept_.end()) return false;
    Kept& k = it->second;
    // The record must be from the frame just before, as lastOut_ and its companions hold that
    // frame only. This also covers a renderer listed twice: the first copy stamps the record with
    // this frame, so the second is emitted.
    if (k.frame + 1 != frame_ || k.frameLook != frameLook_ || !SameInputs(k, item, false)) return false;
    // Copied from where the last frame put them, their indices moved along.
    const uint32_t vertexCount = k.vertices[1] - k.vertices[0];
    // Signed, because a renderer can move towards the front of the list when one before it shrinks
    // or disappears.
    const int vertexShift = static_cast<int>(out_.size()) - static_cast<int>(k.vertices[0]);
    // Unsigned and allowed to wrap: moving from 30 to 12 gives 2^32 - 18, and adding that to 30
    // gives 12 again.
    const uint32_t triangleShift = static_cast<uint32_t>(triangles_.size()) - k.triangles[0];
    out_.insert(out_.end(), lastOut_.begin() + k.vertices[0], lastOut_.begin() + k.vertices[1]);
    for (uint32_t t = k.triangles[0]; t < k.triangles[1]; ++t) triangles_.push_back(lastTriangles_[t] + vertexShift);
    // Slots count triangles while the values are offsets into the index list: one that moves from
    // offset 30 to 12 sets keptAt_[10] = 12.
    for (uint32_t t = k.triangles[0]; t < k.triangles[1]; t += 3) keptAt_[t / 3] = t + triangleShift;
    // The depth and order words stay valid because the camera is the same; just the offset into
    // the index list moves. The record's range is rewritten to where the copies lie now.
    auto copyKeys = [triangleShift](const std::vector<SortKey>& from, uint32_t range[2], std::vector<SortKey>& to) {
        const uint32_t begin = static_cast<uint32_t>(to.size());
        for (uint32_t i = range[0]; i < range[1]; ++i) {
            SortKey key = from[i];
            key.first += triangleShift;
            to.push_back(key);
        }
        range[0] = begin;
        range[1] = static_cast<uint32_t>(to.size());
    };
    copyKeys(lastKeys_, k.keys, keys_);
    copyKeys(lastBackdropKeys_, k.backdrop, backdropKeys_);
    k.vertices[1] = static_cast<uint32_t>(out_.size());
    k.vertices[0] = k.vertices[1] - vertexCount;
    k.triangles[0] += triangleShift;
    k.triangles[1] += triangleShift;
    k.frame = frame_;
    ++keptCount_;
    return true;
}

// Records what EmitRenderer has just appended, as ranges from the given starts to the present ends
// of the lists. It has to run before the next renderer adds its own output.
void WorldPass::Remember(const Item& item, size_t firstVertex, size_t firstTriangle, size_t firstKey,
                         size_t firstBackdrop) {
    auto it = kept_.find(item.renderer);
    // Reusing a discarded node spares the map an allocation and keeps the capacity of the node's
    // material list.
    if (it == kept_.end() && !spareKept_.empty()) {
        // Every field is filled in below.
        auto node = std::move(spareKept_.back());
        spareKept_.pop_back();
        node.key() = item.renderer;
        it = kept_.insert(std::move(node)).position;
    } else if (it == kept_.end()) {
        it = kept_.emplace(item.renderer, Kept{}).first;
    }
    Kept& k = it->second;
    SameInputs(k, item, true);
    k.frameLook = frameLook_;
    k.frame = frame_;
    k.vertices[0] = static_cast<uint32_t>(firstVertex);
    k.vertices[1] = static_cast<uint32_t>(out_.size());
    k.triangles[0] = static_cast<uint32_t>(firstTriangle);
    k.triangles[1] = static_cast<uint32_t>(triangles_.size());
    k.keys[0] = static_cast<uint32_t>(firstKey);
    k.keys[1] = static_cast<uint32_t>(keys_.size());
    k.backdrop[0] = static_cast<uint32_t>(firstBackdrop);
    k.backdrop[1] = static_cast<uint32_t>(backdropKeys_.size());
}

// The major word is compared first (queue, then depth or group depth), then the minor one (sorting
// order, then the triangle's depth). The final index makes equal depths come out the same way
// every time.
bool WorldPass::PaintedBefore(const SortKey& a, const SortKey& b) {
    // Painter's order: the farthest first.
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    return a.first < b.first;
}

// Sorts at most once for a given set of triangles, on the first draw that needs it. On return
// sortedKeys_, sorted_ and triangleRows_ describe the same triangles in the same order, which
// DrawBatches relies on.
void WorldPass::SortWorld() {
    if (worldSorted_) return;
    if (MergeWithLastSort()) {
        ListSorted(sortedKeys_);
    } else {
        sortedKeys_.assign(keys_.begin(), keys_.end());
        SortKeys(sortedKeys_);
    }
    FindTriangleBounds();
    worldSorted_ = true;
    sortedFrame_ = frame_;
    ++sorts_;
}

// Builds this frame's order from the last one when most of it can be carried over. On false,
// sortedKeys_ is unchanged and SortWorld sorts keys_ from the start.
bool WorldPass::MergeWithLastSort() {
    if (sortedFrame_ + 1 != frame_ || sortedKeys_.size() != lastKeys_.size()) return false;
    // The order is total (ties go by the triangle's place), so the kept keys in the last
    // order merged with the new ones sorted is the one sort of them all; the kept keys
    // stay in order unless their renderers swapped places, which the check below finds.
    keptSorted_.clear();
    for (const SortKey& k : sortedKeys_) {
        // A key with offset 6 is triangle 2 of the last frame; if keptAt_[2] is 3, its indices now
        // start at offset 3.
        const uint32_t at = k.first / 3 < keptAt_.size() ? keptAt_[k.first / 3] : kNotKept;
        if (at == kNotKept) continue;
        SortKey moved = k;
        moved.first = at;
        keptSorted_.push_back(moved);
    }
    if (!std::is_sorted(keptSorted_.begin(), keptSorted_.end(), PaintedBefore)) return false;
    freshSorted_.clear();
    for (const auto& range : freshKeys_)
        freshSorted_.insert(freshSorted_.end(), keys_.begin() + range[0], keys_.begin() + range[1]);
    // Each key should be either carried over or new. If the counts don't add up the merge would
    // lose or repeat triangles, so the full sort takes over.
    if (keptSorted_.size() + freshSorted_.size() != keys_.size()) return false;
    std::sort(freshSorted_.begin(), freshSorted_.end(), PaintedBefore);
    // Overwritten only now, after the old order has been read. std::merge writes into existing
    // elements and must not overlap its inputs, hence the resize and the separate lists.
    sortedKeys_.resize(keys_.size());
    std::merge(keptSorted_.begin(), keptSorted_.end(), freshSorted_.begin(), freshSorted_.end(), sortedKeys_.begin(),
               PaintedBefore);
    return true;
}

// Runs after the last renderer, when the key lists are complete, and before any drawing, because
// the draw calls act on backdropSame_.
void WorldPass::FinishPrepare(FrameDamage* damage) {
    // Drawing in bands needs room for every triangle: grown with the keys, in the frames
    // that grow them, so steady frames allocate nothing.
    triangleRows_.reserve(keys_.capacity());
    keptSorted_.reserve(keys_.capacity());
    keptAt_.reserve(triangles_.capacity() / 3);
    freshSorted_.reserve(keys_.capacity());
    bandTriangles_.reserve(keys_.capacity() * 3);
    // backdropLooks_ rises with each new look, so the damage record below holds one number in
    // place of all the backdrop's triangles.
    backdropSame_ = BackdropUnchanged();
    if (!backdropSame_) ++backdropLooks_;
    if (damage) {
        // Under everything: the clear colour and the backdrop's look, over the whole frame.
        struct {
            // Eight, four and four bytes leave no padding, whose contents would be undefined in
            // bytes that are compared.
            uint64_t looks;
            uint32_t backdrop;
            SDL_Color clear;
        } background{backdropKeys_.empty() ? 0 : backdropLooks_, !backdropKeys_.empty(), clear_};
        damage->Open(1);
        damage->Append(&background, sizeof background);
        damage->Include(SDL_Rect{0, 0, width_, height_});
    }
}

// Describes a plain black frame under the same id 1 that FinishPrepare uses for the background.
void WorldPass::PutBlank(FrameDamage& damage, int width, int height) {
    const uint32_t black = 0xff000000u;
    damage.Open(1);
    damage.Append(&black, sizeof black);
    damage.Include(SDL_Rect{0, 0, width, height});
}

// Reports the renderer's keys from `firstKey` on. Backdrop triangles are not among them, as the
// background's entry stands for those.
void WorldPass::PutRenderer(FrameDamage& damage, size_t firstKey) {
    // A triangle is its corners, its place in the painter's order and how it is filled.
    struct Triangle {
        uint64_t major, minor;
        const void* texture;
        SDL_Vertex corners[3];
        uint32_t blended;
    };
    static_assert(sizeof(Triangle) == 3 * 8 + 3 * sizeof(SDL_Vertex) + 4, "no padding in the compared bytes");
    // Inverted bounds: they stay that way if no triangle follows, which the test after the loop
    // uses to skip the area.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = firstKey; i < keys_.size(); ++i) {
        const SortKey& k = keys_[i];
        Triangle t;
        // The key's offset is left out on purpose. It changes whenever an earlier renderer grows
        // or shrinks, though nothing changes on screen.
        t.major = k.major;
        t.minor = k.minor;
        t.texture = k.texture;
        t.blended = k.blended;
        for (int c = 0; c < 3; ++c) {
            const SDL_Vertex& v = out_[static_cast<size_t>(triangles_[k.first + c])];
            t.corners[c] = v;
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        damage.Append(&t, sizeof t);
    }
    if (x0 > x1) return;
    // Pixels whose centres the triangles cover, and one more round them.
    damage.Include(FrameDamage::PixelBounds(x0, y0, x1, y1));
}

// The backdrop goes first because drawing it overwrites sorted_ with its own triangles; SortWorld
// then puts the world's back. A false result means the backdrop is still to be restored from its
// pixel copy, which DrawInBands does.
void WorldPass::DrawWhole() {
    if (width_ <= 0 || height_ <= 0) return;
    const bool drawn = DrawBackdrop(clear_);
    SortWorld();
    if (drawn)
        DrawBatches(sortedKeys_, nullptr);
    else
        DrawInBands(sortedKeys_);
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Entry t belongs to the triangle at sorted_[3t], so it has to be rebuilt whenever the order
// changes.
void WorldPass::FindTriangleBounds() {
    triangleRows_.clear();
    for (size_t i = 0; i < sorted_.size(); i += 3) {
        const SDL_FPoint& a = out_[static_cast<size_t>(sorted_[i])].position;
        const SDL_FPoint& b = out_[static_cast<size_t>(sorted_[i + 1])].position;
        const SDL_FPoint& c = out_[static_cast<size_t>(sorted_[i + 2])].position;
        triangleRows_.push_back({std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y}), std::min({a.x, b.x, c.x}),
                                 std::max({a.x, b.x, c.x})});
    }
}

// Repaints only the given rectangles and leaves the other pixels as they are. If the backdrop has
// changed, or there is no rasterizer, it draws nothing and the frame needs DrawWhole.
void WorldPass::DrawInside(const std::vector<SDL_Rect>& rects) {
    // Only over a kept backdrop (or a plain clear) that looks the same as the last frame's.
    if (!raster_ || width_ <= 0 || height_ <= 0 || !backdropSame_) return;
    backdropReused_ = !backdropKeys_.empty();
    SortWorld();
    for (const SDL_Rect& r : rects) {
        // Each rectangle is reset to its background before its triangles are drawn, so translucent
        // ones don't blend over their own earlier result, even where rectangles overlap.
        raster_->SetClip(&r);
        // The pixel copy has the right size here: BackdropUnchanged checks that before it reports
        // a backdrop as the same.
        if (backdropKeys_.empty())
            raster_->FillRect(r, SDL_Color{clear_.r, clear_.g, clear_.b, 255}, false);
        else
            raster_->RestoreRect(backdropPixels_, r);
        DrawBatches(sortedKeys_, &r);
    }
    raster_->SetClip(nullptr);
}

// Passes no band to DrawBatches, since triangleRows_ is not rebuilt for this order.
void WorldPass::DrawSorted(const std::vector<SortKey>& keys) {
    // Sorted as a copy: the keys stay in the order emitted for the next frame to keep.
    sortedBackdrop_.assign(keys.begin(), keys.end());
    SortKeys(sortedBackdrop_);
    DrawBatches(sortedBackdrop_, nullptr);
    // The triangles in painter's order are the backdrop's now.
    worldSorted_ = false;
}

void WorldPass::SortKeys(std::vector<SortKey>& keys) {
    std::sort(keys.begin(), keys.end(), PaintedBefore);
    ListSorted(keys);
}

// Lays the indices out so that key k owns entries 3k to 3k + 2, which lets a run of neighbouring
// keys be drawn as one stretch of the list.
void WorldPass::ListSorted(const std::vector<SortKey>& keys) {
    sorted_.clear();
    for (const SortKey& k : keys)
        sorted_.insert(sorted_.end(), triangles_.begin() + k.first, triangles_.begin() + k.first + 3);
}

// Restores the backdrop and draws the world over it in horizontal strips, so that each strip's
// pixels are finished before the next is begun. It relies on backdropPixels_ holding a picture of
// the present size.
void WorldPass::DrawInBands(const std::vector<SortKey>& keys) {
    const size_t frameBytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    // A set bandRows_ wins; frames up to kWholeFrameBytes go in one piece; larger ones get as many
    // rows as fit in kBandBytes, at least 16. At a width of 1920 a row takes 7680 bytes.
    const int rows = bandRows_ > 0                    ? bandRows_
                     : frameBytes <= kWholeFrameBytes ? height_
                                                      : std::max(16, static_cast<int>(kBandBytes / (width_ * 4u)));
    if (rows >= height_) {
        raster_->RestoreFrom(backdropPixels_);
        DrawBatches(keys, nullptr);
        return;
    }
    // The rows each triangle touches (found with the sort), so a band passes over the rest cheaply.
    for (int top = 0; top < height_; top += rows) {
        // The last band may be shorter: with 1080 rows in bands of 100, the one at 1000 gets 80.
        const SDL_Rect band{0, top, width_, std::min(rows, height_ - top)};
        raster_->SetClip(&band);
        raster_->RestoreRows(backdropPixels_, band.y, band.y + band.h);
        DrawBatches(keys, &band);
    }
    raster_->SetClip(nullptr);
}

// `keys` must be in the order sorted_ was listed from, and with a band triangleRows_ must match as
// well. Without a band the bounds are not read.
void WorldPass::DrawBatches(const std::vector<SortKey>& keys, const SDL_Rect* band) {
    // One call per run of opaque or blended triangles, in painter's order.
    const size_t end = keys.size();
    size_t start = 0;
    while (start < end) {
        size_t stop = start + 1;
        // Only neighbours are joined, as moving a triangle past another would break the painter's
        // order: opaque, opaque, blended, opaque makes three calls.
        while (stop < end && keys[stop].blended == keys[start].blended && keys[stop].texture == keys[start].texture)
            ++stop;
        const int* first = sorted_.data() + start * 3;
        int count = static_cast<int>((stop - start) * 3);
        const SurfaceTexture* texture = keys[start].texture;
        if (raster_) {
            Texels texels;
            if (texture) {
                texels.rgba = texture->rgba().data();
                texels.width = texture->width();
                texels.height = texture->height();
                texels.pitch = texture->width();
                texels.opaque = texture->opaque();
            }
            if (band) {
                // Only the run's triangles that reach into the band. A pixel's centre lies
                // half a pixel inside it: a triangle outside these bounds covers none.
                const float bandTop = static_cast<float>(band->y) - 1.f;
                const float bandBottom = static_cast<float>(band->y + band->h) + 1.f;
                const float bandLeft = static_cast<float>(band->x) - 1.f;
                const float bandRight = static_cast<float>(band->x + band->w) + 1.f;
                bandTriangles_.clear();
                for (size_t t = start; t < stop; ++t)
                    if (triangleRows_[t].last > bandTop && triangleRows_[t].first < bandBottom &&
                        triangleRows_[t].right > bandLeft && triangleRows_[t].left < bandRight)
                        bandTriangles_.insert(bandTriangles_.end(), sorted_.begin() + static_cast<ptrdiff_t>(t * 3),
                                              sorted_.begin() + static_cast<ptrdiff_t>(t * 3 + 3));
                first = bandTriangles_.data();
                count = static_cast<int>(bandTriangles_.size());
            }
            raster_->DrawTriangles(out_.data(), static_cast<int>(out_.size()), first, count,
                                   texture ? &texels : nullptr, keys[start].blended);
        } else {
            SDL_Texture* gpu = GpuTexture(texture);
            // SDL_RenderGeometry takes the blend mode from the texture if there is one and from
            // the renderer otherwise, so both are set.
            if (gpu) SDL_SetTextureBlendMode(gpu, keys[start].blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawBlendMode(renderer_, keys[start].blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer_, gpu, out_.data(), static_cast<int>(out_.size()), first, count);
        }
        ++batches_;
        start = stop;
    }
}

// Call it right after the backdrop has been drawn, while backdropNow_ still holds the look that
// BackdropUnchanged gathered this frame.
void WorldPass::KeepBackdropLook() {
    std::swap(backdropNow_, backdropKept_);
    backdropValid_ = true;
    ++backdropDraws_;
    // The next frames' look is gathered into the other buffer: grown now, in a frame that
    // makes a new picture anyway, so the frames that keep it allocate nothing.
    backdropNow_.corners.reserve(backdropKept_.corners.size());
    backdropNow_.textures.reserve(backdropKept_.textures.size());
}

// The corner counts are compared before the bytes, so memcmp can't read past the shorter list.
bool WorldPass::BackdropLook::operator==(const BackdropLook& other) const {
    return width == other.width && height == other.height && std::memcmp(&clear, &other.clear, sizeof clear) == 0 &&
           corners.size() == other.corners.size() && textures == other.textures &&
           std::memcmp(corners.data(), other.corners.data(), corners.size() * sizeof(SDL_Vertex)) == 0;
}

void WorldPass::Clear(SDL_Color clear) {
    if (raster_) {
        raster_->Clear(SDL_Color{clear.r, clear.g, clear.b, 255});
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
}

// Gathers the backdrop's look into backdropNow_ and compares it with the one last drawn. With no
// backdrop there is nothing to differ, and it returns true without gathering.
bool WorldPass::BackdropUnchanged() {
    if (backdropKeys_.empty()) return true;
    // What the backdrop looks like is exactly its screen triangles, their textures and
    // the clear colour. Emitted in the same order while the scene stays the same.
    BackdropLook& now = backdropNow_;
    now.corners.clear();
    now.textures.clear();
    now.clear = clear_;
    now.width = width_;
    now.height = height_;
    for (const SortKey& k : backdropKeys_) {
        for (int c = 0; c < 3; ++c) now.corners.push_back(out_[static_cast<size_t>(triangles_[k.first + c])]);
        now.textures.push_back(k.texture);
    }
    return backdropValid_ && now == backdropKept_ &&
           (!raster_ || backdropPixels_.size() == static_cast<size_t>(width_) * height_);
}

// Returns true once the background is in the frame. False means a valid pixel copy exists and the
// caller still has to restore it.
bool WorldPass::DrawBackdrop(SDL_Color clear) {
    if (backdropKeys_.empty()) {
        Clear(clear);
        return true;
    }
    const bool same = backdropSame_;

    if (raster_) {
        // A kept copy of the frame's pixels: copying 2 MB back costs far less than drawing.
        const size_t size = static_cast<size_t>(width_) * height_;
        if (same && backdropPixels_.size() == size) {
            // Put back band by band, under the rest of the world.
            backdropReused_ = true;
            return false;
        }
        Clear(clear);
        DrawSorted(backdropKeys_);
        // Saved before any world triangle is drawn, so the copy holds the backdrop alone.
        raster_->SaveTo(backdropPixels_);
        KeepBackdropLook();
        return true;
    }

    int tw = 0, th = 0;
    if (backdrop_) SDL_QueryTexture(backdrop_, nullptr, nullptr, &tw, &th);
    if (backdrop_ && (tw != width_ || th != height_)) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
    }
    if (!backdrop_) {
        backdrop_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        // A new texture has no picture yet, so it must be drawn even if the look has not changed.
        backdropValid_ = false;
        // Without a target texture the backdrop is simply drawn every frame.
        if (!backdrop_) {
            Clear(clear);
            DrawSorted(backdropKeys_);
            return true;
        }
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    }
    if (!same || !backdropValid_) {
        // The target in use is put back afterwards, as the frame itself may be going into a
        // texture.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, backdrop_);
        Clear(clear);
        DrawSorted(backdropKeys_);
        SDL_SetRenderTarget(renderer_, previous);
        KeepBackdropLook();
    } else {
        backdropReused_ = true;
    }
    SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
    return true;
}

// Fills verts_ with view and screen positions for EmitSubMesh. An empty verts_ on return means
// there is nothing to draw.
void WorldPass::TransformMesh(const MeshRenderer& r, const Mesh& mesh, const glm::mat4& view) {
    verts_.clear();
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const glm::mat3 model3(model);
    // A zero scale on any axis flattens the mesh to nothing visible.
    if (std::abs(glm::determinant(model3)) < 1e-12f) return;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
    // stretched by 2 along x, the normal (1, 1, 0) becomes (0.5, 1, 0). The lengths change, so
    // VertexLight normalizes.
    normalMatrix_ = glm::transpose(glm::inverse(model3));
    normals_ = &mesh.normals;
    const glm::mat4 modelView = view * model;

    const std::vector<glm::vec3>* positions = &mesh.vertices;
    for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
        const Material* mat = MaterialFor(r, s);
        if (!mat->liquid()) continue;
        // Copied at the first liquid sub-mesh only. The shared mesh stays untouched, and further
        // liquid parts add their tilt to the same copy.
        if (positions != &local_) {
            local_.assign(mesh.vertices.begin(), mesh.vertices.end());
            positions = &local_;
        }
        // The top of this sub-mesh is its surface: tilt it as a plane through its centre.
        const Mesh::SubMesh sm = mesh.GetSubMesh(s);
        const uint32_t end = std::min<uint32_t>(sm.start + sm.count, mesh.indices.size());
        float top = -1e30f;
        for (uint32_t i = sm.start; i < end; ++i)
            if (mesh.indices[i] < mesh.vertices.size()) top = std::max(top, mesh.vertices[mesh.indices[i]].y);
        // The tolerance grows with the height, as float error does: 0.0001 for a top at 0.5, 0.005
        // for one at 50.
        const float eps = 1e-4f * std::max(1.f, std::abs(top));
        glm::vec2 centre(0.f);
        int onTop = 0;
        // Borrowed as marks for surface vertices, so one shared by several triangles counts once
        // towards the centre. EmitSubMesh refills the list for its own use.
        remap_.assign(mesh.vertices.size(), 0);
        for (uint32_t i = sm.start; i < end; ++i) {
            const uint32_t v = mesh.indices[i];
            if (v >= mesh.vertices.size() || remap_[v] || mesh.vertices[v].y < top - eps) continue;
            remap_[v] = 1;
            centre += glm::vec2(mesh.vertices[v].x, mesh.vertices[v].z);
            ++onTop;
        }
        // No valid index was found, and the mean below would divide by zero.
        if (onTop == 0) continue;
        centre /= static_cast<float>(onTop);
        const float slopeX = mat->GetFloat("_WobbleX"), slopeZ = mat->GetFloat("_WobbleZ");
        // centre.y holds a z value here. Offsets from the mean sum to zero, so the surface keeps
        // its average height: with top 1 and slopeX 0.1, a vertex 2 beyond the centre along z
        // rises to 1.2.
        for (size_t v = 0; v < mesh.vertices.size(); ++v) {
            if (!remap_[v]) continue;
            // Tilting about X raises the surface along Z; about Z, along X.
            local_[v].y = top + (mesh.vertices[v].z - centre.y) * slopeX + (mesh.vertices[v].x - centre.x) * slopeZ;
        }
    }

    // Every vertex of every mesh, every frame: the affine part spelled out, so it stays
    // a dozen multiply-adds per vertex.
    const glm::vec3 cx(modelView[0]), cy(modelView[1]), cz(modelView[2]), t(modelView[3]);
    verts_.resize(mesh.vertices.size());
    const glm::vec3* in = positions->data();
    for (size_t i = 0; i < verts_.size(); ++i) {
        ViewVertex& vv = verts_[i];
        const glm::vec3 p = in[i];
        vv.view = glm::vec3(cx.x * p.x + cy.x * p.y + cz.x * p.z + t.x, cx.y * p.x + cy.y * p.y + cz.y * p.z + t.y,
                            cx.z * p.x + cy.z * p.y + cz.z * p.z + t.z);
        // Vertices in front of the near plane get no screen position, and EmitSubMesh sends their
        // triangles to EmitClipped instead. With focal length 500, depth 10 and x = 2, k is 50 and
        // the point lands 100 pixels right of the centre.
        if (vv.view.z >= near_) {
            const float k = focal_ / vv.view.z;
            vv.screen = glm::vec2(centre_.x + vv.view.x * k, centre_.y - vv.view.y * k);
        }
        vv.lit = 0;
    }
}

// Works out a vertex's light on first use and stores it. One-sided and two-sided results have
// their own bit and slot, because sub-meshes with different materials can share a vertex. The
// reference is good until verts_ is refilled.
const glm::vec3& WorldPass::VertexLight(uint32_t index, bool twoSided) {
    ViewVertex& vv = verts_[index];
    const uint8_t bit = twoSided ? 2 : 1;
    glm::vec3& light = twoSided ? vv.twoSided : vv.front;
    if (!(vv.lit & bit)) {
        light = LightFor(glm::normalize(normalMatrix_ * (*normals_)[index]), twoSided);
        vv.lit |= bit;
    }
    return light;
}

// Appends a screen vertex and returns its index. The mesh vertex must be at or beyond the near
// plane, or its screen position is not set.
int WorldPass::EmitVertex(uint32_t meshIndex, const glm::vec4& color) {
    const ViewVertex& vv = verts_[meshIndex];
    SDL_Vertex v;
    v.position = SDL_FPoint{vv.screen.x, vv.screen.y};
    v.color = ToColor(color);
    const glm::vec2 uv = uvs_ ? (*uvs_)[meshIndex] : glm::vec2(0.f);
    v.tex_coord = SDL_FPoint{uv.x, uv.y};
    out_.push_back(v);
    return static_cast<int>(out_.size() - 1);
}

// Drops triangles that can't be seen, cuts those that cross the near plane and emits the rest with
// one colour per face or per corner. Smoothly shaded corners are shared between triangles through
// remap_.
void WorldPass::EmitSubMesh(const Mesh& mesh, uint32_t start, uint32_t count, const Material* material) {
    const size_t nv = mesh.vertices.size();
    // -1 means not emitted yet. Reset for each sub-mesh, since the emitted colour and uv depend on
    // its material.
    remap_.assign(nv, -1);
    const bool twoSided = material->doubleSided();
    const bool unlit = material->unlit();
    const bool hasColors = mesh.colors.size() == nv;
    const glm::vec4 base = material->color();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const bool flat = material->flatShaded() && !unlit;
    auto litColor = [&](uint32_t v) {
        const glm::vec4 c = hasColors ? base * mesh.colors[v] : base;
        if (unlit) return c;
        return glm::vec4(glm::vec3(c) * VertexLight(v, twoSided), c.a);
    };
    // One colour for the whole face, lit by the face's own normal.
    auto faceColor = [&](const uint32_t corner[3]) {
        // The cross product is in view space while the lights are in world space, so the normal is
        // turned back before lighting.
        const glm::vec3 faceNormal = glm::cross(verts_[corner[1]].view - verts_[corner[0]].view,
                                                verts_[corner[2]].view - verts_[corner[0]].view);
        const float len = glm::length(faceNormal);
        // Corners in a line give a zero normal; straight up is used rather than dividing by zero.
        const glm::vec3 n = len > 0.f ? viewToWorld_ * (faceNormal / len) : glm::vec3(0.f, 1.f, 0.f);
        glm::vec4 c = base;
        if (hasColors) c *= (mesh.colors[corner[0]] + mesh.colors[corner[1]] + mesh.colors[corner[2]]) / 3.f;
        return glm::vec4(glm::vec3(c) * LightFor(n, twoSided), c.a);
    };

    const uint32_t end = start + count;
    // Leftover indices that don't make a triangle are ignored: with 7, t takes 0 and 3 and stops
    // at 6.
    for (uint32_t t = start; t + 2 < end; t += 3) {
        const uint32_t corner[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        if (corner[0] >= nv || corner[1] >= nv || corner[2] >= nv) continue;
        const ViewVertex& a = verts_[corner[0]];
        const ViewVertex& b = verts_[corner[1]];
        const ViewVertex& c = verts_[corner[2]];
        // Nothing is cut at the far plane: a triangle goes only when all three corners lie beyond
        // it, and one that crosses it is drawn whole.
        if (a.view.z > far_ && b.view.z > far_ && c.view.z > far_) continue;
        const int behind = (a.view.z < near_) + (b.view.z < near_) + (c.view.z < near_);
        if (behind == 3) continue;
        if (behind > 0) {
            glm::vec4 colors[3] = {litColor(corner[0]), litColor(corner[1]), litColor(corner[2])};
            if (flat) colors[0] = colors[1] = colors[2] = faceColor(corner);
            EmitClipped(corner, colors, twoSided);
            continue;
        }
        // Entirely off one side of the screen.
        if ((a.screen.x < 0 && b.screen.x < 0 && c.screen.x < 0) ||
            (a.screen.x > w && b.screen.x > w && c.screen.x > w) ||
            (a.screen.y < 0 && b.screen.y < 0 && c.screen.y < 0) ||
            (a.screen.y > h && b.screen.y > h && c.screen.y > h))
            continue;
        const float area = ScreenArea(a.screen, b.screen, c.screen);
        if (area == 0.f || (!twoSided && area < 0.f)) continue;
        if (flat) {
            const glm::vec4 color = faceColor(corner);
            // These corners are not shared through remap_, as the neighbouring face needs the same
            // points in another colour.
            const int first = static_cast<int>(out_.size());
            for (int k = 0; k < 3; ++k) EmitVertex(corner[k], color);
            PushTriangle(first, first + 1, first + 2, (a.view.z + b.view.z + c.view.z) * (1.f / 3.f));
            continue;
        }
        int idx[3];
        for (int k = 0; k < 3; ++k) {
            int& m = remap_[corner[k]];
            if (m < 0) m = EmitVertex(corner[k], litColor(corner[k]));
            idx[k] = m;
        }
        // Corners a shade apart get one colour: the rasterizer fills a single-colour
        // triangle more than twice as fast, and the eye cannot tell.
        const SDL_Color c0 = out_[idx[0]].color, c1 = out_[idx[1]].color, c2 = out_[idx[2]].color;
        // The allowed difference grows as alpha falls: 3 steps at alpha 255, 15 at alpha 51. The
        // lower limit of 1 avoids dividing by zero.
        const int tolerance = static_cast<int>(kShade * 255.f / std::max<float>(c0.a, 1.f));
        auto close = [tolerance](SDL_Color p, SDL_Color q) {
            return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
                   std::abs(p.b - q.b) <= tolerance && p.a == q.a;
        };
        const bool same = c0.r == c1.r && c0.g == c1.g && c0.b == c1.b && c0.a == c1.a && c0.r == c2.r &&
                          c0.g == c2.g && c0.b == c2.b && c0.a == c2.a;
        // All three pairs are tested because closeness doesn't carry over: 100 and 106 are each
        // within 3 of 103, but 6 apart from each other.
        if (!same && close(c0, c1) && close(c0, c2) && close(c1, c2)) {
            const SDL_Color flat{static_cast<Uint8>((c0.r + c1.r + c2.r) / 3),
                                 static_cast<Uint8>((c0.g + c1.g + c2.g) / 3),
                                 static_cast<Uint8>((c0.b + c1.b + c2.b) / 3), c0.a};
            for (int k = 0; k < 3; ++k) {
                // Recoloured copies, because the originals may belong to other triangles through
                // remap_. The copy is made before push_back, which can move the list's storage.
                SDL_Vertex v = out_[idx[k]];
                v.color = flat;
                out_.push_back(v);
                idx[k] = static_cast<int>(out_.size() - 1);
            }
        }
        PushTriangle(idx[0], idx[1], idx[2], (a.view.z + b.view.z + c.view.z) * (1.f / 3.f));
    }
}

// Expects one or two corners in front of the near plane: one leaves a quad, two leave a triangle.
// The new corners exist for this triangle alone and are not shared.
void WorldPass::EmitClipped(const uint32_t corner[3], const glm::vec4 colors[3], bool twoSided) {
    // Cut the triangle at the near plane; what is left is a triangle or a quad.
    ClipVertex in[3];
    for (int k = 0; k < 3; ++k)
        in[k] = ClipVertex{verts_[corner[k]].view, colors[k], uvs_ ? (*uvs_)[corner[k]] : glm::vec2(0.f)};
    ClipVertex poly[4];
    int n = 0;
    for (int k = 0; k < 3; ++k) {
        const ClipVertex& p = in[k];
        const ClipVertex& q = in[(k + 1) % 3];
        const bool pIn = p.view.z >= near_, qIn = q.view.z >= near_;
        if (pIn) poly[n++] = p;
        if (pIn != qIn) {
            // The share of the way from p to q at which the edge meets the plane: with depths -1
            // and 3 and near_ at 1, t is 0.5. The ends lie on opposite sides, so the divisor is
            // never zero.
            const float t = (near_ - p.view.z) / (q.view.z - p.view.z);
            poly[n++] =
                ClipVertex{p.view + (q.view - p.view) * t, p.color + (q.color - p.color) * t, p.uv + (q.uv - p.uv) * t};
        }
    }
    if (n < 3) return;
    glm::vec2 screen[4];
    for (int k = 0; k < n; ++k)
        screen[k] = centre_ + glm::vec2(poly[k].view.x, -poly[k].view.y) * (focal_ / poly[k].view.z);
    float area = 0.f;
    // The facing is tested after the cut, since corners in front of the plane have no usable
    // screen position before it.
    for (int k = 1; k + 1 < n; ++k) area += ScreenArea(screen[0], screen[k], screen[k + 1]);
    if (area == 0.f || (!twoSided && area < 0.f)) return;
    const int base = static_cast<int>(out_.size());
    float depth = 0.f;
    for (int k = 0; k < n; ++k) {
        SDL_Vertex v;
        v.position = SDL_FPoint{screen[k].x, screen[k].y};
        v.color = ToColor(poly[k].color);
        v.tex_coord = SDL_FPoint{poly[k].uv.x, poly[k].uv.y};
        out_.push_back(v);
        depth += poly[k].view.z;
    }
    // Both halves of a quad get the same depth, so they sort next to each other unless another
    // triangle ties with them.
    depth /= static_cast<float>(n);
    // A fan round the first corner: four corners give (0, 1, 2) and (0, 2, 3).
    for (int k = 1; k + 1 < n; ++k) PushTriangle(base, base + k, base + k + 1, depth);
}

// Stores the indices and a sort key that points to them. Queues up to kBackdropQueue go to the
// backdrop, which is drawn apart and kept between frames; the rest belong to the world.
void WorldPass::PushTriangle(int a, int b, int c, float depth) {
    const uint32_t first = static_cast<uint32_t>(triangles_.size());
    triangles_.insert(triangles_.end(), {a, b, c});
    // One translucent corner is enough, as alpha is stepped across the whole triangle; a texture
    // that isn't opaque does the same.
    const bool blended =
        out_[a].color.a < 255 || out_[b].color.a < 255 || out_[c].color.a < 255 || (texture_ && !texture_->opaque());
    // Parts of a group in one queue share the first word, so sortingOrder decides between them
    // before depth: order 0 is painted before order 1 even where it is nearer. Ungrouped triangles
    // go by their own depth at once.
    const SortKey key{KeyWord(queue_, grouped_ ? groupDepth_ : depth), KeyWord(grouped_ ? unitOrder_ : 0, depth), first,
                      blended, texture_};
    (queue_ <= Material::kBackdropQueue ? backdropKeys_ : keys_).push_back(key);
}

}  // namespace engine
