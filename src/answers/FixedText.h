#pragma once
// A text field of fixed width in bytes. A value that fits reads back exactly
// as stored; a longer one is cut at a character boundary so that its UTF-8
// form never exceeds the width.
#include <QString>

#include "common/modStrings.h"

template <int Width>
class FixedText {
public:
    static constexpr int kWidth = Width;

    FixedText() = default;
    FixedText(const QString& value) : m_value(modStrings::CutToBytes(value, Width)) {}  // NOLINT
    FixedText(const char* value) : FixedText(QString::fromUtf8(value)) {}               // NOLINT
    FixedText& operator=(const QString& value) {
        m_value = modStrings::CutToBytes(value, Width);
        return *this;
    }
    FixedText& operator=(const char* value) { return *this = QString::fromUtf8(value); }

    const QString& text() const { return m_value; }
    operator const QString&() const { return m_value; }  // NOLINT
    bool isEmpty() const { return m_value.isEmpty(); }
    bool operator==(const FixedText& other) const = default;
    bool operator==(const QString& other) const { return m_value == other; }

private:
    QString m_value;
};
