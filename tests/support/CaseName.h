#pragma once
// Readable names for parameterised test cases.
#include <cctype>
#include <string>

// The case's description as an identifier: every character that is not a
// letter or a digit becomes '_'.
inline std::string CaseName(const char* what) {
    std::string name;
    for (const char* p = what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}
