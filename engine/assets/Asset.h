#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A loaded resource. Assets are owned by the world's resource store for the whole run.
class Asset : public Object {
public:
    const std::string& path() const { return path_; }
    void SetPath(std::string p) { path_ = std::move(p); }
    std::string_view TypeName() const override { return "Asset"; }

private:
    std::string path_;
};

// A text resource (.txt or .json).
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    std::string_view TypeName() const override { return "TextAsset"; }

private:
    std::string text_;
};

}  // namespace engine
