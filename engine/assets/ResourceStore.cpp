/*
 * Turns resource paths into cached objects. Builders, loaders and the default root are shared by
 * the whole process, while each store owns what it built or loaded and hands out raw pointers that
 * hold until Clear or its destructor. LoadTemplate runs a registered builder on a detached root;
 * Load checks the path and the cache, finds the file through Locate and passes it to the kind's
 * loader. Failures are not cached, so the next call tries again. A store copies the default root
 * when constructed, so SetDefaultRoot must come before that.
 */
#include "engine/assets/ResourceStore.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::string kindName;
    std::vector<std::string> extensions;
    ResourceStore::Loader loader;
};

// A function-local static, so that registrations made during static initialization elsewhere find
// a constructed map.
ResourceStore::Templates& templateBuilders() {
    static ResourceStore::Templates m;
    return m;
}

std::map<std::type_index, LoaderEntry>& loaders() {
    static std::map<std::type_index, LoaderEntry> m = [] {
        std::map<std::type_index, LoaderEntry> init;
        // Locate tries the extensions in this order, so "a/b" finds b.txt before b.json; the empty
        // one matches a path that already carries its extension.
        init.emplace(
            std::type_index(typeid(TextAsset)),
            LoaderEntry{"text", {".txt", ".json", ""}, [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
                            std::ifstream in(file, std::ios::binary);
                            if (!in) return nullptr;
                            std::ostringstream ss;
                            ss << in.rdbuf();
                            return std::make_unique<TextAsset>(ss.str());
                        }});
        return init;
    }();
    return m;
}

std::filesystem::path& defaultRoot() {
    static std::filesystem::path p = "assets";
    return p;
}

// "ui/Panel" gives "Panel"; a path without a slash comes back whole.
std::string LastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Registering a path again replaces its builder, but a template that a store has already built
// stays as it is.
void ResourceStore::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    templateBuilders()[path] = std::move(builder);
}

// Returned by value, so later registrations do not alter the saved set.
ResourceStore::Templates ResourceStore::RegisteredTemplates() { return templateBuilders(); }

void ResourceStore::RestoreTemplates(Templates templates) { templateBuilders() = std::move(templates); }

bool ResourceStore::HasTemplate(std::string_view path) { return templateBuilders().count(path) > 0; }

std::vector<std::string> ResourceStore::TemplatePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : templateBuilders()) paths.push_back(entry.first);
    return paths;
}

void ResourceStore::RegisterLoader(std::type_index kind, std::string kindName, std::vector<std::string> extensions,
                                   Loader loader) {
    loaders()[kind] = LoaderEntry{std::move(kindName), std::move(extensions), std::move(loader)};
}

void ResourceStore::SetDefaultRoot(std::filesystem::path root) { defaultRoot() = std::move(root); }

ResourceStore::ResourceStore() : root_(defaultRoot()) {}
ResourceStore& ResourceStore::Of(World& world) { return world.Service<ResourceStore>(); }

ResourceStore::~ResourceStore() { Clear(); }

bool ResourceStore::IsSafePath(std::string_view path) {
    // Windows reads a backslash as a separator and a colon as part of a drive prefix, and a NUL
    // would cut the name short in system calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes size() to catch a trailing slash: "a/" leaves start at 2, equal to the
    // size, and the empty last part is refused.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

GameObject* ResourceStore::LoadTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    auto b = templateBuilders().find(path);
    if (b == templateBuilders().end()) {
        Log::Warningf(
            "Resources: no template at '{}' (content registers templates with ResourceStore::RegisterTemplate)", path);
        return nullptr;
    }
    auto root = GameObject::CreateDetached(LastSegment(path));
    // The root is cached only after the builder returns, so a builder must not load its own path:
    // that would recurse without end.
    b->second(*root);
    GameObject* raw = root.get();
    templates_.emplace(std::string(path), std::move(root));
    return raw;
}

std::filesystem::path ResourceStore::Locate(std::type_index kind, std::string_view path) const {
    auto l = loaders().find(kind);
    if (l == loaders().end() || !IsSafePath(path)) return {};
    for (const auto& ext : l->second.extensions) {
        std::filesystem::path file = root_ / (std::string(path) + ext);
        std::error_code ec;
        // A folder of the same name does not match, and an error counts as no match, so the next
        // extension is tried.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

Asset* ResourceStore::Load(std::type_index kind, std::string_view path) {
    // Comes before the loader lookup because Resources::Load sends refused template paths here
    // just for this log line.
    if (!IsSafePath(path)) {
        Log::Errorf("Resources: refused the path '{}': resource paths are relative and stay inside the assets root",
                    path);
        return nullptr;
    }
    // The kind is part of the key, so one path can hold assets of several kinds.
    const auto key = std::make_pair(kind, std::string(path));
    if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();
    auto l = loaders().find(kind);
    if (l == loaders().end()) {
        Log::Errorf("Resources: no loader for this kind of asset (asked for '{}')", path);
        return nullptr;
    }
    const std::filesystem::path file = Locate(kind, path);
    if (file.empty()) {
        Log::Warningf("Resources: no {} at '{}' under {}", l->second.kindName, path, root_.string());
        return nullptr;
    }
    // Resources::Load casts the result statically, so the loader registered for a kind must return
    // that very type.
    std::unique_ptr<Asset> asset = l->second.loader(file);
    if (!asset) {
        Log::Errorf("Resources: could not read the {} file {}", l->second.kindName, file.string());
        return nullptr;
    }
    // Records the path as asked for, without the extension Locate added.
    asset->SetPath(std::string(path));
    Asset* raw = asset.get();
    assets_.emplace(key, std::move(asset));
    return raw;
}

void ResourceStore::Clear() {
    // Templates go first, so the assets are still alive while the templates' components are
    // destroyed.
    templates_.clear();
    assets_.clear();
}

}  // namespace engine
