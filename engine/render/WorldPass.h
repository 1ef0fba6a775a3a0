#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class FrameDamage;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class Rasterizer;
class SurfaceTexture;
class Transform;

// Draws mesh renderers as seen by a camera: vertices transformed and lit on the CPU,
// clipped at the near plane, back faces culled, every triangle of the frame sorted back
// to front and drawn in runs, opaque runs without blending: by our own rasteriser
// straight into the frame, or with SDL_RenderGeometry on a GPU renderer. Scratch buffers are kept between frames, so a
// steady scene allocates nothing. The backdrop (floors, rooms: the lowest queues) is kept
// as a picture and only drawn again when its triangles change.
class WorldPass {
public:
    // A renderer to draw and the sorting group it belongs to (nullptr: none).
    struct Item {
        MeshRenderer* renderer;
        const Transform* group;
    };

    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Clears to the camera's background and draws the items, with `raster` when given,
    // else with `renderer`.
    void Draw(SDL_Renderer* renderer, Rasterizer* raster, const Camera& camera, const std::vector<Item>& items,
              const std::vector<Light*>& lights, int width, int height);
    // Draw in two halves: the triangles worked out (each renderer's, and the background,
    // put in `damage` when given), then drawn over the whole frame or only inside some
    // rectangles (with the rasteriser, once a whole frame kept the backdrop's picture).
    void Prepare(SDL_Renderer* renderer, Rasterizer* raster, const Camera& camera, const std::vector<Item>& items,
                 const std::vector<Light*>& lights, int width, int height, FrameDamage* damage);
    void DrawWhole();
    void DrawInside(const std::vector<SDL_Rect>& rects);
    // Keeps each renderer's screen triangles (transformed, lit, clipped) while its matrix,
    // mesh, materials, sorting, the camera and the lights stay the same (on by default).
    void SetKeepTriangles(bool on) { keepTriangles_ = on; }
    // Renderers whose triangles the last Prepare kept, and the ones it worked out.
    size_t keptCount() const { return keptCount_; }
    // Times the world's triangles were sorted (not when none of them changed).
    size_t sortCount() const { return sorts_; }
    // A frame with no camera: black, as an operation of `damage`.
    static void PutBlank(FrameDamage& damage, int width, int height);

    // Triangles and SDL_RenderGeometry calls in the last Draw.
    size_t triangleCount() const { return backdropKeys_.size() + keys_.size(); }
    size_t batchCount() const { return batches_; }
    // The backdrop (queues up to Material::kBackdropQueue) came from the last frame's
    // picture because it looked the same.
    bool backdropReused() const { return backdropReused_; }
    // Times the backdrop's picture was drawn afresh (its first frame, and when it changed).
    size_t backdropDrawCount() const { return backdropDraws_; }
    // Rows per band over a kept backdrop (0: as fit the cache); the picture is the same.
    void SetBandRows(int rows) { bandRows_ = std::max(rows, 0); }

private:
    struct ViewVertex {
        glm::vec3 view;    // view space
        glm::vec2 screen;  // pixels, valid when view.z >= near
        glm::vec3 front;   // light on the front side, once lit
        glm::vec3 twoSided;
        uint8_t lit;  // which of the two is worked out (bits 1, 2)
    };
    // Queue first, then the unit (a sorting group, or the triangle itself) back to
    // front, then the order inside the unit, then the triangle back to front, then the
    // order emitted: packed into two words so sorting compares integers.
    struct SortKey {
        uint64_t major;  // queue, unit depth
        uint64_t minor;  // order, depth
        uint32_t first;  // into triangles_
        bool blended;    // some corner or texel is not opaque
        const SurfaceTexture* texture;
    };

