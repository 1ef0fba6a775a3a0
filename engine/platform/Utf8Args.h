#pragma once
#include <string>
#include <vector>

namespace engine {

// The program's arguments as UTF-8 on every platform: Windows hands main() its ANSI code
// page, which cannot hold every file name, so there they are read again in UTF-16.
class Utf8Args {
public:
    Utf8Args(int argc, char** argv);
    int argc() const { return static_cast<int>(text_.size()); }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_;
};

}  // namespace engine
