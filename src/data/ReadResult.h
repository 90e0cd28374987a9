#pragma once

#include <utility>

// What a read from the database answers: the value it read, or that it could
// not run (another workstation holding the file, a broken statement; its box
// has been shown). A failed read has no value: there is no default to fall
// back on, so each caller decides what a failure means for it (stop the
// action, read again before use, or a default it can vouch for).
//
// There is no conversion to the value and no comparison, so a caller cannot
// take a failure for a value by accident.
// The answer of a read that could not run, for any Read<T>: return ReadFailed;
struct ReadFailedTag {
};
inline constexpr ReadFailedTag ReadFailed{};

template <typename T> class [[nodiscard]] Read
{
public:
    // A value that was read.
    Read(T value) : m_value(std::move(value)), m_ok(true) {}

    // A read that could not run.
    Read(ReadFailedTag) {}

    bool ok() const { return m_ok; }
    bool failed() const { return !m_ok; }
    // The value read; only when ok().
    const T &value() const { return m_value; }

private:
    T m_value{};
    bool m_ok = false;
};
