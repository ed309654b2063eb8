#include "foundation/internal/YTinyXmlPrinter.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>

namespace {

// Texts of white space alone make no node when parsed; in a CDATA section
// they do.
bool IsBlank(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

bool HoldsText(const TiXmlElement& element) {
  for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
    if (child->ToText()) return true;
  }
  return false;
}

class Printer : public TiXmlVisitor {
 public:
  explicit Printer(std::string& out) : out_(out) {}

  bool VisitEnter(const TiXmlElement& element, const TiXmlAttribute* first) override {
    StartLine();
    out_ += '<';
    out_ += element.ValueStr();
    for (const TiXmlAttribute* attribute = first; attribute; attribute = attribute->Next()) {
      out_ += ' ';
      out_ += attribute->NameTStr();
      out_ += "=\"";
      Escape(attribute->ValueStr());
      out_ += '"';
    }
    if (!element.FirstChild()) {
      out_ += " />";
      EndLine();
    } else {
      out_ += '>';
      if (!inline_ && HoldsText(element)) inline_ = &element;
      EndLine();
    }
    ++depth_;
    return true;
  }

  bool VisitExit(const TiXmlElement& element) override {
    --depth_;
    if (!element.FirstChild()) return true;
    StartLine();
    out_ += "</";
    out_ += element.ValueStr();
    out_ += '>';
    if (inline_ == &element) inline_ = nullptr;
    EndLine();
    return true;
  }

  // The declaration is written from known values: the printed text is
  // always XML 1.0 in UTF-8, and a parsed declaration's values may hold any
  // bytes (TinyXML neither checks nor cleans them).
  bool Visit(const TiXmlDeclaration& declaration) override {
    StartLine();
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" ";
    const std::string standalone = declaration.Standalone();
    if (standalone == "yes" || standalone == "no") out_ += "standalone=\"" + standalone + "\" ";
    out_ += "?>";
    EndLine();
    return true;
  }

  bool Visit(const TiXmlText& text) override {
    StartLine();
    const std::string& value = text.ValueStr();
    if ((text.CDATA() || IsBlank(value)) && value.find("]]>") == std::string::npos) {
      out_ += "<![CDATA[";
      out_ += value;
      out_ += "]]>";
    } else {
      Escape(value);
    }
    EndLine();
    return true;
  }

  // Comments and unknown nodes come only from parsed text, which they
  // print back as they were.
  bool Visit(const TiXmlComment& comment) override {
    StartLine();
    out_ += "<!--";
    out_ += comment.ValueStr();
    out_ += "-->";
    EndLine();
    return true;
  }

  bool Visit(const TiXmlUnknown& unknown) override {
    StartLine();
    out_ += '<';
    out_ += unknown.ValueStr();
    out_ += '>';
    EndLine();
    return true;
  }

 private:
  void StartLine() {
    if (!inline_) out_.append(size_t(depth_) * 4, ' ');
  }
  void EndLine() {
    if (!inline_) out_ += '\n';
  }

  // Every markup character is written as a reference, '&' always (TinyXML's
  // own printer passes "&#x" through, so such a text would not read back).
  void Escape(const std::string& value) {
    for (char c : value) {
      switch (c) {
        case '&':
          out_ += "&amp;";
          break;
        case '<':
          out_ += "&lt;";
          break;
        case '>':
          out_ += "&gt;";
          break;
        case '"':
          out_ += "&quot;";
          break;
        case '\'':
          out_ += "&apos;";
          break;
        default:
          if (uint8_t(c) < 0x20) {
            char reference[8];
            std::snprintf(reference, sizeof reference, "&#x%02X;", unsigned(uint8_t(c)));
            out_ += reference;
          } else {
            out_ += c;
          }
      }
    }
  }

  std::string& out_;
  int depth_ = 0;
  // The element whose content is being printed on one line, if any.
  const TiXmlElement* inline_ = nullptr;
};

}  // namespace

void YPrintTinyXml(const TiXmlDocument& document, std::string& text) {
  text.clear();
  Printer printer(text);
  document.Accept(&printer);
}
