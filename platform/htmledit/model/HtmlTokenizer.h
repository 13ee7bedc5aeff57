// Tokenizer: a pull tokenizer over HTML text (tags, text, comments).
#pragma once
#include "HtmlNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace htmledit {

struct Token {
    enum Kind { Eof, Text, StartTag, EndTag, Comment, Doctype } kind = Eof;
    std::wstring name;  // tag name, lower case
    std::vector<Attribute> attrs;
    std::wstring data;  // text, comment, or the doctype after "<!"
    bool selfClosing = false;
    CommentForm form = CommentForm::Dashes;
};

// Line breaks read as LF and NUL as U+FFFD, as browsers read their input. After the
// start tag of a raw-text element everything up to its end tag is one text token; in
// script, style and the other raw text without references a CR stays a CR, so that
// their text reads back as it was set (the script and the style sheet read CR as a
// line end all the same).
class Tokenizer {
public:
    explicit Tokenizer(std::wstring_view input) : m_in(input) {}
    void Next(Token& token);
    // Reads the rest of the input as text (with references when `escapable`).
    void ReadAllAsText(bool escapable);

private:
    bool LexText(Token& t);
    bool LexStartTag(Token& t);
    bool LexEndTag(Token& t);
    void LexComment(Token& t);
    void LexBogusComment(Token& t, size_t dataStart, CommentForm form);
    void LexDoctype(Token& t);
    void LexRawText(Token& t);
    void AppendChar(std::wstring& out, size_t& i) const;
    void AppendTextAt(std::wstring& out, size_t& i, bool inAttribute) const;
    size_t ReadTagName(size_t i, std::wstring& name) const;
    bool ReadAttributeValue(std::wstring& value);
    bool IsTagStart(size_t at) const;

    std::wstring_view m_in;
    size_t m_pos = 0;
    std::wstring m_rawName;  // open raw-text element, "" for none
    bool m_raw = false;
    bool m_rawEscapable = false;
    bool m_rawToEnd = false;
};

}  // namespace htmledit
