/*
 * Names the two languages, numbered as LanguageManager stores them under "Language".
 */
#pragma once
#include <cstdint>

enum class Language : int32_t { Chinese = 0, English = 1 };
