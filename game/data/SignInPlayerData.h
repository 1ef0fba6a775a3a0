#pragma once
#include <map>
#include <string>

#include "game/data/SignInData.h"

// The player's sign-in days by key. Not part of the stored record.
struct SignInPlayerData {
    std::map<std::string, SignInData> signInDataDic;
};
