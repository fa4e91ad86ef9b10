// A printf format fixed at compile time and checked there against the values it formats.
#pragma once

#include <cstddef>
#include <type_traits>

// Only a literal of the program can be a format: texts from files, resources or
// users go in as "%s" values, so a "%n" or "%s" inside them is never obeyed.
// The check also rejects values printf cannot take (std::string, long double)
// and conversions that do not fit their value.
namespace qs_format {

enum class ArgKind { Int, Long, LongLong, Double, String, Pointer, Invalid };

template <class T>
consteval ArgKind KindOf()
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_integral_v<U> || (std::is_enum_v<U> && std::is_convertible_v<U, int>)) {
        if constexpr (sizeof(U) <= sizeof(int))
            return ArgKind::Int;
        else
            return ArgKind::LongLong;  // long, long long and size_t are all 64-bit here
    } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
        return ArgKind::Double;
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return ArgKind::String;
    } else if constexpr (std::is_pointer_v<U>) {
        return ArgKind::Pointer;
    } else {
        return ArgKind::Invalid;
    }
}

// Reached only when a format does not match its values; being an ordinary
// function it stops the constant evaluation and names the fault.
inline void FormatDoesNotMatchItsValues() {}

consteval bool IsDigit(char c) { return c >= '0' && c <= '9'; }

consteval bool Contains(const char* set, char c)
{
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

consteval bool Takes(ArgKind wanted, ArgKind given)
{
    if (wanted == ArgKind::LongLong || wanted == ArgKind::Long)
        return given == ArgKind::LongLong;
    return wanted == given;
}

// The kind of value a conversion takes, after its length modifier.
consteval ArgKind WantedKind(char length, char conversion)
{
    if (Contains("diouxXc", conversion)) {
        if (length == 0 || length == 'h')
            return ArgKind::Int;
        if (length == 'l')
            return ArgKind::Long;
        if (length == 'q' || length == 'z')
            return ArgKind::LongLong;
        return ArgKind::Invalid;
    }
    if (length != 0)
        return ArgKind::Invalid;
    if (Contains("fFeEgGaA", conversion))
        return ArgKind::Double;
    if (conversion == 's')
        return ArgKind::String;
    if (conversion == 'p')
        return ArgKind::Pointer;
    return ArgKind::Invalid;  // %n among them
}

// Walks one format, taking the kind of each value it converts in turn.
class FormatChecker {
public:
    consteval FormatChecker(const ArgKind* kinds, std::size_t count) : mKinds(kinds), mCount(count) {}

    consteval bool Check(const char* f)
    {
        while (*f) {
            if (*f++ != '%')
                continue;
            if (*f == '%')
                ++f;
            else if (!Conversion(f))
                return false;
        }
        return mUsed == mCount;
    }

private:
    consteval bool Take(ArgKind wanted)
    {
        if (mUsed >= mCount || !Takes(wanted, mKinds[mUsed]))
            return false;
        ++mUsed;
        return true;
    }

    // A width or precision: digits, or "*" taking an int value.
    consteval bool Number(const char*& f)
    {
        if (*f == '*') {
            ++f;
            return Take(ArgKind::Int);
        }
        while (IsDigit(*f))
            ++f;
        return true;
    }

    consteval char Length(const char*& f)
    {
        if (*f != 'h' && *f != 'l' && *f != 'z')
            return 0;
        const char length = *f++;
        if (length == 'l' && *f == 'l') {
            ++f;
            return 'q';
        }
        if (length == 'h' && *f == 'h')
            ++f;
        return length;
    }

    consteval bool Conversion(const char*& f)
    {
        while (Contains("-+ #0", *f))
            ++f;
        if (!Number(f))
            return false;
        if (*f == '.' && !Number(++f))
            return false;
        const char length = Length(f);
        return *f && Take(WantedKind(length, *f++));
    }

    const ArgKind* mKinds;
    std::size_t mCount;
    std::size_t mUsed = 0;
};

// Whether the format converts exactly these values, each with a fitting conversion.
template <class... Args>
consteval bool Matches(const char* format)
{
    constexpr ArgKind kinds[sizeof...(Args) + 1] = {KindOf<Args>()..., ArgKind::Invalid};
    return FormatChecker(kinds, sizeof...(Args)).Check(format);
}

} // namespace qs_format

template <class... Args>
class QSFormatString {
public:
    consteval QSFormatString(const char* text) : mText(text)
    {
        if (!qs_format::Matches<Args...>(text))
            qs_format::FormatDoesNotMatchItsValues();
    }

    const char* GetText() const { return mText; }

private:
    const char* mText;
};
