#pragma once
#include <cstdint>
#include <string>
#include <utility>

// A sample record for the grid list: a name and a level.
class Person {
public:
    Person(std::string name_, int32_t level_) : name(std::move(name_)), level(level_) {}

    std::string name;
    int32_t level = 0;
};
