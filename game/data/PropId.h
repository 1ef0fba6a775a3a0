#pragma once

// Prop ids carried by award strings.
enum class PropId : int {
    Jb = 8000,
    Zs = 8001,
};