    void SetUpLights(const std::vector<Light*>& lights);
    // The triangles of the renderer emitted since `firstKey`, as its operation's bytes.
    void PutRenderer(FrameDamage& damage, size_t firstKey);
    // Whether the backdrop looks as its kept picture (gathering the look into backdropNow_).
    bool BackdropUnchanged();
    // The renderer's triangles from the last frame when nothing they come from changed.
    bool TakeKept(const Item& item);
    void Remember(const Item& item, size_t firstVertex, size_t firstTriangle, size_t firstKey, size_t firstBackdrop);
    // keys_ sorted into sortedKeys_ and sorted_, unless they are the last sort's.
    void SortWorld();
    // sortedKeys_ from the last frame's sort: the kept renderers' keys in that order, the
    // new ones sorted and merged in; false when the last sort is not there to start from.
    bool MergeWithLastSort();
    // After the renderers: what drawing needs, the backdrop's look, the background operation.
    void FinishPrepare(FrameDamage* damage);
    // The light reaching a surface facing `worldNormal`.
    glm::vec3 LightFor(const glm::vec3& worldNormal, bool twoSided) const;
    void TransformMesh(const MeshRenderer& renderer, const Mesh& mesh, const glm::mat4& view);
    // A renderer's triangles worked out afresh.
    void EmitRenderer(const Item& item, const glm::mat4& view);
    // The light on a vertex of the mesh being emitted, worked out when first asked for:
    // the vertices of culled faces are never lit.
    const glm::vec3& VertexLight(uint32_t index, bool twoSided);
    void EmitSubMesh(const Mesh& mesh, uint32_t start, uint32_t count, const Material* material);
    int EmitVertex(uint32_t meshIndex, const glm::vec4& color);
    void EmitClipped(const uint32_t corner[3], const glm::vec4 colors[3], bool twoSided);
    void PushTriangle(int a, int b, int c, float depth);
    // The picture a GPU renderer draws `texture` from, made on first use.
    SDL_Texture* GpuTexture(const SurfaceTexture* texture);
    // Sorts `keys` into painter's order and draws them.
    void DrawSorted(const std::vector<SortKey>& keys);
    static bool PaintedBefore(const SortKey& a, const SortKey& b);
    // Painter's order into `sorted_`.
    void SortKeys(std::vector<SortKey>& keys);
    // The triangles of keys already in painter's order into `sorted_`.
    void ListSorted(const std::vector<SortKey>& keys);
    // The sorted triangles in runs of one kind, each a call; only those reaching into
    // `band` when one is given (its triangles' rows in `triangleRows_`).
    void DrawBatches(const std::vector<SortKey>& keys, const SDL_Rect* band);
    // The kept backdrop and the sorted triangles over it, a band of rows at a time: a band
    // stays in the processor's cache while layer after layer of glass is blended over it.
    void DrawInBands(const std::vector<SortKey>& keys);
    void Clear(SDL_Color clear);
    // Draws the backdrop; false when its kept picture is to be put back by DrawInBands.
    bool DrawBackdrop(SDL_Color clear);
    // Takes the look just drawn as the kept one.
    void KeepBackdropLook();

    // Where this frame goes: the rasteriser when set, else the SDL renderer.
    SDL_Renderer* renderer_ = nullptr;
    Rasterizer* raster_ = nullptr;

    // Frame constants.
    float near_ = 0.3f, far_ = 1000.f, focal_ = 1.f;
    glm::vec2 centre_{0.f};
    int width_ = 0, height_ = 0;
    glm::vec3 ambient_{0.f};
    glm::mat3 viewToWorld_{1.f};
    glm::mat3 normalMatrix_{1.f};  // the mesh being emitted's
    const std::vector<glm::vec3>* normals_ = nullptr;
    struct DirLight {
        glm::vec3 towards;  // unit vector pointing at the light
        glm::vec3 color;
    };
    std::vector<DirLight> lights_;

    // The unit being emitted.
    int queue_ = 0;
    int unitOrder_ = 0;
    size_t batches_ = 0;
    bool grouped_ = false;
    const SurfaceTexture* texture_ = nullptr;
    const std::vector<glm::vec2>* uvs_ = nullptr;  // the textured sub-mesh's, else nullptr
    float groupDepth_ = 0.f;

    // Per-mesh scratch.
    std::vector<glm::vec3> local_;
    std::vector<ViewVertex> verts_;
    std::vector<int> remap_;

