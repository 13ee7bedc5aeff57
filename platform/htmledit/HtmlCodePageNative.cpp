// Without a system converter only the code pages decoded in the model itself are known.
#include "HtmlEncoding.h"

namespace htmledit {

bool DecodeNamedCharset(const std::string&, std::string_view, std::wstring&) { return false; }

std::wstring DecodeSystemCodePage(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace htmledit
