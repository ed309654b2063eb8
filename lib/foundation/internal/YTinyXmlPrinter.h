#pragma once
// The printed form of a TinyXML document: four spaces of indentation per
// level, each node on its own line, except that an element holding text has
// its whole content on one line, without added white space that would become
// part of its texts. Every saved document loads again into an equal tree.
#include <string>

class TiXmlDocument;

void YPrintTinyXml(const TiXmlDocument& document, std::string& text);