    // What a renderer's triangles were worked out from, and where the last frame put them.
    struct MaterialLook {
        const Material* material;
        glm::vec4 color;
        const SurfaceTexture* texture;
        float wobbleX, wobbleZ;
        int queue;
        bool liquid, doubleSided, flatShaded, unlit;
        bool operator==(const MaterialLook& o) const;
    };
    struct Kept {
        glm::mat4 model{1.f};
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        const Transform* group = nullptr;
        glm::vec3 groupPosition{0.f};
        int sortingOrder = 0;
        std::vector<MaterialLook> materials;
        uint64_t frameLook = 0;
        uint64_t frame = 0;  // when last drawn
        uint32_t vertices[2], triangles[2], keys[2], backdrop[2];
    };
    // Whether `k`'s inputs are the renderer's now (filling them in when `fill`).
    bool SameInputs(Kept& k, const Item& item, bool fill) const;
    std::unordered_map<const MeshRenderer*, Kept> kept_;
    static constexpr size_t kSpareKept = 256;
    // Entries of renderers gone, reused for new ones with their lists' room.
    std::vector<std::unordered_map<const MeshRenderer*, Kept>::node_type> spareKept_;
    bool keepTriangles_ = true;
    size_t keptCount_ = 0;
    size_t sorts_ = 0;
    uint64_t frame_ = 0;
    // The camera and lights as numbers; a change of any starts a new look.
    std::vector<float> frameNumbers_, lastFrameNumbers_;
    uint64_t frameLook_ = 0;
    // The last frame's renderers in order, and whether this frame's are the same so far.
    std::vector<const MeshRenderer*> lastItems_;
    bool allKept_ = false;
    bool worldSorted_ = false;
    // The frame sortedKeys_ is the sort of; where each of the last frame's triangles is
    // now (kNotKept when emitted afresh); the renderers' keys emitted afresh, as ranges.
    static constexpr uint32_t kNotKept = ~uint32_t{0};
    uint64_t sortedFrame_ = 0;
    std::vector<uint32_t> keptAt_;
    std::vector<std::array<uint32_t, 2>> freshKeys_;
    std::vector<SortKey> keptSorted_, freshSorted_;

    // Per-frame output, and the last frame's (kept triangles are copied from there).
    std::vector<SDL_Vertex> lastOut_;
    std::vector<int> lastTriangles_;
    std::vector<SortKey> lastKeys_, lastBackdropKeys_;
    std::vector<SortKey> sortedKeys_, sortedBackdrop_;
    std::vector<SDL_Vertex> out_;
    std::vector<int> triangles_;
    std::vector<SortKey> backdropKeys_;  // queues up to Material::kBackdropQueue
    std::vector<SortKey> keys_;          // the rest
    std::vector<int> sorted_;
    // Drawing in bands: the top and bottom of each sorted triangle, and a band's triangles
    // of one run.
    struct TriangleRows {
        float first, last;
        float left, right;
    };
    void FindTriangleBounds();
    std::vector<TriangleRows> triangleRows_;
    std::vector<int> bandTriangles_;
    // Rows per band: as many as fill half a megabyte, within most processors' L2 cache.
    // Frames up to this size are drawn whole: at 540 x 960 (2 MB) bands cost more than
    // they save, at 1080 x 1920 they save 5-8 % of the close-ups' time.
    static constexpr size_t kBandBytes = 512 * 1024;
    static constexpr size_t kWholeFrameBytes = 4 * 1024 * 1024;
    int bandRows_ = 0;

    // The backdrop's last picture and what it showed.
    SDL_Texture* backdrop_ = nullptr;
    // GPU copies of surface textures; the weak pointer tells a freed one from a new one at its address.
    std::vector<std::pair<std::weak_ptr<const SurfaceTexture>, SDL_Texture*>> gpuTextures_;
    std::vector<uint32_t> backdropPixels_;
    // What the kept picture showed: its triangles' corners in the order emitted, each
    // triangle's texture, the clear colour and the size. Compared whole each frame, which
    // is cheaper than drawing it and exact, unlike a hash.
    struct BackdropLook {
        std::vector<SDL_Vertex> corners;
        std::vector<const SurfaceTexture*> textures;
        SDL_Color clear{0, 0, 0, 0};
        int width = 0, height = 0;
        bool operator==(const BackdropLook& other) const;
    };
    BackdropLook backdropNow_, backdropKept_;
    bool backdropValid_ = false;
    // This frame's clear colour and whether its backdrop looks as the kept picture.
    SDL_Color clear_{0, 0, 0, 255};
    bool backdropSame_ = false;
    // Counts the backdrop's looks: a new one changes the background operation.
    uint64_t backdropLooks_ = 0;
    bool backdropReused_ = false;
    size_t backdropDraws_ = 0;
};

}  // namespace engine
