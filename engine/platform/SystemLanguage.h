#pragma once
#include <functional>
#include <string>

namespace engine {

// The language the system's user asked for, as a tag such as "zh_CN.UTF-8", "en-US" or
// "zh-Hans": on POSIX the first set of LC_ALL, LC_MESSAGES and LANG (the order the C
// library reads them in for messages), on Windows the user's interface language, in the
// browser navigator.language. Empty when the system says nothing.
class SystemLanguage {
public:
    static std::string Preferred();
    // The POSIX rule over any environment (tests pass their own).
    static std::string FromEnvironment(const std::function<const char*(const char*)>& getenv);
    // True for a Chinese tag: "zh" alone or followed by '_', '-', '.' or '@', any case.
    static bool IsChinese(const std::string& tag);
};

}  // namespace engine
