#include "schedule/xml_stream.h"

#include <climits>
#include <cstring>

namespace schedule {
namespace {

// Between a prefix and a local name. Names are taken by their local part and the prefix set
// aside, rather than resolved to namespaces, which costs expat a third of its time: the parts
// of a workbook use one namespace for their elements, prefixed or not.
constexpr char kSeparator = ':';

std::string_view LocalName(const char* name) {
  const char* local = std::strrchr(name, kSeparator);
  return local != nullptr ? local + 1 : name;
}

}  // namespace

const char* AttributeOf(const char** attributes, std::string_view localName, bool namespaced) {
  for (const char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
    const bool hasNamespace = std::strchr(attribute[0], kSeparator) != nullptr;
    if (hasNamespace == namespaced && LocalName(attribute[0]) == localName) {
      return attribute[1];
    }
  }
  return nullptr;
}

XmlStream::XmlStream(XmlHandler& handler) : handler_(handler), parser_(XML_ParserCreate(nullptr)) {
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser_, OnText);
  XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);
}

XmlStream::~XmlStream() {
  XML_ParserFree(parser_);
}

void XmlStream::OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
  static_cast<XmlStream*>(self)->handler_.Start(LocalName(name), attributes);
}

void XmlStream::OnEnd(void* self, const XML_Char* name) {
  static_cast<XmlStream*>(self)->handler_.End(LocalName(name));
}

void XmlStream::OnText(void* self, const XML_Char* text, int length) {
  static_cast<XmlStream*>(self)->handler_.Text({text, static_cast<std::size_t>(length)});
}

void XmlStream::OnDoctype(void* self, const XML_Char* /*name*/, const XML_Char* /*system*/,
                          const XML_Char* /*id*/, int /*internal*/) {
  static_cast<XmlStream*>(self)->Stop("it declares a document type, which no workbook does");
}

void XmlStream::Stop(std::string message) {
  if (error_.empty()) {
    error_ = std::move(message);
  }
  XML_StopParser(parser_, XML_FALSE);
}

bool XmlStream::Parse(const char* bytes, int size, bool last) {
  if (!error_.empty()) {
    return false;
  }
  if (XML_Parse(parser_, bytes, size, last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK) {
    return true;
  }
  if (error_.empty()) {
    error_ = std::string("it is not well-formed XML (") +
             XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
             std::to_string(XML_GetCurrentLineNumber(parser_)) + ")";
  }
  return false;
}

bool XmlStream::Feed(std::string_view bytes) {
  while (bytes.size() > INT_MAX) {
    if (!Parse(bytes.data(), INT_MAX, false)) {
      return false;
    }
    bytes.remove_prefix(INT_MAX);
  }
  return Parse(bytes.data(), static_cast<int>(bytes.size()), false);
}

bool XmlStream::Finish() {
  return Parse("", 0, true);
}

}  // namespace schedule
