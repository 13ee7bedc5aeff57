/*
 * Example: "cls\shell" and "verb" give "cls\shell\verb"; an empty first part gives just "verb".
 */
#include "KeyPath.h"

#include <boost/filesystem/path.hpp>

std::wstring JoinKeyPath(const std::wstring& first, const std::wstring& second)
{
    boost::filesystem::path joined(first);
    joined /= boost::filesystem::path(second);
    return joined.native();
}
