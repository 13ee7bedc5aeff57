// What the fuzz targets share: a failed property aborts with its name, and markup is
// read back through a fresh document.
#pragma once
#include "HtmlDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzcheck {

inline void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

inline std::wstring Reparsed(std::wstring_view html)
{
    htmledit::DocumentRef doc = htmledit::Document::Create();
    doc->LoadHtml(html);
    return doc->Html();
}

inline htmledit::DocumentRef Reloaded(htmledit::Document& doc)
{
    htmledit::DocumentRef saved = htmledit::Document::Create();
    saved->LoadBytes(doc.SaveBytes());
    return saved;
}

}  // namespace fuzzcheck
