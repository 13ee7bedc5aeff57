// The sample engine's answer: every sentence of the HTML's text as a "ZLHTML_ORG" span
// followed by a "ZLHTML_TXN" span holding a marked stand-in translation; tags kept.
#pragma once
#include <string>

std::string SampleTranslation(const std::wstring& html);
