// QuoteCharacterMap: typographic quotation marks and their look-alikes, each mapped to
// the ASCII apostrophe or quotation mark, for engines that translate from English.
#pragma once
#include <map>

// Ordered by the key's unsigned value. Its user replaces each key character by its
// value, one for one; no value is itself a key.
class QuoteCharacterMap : public std::map<wchar_t, wchar_t> {
public:
    QuoteCharacterMap() { Fill(); }
    void Fill();
};
