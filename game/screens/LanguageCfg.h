#pragma once
#include <string>

// A text by key, as a language table row would hold it.
struct LanguageCfg {
    std::string key;
    std::string content;
};
