#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class GameObject;
class World;

// Packaged resources by path (no extension) under the assets root, and the object
// templates that content registers by path. Everything loaded stays for the run.
class ResourceStore {
public:
    using TemplateBuilder = std::function<void(GameObject& root)>;
    // Reads the file at `file` (full path with extension) into an asset, or nullptr.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;

    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // Every registered template path, sorted.
    static std::vector<std::string> TemplatePaths();
    // The registrations as a whole, to put back later: registrations outlive every world,
    // so the tests keep each case's own from the next.
    using Templates = std::map<std::string, TemplateBuilder, std::less<>>;
    static Templates RegisteredTemplates();
    static void RestoreTemplates(Templates templates);
    static void RegisterLoader(std::type_index kind, std::string kindName, std::vector<std::string> extensions,
                               Loader loader);
    // Default assets root for new stores (set once by the program).
    static void SetDefaultRoot(std::filesystem::path root);

    // The world's store, made on first use.
    static ResourceStore& Of(World& world);

    ResourceStore();
    explicit ResourceStore(World&) : ResourceStore() {}
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

    // The template at path (built on first use), or nullptr and a log line.
    GameObject* LoadTemplate(std::string_view path);
    // An asset of this kind at path, or nullptr. Logs why when nothing is found.
    Asset* Load(std::type_index kind, std::string_view path);
    // The file behind a path for a kind, if any (empty when none).
    std::filesystem::path Locate(std::type_index kind, std::string_view path) const;

    // Inside the assets root: relative, no "..", no backslashes or drive letters.
    static bool IsSafePath(std::string_view path);

    void Clear();

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Asset>> assets_;
};

}  // namespace engine
