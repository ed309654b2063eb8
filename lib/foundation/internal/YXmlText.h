#pragma once
// The rules for what an XML document may hold, applied where names and
// values enter a tree, so that every saved document loads again.
#include <string>

// Whether the UTF-8 text is an XML 1.0 name that both parsers read: well
// formed, not empty, and not starting with ':' (TinyXML does not read that).
bool YXmlIsName(const char* utf8);

// The text as XML 1.0 can hold it: each bad piece of malformed UTF-8 and each
// character that XML does not allow (control characters other than tab, line
// feed and carriage return, surrogates, U+FFFE and U+FFFF) becomes U+FFFD.
// Returns the text itself when it needs no change, else the changed copy
// made in `scratch`.
const char* YXmlCleanText(const char* utf8, std::string& scratch);
