// HtmlError: what a model call that cannot be done throws.
#pragma once
#include <cstdint>
#include <stdexcept>

namespace htmledit {

// The codes are HRESULT values, so a COM-shaped caller can pass them on unchanged.
constexpr int32_t kErrorFail = static_cast<int32_t>(0x80004005);        // E_FAIL
constexpr int32_t kErrorInvalidArg = static_cast<int32_t>(0x80070057);  // E_INVALIDARG
constexpr int32_t kErrorHierarchy = static_cast<int32_t>(0x80070057);   // node cannot go there

class HtmlError : public std::runtime_error {
public:
    HtmlError(int32_t code, const char* what) : std::runtime_error(what), m_code(code) {}
    int32_t Code() const { return m_code; }

private:
    int32_t m_code;
};

}  // namespace htmledit
