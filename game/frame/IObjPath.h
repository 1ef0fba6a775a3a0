#pragma once
#include <string>

// An object that knows the resource path it was made from.
class IObjPath {
public:
    virtual ~IObjPath() = default;
    virtual const std::string& objPath() const = 0;
    virtual void SetObjPath(std::string path) = 0;
};
