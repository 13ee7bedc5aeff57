// Fuzz target of a file's way in and out: any bytes decode in every encoding without
// harm; the markup written for the tree reads back as the same tree, through text and
// through the file bytes; saving what was read keeps it.
#include "HtmlFuzzCheck.h"
#include "HtmlEncoding.h"

#include <cstdint>

using namespace htmledit;
using fuzzcheck::Check;

namespace {

bool HasLoneSurrogate(std::wstring_view s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
            ++i;
        else if (c >= 0xD800 && c <= 0xDFFF)
            return true;
    }
    return false;
}

// Our decoders make at most one code unit of each byte, and whole characters only.
void CheckDecoder(std::wstring_view text, size_t bytes, const char* what)
{
    Check(text.size() <= bytes && !HasLoneSurrogate(text), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        const std::wstring utf8 = DecodeUtf8(bytes);
        CheckDecoder(utf8, size, "UTF-8 decodes to whole characters");
        Check(DecodeUtf8(EncodeUtf8(utf8, false)) == utf8, "decoded UTF-8 reads back the same");
        CheckDecoder(DecodeIso2022Jp(bytes), size, "ISO-2022-JP decodes to whole characters");
        CheckDecoder(DecodeEucJp(bytes), size, "EUC-JP decodes to whole characters");
        SniffMetaCharset(bytes);
    }

    DocumentRef doc = Document::Create();
    doc->LoadBytes(bytes);
    const std::wstring html = doc->Html();
    Check(fuzzcheck::Reparsed(html) == html, "markup reads back as the same tree");
    const std::string saved = doc->SaveBytes();
    Check(saved == EncodeUtf8(html, true), "saved bytes are the markup in UTF-8");
    DocumentRef again = Document::Create();
    again->LoadBytes(saved);
    Check(again->Html() == html, "saved bytes load as the same tree");
    Check(again->Body()->InnerText() == doc->Body()->InnerText(), "saved bytes read as the same text");
    return 0;
}
