#pragma once
// The caption that the window shows beside each answer key, so that a person
// reading `diff` sees the setting as the window names it.
#include <QString>

namespace KeyCaptions {
// The caption for a key written with its equals sign (letter case ignored);
// keys without a control are described in the window's words.
QString Of(const QString& key);
}  // namespace KeyCaptions
